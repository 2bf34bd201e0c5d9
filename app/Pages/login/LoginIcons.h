// Small icons of the login pages, painted in a given colour (no icon font or
// image file needed): user group, user, company, lock, search, cancel, check.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace loginicons {

enum class Kind { UserGroup, User, Company, Lock, Search, Cancel, Check };

// Paints one icon into a size x size pixmap. All coordinates are fractions of s, so a shape keeps
// its proportions at any size. QPixmap needs a running QGuiApplication.
inline QIcon icon(Kind kind, const QColor& color, int size = 48) {
  QPixmap pm(size, size);
  // A new pixmap has undefined content, so it is cleared before painting.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  // cx and top are in pixels, while scale shrinks or grows the figure below top. With s = 48, top
  // = 5.76 and scale 1, the head is centred at y = 13.44 and the body starts at 22.08.
  auto person = [&](double cx, double top, double scale) {
    p.drawEllipse(QPointF(cx, top + 0.16 * s * scale), 0.13 * s * scale, 0.13 * s * scale);
    QPainterPath body;
    body.addRoundedRect(QRectF(cx - 0.24 * s * scale, top + 0.34 * s * scale, 0.48 * s * scale, 0.3 * s * scale),
                        0.12 * s * scale, 0.12 * s * scale);
    p.drawPath(body);
  };
  switch (kind) {
    case Kind::UserGroup:
      person(0.3 * s, 0.22 * s, 0.8);
      person(0.7 * s, 0.22 * s, 0.8);
      person(0.5 * s, 0.12 * s, 1.0);
      break;
    case Kind::User:
      person(0.5 * s, 0.12 * s, 1.1);
      break;
    case Kind::Company:
      p.drawRect(QRectF(0.22 * s, 0.2 * s, 0.56 * s, 0.66 * s));
      // The windows are painted white, not cut out, so they stay white on any background.
      p.setBrush(Qt::white);
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) p.drawRect(QRectF((0.32 + c * 0.22) * s, (0.28 + r * 0.18) * s, 0.12 * s, 0.1 * s));
      break;
    case Kind::Lock: {
      p.drawRoundedRect(QRectF(0.22 * s, 0.44 * s, 0.56 * s, 0.42 * s), 0.06 * s, 0.06 * s);
      QPen pen(color, 0.08 * s);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      // Angles are in sixteenths of a degree, counted from three o'clock: 180 * 16 is the upper
      // half. The arc ends at 0.41 s, and the pen's default square cap adds 0.04 s, which reaches
      // the body at 0.44 s.
      p.drawArc(QRectF(0.32 * s, 0.16 * s, 0.36 * s, 0.5 * s), 0, 180 * 16);
      break;
    }
    case Kind::Search: {
      QPen pen(color, 0.09 * s);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(0.42 * s, 0.42 * s), 0.22 * s, 0.22 * s);
      p.drawLine(QPointF(0.58 * s, 0.58 * s), QPointF(0.82 * s, 0.82 * s));
      break;
    }
    case Kind::Cancel: {
      p.drawEllipse(QPointF(0.5 * s, 0.5 * s), 0.4 * s, 0.4 * s);
      // The pen is set only after the disc is drawn, so that the disc gets no white outline.
      QPen pen(Qt::white, 0.08 * s);
      p.setPen(pen);
      p.drawLine(QPointF(0.35 * s, 0.35 * s), QPointF(0.65 * s, 0.65 * s));
      p.drawLine(QPointF(0.65 * s, 0.35 * s), QPointF(0.35 * s, 0.65 * s));
      break;
    }
    case Kind::Check: {
      p.drawEllipse(QPointF(0.5 * s, 0.5 * s), 0.45 * s, 0.45 * s);
      QPen pen(Qt::white, 0.09 * s);
      pen.setCapStyle(Qt::RoundCap);
      p.setPen(pen);
      p.drawPolyline(QPolygonF({QPointF(0.3 * s, 0.52 * s), QPointF(0.44 * s, 0.66 * s), QPointF(0.7 * s, 0.36 * s)}));
      break;
    }
  }
  // Painting ends before the pixmap is shared with the icon.
  p.end();
  return QIcon(pm);
}

}  // namespace loginicons

// Small line icons of the POS page, drawn with the painter so that they do not
// depend on an icon font being installed on the terminal.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace PosIcons {

// A new kind also needs a case in pixmap; without one its picture stays fully transparent.
enum class Kind { MapPin, Lock, Search, CashRegister, Phone, Question, Plus, Timer, Waiting, Delivered, Filter };

inline QPixmap pixmap(Kind kind, int size, const QColor& colour) {
  QPixmap pm(size * 2, size * 2);  // drawn at twice the size for sharp edges
  // A size of 18 gives 36 by 36 real pixels that count as 18 by 18 in layouts. It is set before
  // the painter starts, so that the painter works in the smaller units.
  pm.setDevicePixelRatio(2);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // For size 18 the factor is 0.75, so 24 on the grid lands on 18. Pen widths shrink with it: 2.2
  // becomes 1.65.
  p.scale(size / 24.0, size / 24.0);  // a 24 × 24 drawing grid
  QPen pen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  switch (kind) {
    case Kind::MapPin: {
      QPainterPath path;
      path.moveTo(12, 22);
      path.cubicTo(12, 22, 4, 14, 4, 9.5);
      // The arc's box is centred on 12, 9.5. It starts at 180 degrees, the point 4, 9.5 where the
      // curve before ended, and runs clockwise over the top to 20, 9.5, so the outline has no
      // extra joining line.
      path.arcTo(4, 1.5, 16, 16, 180, -180);
      path.cubicTo(20, 14, 12, 22, 12, 22);
      p.drawPath(path);
      p.drawEllipse(QPointF(12, 9.5), 3, 3);
      break;
    }
    case Kind::Lock:
      p.drawRoundedRect(QRectF(5, 10.5, 14, 10.5), 2, 2);
      // drawArc counts in sixteenths of a degree, unlike arcTo above, so 180 * 16 is the half
      // circle of the shackle.
      p.drawArc(QRectF(8, 3, 8, 14), 0, 180 * 16);
      p.drawLine(QPointF(8, 10), QPointF(8, 10.5));
      p.drawLine(QPointF(16, 10), QPointF(16, 10.5));
      break;
    case Kind::Search:
      p.drawEllipse(QPointF(10, 10), 6, 6);
      p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
      break;
    case Kind::CashRegister:
      p.drawRect(QRectF(3, 13, 18, 8));
      p.drawRect(QRectF(6, 7, 12, 6));
      p.drawLine(QPointF(9, 4), QPointF(15, 4));
      p.drawLine(QPointF(12, 4), QPointF(12, 7));
      p.drawLine(QPointF(7, 17), QPointF(17, 17));
      break;
    case Kind::Phone: {
      QPainterPath path;
      path.moveTo(6, 3);
      path.lineTo(9.5, 3);
      path.lineTo(11, 8);
      path.lineTo(8.5, 10);
      path.cubicTo(9.5, 12.5, 11.5, 14.5, 14, 15.5);
      path.lineTo(16, 13);
      path.lineTo(21, 14.5);
      path.lineTo(21, 18);
      path.cubicTo(21, 19.5, 19.5, 21, 18, 21);
      path.cubicTo(10, 20.5, 3.5, 14, 3, 6);
      path.cubicTo(3, 4.5, 4.5, 3, 6, 3);
      p.drawPath(path);
      break;
    }
    case Kind::Question: {
      p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
      QPainterPath path;
      path.moveTo(9, 9.5);
      path.cubicTo(9, 7.5, 10.5, 6.5, 12, 6.5);
      path.cubicTo(13.5, 6.5, 15, 7.5, 15, 9.3);
      path.cubicTo(15, 11.5, 12, 11.5, 12, 14);
      p.drawPath(path);
      // The round cap turns this single point into a dot as wide as the pen.
      p.drawPoint(QPointF(12, 17.5));
      break;
    }
    case Kind::Plus:
      p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(12, 4), QPointF(12, 20));
      p.drawLine(QPointF(4, 12), QPointF(20, 12));
      break;
    case Kind::Timer:
      p.drawEllipse(QPointF(12, 13.5), 8, 8);
      p.drawLine(QPointF(12, 13.5), QPointF(12, 9));
      p.drawLine(QPointF(12, 13.5), QPointF(15, 15));
      p.drawLine(QPointF(9.5, 2.5), QPointF(14.5, 2.5));
      break;
    case Kind::Waiting:
      p.drawLine(QPointF(6, 3), QPointF(18, 3));
      p.drawLine(QPointF(6, 21), QPointF(18, 21));
      p.drawLine(QPointF(7, 3), QPointF(17, 21));
      p.drawLine(QPointF(17, 3), QPointF(7, 21));
      break;
    case Kind::Delivered:
      p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({QPointF(4, 12.5), QPointF(9.5, 18), QPointF(20, 6.5)}));
      break;
    case Kind::Filter:
      // drawPolygon closes the outline itself, from the last point back to 3, 4.
      p.drawPolygon(QPolygonF({QPointF(3, 4), QPointF(21, 4), QPointF(14, 12.5), QPointF(14, 20), QPointF(10, 18),
                               QPointF(10, 12.5)}));
      break;
  }
  return pm;
}

// The icon is made from one finished pixmap, so another colour or size needs a new icon.
inline QIcon icon(Kind kind, int size, const QColor& colour = Qt::white) { return QIcon(pixmap(kind, size, colour)); }

}  // namespace PosIcons

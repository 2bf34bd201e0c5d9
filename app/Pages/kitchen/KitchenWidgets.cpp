/*
 * Builds labels and coloured panels, draws text scaled to its box, and ties widget opacity to a
 * shared animation. The caller starts the animation from makePulse; followPulse can attach several
 * widgets to it, and they then fade in step.
 */
#include "Pages/kitchen/KitchenWidgets.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

#include "style/Sheets.h"

namespace kitchenui {

QLabel* plainLabel(const QString& text, QWidget* parent, const QString& style) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  if (!style.isEmpty()) l->setStyleSheet(style);
  return l;
}

QWidget* filled(QWidget* parent, const QString& colour, const QString& name) {
  auto* w = new QWidget(parent);
  w->setObjectName(name);
  w->setAttribute(Qt::WA_StyledBackground);
  // The #name selector limits the colour to this widget, so `name` must be usable as a style-sheet
  // id.
  w->setStyleSheet(sheet::background(QStringLiteral("QWidget#") + name, QColor(colour)));
  return w;
}

FitText::FitText(QColor color, bool bold, Qt::Alignment align, QWidget* parent)
    : QWidget(parent), color_(color), bold_(bold), align_(align) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void FitText::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  updateGeometry();
  update();
}

QSize FitText::sizeHint() const {
  // Fixed whatever the text: the layout decides the size and the font follows it.
  return {80, 40};
}

void FitText::paintEvent(QPaintEvent*) {
  if (text_.isEmpty() || width() < 4 || height() < 4) return;
  QPainter p(this);
  QFont f = font();
  f.setBold(bold_);
  // The largest size whose text box fits: halve the range until it is tight.
  double lo = 4, hi = 2000;
  const QRectF box = rect().adjusted(2, 2, -2, -2);
  // Twenty halvings cut the range of 1996 points to about 0.002. `lo` holds the last size that
  // fitted, or 4 if none did.
  for (int i = 0; i < 20; ++i) {
    const double mid = (lo + hi) / 2;
    f.setPointSizeF(mid);
    const QRectF need =
        QFontMetricsF(f).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, text_);
    if (need.width() <= box.width() && need.height() <= box.height()) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  f.setPointSizeF(lo);
  p.setFont(f);
  p.setPen(color_);
  p.drawText(box, static_cast<int>(align_ | Qt::AlignVCenter), text_);
}

QVariantAnimation* makePulse(double low, QObject* parent) {
  auto* a = new QVariantAnimation(parent);
  a->setStartValue(low);
  a->setKeyValueAt(0.5, 1.0);
  // Ending on the start value lets the endless loop restart without a jump.
  a->setEndValue(low);
  a->setDuration(2000);  // 1 s up, 1 s down
  a->setLoopCount(-1);
  return a;
}

QGraphicsOpacityEffect* followPulse(QWidget* w, QVariantAnimation* pulse) {
  auto* effect = new QGraphicsOpacityEffect(w);
  // A widget joining mid-pulse takes the current opacity at once instead of waiting for the next
  // change.
  effect->setOpacity(pulse->currentValue().isValid() ? pulse->currentValue().toDouble() : 1.0);
  w->setGraphicsEffect(effect);
  QPointer<QGraphicsOpacityEffect> guard(effect);
  // With the effect as context, the connection ends when the effect is destroyed, even if the
  // pulse runs on.
  QObject::connect(pulse, &QVariantAnimation::valueChanged, effect, [guard](const QVariant& v) {
    if (guard) guard->setOpacity(v.toDouble());
  });
  return effect;
}

}  // namespace kitchenui

// Small widgets the kitchen screens share: a text scaled to fill its box,
// and a pulse (opacity going back and forth without end).
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QGraphicsOpacityEffect;
class QVariantAnimation;

class QLabel;

namespace kitchenui {

// A plain-text label (outside texts are never markup), word-wrapped, with an
// optional style sheet.
QLabel* plainLabel(const QString& text, QWidget* parent, const QString& style = {});
// A widget named `name` that paints `colour` behind its children.
QWidget* filled(QWidget* parent, const QString& colour, const QString& name);

// A text drawn at the largest font size that fits the widget (line breaks
// kept), centred or left-aligned.
class FitText final : public QWidget {
  Q_OBJECT
 public:
  FitText(QColor color, bool bold, Qt::Alignment align, QWidget* parent = nullptr);
  void setText(const QString& text);
  const QString& text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  QColor color_;
  bool bold_;
  Qt::Alignment align_;
};

// An endless 1 s pulse between `low` and 1.0 opacity, forward and back.
QVariantAnimation* makePulse(double low, QObject* parent);
// Makes `w` follow the pulse; answers its effect.
QGraphicsOpacityEffect* followPulse(QWidget* w, QVariantAnimation* pulse);

}  // namespace kitchenui

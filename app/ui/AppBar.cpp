#include "ui/AppBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/Navigator.h"
#include "ui/Page.h"

AppBar::AppBar(QWidget* parent, const QString& name, const QString& title, const QString& backName,
               const QString& titleName)
    : QWidget(parent), background_(palette::primary()), foreground_(palette::textOn(background_)) {
  setObjectName(name);
  setAttribute(Qt::WA_StyledBackground, true);
  setFixedHeight(theme::kAppBarHeight);
  setStyleSheet(theme::bar(name, background_));
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(4, 4, 8, 4);
  back_ = new QToolButton(this);
  back_->setObjectName(backName.isEmpty() ? name + QStringLiteral("Back") : backName);
  makeBackButton(back_, foreground_);
  connect(back_, &QToolButton::clicked, this, &AppBar::backClicked);
  title_ = new QLabel(title, this);
  title_->setObjectName(titleName.isEmpty() ? name + QStringLiteral("Title") : titleName);
  title_->setTextFormat(Qt::PlainText);
  QFont f = title_->font();
  f.setPointSizeF(16);
  f.setBold(true);
  title_->setFont(f);
  row_->addWidget(back_);
  row_->addWidget(title_, 1);
}

void AppBar::setTitle(const QString& text) {
  title_->setText(text);
}

QToolButton* AppBar::addAction(Icon icon, const QString& name, const QString& tip) {
  auto* b = new QToolButton(this);
  b->setObjectName(name);
  b->setToolTip(tip);
  b->setAccessibleName(tip.isEmpty() ? name : tip);
  b->setAutoRaise(true);
  b->setMinimumSize(48, 48);
  icons::set(b, icon, theme::kIcon, foreground_);
  row_->addWidget(b);
  return b;
}

QToolButton* AppBar::addTextAction(const QString& name, const QString& text, std::optional<Icon> icon) {
  auto* b = new QToolButton(this);
  b->setObjectName(name);
  b->setText(text);
  b->setAutoRaise(true);
  b->setMinimumSize(theme::kPrimaryTouch, theme::kPrimaryTouch);
  QFont f = b->font();
  f.setBold(true);
  b->setFont(f);
  if (icon) {
    icons::set(b, *icon, theme::kIcon, foreground_);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  } else {
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  }
  row_->addWidget(b);
  return b;
}

void makeBackButton(QToolButton* b, const QColor& colour) {
  b->setText(QString());
  b->setArrowType(Qt::NoArrow);
  b->setAutoRaise(true);
  b->setMinimumSize(48, 48);
  b->setAccessibleName(QStringLiteral("back"));
  icons::set(b, Icon::ArrowBack, theme::kIcon, colour);
}

BottomBar::BottomBar(QWidget* parent, const QString& name, const QColor& background) : QWidget(parent) {
  const QColor bg = background.isValid() ? background : palette::primary();
  foreground_ = palette::textOn(bg);
  setObjectName(name);
  setAttribute(Qt::WA_StyledBackground, true);
  setMinimumHeight(theme::kBottomBarHeight);
  setStyleSheet(theme::bar(name, bg));
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(4, 2, 4, 2);
}

QToolButton* BottomBar::item(Icon icon, const QString& name, const QString& label) {
  auto* b = new QToolButton(this);
  b->setObjectName(name);
  b->setText(label);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setAutoRaise(true);
  b->setMinimumSize(64, 56);
  icons::set(b, icon, theme::kIcon, foreground_);
  return b;
}

void styleAppBar(QToolButton* back) {
  QWidget* bar = back->parentWidget();
  if (!bar || qobject_cast<Page*>(bar) || bar->objectName().isEmpty()) {
    makeBackButton(back, palette::kText);
    return;
  }
  const QColor bg = palette::primary();
  bar->setAttribute(Qt::WA_StyledBackground, true);
  bar->setAutoFillBackground(false);
  bar->setFixedHeight(theme::kAppBarHeight);
  bar->setStyleSheet(theme::bar(bar->objectName(), bg));
  makeBackButton(back, palette::textOn(bg));
}

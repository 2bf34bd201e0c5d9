/*
 * Builds a pop-up's fixed frame as one column: title bar, scrolling body, bottom bar. Only the
 * body stretches, so the two bars keep their height while long content scrolls between them. The
 * buttons come back unconnected in the returned struct, and the caller connects them and fills the
 * body.
 */
#include "Pages/widgets/ActionFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Pages/widgets/TitleBar.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"

namespace PopUp {

namespace {

// The text colour is derived from the primary colour behind it, so icon and caption stay readable
// when the theme changes.
QToolButton* bottomItem(QWidget* bar, Icon icon, const char* key, const QString& name) {
  auto* b = new QToolButton(bar);
  b->setObjectName(name);
  b->setText(AppLocalizations::of(QString::fromLatin1(key)));
  const QColor fg = palette::textOn(palette::primary());
  icons::set(b, icon, theme::kIcon, fg);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  b->setStyleSheet(sheet::barToolButtons(fg));
  return b;
}

}  // namespace

ActionFrame makeActionFrame(QWidget* page, const QString& prefix, const QString& title) {
  ActionFrame f;
  page->setAutoFillBackground(true);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const TitleBar bar = makeTitleBar(page, prefix + QStringLiteral("TitleBar"),
                                    prefix + QStringLiteral("Back"), prefix + QStringLiteral("Title"), title);
  f.back = bar.back;
  column->addWidget(bar.bar);

  auto* scroll = new QScrollArea(page);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Created without a parent because setWidget() below hands it to the scroll area, which then
  // owns it.
  auto* content = new QWidget;
  content->setObjectName(prefix + QStringLiteral("Body"));
  content->setAttribute(Qt::WA_StyledBackground);
  // The selector limits the white to the body itself, so widgets added later do not inherit it. It
  // is built from the object name, which therefore has to be set first.
  content->setStyleSheet(sheet::background(QStringLiteral("QWidget#") + content->objectName(), Qt::white));
  f.body = new QVBoxLayout(content);
  f.body->setContentsMargins(16, 16, 16, 16);
  scroll->setWidget(content);
  column->addWidget(scroll, 1);

  auto* bottom = new QWidget(page);
  bottom->setObjectName(prefix + QStringLiteral("BottomBar"));
  bottom->setAttribute(Qt::WA_StyledBackground);
  bottom->setFixedHeight(55);
  bottom->setStyleSheet(
      sheet::background(QStringLiteral("QWidget#") + bottom->objectName(), palette::primary()));
  auto* row = new QHBoxLayout(bottom);
  row->setContentsMargins(0, 0, 0, 0);
  f.close = bottomItem(bottom, Icon::Close, "kapat", prefix + QStringLiteral("Close"));
  f.ok = bottomItem(bottom, Icon::Check, "tamam", prefix + QStringLiteral("Ok"));
  // Equal stretch gives each button half the bar.
  row->addWidget(f.close, 1);
  row->addWidget(f.ok, 1);
  column->addWidget(bottom);
  return f;
}

}  // namespace PopUp

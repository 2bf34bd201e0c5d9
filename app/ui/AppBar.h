// The one app bar of every page (back arrow, title, actions at the right, in
// the session theme's colour, theme::kAppBarHeight high on every page) and the
// one bottom bar (icon-over-label items).
//
//   auto* bar = new AppBar(this, QStringLiteral("stockBar"), tr("sayim"));
//   connect(bar, &AppBar::backClicked, this, [this] { close(); });
//   QToolButton* print = bar->addAction(Icon::Print, QStringLiteral("stockPrint"), tr("yazdir"));
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

#include "style/Icons.h"

class QHBoxLayout;
class QLabel;
class QToolButton;

class AppBar : public QWidget {
  Q_OBJECT
 public:
  // The bar is named `name`; its back arrow `name + "Back"` and its title
  // `name + "Title"` unless other names are given.
  AppBar(QWidget* parent, const QString& name, const QString& title = QString(),
         const QString& backName = QString(), const QString& titleName = QString());

  QToolButton* back() const { return back_; }
  QLabel* title() const { return title_; }
  // The bar's row: back arrow, title (stretching), then the actions.
  QHBoxLayout* row() const { return row_; }
  void setTitle(const QString& text);

  // An icon button at the right end, with `tip` as its tool tip.
  QToolButton* addAction(Icon icon, const QString& name, const QString& tip = QString());
  // A worded button at the right end ("kaydet"), bold in the bar's text
  // colour, with `icon` before the words when one is given.
  QToolButton* addTextAction(const QString& name, const QString& text,
                             std::optional<Icon> icon = std::nullopt);

  QColor background() const { return background_; }
  QColor foreground() const { return foreground_; }

 signals:
  void backClicked();

 private:
  QHBoxLayout* row_ = nullptr;
  QToolButton* back_ = nullptr;
  QLabel* title_ = nullptr;
  QColor background_;
  QColor foreground_;
};

// A back arrow for a bar the page lays out itself: `b` shows the app's back
// icon in `colour` and has the touch size.
void makeBackButton(QToolButton* b, const QColor& colour);

class BottomBar final : public QWidget {
  Q_OBJECT
 public:
  BottomBar(QWidget* parent, const QString& name, const QColor& background = QColor());

  QHBoxLayout* row() const { return row_; }
  // An item: the icon over its label; not yet added to the row.
  QToolButton* item(Icon icon, const QString& name, const QString& label);
  QColor foreground() const { return foreground_; }

 private:
  QHBoxLayout* row_ = nullptr;
  QColor foreground_;
};

// Turns a bar a page lays out itself into the app bar's look: `back`'s parent
// widget (the bar) gets the theme colour and height, `back` the back icon.
// A back arrow placed straight on a page (no bar of its own) only gets the
// icon, in the text colour.
void styleAppBar(QToolButton* back);

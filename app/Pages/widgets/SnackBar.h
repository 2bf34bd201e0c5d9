// A short notice over the bottom of a navigator's overlay layer (an incoming
// call, the payment terminal's notices): a dark bar that the caller fills,
// shown across the layer's width and gone after 2 s.
//
//   const snack::Bar bar = snack::make(nav, QStringLiteral("terminalNotice"));
//   bar.row->addWidget(new QLabel(text, bar.widget), 1);
//   snack::show(nav, bar.widget);
#pragma once

class Navigator;
class QHBoxLayout;
class QString;
class QWidget;

namespace snack {

struct Bar {
  QWidget* widget;
  QHBoxLayout* row;
};
// The bar named `name` on the overlay layer of `nav`, not shown yet.
Bar make(Navigator* nav, const QString& name);
// Shows the filled bar at the bottom of the layer; it is deleted after 2 s.
void show(Navigator* nav, QWidget* bar);
// A bar named `name` with one line of white text (a save or print that went
// through), shown at once.
void notice(Navigator* nav, const QString& name, const QString& text);

}  // namespace snack

/*
 * Builds an AppBar under the caller's object names and hands out its row, arrow and title
 * together.
 */
#include "Pages/widgets/TitleBar.h"

#include "ui/AppBar.h"

TitleBar makeTitleBar(QWidget* parent, const QString& barName, const QString& backName,
                      const QString& titleName, const QString& title) {
  auto* bar = new AppBar(parent, barName, title, backName, titleName);
  return TitleBar{bar, bar->row(), bar->back(), bar->title()};
}

// A menu opened at the window's right or bottom edge stays inside the window.
#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include "ui/MenuPlacement.h"

// Checks the placement arithmetic on plain rectangles first, then the same rule on a real popup
// menu shown from a button in a window's corner.
class MenuPlacementTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void placeInsideTable() {
    // Spans x 100 to 500 and y 50 to 350, so a 100x100 menu can start no further than (400, 250).
    // A 500x400 one would need to start at (0, -50); the top-left corner wins and gives (100, 50).
    const QRect window(100, 50, 400, 300);
    struct Case {
      QPoint wanted;
      QSize size;
      QPoint expected;
    } cases[] = {
        {{150, 80}, {100, 100}, {150, 80}},    // fits: unchanged
        {{450, 80}, {100, 100}, {400, 80}},    // past the right edge
        {{150, 300}, {100, 100}, {150, 250}},  // past the bottom edge
        {{480, 330}, {100, 100}, {400, 250}},  // both
        {{50, 10}, {100, 100}, {100, 50}},     // before the top-left corner
        {{150, 80}, {500, 400}, {100, 50}},    // larger than the window
    };
    for (const Case& c : cases) QCOMPARE(ui::placeInside(window, c.wanted, c.size), c.expected);
  }

  void menuAtTheRightEdgeOpensInside() {
    QWidget window;
    window.resize(400, 300);
    window.move(0, 0);
    auto* button = new QToolButton(&window);
    // Ends exactly at the window's right edge (360 + 40 = 400), so a menu wider than 40 pixels,
    // left-aligned with the button, would stick out.
    button->setGeometry(360, 0, 40, 40);
    auto* menu = new QMenu(button);
    for (const char* text : {"Uzun bir menü girdisi", "Bir başka uzun girdi", "Üçüncü"})
      menu->addAction(text);
    ui::keepInWindow(menu);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    QTRY_VERIFY(menu->isVisible());
    // Taken after exposure, since the window manager may not honour move(0, 0). The menu is a
    // popup window, so its geometry is in global coordinates too.
    const QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
    QTRY_VERIFY2(area.contains(menu->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                 .arg(menu->x())
                                                                 .arg(menu->y())
                                                                 .arg(menu->width())
                                                                 .arg(menu->height())));
    menu->close();
  }
};

QTEST_MAIN(MenuPlacementTest)
#include "menu_placement_test.moc"

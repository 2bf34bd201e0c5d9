// Every screen of the tour, at the two touch-screen sizes the app runs on:
// each shown pressable control is at least 44 × 44 logical pixels and each
// shown text reads at 4.5:1 or more against the background it is drawn on.
#include <QtTest>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QRegularExpression>
#include <QToolButton>
#include <QPushButton>

#include "ScreenTour.h"
#include "UiTestUtil.h"
#include "demo_routes.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"

namespace {

// The colour a widget's background shows: its own when it paints one, else
// the nearest parent's that does.
QColor backgroundOf(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    const bool paints = p->autoFillBackground() || p->testAttribute(Qt::WA_StyledBackground) ||
                        qobject_cast<const QAbstractButton*>(p) || p->isWindow();
    if (!paints) continue;
    const QColor c = p->palette().color(p->backgroundRole());
    if (c.alpha() == 255) return c;
  }
  return Qt::white;
}

QString describe(const QWidget* w) {
  QString path = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) path += QStringLiteral(" \"%1\"").arg(b->text());
  if (const auto* l = qobject_cast<const QLabel*>(w)) path += QStringLiteral(" \"%1\"").arg(l->text().left(30));
  return path;
}

}  // namespace

class TouchSizesTest : public uitest::ScreenTest {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    startRunner();
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    QVERIFY(AppLocalizations::instance().load(QStringLiteral("tr")));
    QVERIFY2(icons::available(), "the icon font (fonts-material-design-icons-iconfont) is not installed");
  }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    addDemoRoutes(*office_, true);
    QVERIFY(connectOffice());
    if (session().products().empty()) QVERIFY(tour::loadCatalogue());
  }
  void cleanup() {
    nav_.reset();
    disconnectOffice();
  }

  // Colour rules themselves: the luminance pick meets the ratio on the
  // colours that were hard to read before (yellow, pale salmon).
  void textColourByLuminance_data() {
    QTest::addColumn<QColor>("background");
    QTest::newRow("yellow") << QColor(0xFB, 0xC0, 0x2D);
    QTest::newRow("pale salmon") << QColor(0xFF, 0x8A, 0x80);
    QTest::newRow("deep orange") << QColor(0xFF, 0x6E, 0x40);
    QTest::newRow("deep purple") << QColor(0x67, 0x3A, 0xB7);
    QTest::newRow("mid grey") << QColor(0x77, 0x77, 0x77);
    QTest::newRow("cyan") << QColor(0x00, 0xBC, 0xD4);
  }
  void textColourByLuminance() {
    QFETCH(QColor, background);
    QVERIFY2(palette::contrastRatio(palette::textOn(background), background) >= palette::kMinContrast,
             qPrintable(background.name()));
  }
  void contrastRatioKnownValues() {
    QCOMPARE(qRound(palette::contrastRatio(Qt::black, Qt::white) * 10), 210);
    QCOMPARE(qRound(palette::contrastRatio(Qt::white, Qt::white) * 10), 10);
    // White on the old yellow tile read at about 1.7:1.
    QVERIFY(palette::contrastRatio(Qt::white, QColor(0xFB, 0xC0, 0x2D)) < 2.0);
  }

  // Sizes the screens are given: Home tiles and the Home bar's message
  // button draw their icons at 30 and the tile labels at the base size; order
  // entry has a bottom bar 50 high, one row of 12 keypad keys and a category
  // arrow of 40.
  void givenSizes() {
    showNavigator(1280, 720);
    theme::apply(nav_.get());
    Page* home = nullptr;
    for (const tour::Stop& s : tour::stops())
      if (s.name == QStringLiteral("home")) home = s.make();
    QVERIFY(home);
    nav_->push(home);
    QVERIFY(uitest::settleRunner());
    QTRY_VERIFY(!home->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^homeTile_"))).isEmpty());
    for (QToolButton* t : home->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^homeTile_")))) {
      QCOMPARE(t->iconSize(), QSize(30, 30));
      QVERIFY2(t->styleSheet().contains(QStringLiteral("font-size: %1pt").arg(fontW.size)), qPrintable(t->objectName()));
    }
    QCOMPARE(home->findChild<QToolButton*>(QStringLiteral("homeAnnouncements"))->iconSize(), QSize(30, 30));

    Page* entry = nullptr;
    for (const tour::Stop& s : tour::stops())
      if (s.name == QStringLiteral("order-entry")) entry = s.make();
    nav_->push(entry);
    QVERIFY(uitest::settleRunner());
    QTRY_VERIFY(entry->isVisible());
    QCOMPARE(entry->findChild<QWidget*>(QStringLiteral("newOrderBottomBar"))->height(), 50);
    auto* keypad = entry->findChild<QWidget*>(QStringLiteral("quantityKeypad"));
    QVERIFY(keypad);
    QCOMPARE(keypad->findChildren<QPushButton*>().size(), 12);
    // A category opens its bar with the arrow of 40.
    QPushButton* category = entry->findChild<QPushButton*>(QStringLiteral("category_1"));
    QVERIFY(category);
    QTest::mouseClick(category, Qt::LeftButton);
    QToolButton* back = nullptr;
    QTRY_VERIFY((back = entry->findChild<QToolButton*>(QStringLiteral("categoryBack"))));
    QCOMPARE(back->iconSize(), QSize(40, 40));
  }

  void everyScreen_data() {
    QTest::addColumn<int>("stop");
    QTest::addColumn<QSize>("size");
    const auto stops = tour::stops();
    for (const QSize size : {QSize(1280, 720), QSize(1024, 600)})
      for (int i = 0; i < static_cast<int>(stops.size()); ++i)
        QTest::addRow("%s %dx%d", qPrintable(stops[i].name), size.width(), size.height()) << i << size;
  }
  void everyScreen() {
    QFETCH(int, stop);
    QFETCH(QSize, size);
    const tour::Stop s = tour::stops()[static_cast<std::size_t>(stop)];
    showNavigator(size.width(), size.height());
    theme::apply(nav_.get());
    Page* page = s.make();
    nav_->push(page);
    QVERIFY(uitest::settleRunner());
    Page* top = page;
    if (s.act) {
      s.act(page);
      QVERIFY(uitest::settleRunner());
      QTest::qWait(100);
    }
    if (s.over) {
      top = s.over(page);
      nav_->push(top);
      QVERIFY(uitest::settleRunner());
    }
    QTRY_VERIFY(top->isVisible());
    QCoreApplication::processEvents();

    QStringList small, faint;
    for (QWidget* w : top->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(top) || w->size().isEmpty()) continue;
      const bool pressable = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w);
      if (pressable && w->isEnabled() && (w->width() < theme::kMinTouch || w->height() < theme::kMinTouch))
        small << QStringLiteral("%1 %2x%3").arg(describe(w)).arg(w->width()).arg(w->height());
      QString text;
      if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
      if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
      if (text.trimmed().isEmpty() || !w->isEnabled()) continue;
      const QColor fg = w->palette().color(w->foregroundRole());
      const QColor bg = backgroundOf(w);
      const double ratio = palette::contrastRatio(fg, bg);
      if (ratio < palette::kMinContrast)
        faint << QStringLiteral("%1 %2 on %3 (%4:1)").arg(describe(w), fg.name(), bg.name()).arg(ratio, 0, 'f', 1);
    }
    QVERIFY2(small.isEmpty(), qPrintable(QStringLiteral("under 44 px: ") + small.join(QStringLiteral("; "))));
    QVERIFY2(faint.isEmpty(), qPrintable(QStringLiteral("below 4.5:1: ") + faint.join(QStringLiteral("; "))));
  }
};

QTEST_MAIN(TouchSizesTest)
#include "touch_sizes_test.moc"

// Every screen of the tour, at the two touch-screen sizes the app runs on:
// each shown pressable control is at least 44 × 44 logical pixels and each
// shown text reads at 4.5:1 or more against the background it is drawn on.
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <cstdio>

#include "ScreenTour.h"
#include "TouchAudit.h"
#include "UiTestUtil.h"
#include "demo_routes.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Navigator.h"

namespace {

// Findings on screens that are still to be mended, "<stop> <WxH>|<finding>".
// A mended screen's lines are taken out; none is ever added to pass a test.
// KESTRUN_AUDIT_LIST=1 prints every finding of the run in this form.
// Icons that all but vanish on their faces, on pages other work owns at the
// moment (the package service's bar).
const QStringList kNotYetMended = {};

QSet<QString> notYetMended(const QString& row) {
  QSet<QString> out;
  for (const QString& line : kNotYetMended)
    if (line.startsWith(row + QLatin1Char('|'))) out.insert(line.mid(row.size() + 1));
  return out;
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
    // The demo user as the screens command shows them (names in their language).
    session().setUser(officeUser());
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
    QTRY_VERIFY(
        !home->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^homeTile_"))).isEmpty());
    for (QToolButton* t :
         home->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^homeTile_")))) {
      QCOMPARE(t->iconSize(), QSize(30, 30));
      QVERIFY2(t->styleSheet().contains(QStringLiteral("font-size: %1pt").arg(fontW.size)),
               qPrintable(t->objectName()));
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
  // Every page and sheet of the tour, as the user meets it: each finding of
  // the audit (audit::findings) fails the row unless it is listed in
  // kNotYetMended, and a listed finding that no longer shows fails it too,
  // so that the list only shrinks.
  void everyScreen() {
    QFETCH(int, stop);
    QFETCH(QSize, size);
    const tour::Stop s = tour::stops()[static_cast<std::size_t>(stop)];
    showNavigator(size.width(), size.height());
    theme::apply(nav_.get());
    if (s.office) s.office(*office_);
    Page* page = s.make();
    nav_->push(page);
    QVERIFY(uitest::settleRunner());
    Page* top = page;
    settle();
    if (s.act) {
      s.act(page);
      settle();
    }
    if (s.over) {
      top = s.over(page);
      nav_->push(top);
      settle();
    }
    // The page may have opened another over itself (an empty table asks
    // for its guests first): what the user meets is the one on top.
    if (Page* shown = nav_->top()) top = shown;
    QTRY_VERIFY(top->isVisible());
    QCoreApplication::processEvents();

    const QString row = QStringLiteral("%1 %2x%3").arg(s.name).arg(size.width()).arg(size.height());
    const QStringList found = audit::findings(nav_.get(), top, s.primary, s.appBar, size);
    QStringList fresh, mended;
    const QSet<QString> known = notYetMended(row);
    for (const QString& f : found)
      if (!known.contains(f)) fresh << f;
    for (const QString& k : known)
      if (!found.contains(k)) mended << k;
    if (qEnvironmentVariableIsSet("KESTRUN_AUDIT_LIST"))
      for (const QString& f : found) std::printf("    \"%s|%s\",\n", qPrintable(row), qPrintable(f));
    QVERIFY2(fresh.isEmpty(), qPrintable(QStringLiteral("\n  ") + fresh.join(QStringLiteral("\n  "))));
    QVERIFY2(
        mended.isEmpty(),
        qPrintable(QStringLiteral("mended, remove from kNotYetMended:\n  \"") + row + QStringLiteral("|") +
                   mended.join(QStringLiteral("\",\n  \"") + row + QStringLiteral("|")) +
                   QStringLiteral("\"")));
  }

  // The audit itself, on widgets made to show each fault: it must find them,
  // and the sound forms of the same widgets pass.
  void auditFindsEachFault() {
    showNavigator(1024, 600);
    auto* page = new Page;
    auto* bar = new AppBar(page, QStringLiteral("auditBar"), QStringLiteral("Sayfa"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bar);
    auto* smallButton = new QPushButton(QStringLiteral("Tamam"), page);
    smallButton->setObjectName(QStringLiteral("smallButton"));
    smallButton->setFixedSize(120, 30);
    auto* field = new QLineEdit(page);
    field->setObjectName(QStringLiteral("smallField"));
    field->setFixedHeight(22);
    auto* clipped = new QLabel(QStringLiteral("Açık DEĞİŞTİRİLEMEZ"), page);
    clipped->setObjectName(QStringLiteral("clippedLabel"));
    clipped->setFixedWidth(40);
    auto* elided = new QLabel(QStringLiteral("Açık DEĞİŞTİRİLEMEZ"), page);
    elided->setObjectName(QStringLiteral("elidedLabel"));
    elided->setFixedWidth(40);
    elided->setProperty(theme::kElidesProperty, true);
    auto* symbol = new QPushButton(QStringLiteral("\u23F1 Süre"), page);
    symbol->setObjectName(QStringLiteral("symbolButton"));
    symbol->setMinimumSize(120, 48);
    // A check mark and a pencil drawn as characters instead of icons.
    auto* mark = new QPushButton(QStringLiteral("\u2713 Nakit"), page);
    mark->setObjectName(QStringLiteral("markButton"));
    mark->setMinimumSize(120, 48);
    auto* pencil = new QToolButton(page);
    pencil->setObjectName(QStringLiteral("pencilButton"));
    pencil->setText(QStringLiteral("\u270E"));
    pencil->setMinimumSize(48, 48);
    // A note field of one text line.
    auto* note = new QPlainTextEdit(page);
    note->setObjectName(QStringLiteral("smallNote"));
    note->setFixedHeight(22);
    auto* below = new QPushButton(QStringLiteral("Gönder"), page);
    below->setObjectName(QStringLiteral("belowButton"));
    below->setMinimumSize(120, 48);
    auto* sound = new QPushButton(QStringLiteral("Gönder"), page);
    sound->setObjectName(QStringLiteral("soundButton"));
    sound->setMinimumSize(120, 48);
    for (QWidget* w : std::initializer_list<QWidget*>{sound, smallButton, field, clipped, elided, symbol,
                                                      mark, pencil, note})
      column->addWidget(w, 0, Qt::AlignLeft);
    // A body that scrolls, with the button under its fold.
    auto* scroll = new QScrollArea(page);
    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    rows->addSpacing(2000);
    rows->addWidget(below, 0, Qt::AlignLeft);
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    column->addWidget(scroll, 1);
    nav_->push(page);
    QTRY_VERIFY(page->isVisible());
    tour::Stop stop{QStringLiteral("audit"),
                    {},
                    {},
                    {},
                    {{QStringLiteral("^belowButton$")}, {QStringLiteral("^soundButton$")}}};
    const QStringList found = audit::findings(nav_.get(), page, stop.primary, stop.appBar, QSize(1024, 600));
    QVERIFY2(found.contains(QStringLiteral("small|smallButton")), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY2(found.contains(QStringLiteral("small|smallField")), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY2(found.contains(QStringLiteral("clipped|clippedLabel")),
             qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY2(found.contains(QStringLiteral("glyph|symbolButton")), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY2(found.contains(QStringLiteral("glyph|markButton")), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY2(found.contains(QStringLiteral("glyph|pencilButton")), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY2(found.contains(QStringLiteral("small|smallNote")), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY2(found.contains(QStringLiteral("hidden|^belowButton$")),
             qPrintable(found.join(QLatin1Char('\n'))));
    for (const QString& name :
         {QStringLiteral("elidedLabel"), QStringLiteral("soundButton"), QStringLiteral("auditBar")})
      for (const QString& f : found) QVERIFY2(!f.endsWith(QLatin1Char('|') + name), qPrintable(f));
    QVERIFY(!found.contains(QStringLiteral("no-app-bar|")));
    // A bar inside a margin is a framed box, not the page's bar.
    column->setContentsMargins(9, 9, 9, 9);
    QTRY_VERIFY(bar->geometry().topLeft() == QPoint(9, 9));
    QVERIFY(audit::findings(nav_.get(), page, stop.primary, stop.appBar, QSize(1024, 600))
                .contains(QStringLiteral("app-bar-inset|auditBar")));
    column->setContentsMargins(0, 0, 0, 0);
    QTRY_VERIFY(bar->geometry().topLeft() == QPoint(0, 0));
    // A bar taller than the others.
    bar->setFixedHeight(theme::kAppBarHeight + 4);
    QTRY_COMPARE(bar->height(), theme::kAppBarHeight + 4);
    QVERIFY(audit::findings(nav_.get(), page, stop.primary, stop.appBar, QSize(1024, 600))
                .contains(QStringLiteral("app-bar-height|auditBar")));
    bar->setFixedHeight(theme::kAppBarHeight);
    QTRY_COMPARE(bar->height(), theme::kAppBarHeight);

    // The same page without the shared bar, and a disabled button that
    // looks like an enabled one.
    bar->hide();
    auto* dead = new QPushButton(QStringLiteral("Öde"), page);
    dead->setObjectName(QStringLiteral("deadButton"));
    dead->setMinimumSize(120, 48);
    dead->setStyleSheet(QStringLiteral(
        "QPushButton, QPushButton:disabled { background: #2e7d32; color: white; border: none; }"));
    dead->setEnabled(false);
    // Its own effect keeps the app's disabled look off it.
    dead->setGraphicsEffect(new QGraphicsColorizeEffect(dead));
    dead->graphicsEffect()->setEnabled(false);
    column->insertWidget(1, dead, 0, Qt::AlignLeft);
    // The same button without an effect of its own looks disabled.
    theme::apply(nav_.get());
    auto* resting = new QPushButton(QStringLiteral("Öde"), page);
    resting->setObjectName(QStringLiteral("restingButton"));
    resting->setMinimumSize(120, 48);
    resting->setStyleSheet(dead->styleSheet());
    resting->setEnabled(false);
    column->insertWidget(1, resting, 0, Qt::AlignLeft);
    QTRY_VERIFY(dead->isVisible() && resting->isVisible());
    const QStringList again = audit::findings(nav_.get(), page, stop.primary, stop.appBar, QSize(1024, 600));
    QVERIFY2(again.contains(QStringLiteral("no-app-bar|")), qPrintable(again.join(QLatin1Char('\n'))));
    QVERIFY2(again.contains(QStringLiteral("disabled-looks-enabled|deadButton")),
             qPrintable(again.join(QLatin1Char('\n'))));
    QVERIFY2(!again.contains(QStringLiteral("disabled-looks-enabled|restingButton")),
             qPrintable(again.join(QLatin1Char('\n'))));

    // A white icon on a white round button vanishes; the same button with a
    // deep-purple icon, and a white icon on the purple bar, are seen.
    const QString round =
        QStringLiteral("QToolButton { background: white; color: #673AB7; border-radius: 24px; }");
    auto* vanishing = new QToolButton(page);
    vanishing->setObjectName(QStringLiteral("whiteOnWhite"));
    vanishing->setFixedSize(48, 48);
    vanishing->setStyleSheet(round);
    icons::set(vanishing, Icon::Print, 24, Qt::white);
    auto* seen = new QToolButton(page);
    seen->setObjectName(QStringLiteral("purpleOnWhite"));
    seen->setFixedSize(48, 48);
    seen->setStyleSheet(round);
    icons::set(seen, Icon::Print, 24, QColor(0x67, 0x3A, 0xB7));
    auto* onBar = new QToolButton(page);
    onBar->setObjectName(QStringLiteral("whiteOnPurple"));
    onBar->setFixedSize(48, 48);
    onBar->setStyleSheet(QStringLiteral("QToolButton { background: #673AB7; border: none; }"));
    icons::set(onBar, Icon::Print, 24, Qt::white);
    for (QWidget* w : std::initializer_list<QWidget*>{vanishing, seen, onBar}) column->insertWidget(1, w);
    QTRY_VERIFY(vanishing->isVisible() && seen->isVisible() && onBar->isVisible());
    const QStringList icons = audit::findings(nav_.get(), page, stop.primary, stop.appBar, QSize(1024, 600));
    QVERIFY2(icons.contains(QStringLiteral("faint-icon|whiteOnWhite")),
             qPrintable(icons.join(QLatin1Char('\n'))));
    QVERIFY2(!icons.contains(QStringLiteral("faint-icon|purpleOnWhite")),
             qPrintable(icons.join(QLatin1Char('\n'))));
    QVERIFY2(!icons.contains(QStringLiteral("faint-icon|whiteOnPurple")),
             qPrintable(icons.join(QLatin1Char('\n'))));
  }

 private:
  // Lets the page load what it asks the back office for and lay itself out.
  static void settle() {
    for (int i = 0; i < 4; ++i) {
      QVERIFY(uitest::settleRunner());
      QTest::qWait(150);
    }
  }
};

QTEST_MAIN(TouchSizesTest)
#include "touch_sizes_test.moc"

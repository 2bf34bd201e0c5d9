#include <QLabel>
#include <QtTest>

#include "LoadingScreen.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "ui/Navigator.h"

class LoadingScreenTest : public uitest::RunnerTest {
  Q_OBJECT
 private:
  static int overlaysOn(Navigator& nav) {
    return static_cast<int>(
        nav.overlayLayer()->findChildren<QWidget*>(QStringLiteral("loadingOverlay")).size());
  }

 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }

  void installsItselfAsTheRestOverlay() {
    // The overlay is made before any language is loaded, as at start-up.
    AppLocalizations::instance().clear();
    LoadingScreen& s = LoadingScreen::instance();
    QCOMPARE(LoadingOverlayHook::installed(), static_cast<LoadingOverlayHook*>(&s));
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    QVERIFY(AppLocalizations::instance().load(QStringLiteral("tr")));
    QCOMPARE(s.text(), QStringLiteral("   Yükleniyor..."));
  }

  // Shown after the language was loaded, the overlay reads the loaded text
  // (not "yukleniyor not found"), and a language loaded while it is up
  // replaces the text on screen.
  void showsTheLoadedTextAndFollowsALanguageLoad() {
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    QVERIFY(AppLocalizations::instance().load(QStringLiteral("tr")));
    Navigator nav;
    nav.resize(800, 600);
    nav.show();
    auto* page = new Page;
    nav.push(page);
    LoadingScreen& s = LoadingScreen::instance();
    loading::show(page);
    auto* text = nav.overlayLayer()->findChild<QLabel*>(QStringLiteral("loadingText"));
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("   Yükleniyor..."));
    QVERIFY(AppLocalizations::instance().load(QStringLiteral("en")));
    QCOMPARE(text->text(), QStringLiteral("   Loading..."));
    loading::show(page);  // a second show keeps the new text
    QCOMPARE(text->text(), QStringLiteral("   Loading..."));
    loading::hide();
    QVERIFY(!s.isShown());
    QVERIFY(AppLocalizations::instance().load(QStringLiteral("tr")));
  }

  void twoOverlappingShowsMakeOneOverlayRemovedByFirstHide() {
    Navigator nav;
    nav.resize(800, 600);
    nav.show();
    auto* page = new Page;
    nav.push(page);
    LoadingScreen& s = LoadingScreen::instance();

    s.hide();  // hide while hidden does nothing
    QVERIFY(!s.isShown());

    loading::show(page);  // first request
    loading::show(page);  // second request while the first runs
    QVERIFY(s.isShown());
    QCOMPARE(overlaysOn(nav), 1);
    auto* text = nav.overlayLayer()->findChild<QLabel*>(QStringLiteral("loadingText"));
    QVERIFY(text);
    QCOMPARE(text->text(), s.text());
    QWidget* overlay = s.controller()->overlay();
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->geometry(), nav.overlayLayer()->rect());

    loading::hide();  // the first answer takes it down
    QVERIFY(!s.isShown());
    QCOMPARE(overlaysOn(nav), 0);
    loading::hide();
    QVERIFY(!s.isShown());
  }

  void contextWithoutNavigatorShowsNothing() {
    LoadingScreen& s = LoadingScreen::instance();
    QWidget loose;
    QVERIFY(!s.showOver(&loose));
    QVERIFY(!s.showOver(nullptr));
    QVERIFY(!s.isShown());
  }
};

QTEST_MAIN(LoadingScreenTest)
#include "loading_screen_test.moc"

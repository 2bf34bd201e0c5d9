#include "ui/Navigator.h"

#include <QCoroTask>
#include <QtTest>

#include "UiTestUtil.h"
#include "platform/TaskRunner.h"

namespace {

// What a page saw. Kept outside the page: a closed page is deleted by the
// navigator, so the test reads these after the page is gone.
struct PageCounts {
  int firstFrames = 0;
  int disposed = 0;
};

class CountingPage : public Page {
 public:
  explicit CountingPage(PageCounts* counts = nullptr) : counts_(counts ? counts : &own_) {}
  bool refuseBack = false;

 protected:
  void afterFirstFrame() override { ++counts_->firstFrames; }
  void dispose() override { ++counts_->disposed; }
  bool onBackRequested() override { return !refuseBack; }

 private:
  PageCounts own_;
  PageCounts* counts_;
};

using uitest::awaitInto;

}  // namespace

class NavigatorTest : public uitest::RunnerTest {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }

  void pushAnswersValueOrNothing() {
    Navigator nav;
    nav.resize(800, 600);
    nav.show();
    auto* a = new CountingPage;
    PageCounts bCounts;
    QPointer<CountingPage> b = new CountingPage(&bCounts);
    nav.push(a);
    std::optional<QVariant> answer{QVariant(-1)};
    bool resumed = false;
    awaitInto(nav.push(b), &answer, &resumed);
    QTRY_COMPARE(bCounts.firstFrames, 1);
    QVERIFY(!a->isVisible());
    b->finish(42);
    QTRY_VERIFY(resumed);
    QCOMPARE(answer, std::optional<QVariant>(QVariant(42)));
    QCOMPARE(nav.top(), a);
    QVERIFY(a->isVisible());
    QCOMPARE(bCounts.disposed, 1);
    QTRY_VERIFY(b.isNull());  // the closed page is deleted

    PageCounts cCounts;
    QPointer<CountingPage> c = new CountingPage(&cCounts);
    resumed = false;
    awaitInto(nav.push(c), &answer, &resumed);
    c->back();
    c->finish(5);  // a second close does nothing
    QTRY_VERIFY(resumed);
    QVERIFY(!answer.has_value());
    QCOMPARE(cCounts.disposed, 1);
    QTRY_VERIFY(c.isNull());
  }

  void closedBeforeFirstFrameNeverRunsIt() {
    Navigator nav;
    PageCounts counts;
    QPointer<CountingPage> p = new CountingPage(&counts);
    nav.push(p);
    p->back();
    QTRY_VERIFY(p.isNull());  // closed and deleted before its first frame
    QTest::qWait(20);
    QCOMPARE(counts.firstFrames, 0);
    QCOMPARE(counts.disposed, 1);
  }

  void dialogKeepsPageBelowVisibleAndBarrierRule() {
    Navigator nav;
    nav.resize(800, 600);
    nav.show();
    auto* screen = new CountingPage;
    nav.push(screen);
    auto* dlg = new CountingPage;
    dlg->setKind(Page::Kind::Dialog);
    dlg->setMinimumSize(200, 100);
    PageFuture f = nav.push(dlg);
    QVERIFY(screen->isVisible());
    QVERIFY(dlg->isVisible());
    // Not dismissible: a tap outside does nothing.
    QTest::mouseClick(dlg->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!f.done());
    dlg->setBarrierDismissible(true);
    QTest::mouseClick(dlg->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(f.done());
    QVERIFY(!f.value().has_value());
  }

  void aSeeThroughScreenShowsTheScreenBelowNotWhatTheWindowHeldBefore() {
    // A cover that paints a veil (the register holder's logo page) over a
    // hidden screen would show stale pixels of an earlier page: the screen
    // below it stays shown, and an opaque screen above hides both again.
    Navigator nav;
    nav.resize(800, 600);
    nav.show();
    auto* home = new CountingPage;
    nav.push(home);
    auto* cover = new CountingPage;
    cover->setAttribute(Qt::WA_TranslucentBackground);
    cover->setAutoFillBackground(false);
    nav.push(cover);
    QVERIFY(cover->isVisible());
    QVERIFY(home->isVisible());
    QVERIFY2(!cover->autoFillBackground(), "the cover paints its own veil");
    auto* opaque = new CountingPage;
    nav.push(opaque);
    QVERIFY(opaque->autoFillBackground());
    QVERIFY(!cover->isVisible());
    QVERIFY(!home->isVisible());
    opaque->back();
    QTRY_VERIFY(home->isVisible());
    QVERIFY(cover->isVisible());
  }

  void escapeHonoursBackRefusal() {
    Navigator nav;
    nav.resize(400, 300);
    nav.show();
    auto* p = new CountingPage;
    p->refuseBack = true;
    PageFuture f = nav.push(p);
    QTest::keyClick(p, Qt::Key_Escape);
    QVERIFY(!f.done());
    p->refuseBack = false;
    QTest::keyClick(p, Qt::Key_Escape);
    QVERIFY(f.done());
  }

  void replacementRemovesThePageBelow() {
    Navigator nav;
    auto* login = new CountingPage;
    PageFuture lf = nav.push(login);
    auto* home = new CountingPage;
    nav.pushReplacement(home);
    QVERIFY(lf.done());
    QCOMPARE(nav.pages().size(), 1);
    QCOMPARE(nav.top(), home);
  }

  // The overlay layer is on screen only while it holds something: an empty
  // layer over the window would stop the pages' scrolls from copying pixels.
  void overlayLayerShownOnlyWhileItHoldsAWidget() {
    Navigator nav;
    nav.resize(400, 300);
    nav.push(new CountingPage);
    nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    QWidget* layer = nav.overlayLayer();
    QVERIFY(!layer->isVisible());
    auto* first = new QWidget(layer);
    first->show();
    QVERIFY(layer->isVisible());
    QVERIFY(first->isVisible());
    QCOMPARE(layer->geometry(), nav.rect());
    auto* second = new QWidget(layer);
    second->show();
    delete first;
    QVERIFY(layer->isVisible());  // one is left
    QVERIFY(second->isVisible());
    delete second;
    QVERIFY(!layer->isVisible());
    // A non-widget child (a timer, an animation) shows nothing.
    auto* plain = new QObject(layer);
    QVERIFY(!layer->isVisible());
    delete plain;
  }
};

QTEST_MAIN(NavigatorTest)
#include "navigator_test.moc"

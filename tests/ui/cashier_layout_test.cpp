// The cashier page's collection tab at the two touch-screen sizes the app
// runs on, with the theme applied: the amount and every payment-type button
// show without scrolling, no button's label is cut, money shows 2 decimals,
// and a confirmation leaves the pay panel where the user scrolled it.
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "CashierTestSupport.h"
#include "FakeBackOffice.h"
#include "Pages/cashier/Cashier.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "routes_cashier.h"
#include "routes_orders.h"
#include "style/Theme.h"

using cashiertest::lineJson;

namespace {

// The widget's rectangle in `area`'s coordinates.
QRect rectIn(const QWidget* w, const QWidget* area) {
  return QRect(w->mapTo(area, QPoint(0, 0)), w->size());
}

// Whether the whole widget shows in `area`: no parent on the way cuts it.
bool wholeIn(const QWidget* w, const QWidget* area) {
  const QRect full = rectIn(w, area);
  QRect seen = full & area->rect();
  for (const QWidget* p = w->parentWidget(); p && p != area; p = p->parentWidget()) seen &= rectIn(p, area);
  return seen == full;
}

}  // namespace

class CashierLayoutTest : public CashierScreenTest {
  Q_OBJECT
  OrderRoutes* orders_ = nullptr;

  // The page on a check of 815 (with a service fee when asked), loaded.
  CashierState* openAt(QSize size, double serviceFee, std::optional<QVariant>* out, bool* done) {
    showNavigator(size.width(), size.height());
    theme::apply(nav_.get());
    rec::Json body = cashiertest::saleBody(
        1, rec::Json::array(
               {lineJson("Adana Kebap", 1, 415), lineJson("Kebap Menü", 1, 340), lineJson("Ayran", 2, 60)}));
    body["serviceFee"] = serviceFee;
    const std::int64_t id = orders_->addSale(body, cashiertest::kTable);
    CashierState* page = pushCashierOn(id, VendorType::Restaurant, out, done);
    return page;
  }
  // The shown pay panel (a rebuilt page's old one may wait for deletion).
  QScrollArea* payPanel(CashierState* page) {
    for (auto* p : page->findChildren<QScrollArea*>(QStringLiteral("cashierPayPanel")))
      if (p->isVisibleTo(page)) return p;
    return nullptr;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    orders_ = &addOrderRoutes(*office_);
    addEntryRoutes(*office_, orders_);  // the bill print
    addCashierRoutes(*office_, *orders_);
    QVERIFY(connectOffice());
    signInCashier();
    session().setIsActiveDualScreen(false);
  }
  void cleanup() {
    nav_.reset();
    disconnectOffice();
    session().setUser(AuthenticatedUser());
  }

  void amountAndTypesShowWithoutScrolling_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("serviceFee");
    for (const QSize size : {QSize(1280, 720), QSize(1024, 600)})
      for (const double fee : {0.0, 25.0})
        QTest::addRow("%dx%d fee %g", size.width(), size.height(), fee) << size << fee;
  }
  void amountAndTypesShowWithoutScrolling() {
    QFETCH(QSize, size);
    QFETCH(double, serviceFee);
    std::optional<QVariant> out;
    bool done = false;
    CashierState* page = openAt(size, serviceFee, &out, &done);
    QTRY_VERIFY(page->hasBalance() && page->findChild<QPushButton*>(QStringLiteral("paymentType_4")));
    QVERIFY(uitest::settleRunner());
    QCoreApplication::processEvents();
    QScrollArea* panel = payPanel(page);
    QVERIFY(panel);
    QCOMPARE(panel->verticalScrollBar()->value(), 0);
    QWidget* view = panel->viewport();
    // The panel lies inside the window, and so does what it shows.
    QVERIFY(QRect(QPoint(0, 0), nav_->size()).contains(rectIn(view, nav_.get())));
    QStringList outside;
    auto inside = [&](QWidget* w) {
      if (!w || !w->isVisibleTo(page) || !wholeIn(w, view)) {
        outside << (w ? QStringLiteral("%1 at %2,%3 %4x%5 (view %6 high)")
                            .arg(w->objectName())
                            .arg(rectIn(w, view).x())
                            .arg(rectIn(w, view).y())
                            .arg(w->width())
                            .arg(w->height())
                            .arg(view->height())
                      : QStringLiteral("missing"));
      }
    };
    inside(panel->findChild<QLineEdit*>(QStringLiteral("cashierAmount")));
    inside(panel->findChild<QLabel*>(QStringLiteral("cashierRemaining")));
    const int types = static_cast<int>(page->balance.paymentTypes.size());
    QVERIFY(types >= 5);
    for (int i = 0; i < types; ++i)
      inside(panel->findChild<QPushButton*>(QStringLiteral("paymentType_%1").arg(i)));
    // The bill, service-fee and drawer row too (a service-fee row at
    // 1024x600 leaves it no room: the panel scrolls then).
    if (serviceFee == 0 || size.height() >= 720)
      for (const char* name : {"openDraw_hesap_yazdir", "openDraw_servis_fee_guncelle",
                               "openDraw_servis_fee_kaldir", "openDraw_cekmece_ac"})
        inside(panel->findChild<QPushButton*>(QString::fromLatin1(name)));
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));

    // No label is cut on either side; every key is a touch target.
    QStringList cut;
    for (QPushButton* b : panel->findChildren<QPushButton*>()) {
      if (!b->isVisibleTo(page)) continue;
      b->ensurePolished();
      const int text = QFontMetrics(b->font()).horizontalAdvance(b->text());
      if (text > b->contentsRect().width() - 2)
        cut << QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                   .arg(b->objectName(), b->text())
                   .arg(text)
                   .arg(b->width());
      if (b->height() < theme::kMinTouch)
        cut << QStringLiteral("%1 only %2 px high").arg(b->objectName()).arg(b->height());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    // The amount field is a touch target too.
    QVERIFY(panel->findChild<QLineEdit*>(QStringLiteral("cashierAmount"))->height() >= theme::kMinTouch);

    // Money with 2 decimals.
    const QString owed = serviceFee > 0 ? QStringLiteral("840.00") : QStringLiteral("815.00");  // lines + fee
    QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("cashierRemaining"))->text(), owed);
    QCOMPARE(page->amountText(), owed);
    if (serviceFee > 0)
      QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("cashierServiceFee"))->text(),
               QStringLiteral("25.00"));
    QVERIFY(
        shownButton(page, QStringLiteral("orderLine_0"), false)->text().contains(QStringLiteral("415.00")));
  }

  // A check of more lines than the column holds: every line keeps its
  // text's height and the list scrolls.
  void longCheckScrollsItsLines() {
    showNavigator(1024, 600);
    theme::apply(nav_.get());
    rec::Json lines = rec::Json::array();
    for (const char* name : {"Mercimek Çorbası", "Izgara Köfte", "Ayran", "Künefe", "Türk Kahvesi",
                             "Adana Kebap", "Su", "Salata"})
      lines.push_back(lineJson(name, 1, 50));
    const std::int64_t id = orders_->addSale(cashiertest::saleBody(1, lines), cashiertest::kTable);
    std::optional<QVariant> out;
    bool done = false;
    CashierState* page = pushCashierOn(id, VendorType::Restaurant, &out, &done);
    QTRY_VERIFY(page->hasBalance() && page->findChild<QPushButton*>(QStringLiteral("orderLine_7")));
    QVERIFY(uitest::settleRunner());
    QCoreApplication::processEvents();
    QScrollArea* list = nullptr;
    for (auto* a : page->findChildren<QScrollArea*>(QStringLiteral("cashierOrderLines")))
      if (a->isVisibleTo(page)) list = a;
    QVERIFY(list);
    QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
    QStringList squeezed;
    for (QPushButton* b :
         list->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^orderLine_\\d+$")))) {
      const QSize need = QFontMetrics(b->font()).size(0, b->text());
      if (b->height() < need.height())
        squeezed << QStringLiteral("%1 %2 high, its text %3")
                        .arg(b->objectName())
                        .arg(b->height())
                        .arg(need.height());
    }
    QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed.join(QStringLiteral("; "))));
  }

  // A finger on a payment type: the confirmation opens and closes, and every
  // button of the page stays where it was (the tapped button is disabled
  // while the payment runs; nothing scrolls to follow the focus).
  void paymentDialogMovesNoButton_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("serviceFee");
    for (const QSize size : {QSize(1024, 600), QSize(1280, 720)})
      for (const double fee : {0.0, 25.0})
        QTest::addRow("%dx%d fee %g", size.width(), size.height(), fee) << size << fee;
  }
  void paymentDialogMovesNoButton() {
    QFETCH(QSize, size);
    QFETCH(double, serviceFee);
    std::optional<QVariant> out;
    bool done = false;
    CashierState* page = openAt(size, serviceFee, &out, &done);
    nav_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(nav_.get()));
    QTRY_VERIFY(page->hasBalance() && page->findChild<QPushButton*>(QStringLiteral("paymentType_4")));
    QVERIFY(uitest::settleRunner());
    QCoreApplication::processEvents();
    auto positions = [&] {
      QMap<QString, QRect> at;
      for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->isVisibleTo(page) && !b->objectName().isEmpty()) at[b->objectName()] = rectIn(b, nav_.get());
      return at;
    };
    const QMap<QString, QRect> before = positions();
    QVERIFY(before.contains(QStringLiteral("paymentType_0")));
    QVERIFY(before.contains(QStringLiteral("padClear")));
    auto moved = [&](const QMap<QString, QRect>& now) {
      QStringList out;
      for (auto it = before.begin(); it != before.end(); ++it)
        if (now.value(it.key()) != it.value())
          out << QStringLiteral("%1 from %2,%3 to %4,%5")
                     .arg(it.key())
                     .arg(it.value().x())
                     .arg(it.value().y())
                     .arg(now.value(it.key()).x())
                     .arg(now.value(it.key()).y());
      return out.join(QStringLiteral("; "));
    };
    QTest::mouseClick(shownButton(page, QStringLiteral("paymentType_0"), true), Qt::LeftButton);
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QVERIFY(page->paymentRunning());
    QCoreApplication::processEvents();
    QString shifted = moved(positions());
    QVERIFY2(shifted.isEmpty(), qPrintable(QStringLiteral("with the dialog open: ") + shifted));
    QVERIFY(answer("dialogNo"));
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(uitest::settleRunner());
    QCoreApplication::processEvents();
    shifted = moved(positions());
    QVERIFY2(shifted.isEmpty(), qPrintable(QStringLiteral("after the dialog: ") + shifted));
    QVERIFY(pays().empty());
  }

  // A set with a priced choice and a line with a cooking choice: the line
  // list shows them as the slip does, the set at what the balance bills it
  // (340 + 10), and a tap on the set selects that much.
  void lineListShowsChoicesAndTheirPrices() {
    showNavigator(1024, 600);
    theme::apply(nav_.get());
    rec::Json set = lineJson("Kebap Menü", 1, 340);
    set["ordersItems"] = rec::Json::array({lineJson("Kola", 1, 10), lineJson("Salata", 1, 0)});
    rec::Json steak = lineJson("Bonfile", 1, 400);
    steak["cookTypeID"] = 2;
    steak["cookTypeName"] = "Orta";
    const std::int64_t id =
        orders_->addSale(cashiertest::saleBody(1, rec::Json::array({set, steak})), cashiertest::kTable);
    std::optional<QVariant> out;
    bool done = false;
    CashierState* page = pushCashierOn(id, VendorType::Restaurant, &out, &done);
    QTRY_VERIFY(page->hasBalance());
    QPushButton* setLine = shownButton(page, QStringLiteral("orderLine_0"), false);
    QVERIFY(setLine);
    QCOMPARE(setLine->text().split(QLatin1Char('\n')),
             (QStringList{QStringLiteral("Kebap Menü"), QString(), QStringLiteral("Kola +10.00"),
                          QStringLiteral("Salata"), QStringLiteral("350.00   1.0")}));
    QPushButton* steakLine = shownButton(page, QStringLiteral("orderLine_1"), false);
    QVERIFY(steakLine);
    QVERIFY2(steakLine->text().contains(QStringLiteral("Pişirme: Orta")), qPrintable(steakLine->text()));
    QCOMPARE(page->amountText(), QStringLiteral("750.00"));  // the balance bills the choice
    setLine->click();
    QCOMPARE(page->amountText(), QStringLiteral("350.00"));
  }

  // "Hesap Yazdır" sends the bill and says it went; a refusal is shown.
  void billPrintSaysItWent() {
    std::optional<QVariant> out;
    bool done = false;
    CashierState* page = openAt(QSize(1024, 600), 0, &out, &done);
    QTRY_VERIFY(page->hasBalance());
    QPushButton* bill = shownButton(page, QStringLiteral("openDraw_hesap_yazdir"), true);
    QVERIFY(bill);
    bill->click();
    QTRY_COMPARE(office_->requestsTo(QStringLiteral("/api/table/PrintBillV2")).size(), std::size_t(1));
    QTRY_VERIFY(nav_->findChild<QWidget*>(QStringLiteral("cashierBillPrinted")));
    QVERIFY(nav_->findChild<QWidget*>(QStringLiteral("cashierBillPrinted"))
                ->findChild<QLabel*>()
                ->text()
                .contains(QStringLiteral("Hesap yazıcıya gönderildi")));
    QTRY_VERIFY(!page->actionRunning());
    office_->script(QStringLiteral("/api/table/PrintBillV2"),
                    FakeBackOffice::invalid(QStringLiteral("Yazıcı bulunamadı"), 200));
    shownButton(page, QStringLiteral("openDraw_hesap_yazdir"), true)->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::plainOf(uitest::closeMessage(nav_.get())), QStringLiteral("Yazıcı bulunamadı"));
  }

  // Scrolled to the bottom group, a payment's confirmation and its "no"
  // leave the panel where it was.
  void confirmationKeepsTheScroll() {
    std::optional<QVariant> out;
    bool done = false;
    CashierState* page = openAt(QSize(1024, 600), 25, &out, &done);
    QTRY_VERIFY(page->hasBalance() && page->findChild<QPushButton*>(QStringLiteral("paymentType_4")));
    QVERIFY(uitest::settleRunner());
    QScrollBar* bar = payPanel(page)->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);  // the bottom group lies below the fold at this size
    bar->setValue(bar->maximum());
    const int scrolled = bar->value();
    shownButton(page, QStringLiteral("paymentType_0"), true)->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(payPanel(page)->verticalScrollBar()->value(), scrolled);
    QVERIFY(answer("dialogNo"));
    QTRY_VERIFY(!page->paymentRunning());
    QCOMPARE(payPanel(page)->verticalScrollBar()->value(), scrolled);
    QVERIFY(pays().empty());
  }
};

QTEST_MAIN(CashierLayoutTest)
#include "cashier_layout_test.moc"

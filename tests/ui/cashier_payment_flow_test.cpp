// The cashier page's payment as one value, against the fake back office: a
// refused open-account payment leaves no customer on the next payment; the
// balance is read again before the receipt information is asked (and a
// check closed on another station asks nothing); the receipt-information
// form starts from what was entered for the check; a page reopened while a
// payment post is held shows the payment in flight and posts nothing again.
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "CashRegister/PaymentJournal.h"
#include "CashierTestSupport.h"
#include "FakeBackOffice.h"
#include "Pages/cashier/Cashier.h"
#include "Pages/customers/CustomerSearch.h"
#include "Pages/widgets/EDocumentPopups.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "routes_cashier.h"
#include "routes_customers.h"
#include "routes_edocument.h"
#include "routes_entry.h"
#include "routes_orders.h"

using cashiertest::kTable;
using cashiertest::lineJson;

namespace {
// Reads the page's check again, as a hub message of another station does.
QCoro::Task<> readAgain(CashierState* page, bool* done) {
  co_await page->getData();
  *done = true;
}
}  // namespace

class CashierPaymentFlowTest : public CashierPaymentTest {
  Q_OBJECT

  QPushButton* button(QWidget* page, const QString& name) { return shownButton(page, name, true); }
  template <class P>
  P* onTop() {
    P* p = nullptr;
    static_cast<void>(
        QTest::qWaitFor([&] { return (p = qobject_cast<P*>(nav_->top())) != nullptr; }, uitest::kWaitMs));
    return p;
  }
  // An e-bill branch without a register: payments ask the receipt information.
  void eBillBranch() {
    session().editUser()->branch.eBill_EDocumentProviderSettingID = 1;
    session().editUser()->user.cash_Register_ID = 0;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    QVERIFY(openPaymentOffice([this] { addEDocumentRoutes(*office_, orders_, customers_); }));
    PaymentJournal::instance().clear();
    showNavigator(1000, 700);
  }
  void cleanup() {
    closePaymentOffice();
    PaymentJournal::instance().clear();
  }

  // A part payment by open account that the office refuses, then cash: the
  // cash payment names no customer.
  void refusedOpenAccountLeavesNoCustomer() {
    const std::int64_t id = sale(1, rec::Json::array({lineJson("Köfte", 1, 80)}));
    cashier_->customerBalances[41] = 0;
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Restaurant, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("80.00"));
    page->setAmountText(QStringLiteral("30"));
    office_->script(QStringLiteral("/api/Cashier/pay"),
                    FakeBackOffice::invalid(QStringLiteral("Cari hesap kapalı"), 200));
    button(page, QStringLiteral("paymentType_2"))->click();  // "Cari"
    QVERIFY(answer("dialogYes"));
    CustomerSearchState* search = onTop<CustomerSearchState>();
    QVERIFY(search);
    search->searchField()->setText(QStringLiteral("Ayşe"));
    QTRY_COMPARE(search->found().size(), 1u);
    shownButton(search, QStringLiteral("customerConfirm_0"), true)->click();
    QCOMPARE(dialogText(), QStringLiteral("Cari hesap kapalı"));
    uitest::closeMessage(nav_.get());
    QTRY_VERIFY(!page->paymentRunning());
    QCOMPARE(pays().size(), std::size_t(1));
    QCOMPARE(pays()[0]["customerID"].get<int>(), 41);

    page->setAmountText(QStringLiteral("30"));
    button(page, QStringLiteral("paymentType_0"))->click();  // cash
    QVERIFY(answer("dialogYes"));
    QTRY_COMPARE(pays().size(), std::size_t(2));
    QCOMPARE(pays()[1]["paymentTypeID"].get<int>(), 1);
    QCOMPARE(pays()[1]["customerID"].get<int>(), 0);
  }

  // The check is read again (another station's change) while the cashier's
  // question is open: the field refills with what is owed, and the payment
  // takes the amount the cashier said yes to, not the refilled one.
  void aReloadDuringTheQuestionPaysTheAmountAskedAbout() {
    const std::int64_t id = sale(1, rec::Json::array({lineJson("Köfte", 1, 80)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Restaurant, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("80.00"));
    page->setAmountText(QStringLiteral("30"));
    button(page, QStringLiteral("paymentType_0"))->click();  // cash
    QTRY_VERIFY(dialogText().startsWith(QStringLiteral("NAKİT - 30 - ")));
    const std::size_t reads = office_->requestsTo(QStringLiteral("/api/Cashier/getbalance")).size();
    bool reloaded = false;
    QCoro::Task<> reload = readAgain(page, &reloaded);
    QTRY_VERIFY(reloaded);
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/Cashier/getbalance")).size(), reads + 1);
    QCOMPARE(page->amountText(), QStringLiteral("80.00"));  // refilled under the question
    QVERIFY(answer("dialogYes"));
    QTRY_COMPARE(pays().size(), std::size_t(1));
    QCOMPARE(pays()[0]["amount"].get<double>(), 30.0);
  }

  // The check was paid on another station after this page read it: the
  // payment reads the balance first and refuses, without asking (or
  // storing) the receipt information.
  void closedElsewhereAsksNoReceiptInformation() {
    eBillBranch();
    const std::int64_t id = sale(1, rec::Json::array({lineJson("Köfte", 1, 720)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Restaurant, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("720.00"));
    cashier_->roundings[id] = -720.0;  // settled on the other station
    button(page, QStringLiteral("paymentType_0"))->click();
    QCOMPARE(dialogText(), AppLocalizations::of(QStringLiteral("bakiyeden_fazla_tutar")));
    QVERIFY(!qobject_cast<UpdateChecks_CashRegisterInfoState*>(nav_->top()));
    uitest::closeMessage(nav_.get());
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(office_->requestsTo(QStringLiteral("/api/cashregister/update_checks_cash_receipt")).empty());
    QVERIFY(pays().empty());
  }

  // Two part payments on an e-bill branch: the second's receipt information
  // starts from what was typed for the first.
  void receiptInformationStartsFromWhatWasEntered() {
    eBillBranch();
    const std::int64_t id = sale(1, rec::Json::array({lineJson("Köfte", 1, 100)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Restaurant, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("100.00"));
    for (int part = 0; part < 2; ++part) {
      page->setAmountText(QStringLiteral("40"));
      button(page, QStringLiteral("paymentType_0"))->click();
      auto* form = onTop<UpdateChecks_CashRegisterInfoState>();
      QVERIFY2(form, "no receipt information form");
      if (part == 0) {
        QCOMPARE(form->serialField()->text(), QString());
        QCOMPARE(form->receiptField()->text(), QStringLiteral("0"));
        form->serialField()->setText(QStringLiteral("FT40001234"));
        form->receiptField()->setText(QStringLiteral("17"));
        form->zField()->setText(QStringLiteral("3"));
      } else {
        QCOMPARE(form->serialField()->text(), QStringLiteral("FT40001234"));
        QCOMPARE(form->receiptField()->text(), QStringLiteral("17"));
        QCOMPARE(form->zField()->text(), QStringLiteral("3"));
      }
      form->findChild<QToolButton*>(QStringLiteral("receiptInfoOk"))->click();
      QCOMPARE(dialogText(), QStringLiteral("Kaydedilmiştir"));
      uitest::closeMessage(nav_.get());
      QVERIFY(answer("dialogYes"));
      QTRY_COMPARE(pays().size(), std::size_t(part + 1));
      QTRY_VERIFY(!page->paymentRunning());
    }
  }

  // The page closes while its payment's post is held by the office; a page
  // reopened on the check shows the payment in flight and posts nothing
  // until the answer came.
  void reopenedPageShowsThePaymentInFlight() {
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 40)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Paket, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("40.00"));
    FakeReply held = FakeBackOffice::ok(0.0);
    held.delay = std::chrono::milliseconds(1500);
    office_->script(QStringLiteral("/api/Cashier/pay"), held);
    button(page, QStringLiteral("paymentType_0"))->click();
    QVERIFY(answer("dialogYes"));
    QTRY_COMPARE(office_->requestsTo(QStringLiteral("/api/Cashier/pay")).size(), std::size_t(1));
    page->findChild<QToolButton*>(QStringLiteral("cashierBack"))->click();
    QTRY_VERIFY(done);

    done = false;
    page = open(id, VendorType::Paket, &result, &done);
    QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("cashierPaymentInFlight")));
    button(page, QStringLiteral("paymentType_0"))->click();
    QVERIFY(dialogText().startsWith(QStringLiteral("Bu adisyonun bir ödemesi kaydediliyor")));
    uitest::closeMessage(nav_.get());
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/Cashier/pay")).size(), std::size_t(1));
    // The answer comes: the page reads the check again and shows it settled.
    QTRY_VERIFY_WITH_TIMEOUT(!page->paymentInFlight(), 5000);
    QTRY_VERIFY(!page->findChild<QLabel*>(QStringLiteral("cashierPaymentInFlight")));
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/Cashier/pay")).size(), std::size_t(1));
  }

  // A part of 15 on a check of 40 whose post is held: the reopened page shows
  // the 15 as in flight and asks only the 25 besides it.
  void reopenedPageShowsTheAmountInFlight() {
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 40)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Paket, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("40.00"));
    FakeReply held = FakeBackOffice::ok("25.0");
    held.delay = std::chrono::milliseconds(1500);
    office_->script(QStringLiteral("/api/Cashier/pay"), held);
    page->setAmountText(QStringLiteral("15"));
    button(page, QStringLiteral("paymentType_0"))->click();
    QVERIFY(answer("dialogYes"));
    QTRY_COMPARE(office_->requestsTo(QStringLiteral("/api/Cashier/pay")).size(), std::size_t(1));
    page->findChild<QToolButton*>(QStringLiteral("cashierBack"))->click();
    QTRY_VERIFY(done);

    done = false;
    page = open(id, VendorType::Paket, &result, &done);
    auto shown = [page](const char* name) -> QString {
      for (QLabel* l : page->findChildren<QLabel*>(QString::fromLatin1(name)))
        if (l->isVisibleTo(page)) return l->text();
      return QStringLiteral("-");
    };
    QTRY_VERIFY(page->hasBalance());
    QTRY_COMPARE(shown("cashierRemaining"), QStringLiteral("40.00"));
    QCOMPARE(shown("cashierInFlightAmount"), QStringLiteral("15.00"));
    QCOMPARE(page->amountText(), QStringLiteral("25.00"));
    QTRY_VERIFY_WITH_TIMEOUT(!page->paymentInFlight(), 5000);
    QTRY_COMPARE(shown("cashierInFlightAmount"), QStringLiteral("-"));
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/Cashier/pay")).size(), std::size_t(1));
  }

  // A balance whose "paymentTypes" is null gives no payment button: the
  // page says why.
  void noPaymentTypesSaysWhy() {
    cashier_->paymentTypes = nullptr;
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 40)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Paket, &result, &done);
    QVERIFY(dialogText().startsWith(QStringLiteral("Bu adisyon için tanımlı ödeme tipi yok")));
    uitest::closeMessage(nav_.get());
    QVERIFY(page->hasBalance());
    QVERIFY(!shownButton(page, QStringLiteral("paymentType_0"), false, 50));
  }
};

QTEST_MAIN(CashierPaymentFlowTest)
#include "cashier_payment_flow_test.moc"

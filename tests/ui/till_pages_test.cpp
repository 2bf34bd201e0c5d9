// The till screens against the fake back office: the case menu's cards by
// role, the till movements page (request body, figures, failures, re-send,
// print) and the add-transaction form.
#include <QComboBox>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include "Data/RestApi.h"
#include "FakeBackOffice.h"
#include "Pages/customers/CustomerInfo.h"
#include "Pages/till/AddCaseTransaction.h"
#include "Pages/till/CaseMenu.h"
#include "Pages/till/CaseTransaction.h"
#include "Pages/till/TillRows.h"
#include "Pages/till/TillSectionList.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "routes_till.h"
#include "ui/LocalizedText.h"

namespace {

using uitest::awaitInto;
using uitest::closeMessage;
using uitest::labelText;
using uitest::topDialog;

using uitest::menu;

QString value(QWidget* page, const char* key) {
  return labelText(page, QStringLiteral("tillValue_%1").arg(QString::fromLatin1(key)));
}

QStringList texts(QWidget* root, const QString& name) {
  QStringList out;
  // Rows of an earlier draw are taken out of the page at once.
  for (QLabel* l : root->findChildren<QLabel*>(name)) out << l->text();
  return out;
}

using uitest::keysOf;

}  // namespace

class TillPagesTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  TillRoutes* till_ = nullptr;
  int userId_ = 0;

  MyCaseTransaction* openMovements() {
    auto* page = new MyCaseTransaction();
    nav_->push(page);
    return page;
  }
  // Waits for the n-th reconciliation request to be answered.
  bool waitLoads(MyCaseTransaction* page, std::size_t n) {
    return QTest::qWaitFor(
        [&] {
          return office_->requestsTo("/api/CaseTransaction/GetMyReconciliations").size() >= n &&
                 (page->reconciliation().has_value() || !page->loadError().isEmpty() ||
                  page->result().result);
        },
        uitest::kWaitMs);
  }

 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    till_ = &addTillRoutes(*office_);
    QVERIFY(connectOffice());
    AuthenticatedUser s = officeUser();
    userId_ = static_cast<int>(s.user.id);
    PaymentTypes cash;
    cash.paymentTypeID = 1;
    cash.paymentTypeName = "Nakit";
    PaymentTypes card;
    card.paymentTypeID = 2;
    card.paymentTypeName = "Kredi Kartı";
    s.user.paymentTypes = {cash, card};
    s.branch.currencyTypeID = 1;
    s.branch.currencyTypeSymbol = "₺";
    s.branch.currencyTypeName = "Türk Lirası";
    s.userRole = {menu(43, {menu(48)})};
    session().setUser(s);
    showNavigator(1000, 700);
  }
  void cleanup() {
    nav_.reset();
    session().setUser(AuthenticatedUser());
    disconnectOffice();
  }

  // ---- case menu

  // Only granted cards carry their colour; a grey card opens nothing; the
  // role is asked again at the tap; an id nested deep in the tree counts.
  void caseMenuCardsFollowTheRole() {
    session().editUser()->userRole = {menu(1, {menu(2, {menu(3, {menu(48)})})})};  // 48 at level 4
    auto* m = new CaseMenu();
    nav_->push(m);
    QTRY_VERIFY(m->isVisible());
    for (const auto& c : CaseMenu::kCards) {
      QPushButton* b = m->card(c.menuId);
      QVERIFY(b);
      QCOMPARE(b->property("granted").toBool(), c.menuId == 48);
      QCOMPARE(b->property("color").toString(),
               QString::fromLatin1(c.menuId == 48 ? c.color : CaseMenu::kGrey));
    }
    // Cards of pages not given yet are disabled; a grey card opens nothing.
    QVERIFY(m->card(48)->isEnabled());
    QVERIFY(!m->card(88)->isEnabled());
    QCOMPARE(m->openCard(88), nullptr);
    QCOMPARE(closeMessage(nav_.get()), AppLocalizations::of("menu_yetkiniz_yok"));
    QTRY_COMPARE(nav_->top(), m);
    QCOMPARE(m->openCard(129), nullptr);
    QCOMPARE(closeMessage(nav_.get()), AppLocalizations::of("menu_yetkiniz_yok"));
    QTRY_COMPARE(nav_->top(), m);

    m->card(48)->click();
    QTRY_VERIFY(dynamic_cast<MyCaseTransaction*>(nav_->top()) != nullptr);
    nav_->pop();
    QTRY_COMPARE(nav_->top(), m);

    // The right is taken away after the menu was drawn: the tap opens nothing.
    session().editUser()->userRole = {menu(128)};
    m->card(48)->click();
    QCOMPARE(closeMessage(nav_.get()), AppLocalizations::of("menu_yetkiniz_yok"));
    QTRY_COMPARE(nav_->top(), m);
  }

  // The movements opened from the menu open the customer's card for a
  // payment on a customer's account.
  void menuMovementsOpenTheCustomerCard() {
    session().editUser()->userRole = {menu(48)};
    till_->payments = rec::Json::parse(
        R"([{"id":2,"checksID":0,"checkNo":0,"customerID":9,"paymentTypeName":"Nakit","amount":12.5}])");
    auto* m = new CaseMenu();
    nav_->push(m);
    QTRY_VERIFY(m->isVisible());
    m->card(48)->click();
    MyCaseTransaction* page = nullptr;
    QTRY_VERIFY((page = dynamic_cast<MyCaseTransaction*>(nav_->top())) != nullptr);
    QTRY_VERIFY(page->reconciliation().has_value());
    QToolButton* info = nullptr;
    QTRY_VERIFY((info = page->findChild<QToolButton*>(QStringLiteral("tillPaymentInfo"))) != nullptr);
    QCOMPARE(info->property("source").toString(), QStringLiteral("customer"));
    QVERIFY(info->isEnabled());
    info->click();
    auto* card = dynamic_cast<CustomerInfo*>(nav_->top());
    QVERIFY(card);
    QCOMPARE(card->parameter().id, std::int64_t(9));
  }

  // A role that grants only 128 shows that card green and the rest grey; the
  // card opens the page it was given.
  void caseMenuOnlyTakeAccount() {
    session().editUser()->userRole = {menu(128)};
    auto* m = new CaseMenu();
    int made = 0;
    m->setCardOpener(128, [&made] {
      ++made;
      auto* p = new Page;
      p->setObjectName(QStringLiteral("takeAccount"));
      return p;
    });
    m->setCardOpener(88, [&made] {
      ++made;
      return new Page;
    });
    nav_->push(m);
    QCOMPARE(m->card(128)->property("color").toString(), QStringLiteral("#4CAF50"));
    for (int id : {48, 88, 129, 84})
      QCOMPARE(m->card(id)->property("color").toString(), QString(CaseMenu::kGrey));
    m->card(88)->click();
    QCOMPARE(made, 0);
    m->card(128)->click();
    QTRY_COMPARE(nav_->top()->objectName(), QStringLiteral("takeAccount"));
    QCOMPARE(made, 1);
  }

  // ---- till movements

  // The first request: the user's ids, sort 0, every payment type, no note,
  // yesterday and today at midnight, in the back office's key order.
  void firstRequestBody() {
    auto* page = openMovements();
    QVERIFY(waitLoads(page, 1));
    const rec::Json body = office_->requestsTo("/api/CaseTransaction/GetMyReconciliations")[0].json();
    const std::vector<std::string> order = {"langID",      "userID",        "branchID",  "sort",
                                            "paymentNote", "paymentTypeID", "startDate", "endDate"};
    QVERIFY(keysOf(body) == order);
    QCOMPARE(body["langID"].get<int>(), 1);
    QCOMPARE(body["userID"].get<int>(), userId_);
    QCOMPARE(body["branchID"].get<int>(), 1);
    QCOMPARE(body["sort"].get<int>(), 0);
    QCOMPARE(body["paymentNote"].get<std::string>(), std::string());
    QCOMPARE(body["paymentTypeID"].get<int>(), 0);
    const QDate today = QDate::currentDate();
    const QDate yesterday = QDateTime::currentDateTime().addSecs(-24 * 3600).date();
    QCOMPARE(QString::fromStdString(body["startDate"].get<std::string>()),
             yesterday.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00.000"));
    QCOMPARE(QString::fromStdString(body["endDate"].get<std::string>()),
             today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00.000"));
    // "-" and the user's payment types.
    QCOMPARE(page->paymentTypeBox()->count(), 3);
    QCOMPARE(page->paymentTypeBox()->itemText(0), QStringLiteral("-"));

    // Filters send nothing until the search button; then they all go.
    page->sortBox()->setCurrentIndex(5);
    emit page->sortBox()->activated(5);
    page->paymentTypeBox()->setCurrentIndex(2);
    emit page->paymentTypeBox()->activated(2);
    page->noteField()->setText(QStringLiteral("masa 4"));
    QCOMPARE(office_->requestsTo("/api/CaseTransaction/GetMyReconciliations").size(), 1u);
    page->searchButton()->click();
    QTRY_COMPARE(office_->requestsTo("/api/CaseTransaction/GetMyReconciliations").size(), 2u);
    const rec::Json second = office_->requestsTo("/api/CaseTransaction/GetMyReconciliations")[1].json();
    QCOMPARE(second["sort"].get<int>(), 5);
    QCOMPARE(second["paymentTypeID"].get<int>(), 2);
    QCOMPARE(second["paymentNote"].get<std::string>(), std::string("masa 4"));
  }

  // Cash out 30 and cash in 100 (approved), sales cash 200 and card 50:
  // 270.00 to hand over and shares 80.00 / 20.00. A pending and a rejected
  // transaction are listed and change nothing.
  void figuresOfThePartsExample() {
    till_->addTransaction(userId_, 1, 1, 30, 1, "Tedarikçi");
    till_->addTransaction(userId_, 2, 1, 100, 1, "Bahşiş", 5);
    till_->addTransaction(userId_, 1, 1, 40, 0, "Bekleyen");
    till_->addTransaction(userId_, 2, 2, 12.5, 2, "Reddedilen", 5);
    till_->payments = rec::Json::parse(
        R"([{"id":1,"checksID":77,"checkNo":1204,"customerID":0,"paymentTypeName":"Nakit","paymentDate":"2026-03-05T12:30:00","tableName":"Salon 3","amount":100,"currencyTypeSymbol":"₺"},
            {"id":2,"checksID":0,"checkNo":0,"customerID":9,"paymentTypeName":"Nakit","amount":12.5,"currencyTypeSymbol":"₺"},
            {"id":3,"checksID":0,"checkNo":0,"customerID":0,"paymentTypeName":"Kredi Kartı","amount":50}])");
    till_->summaryPayment = rec::Json::parse(
        R"([{"amount":200,"symbol":"₺","paymentTypeName":"Nakit","paymentTypeID":1,"transactionTypeID":0},
            {"amount":50,"symbol":"₺","paymentTypeName":"Kredi Kartı","paymentTypeID":2,"transactionTypeID":0}])");
    till_->totalChecks = 12;
    till_->totalDeliveryChecks = 2;

    auto* page = openMovements();
    QTRY_VERIFY(page->reconciliation().has_value());
    QCOMPARE(page->reconciliation()->caseTransaction.size(), 4u);
    QCOMPARE(value(page, "teslim_edilecek_tutar"), QStringLiteral("270.00"));
    QCOMPARE(value(page, "toplam_kasa_tahsilatlar"), QStringLiteral("100.00"));
    QCOMPARE(value(page, "toplam_kasa_cikislari"), QStringLiteral("30.00"));
    QCOMPARE(value(page, "toplam_nakit_satislar"), QStringLiteral("200.00"));
    QCOMPARE(value(page, "toplam_kart_tahsilatlar"), QStringLiteral("0.00"));
    QCOMPARE(value(page, "toplam_adisyon"), QStringLiteral("12"));
    QCOMPARE(value(page, "toplam_tasidigi_adisyon"), QStringLiteral("2"));
    QCOMPARE(value(page, "toplam"), QStringLiteral("250.00"));
    QCOMPARE(texts(page, QStringLiteral("tillShare")), QStringList({"%80.00", "%20.00"}));
    QVERIFY(texts(page, QStringLiteral("tillPaymentAmount")).contains(QStringLiteral("100.00 ₺")));
    QVERIFY(texts(page, QStringLiteral("tillPaymentAmount")).contains(QStringLiteral("50.00")));
    QVERIFY(texts(page, QStringLiteral("tillTransactionAmount")).contains(QStringLiteral("12.50 ₺")));
    QVERIFY(!labelText(page, "tillNoData").isEmpty());
    QVERIFY(!page->findChild<QLabel*>(QStringLiteral("tillNoData"))->isVisibleTo(page));

    // The information buttons know their target and stay disabled until it is given.
    const auto infos = page->findChildren<QToolButton*>(QStringLiteral("tillPaymentInfo"));
    QCOMPARE(infos.size(), 3);
    QStringList sources;
    for (QToolButton* b : infos) {
      sources << b->property("source").toString();
      QVERIFY(!b->isEnabled());
    }
    QCOMPARE(sources, QStringList({"order", "customer", "none"}));
    std::int64_t opened = 0;
    page->setOrderOpener([&opened](std::int64_t id) {
      opened = id;
      return new Page;
    });
    const auto redrawn = page->findChildren<QToolButton*>(QStringLiteral("tillPaymentInfo"));
    QCOMPARE(redrawn.size(), 3);
    auto* order = redrawn[0];
    QVERIFY(order->isEnabled());
    order->click();
    QCOMPARE(opened, std::int64_t(77));
  }

  // EFT counts under both of its ids: an approved collection of 40 as 3 and
  // one of 60 as 5 give 100.00 of EFT collections, an outflow of 25 as 3 and
  // 5 as 5 give 30.00; none of it enters the cash to hand over. A pending EFT
  // transaction and an open-account one (4) count nowhere.
  void eftCountsUnderEitherId() {
    till_->addTransaction(userId_, 2, 3, 40, 1, "Havale");
    till_->addTransaction(userId_, 2, 5, 60, 1, "Eft");
    till_->addTransaction(userId_, 1, 3, 25, 1, "İade");
    till_->addTransaction(userId_, 1, 5, 5, 1, "Masraf");
    till_->addTransaction(userId_, 2, 3, 500, 0, "Bekleyen");
    till_->addTransaction(userId_, 2, 4, 700, 1, "Cari");
    till_->addTransaction(userId_, 2, 1, 10, 1, "Nakit");
    auto* page = openMovements();
    QTRY_VERIFY(page->reconciliation().has_value());
    QCOMPARE(page->reconciliation()->caseTransaction.size(), 7u);
    QCOMPARE(value(page, "toplam_eft_tahsilatlar"), QStringLiteral("100.00"));
    QCOMPARE(value(page, "toplam_eft_kasa_cikislari"), QStringLiteral("30.00"));
    QCOMPARE(value(page, "toplam_kasa_tahsilatlar"), QStringLiteral("110.00"));
    QCOMPARE(value(page, "toplam_kasa_cikislari"), QStringLiteral("30.00"));
    QCOMPARE(value(page, "teslim_edilecek_tutar"), QStringLiteral("10.00"));
  }

  // A sales summary whose rows add up to zero shows 0.00 for each share.
  void zeroSumShareShowsZero() {
    till_->payments = rec::Json::parse(R"([{"id":1,"checksID":5,"amount":0}])");
    till_->summaryPayment = rec::Json::parse(
        R"([{"amount":0,"symbol":"₺","paymentTypeName":"Nakit","paymentTypeID":1,"transactionTypeID":0},
            {"amount":0,"symbol":"₺","paymentTypeName":"Kredi Kartı","paymentTypeID":2,"transactionTypeID":0}])");
    auto* page = openMovements();
    QTRY_VERIFY(page->reconciliation().has_value());
    QCOMPARE(texts(page, QStringLiteral("tillShare")), QStringList({"%0.00", "%0.00"}));
    QCOMPARE(value(page, "toplam"), QStringLiteral("0.00"));
  }

  // A failed request shows its message, not "no movements", and keeps what
  // was shown before; an answer without a reconciliation says "no movements".
  void failedRequestShowsItsError() {
    office_->script("/api/CaseTransaction/GetMyReconciliations",
                    FakeBackOffice::invalid("sunucu kapalı", 500), 1);
    auto* page = openMovements();
    QTRY_VERIFY(!page->loadError().isEmpty());
    QVERIFY(page->loadError().contains(QStringLiteral("sunucu kapalı")));
    auto* error = page->findChild<QLabel*>(QStringLiteral("tillLoadError"));
    QVERIFY(error->isVisibleTo(page));
    QVERIFY(!page->findChild<QLabel*>(QStringLiteral("tillNoData"))->isVisibleTo(page));

    // A good answer, then a failing one: the figures stay, the message shows.
    app::runReported(page->getPayments(), "test");
    QTRY_VERIFY(page->reconciliation().has_value());
    QVERIFY(!error->isVisibleTo(page));
    office_->script("/api/CaseTransaction/GetMyReconciliations", FakeBackOffice::invalid("zaman aşımı", 200),
                    1);
    page->searchButton()->click();
    QTRY_VERIFY(page->loadError().contains(QStringLiteral("zaman aşımı")));
    QVERIFY(page->reconciliation().has_value());
    QVERIFY(error->isVisibleTo(page));
    QCOMPARE(value(page, "teslim_edilecek_tutar"), QStringLiteral("0.00"));

    // A result of null: no movements, and the filter bar stays so that
    // other dates can be searched.
    office_->script("/api/CaseTransaction/GetMyReconciliations", FakeBackOffice::ok(rec::Json()), 1);
    page->searchButton()->click();
    QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("tillNoData"))->isVisibleTo(page));
    QCOMPARE(labelText(page, "tillNoData"), l10n::text("hareket_yok"));
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("tillFilterBar"))->isVisibleTo(page));
    QVERIFY(page->searchButton()->isVisibleTo(page));
    QVERIFY(page->startDateField()->isVisibleTo(page));
    const std::size_t asked = office_->requestsTo("/api/CaseTransaction/GetMyReconciliations").size();
    page->startDateField()->setText(QStringLiteral("01.03.2026"));
    page->searchButton()->click();
    QTRY_COMPARE(office_->requestsTo("/api/CaseTransaction/GetMyReconciliations").size(), asked + 1);
    QCOMPARE(office_->requestsTo("/api/CaseTransaction/GetMyReconciliations").back().json()["startDate"],
             rec::Json("2026-03-01T00:00:00.000"));
    QTRY_VERIFY(page->reconciliation().has_value());
  }

  // "yeniden_gonderildi" only after a clean answer; a refusal shows its
  // message. Approved and rejected transactions send nothing.
  // A movement added at the top moves every row below it one place on: each
  // row shows the stripe of its new place (every other row shaded) wherever
  // the list is scrolled to, the rows out of view too once they are seen.
  void rowsTakeTheStripeOfTheirNewPlace() {
    for (int i = 0; i < 40; ++i) till_->addTransaction(userId_, 1 + i % 2, 1, 10 + i, 1, "Hareket");
    MyCaseTransaction* page = openMovements();
    QVERIFY(waitLoads(page, 1));
    const auto rows = [&] { return page->findChildren<QWidget*>(QStringLiteral("tillTransactionRow")); };
    // The amount of the first movement listed (each movement has its own).
    const auto first = [&] {
      const QList<QWidget*> r = rows();
      auto* amount =
          r.isEmpty() ? nullptr : r.first()->findChild<QLabel*>(QStringLiteral("tillTransactionAmount"));
      return amount ? amount->text() : QString();
    };
    // Newest first by id, so that the new movement comes at the top.
    auto* sort = page->findChild<QComboBox*>(QStringLiteral("tillSortBox"));
    QVERIFY(sort);
    const int byIdDown = sort->findData(QVariant::fromValue<qlonglong>(7));
    QVERIFY(byIdDown >= 0);
    sort->setCurrentIndex(byIdDown);
    emit sort->activated(byIdDown);
    page->searchButton()->click();
    QTRY_VERIFY(first().startsWith(QStringLiteral("49.00")));

    till_->addTransaction(userId_, 2, 1, 99, 1, "Yeni");
    page->searchButton()->click();
    QTRY_VERIFY(first().startsWith(QStringLiteral("99.00")));

    auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("tillScroll"));
    QVERIFY(scroll);
    QScrollBar* bar = scroll->verticalScrollBar();
    int checked = 0;
    for (int at = 0;; at = std::min(bar->maximum(), at + scroll->viewport()->height() / 2)) {
      bar->setValue(at);
      QCoreApplication::processEvents();
      const QList<QWidget*> list = rows();
      for (qsizetype k = 0; k < list.size(); ++k) {
        QWidget* row = list[k];
        const QRect shown(row->mapTo(scroll->viewport(), QPoint(0, 0)), row->size());
        if (!shown.intersects(scroll->viewport()->rect())) continue;
        QCOMPARE(tillrows::stripeOf(row), k % 2 == 0 ? till::Look::Shaded : till::Look::White);
        ++checked;
      }
      if (at == bar->maximum()) break;
    }
    QVERIFY(checked >= 41);

    // A stripe looks as the row's style sheet painted it: the shade over the
    // row and once more over each of its cells.
    bar->setValue(0);
    QCoreApplication::processEvents();
    QWidget* shaded = rows().first();
    QCOMPARE(tillrows::stripeOf(shaded), till::Look::Shaded);
    QWidget* list = shaded->parentWidget();
    const QImage painted = list->grab(shaded->geometry()).toImage();
    shaded->setProperty("tillStripe", QVariant());
    shaded->setAttribute(Qt::WA_StyledBackground, true);
    shaded->setStyleSheet(tillrows::kShade);
    QCoreApplication::processEvents();
    const QImage styled = list->grab(shaded->geometry()).toImage();
    QCOMPARE(painted.size(), styled.size());
    QCOMPARE(painted.convertToFormat(QImage::Format_RGB32), styled.convertToFormat(QImage::Format_RGB32));
  }

  void resendConfirmation() {
    till_->addTransaction(userId_, 1, 1, 30, 0, "Bekleyen");
    till_->addTransaction(userId_, 1, 1, 20, 1, "Onaylı");
    till_->addTransaction(userId_, 1, 1, 10, 2, "Red");
    auto* page = openMovements();
    QTRY_VERIFY(page->reconciliation().has_value());
    auto buttonFor = [&](int approve) -> QToolButton* {
      for (QToolButton* b : page->findChildren<QToolButton*>(QStringLiteral("tillResend")))
        if (b->property("isApprove").toInt() == approve) return b;
      return nullptr;
    };
    QVERIFY(buttonFor(0) && buttonFor(1) && buttonFor(2));

    buttonFor(0)->click();
    QTRY_VERIFY(topDialog(nav_.get()));
    QCOMPARE(closeMessage(nav_.get()), l10n::text("yeniden_gonderildi"));
    const auto sent = office_->requestsTo("/api/CaseTransaction/resendconfirmation");
    QCOMPARE(sent.size(), 1u);
    QCOMPARE(keysOf(sent[0].json()).size(), 27u);

    office_->script("/api/CaseTransaction/resendconfirmation",
                    FakeBackOffice::invalid("Onaycı bulunamadı", 200), 1);
    QTRY_VERIFY(buttonFor(0)->isEnabled());
    buttonFor(0)->click();
    QTRY_VERIFY(topDialog(nav_.get()));
    QCOMPARE(closeMessage(nav_.get()), QStringLiteral("Onaycı bulunamadı"));

    buttonFor(1)->click();
    QTRY_VERIFY(topDialog(nav_.get()));
    QCOMPARE(closeMessage(nav_.get()), l10n::text("zaten_onaylanmis"));
    buttonFor(2)->click();
    QTRY_VERIFY(topDialog(nav_.get()));
    QCOMPARE(closeMessage(nav_.get()), l10n::text("ret_talep"));
    QCOMPARE(office_->requestsTo("/api/CaseTransaction/resendconfirmation").size(), 2u);

    // A movement added on top moves the others one place on: a moved row's
    // button asks for its own movement.
    auto* sort = page->findChild<QComboBox*>(QStringLiteral("tillSortBox"));
    const int byIdDown = sort->findData(QVariant::fromValue<qlonglong>(7));
    sort->setCurrentIndex(byIdDown);
    emit sort->activated(byIdDown);
    till_->addTransaction(userId_, 1, 1, 40, 0, "Yeni bekleyen");
    page->searchButton()->click();
    QTRY_COMPARE(page->reconciliation()->caseTransaction.size(), 4u);
    QTRY_COMPARE(page->reconciliation()->caseTransaction.front().name, std::string("Yeni bekleyen"));
    QToolButton* moved = nullptr;
    for (QWidget* row : page->findChildren<QWidget*>(QStringLiteral("tillTransactionRow")))
      for (QLabel* l : row->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Bekleyen"))
          moved = row->findChild<QToolButton*>(QStringLiteral("tillResend"));
    QVERIFY(moved);
    QTRY_VERIFY(moved->isEnabled());
    moved->click();
    QTRY_VERIFY(topDialog(nav_.get()));
    closeMessage(nav_.get());
    const auto asked = office_->requestsTo("/api/CaseTransaction/resendconfirmation");
    QCOMPARE(asked.size(), 3u);
    QCOMPARE(asked.back().json()["name"], rec::Json("Bekleyen"));
  }

  // A movement that waits for an approval elsewhere (an income waits for the
  // approver's phone) says so on its row; it counts in no figure until then.
  void aPendingMovementSaysItWaitsForApproval() {
    till_->addTransaction(userId_, 2, 1, 50, 0, "Kasa avansi");
    till_->addTransaction(userId_, 1, 1, 20, 1, "Onaylı");
    till_->addTransaction(userId_, 1, 1, 10, 2, "Red");
    auto* page = openMovements();
    QTRY_VERIFY(page->reconciliation().has_value());
    QMap<int, QString> said;
    for (QToolButton* b : page->findChildren<QToolButton*>(QStringLiteral("tillResend")))
      said[b->property("isApprove").toInt()] = b->text();
    QCOMPARE(said.value(0), l10n::text("onay_bekliyor"));
    QCOMPARE(said.value(2), l10n::text("reddedildi"));
    QCOMPARE(said.value(1), QString());  // the check mark says it
    QCOMPARE(value(page, "toplam_nakit_tahsilatlar"), QStringLiteral("0.00"));
  }

  // "yazdir" asks the back office to print with the filters' body.
  void printSendsTheFilters() {
    auto* page = openMovements();
    QTRY_VERIFY(page->reconciliation().has_value());
    page->printButton()->click();
    QVERIFY(office_->waitForRequest("/api/CaseTransaction/GetMyReconciliationsPrint"));
    const auto print = office_->requestsTo("/api/CaseTransaction/GetMyReconciliationsPrint");
    QCOMPARE(print[0].json().dump(),
             office_->requestsTo("/api/CaseTransaction/GetMyReconciliations")[0].json().dump());
    QTRY_VERIFY(page->printButton()->isEnabled());
    page->printButton()->click();
    QTRY_COMPARE(office_->requestsTo("/api/CaseTransaction/GetMyReconciliationsPrint").size(), 2u);
  }

  // ---- add form

  // "12,50" is saved as 12.5 in the back office's key order; the movements
  // reload when the form closes and show the new expense.
  void addExpenseAppearsInMovements() {
    auto* page = openMovements();
    QVERIFY(waitLoads(page, 1));
    page->addButton()->click();
    QTRY_VERIFY(dynamic_cast<AddCaseTransaction*>(nav_->top()) != nullptr);
    auto* form = static_cast<AddCaseTransaction*>(nav_->top());
    QTRY_VERIFY(form->saveButton()->isEnabled());
    const auto itemRequest = office_->requestsTo("/api/CaseTransaction/CaseTransactionItemTypes");
    QCOMPARE(itemRequest[0].json().dump(), std::string(R"({"caseTransactionTypeID":1})"));
    QCOMPARE(form->chosenItemType().id, std::int64_t(1));

    form->descriptionField()->setText(QStringLiteral("Sebze"));
    form->amountField()->setText(QStringLiteral("12,50"));
    form->saveButton()->click();
    QTRY_VERIFY(topDialog(nav_.get()));
    QVERIFY(nav_->top()->findChild<QPushButton*>(QStringLiteral("dialogYes")));
    // The form closes as soon as the save is accepted: record what the
    // amount field shows instead of reading the field afterwards.
    QString shownAmount = form->amountField()->text();
    const auto watch = connect(form->amountField(), &QLineEdit::textChanged, this,
                               [&shownAmount](const QString& t) { shownAmount = t; });
    nav_->top()->findChild<QPushButton*>(QStringLiteral("dialogYes"))->click();
    QVERIFY(office_->waitForRequest("/api/CaseTransaction/add"));
    disconnect(watch);
    QCOMPARE(shownAmount, QStringLiteral("12.50"));
    const rec::Json body = office_->requestsTo("/api/CaseTransaction/add")[0].json();
    const std::vector<std::string> order = {"id",
                                            "approveUserName",
                                            "userName",
                                            "transactionUserName",
                                            "name",
                                            "isApprove",
                                            "approveUserID",
                                            "approveDate",
                                            "amount",
                                            "currencyTypeID",
                                            "currencyTypeSymbol",
                                            "currencyTypeCode",
                                            "transactionTypeID",
                                            "transactionTypeName",
                                            "userID",
                                            "reconciliationsApprovalDate",
                                            "reconciliationsApprovalUserID",
                                            "isReconciliations",
                                            "companyID",
                                            "createDate",
                                            "paymentTypeID",
                                            "paymentTypeName",
                                            "caseTransactionItemTypeID",
                                            "caseTransactionItemTypeName",
                                            "transactionUserID",
                                            "specialCode",
                                            "status"};
    QVERIFY(keysOf(body) == order);
    QCOMPARE(body["amount"].get<double>(), 12.5);
    QCOMPARE(body["isApprove"].get<int>(), 0);
    QCOMPARE(body["paymentTypeID"].get<int>(), 1);
    QCOMPARE(body["transactionTypeID"].get<int>(), 1);
    QCOMPARE(body["caseTransactionItemTypeID"].get<int>(), 1);
    QCOMPARE(body["currencyTypeID"].get<int>(), 1);
    QCOMPARE(body["userID"].get<int>(), userId_);
    QCOMPARE(body["name"].get<std::string>(), std::string("Sebze"));

    QTRY_COMPARE(nav_->top(), page);
    QTRY_COMPARE(office_->requestsTo("/api/CaseTransaction/GetMyReconciliations").size(), 2u);
    QTRY_VERIFY(page->reconciliation() && page->reconciliation()->caseTransaction.size() == 1u);
    QCOMPARE(page->reconciliation()->caseTransaction[0].name, std::string("Sebze"));
    QVERIFY(texts(page, QStringLiteral("tillTransactionAmount")).contains(QStringLiteral("12.50 ₺")));
  }

  // Empty fields send nothing and name both; amounts must be above zero.
  void addRefusesBadInput_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("amountAfter");
    QTest::newRow("both empty") << ""
                                << "" << l10n::text("aciklama_gir") + l10n::text("tutar_gir") << "0";
    QTest::newRow("zero with comma") << "Sebze"
                                     << "0,00" << l10n::text("tutar_gir") << "0.00";
    QTest::newRow("negative") << "Sebze"
                              << "-20" << l10n::text("tutar_sifirdan_buyuk") << "-20";
    QTest::newRow("not a number") << "Sebze"
                                  << "12,5,0" << l10n::text("tutar_gir") << "12.5.0";
    QTest::newRow("exponent") << "Sebze"
                              << "1e3" << l10n::text("tutar_gir") << "1e3";
  }
  void addRefusesBadInput() {
    QFETCH(QString, description);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(QString, amountAfter);
    auto* form = new AddCaseTransaction();
    nav_->push(form);
    QTRY_VERIFY(form->saveButton()->isEnabled());
    form->descriptionField()->setText(description);
    form->amountField()->setText(amount);
    form->saveButton()->click();
    QTRY_VERIFY(topDialog(nav_.get()));
    nav_->top()->findChild<QPushButton*>(QStringLiteral("dialogYes"))->click();
    QTRY_VERIFY(topDialog(nav_.get()) &&
                topDialog(nav_.get())->findChild<QPushButton*>(QStringLiteral("dialogOk")));
    QCOMPARE(closeMessage(nav_.get()), message);
    QCOMPARE(form->amountField()->text(), amountAfter);
    QCOMPARE(office_->requestsTo("/api/CaseTransaction/add").size(), 0u);
    QTRY_VERIFY(form->saveButton()->isEnabled());
  }

  // "hayir" sends nothing; a refused save keeps the form open with its message.
  void addNoAndRefusal() {
    auto* form = new AddCaseTransaction();
    std::optional<QVariant> answer;
    bool done = false;
    awaitInto(nav_->push(form), &answer, &done);
    QTRY_VERIFY(form->saveButton()->isEnabled());
    form->descriptionField()->setText(QStringLiteral("Kira"));
    form->amountField()->setText(QStringLiteral("100"));
    form->saveButton()->click();
    QTRY_VERIFY(topDialog(nav_.get()));
    nav_->top()->findChild<QPushButton*>(QStringLiteral("dialogNo"))->click();
    QTRY_COMPARE(nav_->top(), form);
    QCOMPARE(office_->requestsTo("/api/CaseTransaction/add").size(), 0u);

    office_->script("/api/CaseTransaction/add", FakeBackOffice::invalid("Dönem kapalı", 200), 1);
    QTRY_VERIFY(form->saveButton()->isEnabled());
    form->saveButton()->click();
    QTRY_VERIFY(topDialog(nav_.get()));
    nav_->top()->findChild<QPushButton*>(QStringLiteral("dialogYes"))->click();
    QTRY_VERIFY(topDialog(nav_.get()) &&
                topDialog(nav_.get())->findChild<QPushButton*>(QStringLiteral("dialogOk")));
    QCOMPARE(closeMessage(nav_.get()), QStringLiteral("Dönem kapalı"));
    QVERIFY(!done);
    QCOMPARE(form->descriptionField()->text(), QStringLiteral("Kira"));

    form->closeButton()->click();
    QTRY_VERIFY(done);
    QVERIFY(answer.has_value());
    QCOMPARE(answer->toBool(), false);
  }

  // "gelir" asks for income item types and picks the first; EFT goes out as 5.
  void incomeWithEft() {
    auto* form = new AddCaseTransaction();
    nav_->push(form);
    QTRY_VERIFY(form->saveButton()->isEnabled());
    form->typeBox()->setCurrentIndex(1);
    emit form->typeBox()->activated(1);
    QTRY_COMPARE(office_->requestsTo("/api/CaseTransaction/CaseTransactionItemTypes").size(), 2u);
    QCOMPARE(office_->requestsTo("/api/CaseTransaction/CaseTransactionItemTypes")[1].json().dump(),
             std::string(R"({"caseTransactionTypeID":2})"));
    QTRY_COMPARE(form->chosenItemType().id, std::int64_t(5));
    QTRY_VERIFY(form->saveButton()->isEnabled());
    QCOMPARE(form->paymentBox()->itemText(2), QStringLiteral("Eft"));
    form->paymentBox()->setCurrentIndex(2);
    emit form->paymentBox()->activated(2);
    const CaseTransaction t = form->transaction(40);
    QCOMPARE(t.paymentTypeID, 5);
    QCOMPARE(t.transactionTypeID, 2);
    QCOMPARE(t.caseTransactionItemTypeID, 5);
  }

  // A failed (or empty) item-type load disables save and says why.
  void failedItemTypesDisableSave() {
    office_->script("/api/CaseTransaction/CaseTransactionItemTypes",
                    FakeBackOffice::invalid("yetki yok", 500), 1);
    auto* form = new AddCaseTransaction();
    nav_->push(form);
    QVERIFY(office_->waitForRequest("/api/CaseTransaction/CaseTransactionItemTypes"));
    QTRY_VERIFY(form->findChild<QLabel*>(QStringLiteral("addItemTypeError"))->isVisibleTo(form));
    QVERIFY(labelText(form, "addItemTypeError").contains(QStringLiteral("yetki yok")));
    QVERIFY(!form->saveButton()->isEnabled());
    QCOMPARE(form->chosenItemType().id, std::int64_t(0));

    // Income types are all gone: an empty list keeps save disabled too.
    till_->itemTypes.erase(
        std::remove_if(till_->itemTypes.begin(), till_->itemTypes.end(),
                       [](const TillRoutes::ItemType& t) { return t.caseTransactionTypeID == 2; }),
        till_->itemTypes.end());
    form->typeBox()->setCurrentIndex(1);
    emit form->typeBox()->activated(1);
    QTRY_COMPARE(office_->requestsTo("/api/CaseTransaction/CaseTransactionItemTypes").size(), 2u);
    QTRY_COMPARE(labelText(form, "addItemTypeError"), l10n::text("hareket_tipi_yuklenemedi"));
    QVERIFY(!form->saveButton()->isEnabled());

    // Back to expenses: the types load and save comes back.
    form->typeBox()->setCurrentIndex(0);
    emit form->typeBox()->activated(0);
    QTRY_VERIFY(form->saveButton()->isEnabled());
    QVERIFY(!form->findChild<QLabel*>(QStringLiteral("addItemTypeError"))->isVisibleTo(form));
  }
};

QTEST_MAIN(TillPagesTest)
#include "till_pages_test.moc"

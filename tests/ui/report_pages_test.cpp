// The report filter row, the till report and the product status report
// against the fake back office: the first requests and their keys, branch
// choices reloading the business days, the rendered shares and totals, the
// product status queries and totals, the spreadsheet link's check, and the
// menus that open these pages.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "FakeBackOffice.h"
#include "Pages/cashier/CashRegisterPage.h"
#include "Pages/delivery/ChooseCarrier.h"
#include "Pages/reports/OrderStatusReport.h"
#include "Pages/reports/ReportsMenu.h"
#include "Pages/shell/Settings.h"
#include "Pages/till/CaseMenu.h"
#include "Pages/till/CaseReport.h"
#include "Pages/till/TillRoutes.h"
#include "Pages/widgets/ChooseBranch.h"
#include "Pages/widgets/ReportFilterFrame.h"
#include "Pages/widgets/ReportWidgets.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"
#include "route_helpers.h"
#include "routes_reports.h"
#include "ui/LinkLauncher.h"
#include "ui/LocalizedText.h"

namespace {

using rec::Json;
using uitest::closeMessage;
using uitest::labelText;
using uitest::topDialog;

MenuModel menu(int id, std::vector<MenuModel> subs = {}) {
  MenuModel m;
  m.menuID = id;
  m.subMenu = std::move(subs);
  return m;
}

QString today(int addDays = 0) {
  return QDate::currentDate().addDays(addDays).toString(QStringLiteral("yyyy-MM-dd"));
}

Json lastBody(FakeBackOffice& office, const QString& path) {
  const auto list = office.requestsTo(path);
  return list.empty() ? Json() : list.back().json();
}

QStringList keysOf(const Json& j) {
  QStringList out;
  for (auto it = j.begin(); it != j.end(); ++it) out << QString::fromStdString(it.key());
  return out;
}

// The texts of every row with that name, in order.
QList<QStringList> rows(QWidget* root, const QString& name) {
  QList<QStringList> out;
  for (QWidget* w : root->findChildren<QWidget*>(name)) out << reportui::rowTexts(w);
  return out;
}

Json summary(const char* payment, const char* type, double amount) {
  return Json{{"amount", amount},   {"symbol", "₺"},          {"paymentTypeName", payment},
              {"paymentTypeID", 1}, {"transactionTypeID", 0}, {"transactionTypeName", type}};
}

Json tx(int id, int type, int approve, double amount) {
  return Json{{"id", id},         {"transactionTypeID", type}, {"isApprove", approve},
              {"amount", amount}, {"currencyTypeSymbol", "₺"}, {"userName", "kasa"}};
}

Json line(const char* product, double q, double a, int check, const char* note = "") {
  return Json{{"createDate", "2024-03-05T12:30:00"},
              {"quantity", q},
              {"amount", a},
              {"branchName", "Merkez"},
              {"userName", "garson1"},
              {"serviceTypeName", "Masa"},
              {"productName", product},
              {"checksID", check},
              {"reasonNote", note}};
}

}  // namespace

class ReportPagesTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  ReportRoutes* reports_ = nullptr;
  std::vector<QUrl> opened_;

  CaseReportState* openCaseReport() {
    auto* page = new CaseReport();
    nav_->push(page);
    return page;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    reports_ = &addReportRoutes(*office_);
    QVERIFY(connectOffice());
    AuthenticatedUser s;
    s.user.id = 1;
    s.user.name = "Ayşe";
    s.user.surname = "Yılmaz";
    s.user.languageID = 1;
    session().setUser(s);
    opened_.clear();
    Utulity::setUrlLauncher([this](const QUrl& u) {
      opened_.push_back(u);
      return true;
    });
    showNavigator(1300, 800);
  }
  void cleanup() {
    nav_.reset();
    Utulity::setUrlLauncher({});
    session().setUser(AuthenticatedUser());
    disconnectOffice();
  }

  // Opening asks for branch 0's days and the platforms, then the report of
  // every branch from today 00:00 to tomorrow 00:00, its keys in order.
  void tillReportFirstRequests() {
    auto* page = openCaseReport();
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/casereport/report")));
    QCOMPARE(lastBody(*office_, "/api/periods/getall").dump(), std::string(R"({"branchID":0,"langID":1})"));
    QCOMPARE(office_->requestsTo("/api/vendor/gets").size(), 1u);
    const Json body = lastBody(*office_, "/api/casereport/report");
    QCOMPARE(keysOf(body),
             QStringList({"langID", "userID", "sort", "branchID", "startPeriodId", "endPeriodId", "courierId",
                          "paymentTypeId", "vendorId", "paymentNote", "startDate", "endDate"}));
    QCOMPARE(body["startDate"].get<std::string>(), (today() + "T00:00:00.000").toStdString());
    QCOMPARE(body["endDate"].get<std::string>(), (today(1) + "T00:00:00.000").toStdString());
    for (const char* k :
         {"userID", "sort", "branchID", "startPeriodId", "endPeriodId", "courierId", "vendorId"})
      QCOMPARE(body[k].get<int>(), 0);
    QCOMPARE(
        page->filters()->endDateField()->text(),
        QDate::currentDate().addDays(1).toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 00:00"));
    QCOMPARE(page->filters()->branchButton()->text(), QStringLiteral("Tüm Şubeler"));
    // No report in the answer: only the filter row and "hareket_yok".
    QTRY_COMPARE(labelText(page, "caseReportNoData"), l10n::text("hareket_yok"));
    // The page the "kasa_raporu" card opens is titled so.
    QCOMPARE(labelText(page, "caseReportBarTitle"), QStringLiteral("Kasa Raporu-Ayşe Yılmaz"));
  }

  // A branch from the picker reloads that branch's days and asks by days
  // (the last day at both ends, dates null, the user back to all); a branch
  // without days asks with -1; "-" sends 0; the picker's back arrow goes back
  // to every branch and keeps the user.
  void branchChoiceReloadsPeriods() {
    reports_->periodsByBranch[2] = Json::array(
        {Json{{"workBegin", "2024-03-05T09:00:00"}, {"id", 201}, {"companyID", 1}, {"createUserID", 1}},
         Json{{"workBegin", "2024-03-06T09:00:00"}, {"id", 202}, {"companyID", 1}, {"createUserID", 1}}});
    auto* page = openCaseReport();
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 1u);
    ReportFilterFrame* f = page->filters();
    f->applyUser(5, QStringLiteral("Can Öz"));
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 2u);

    f->branchButton()->click();
    ChooseBranch* picker = nullptr;
    QTRY_VERIFY((picker = dynamic_cast<ChooseBranch*>(nav_->top())) != nullptr);
    QTRY_COMPARE(picker->list()->count(), 3);
    emit picker->list()->itemClicked(picker->list()->item(2));  // "Kadıköy"
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 3u);
    QCOMPARE(lastBody(*office_, "/api/periods/getall")["branchID"].get<int>(), 2);
    Json body = lastBody(*office_, "/api/casereport/report");
    QCOMPARE(body["branchID"].get<int>(), 2);
    QCOMPARE(body["startPeriodId"].get<int>(), 202);
    QCOMPARE(body["endPeriodId"].get<int>(), 202);
    QVERIFY(body["startDate"].is_null() && body["endDate"].is_null());
    QCOMPARE(body["userID"].get<int>(), 0);
    QCOMPARE(f->userButton()->text(), QStringLiteral("Tüm Kullanıcılar"));
    QVERIFY(f->beginPeriodBox()->isVisibleTo(page) && !f->beginDateField()->isVisibleTo(page));
    QStringList items;
    for (int i = 0; i < f->beginPeriodBox()->count(); ++i) items << f->beginPeriodBox()->itemText(i);
    QCOMPARE(items, QStringList({"-", "201 - 5.3.2024", "202 - 6.3.2024"}));
    QCOMPARE(f->beginPeriodBox()->currentText(), QStringLiteral("202 - 6.3.2024"));

    // "-" at the start waits for the search button, then sends 0.
    f->chooseBeginPeriod(0);
    QCOMPARE(f->beginPeriodBox()->currentIndex(), -1);
    QCOMPARE(office_->requestsTo("/api/casereport/report").size(), 3u);
    f->searchButton()->click();
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 4u);
    QCOMPARE(lastBody(*office_, "/api/casereport/report")["startPeriodId"].get<int>(), 0);
    QCOMPARE(lastBody(*office_, "/api/casereport/report")["endPeriodId"].get<int>(), 202);

    // A branch without days.
    f->applyBranch(1, QStringLiteral("Merkez"));
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 5u);
    QCOMPARE(lastBody(*office_, "/api/casereport/report")["startPeriodId"].get<int>(), -1);
    QCOMPARE(lastBody(*office_, "/api/casereport/report")["endPeriodId"].get<int>(), -1);
    QCOMPARE(f->beginPeriodBox()->count(), 1);

    // The picker's back arrow: every branch, by dates, the user kept.
    f->applyUser(5, QStringLiteral("Can Öz"));
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 6u);
    f->branchButton()->click();
    QTRY_VERIFY((picker = dynamic_cast<ChooseBranch*>(nav_->top())) != nullptr);
    picker->findChild<QToolButton*>(QStringLiteral("pickerBack"))->click();
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 7u);
    body = lastBody(*office_, "/api/casereport/report");
    QCOMPARE(body["branchID"].get<int>(), 0);
    QCOMPARE(body["userID"].get<int>(), 5);
    QCOMPARE(body["startPeriodId"].get<int>(), 0);
    QVERIFY(body["startDate"].is_string());
    QCOMPARE(f->branchButton()->text(), QStringLiteral("Tüm Şubeler"));
  }

  // A branch whose business days cannot be loaded does not take: the error
  // shows, the button keeps the branch before it, and the next search sends
  // that branch with its own days (never the new branch with the old days).
  void failedBranchDaysKeepTheBranchAndItsDays() {
    reports_->periodsByBranch[2] = Json::array(
        {Json{{"workBegin", "2024-03-06T09:00:00"}, {"id", 202}, {"companyID", 1}, {"createUserID", 1}}});
    reports_->periodsByBranch[3] = Json::array(
        {Json{{"workBegin", "2024-03-07T09:00:00"}, {"id", 301}, {"companyID", 1}, {"createUserID", 1}}});
    auto* page = openCaseReport();
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 1u);
    ReportFilterFrame* f = page->filters();
    f->applyBranch(2, QStringLiteral("Kadıköy"));
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 2u);
    f->applyUser(5, QStringLiteral("Can Öz"));
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 3u);

    office_->script("/api/periods/getall", FakeBackOffice::invalid(QStringLiteral("Günler okunamadı"), 500),
                    1);
    f->applyBranch(3, QStringLiteral("Moda"));
    QTRY_VERIFY(page->loadError().contains(QStringLiteral("Günler okunamadı")));
    QCOMPARE(lastBody(*office_, "/api/periods/getall")["branchID"].get<int>(), 3);
    QCOMPARE(office_->requestsTo("/api/casereport/report").size(), 3u);  // nothing ran
    QCOMPARE(f->branchButton()->text(), QStringLiteral("Kadıköy"));
    QCOMPARE(f->userButton()->text(), QStringLiteral("Can Öz"));
    QCOMPARE(f->beginPeriodBox()->currentText(), QStringLiteral("202 - 6.3.2024"));
    f->searchButton()->click();
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 4u);
    Json body = lastBody(*office_, "/api/casereport/report");
    QCOMPARE(body["branchID"].get<int>(), 2);
    QCOMPARE(body["startPeriodId"].get<int>(), 202);
    QCOMPARE(body["endPeriodId"].get<int>(), 202);
    QCOMPARE(body["userID"].get<int>(), 5);

    // Choosing it again once the days load: branch, days and user together.
    f->applyBranch(3, QStringLiteral("Moda"));
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 5u);
    body = lastBody(*office_, "/api/casereport/report");
    QCOMPARE(body["branchID"].get<int>(), 3);
    QCOMPARE(body["startPeriodId"].get<int>(), 301);
    QCOMPARE(body["userID"].get<int>(), 0);
    QCOMPARE(f->branchButton()->text(), QStringLiteral("Moda"));
  }

  // Shares of the sales summary, the in/out totals from approved
  // transactions only, no guests row without guests, an empty till summary.
  void renderedSharesAndTotals() {
    reports_->caseReport =
        Json{{"caseTransaction",
              Json::array({tx(1, 2, 1, 500), tx(2, 1, 1, 120.5), tx(3, 1, 0, 60), tx(4, 2, 2, 40)})},
             {"payment", Json::array()},
             {"summaryPayment", Json::array({summary("Nakit", "", 300), summary("Kredi Kartı", "", 100)})},
             {"summaryCaseTransaction", Json::array()},
             {"tableAdultQuantity", 0},
             {"tableChildQuantity", 0},
             {"totalChecks", 4},
             {"totalDeliveryChecks", 0}};
    auto* page = openCaseReport();
    QTRY_VERIFY(page->report().has_value());
    QWidget* s = page->sections();
    QCOMPARE(rows(s, "salesSummaryRow"),
             QList<QStringList>({{"Nakit", "%75.00", "300.00 ₺"}, {"Kredi Kartı", "%25.00", "100.00 ₺"}}));
    QCOMPARE(rows(s, "salesSummaryTotal"), QList<QStringList>({{l10n::text("toplam"), "%100", "400.00"}}));
    QCOMPARE(rows(s, "tillSummaryEmpty"), QList<QStringList>({{l10n::text("kayit_bulunamadi")}}));
    QVERIFY(rows(s, "guestsRow").isEmpty());
    QCOMPARE(rows(s, "checksRow"), QList<QStringList>({{l10n::text("toplam_adisyon"), "4"}}));
    QCOMPARE(labelText(s, "caseTransactionTable_1_7"), QStringLiteral("120.50 ₺"));
    QCOMPARE(s->findChildren<QLabel*>("caseTransactionApproved").size(), 2);
    QCOMPARE(s->findChildren<QLabel*>("caseTransactionPending").size(), 2);
    QCOMPARE(CaseReportState::approvedTotal(*page->report(), 2), 500.0);
    QCOMPARE(CaseReportState::approvedTotal(*page->report(), 1), 120.5);
    QCOMPARE(CaseReportState::share(5, 0), QStringLiteral("%0.00"));

    // With till summary rows the totals show, with " ₺"; guests when there are.
    reports_->caseReport["summaryCaseTransaction"] = Json::array({summary("Nakit", "Kasa Girişi", 500)});
    reports_->caseReport["tableAdultQuantity"] = 3;
    page->filters()->searchButton()->click();
    QTRY_COMPARE(rows(s, "tillInTotal"),
                 QList<QStringList>({{l10n::text("toplam_kasa_girisi"), "500.00 ₺"}}));
    QCOMPARE(rows(s, "tillOutTotal"), QList<QStringList>({{l10n::text("toplam_kasa_cikisi"), "120.50 ₺"}}));
    QCOMPARE(rows(s, "guestsRow"),
             QList<QStringList>({{l10n::text("toplam_yetiskin"), "3", l10n::text("toplam_cocuk"), "0"}}));
  }

  // Sales rows: the shortest amount, the courier line, the info button by
  // check and customer; a failed request keeps the report and shows why.
  void salesRowsAndFailure() {
    Json sale =
        fakeroutes::withDefaults(fakeroutes::paymentDefaults(), Json{{"id", 1},
                                                                     {"checksID", 0},
                                                                     {"checkNo", 12},
                                                                     {"amount", 12.5},
                                                                     {"tableName", "Paket"},
                                                                     {"paymentTypeName", "Nakit"},
                                                                     {"customerID", 0},
                                                                     {"package_delivered_username", "kurye1"},
                                                                     {"currencyTypeSymbol", "₺"},
                                                                     {"paymentDate", "2024-03-05T13:07:00"}});
    reports_->caseReport = Json{{"payment", Json::array({sale})}};
    auto* page = openCaseReport();
    QTRY_VERIFY(page->report().has_value());
    QWidget* s = page->sections();
    QCOMPARE(labelText(s, "salesTable_0_0"), QStringLiteral("05.03.2024 13:07"));
    QCOMPARE(labelText(s, "salesTable_0_1"),
             QStringLiteral("Paket\n") + l10n::text("paketi_teslim_eden") + ": kurye1");
    QCOMPARE(labelText(s, "salesTable_0_4"), QStringLiteral("12.50 ₺"));
    QVERIFY(!s->findChild<QToolButton*>("salesInfo_0")->isEnabled());  // no check, no customer

    office_->script("/api/casereport/report", FakeBackOffice::invalid(QStringLiteral("Sunucu hatası"), 500),
                    1);
    page->filters()->searchButton()->click();
    QTRY_VERIFY(!page->loadError().isEmpty());
    QVERIFY(page->report().has_value());
    QCOMPARE(labelText(s, "salesTable_0_4"), QStringLiteral("12.50 ₺"));
  }

  // The courier picker lists the session's couriers; a courier runs the
  // report with its id, the picker's back arrow goes back to all couriers.
  void courierChoice() {
    Users courier;
    courier.id = 9;
    courier.name = "Kemal";
    courier.surname = "Işık";
    session().editUser()->user.carrierUsers = {courier};
    auto* page = openCaseReport();
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 1u);
    page->filters()->courierButton()->click();
    ChooseCarrier* picker = nullptr;
    QTRY_VERIFY((picker = dynamic_cast<ChooseCarrier*>(nav_->top())) != nullptr);
    auto* kemal = picker->findChild<QAbstractButton*>(QStringLiteral("carrier_9"));
    QVERIFY(kemal != nullptr);
    QCOMPARE(kemal->text(), QStringLiteral("KEMAL IŞIK"));
    kemal->click();
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 2u);
    QCOMPARE(lastBody(*office_, "/api/casereport/report")["courierId"].get<int>(), 9);
    QCOMPARE(page->filters()->courierButton()->text(), QStringLiteral("Kemal Işık"));

    page->filters()->courierButton()->click();
    QTRY_VERIFY((picker = dynamic_cast<ChooseCarrier*>(nav_->top())) != nullptr);
    auto* back = picker->findChild<QAbstractButton*>(QStringLiteral("chooseCarrierBarBack"));
    QVERIFY(back != nullptr);
    back->click();
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 3u);
    QCOMPARE(lastBody(*office_, "/api/casereport/report")["courierId"].get<int>(), 0);
    QCOMPARE(page->filters()->courierButton()->text(), QStringLiteral("Tüm Kuryeler"));
  }

  // Two runs in flight: the older answer arriving last is dropped.
  void latestAnswerWins() {
    auto* page = openCaseReport();
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 1u);
    FakeReply slow = FakeBackOffice::ok(Json{{"totalChecks", 1}});
    slow.delay = std::chrono::milliseconds(400);
    office_->script("/api/casereport/report", slow, 1);
    office_->script("/api/casereport/report", FakeBackOffice::ok(Json{{"totalChecks", 2}}), 1);
    page->filters()->searchButton()->click();
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 2u);
    page->filters()->searchButton()->click();
    QTRY_VERIFY(page->report().has_value());
    QCOMPARE(page->report()->totalChecks, 2);
    QTRY_COMPARE(page->staleAnswers(), 1);  // the slow answer arrived and was not shown
    QCOMPARE(page->report()->totalChecks, 2);
  }

  // The slip's header lines for a report by dates and one by days.
  void printHeaderLines() {
    auto* page = openCaseReport();
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 1u);
    ReportFilterFrame* f = page->filters();
    std::vector<std::string> lines = page->printHeaderLines();
    QCOMPARE(lines, std::vector<std::string>(
                        {"Tüm Şubeler", "Başlangı. T.  " + f->beginDateText.toStdString(),
                         "Bitiş. T.     " + f->endDateText.toStdString(), "Kullanıcı    : Tüm Kullanıcılar",
                         "Kurye        : Tüm Kuryeler", "Ödeme Tipi   : Tümü", "Pazaryeri    : Tümü"}));
    reports_->periodsByBranch[2] = Json::array(
        {Json{{"workBegin", "2024-03-05T09:00:00"}, {"id", 201}, {"companyID", 1}, {"createUserID", 1}}});
    f->applyBranch(2, QStringLiteral("Kadıköy"));
    QTRY_COMPARE(office_->requestsTo("/api/casereport/report").size(), 2u);
    f->noteText = QStringLiteral("iade");
    lines = page->printHeaderLines();
    QCOMPARE(lines.size(), 8u);
    QCOMPARE(lines[0], std::string("Kadıköy"));
    QCOMPARE(lines[1], std::string("Başlangı. T.  201 / 05.03.2024"));
    QCOMPARE(lines[2], std::string("Bitiş. T.     201 / 05.03.2024"));
    QCOMPARE(lines[7], std::string("Arama Notu   : iade"));
  }

  // The till menu's report card and the reports menu's product status tile
  // open their pages; the settings menu's cash-register tile its page.
  void menusOpenThePages() {
    session().editUser()->userRole = {menu(1, {menu(88)}), menu(130), menu(115)};
    Page* caseMenu = wing::TillRoutes::current().caseMenuPage();
    nav_->push(caseMenu);
    auto* cm = static_cast<CaseMenu*>(caseMenu);
    QVERIFY(cm->card(88)->isEnabled());
    QVERIFY(dynamic_cast<CaseReportState*>(cm->openCard(88)) != nullptr);
    QTRY_VERIFY(dynamic_cast<CaseReportState*>(nav_->top()) != nullptr);

    auto* reports = new Reports();
    nav_->push(reports);
    QVERIFY(reports->tap(1));
    QTRY_VERIFY(dynamic_cast<order_status_reportState*>(nav_->top()) != nullptr);

    auto* settings = new Settings();
    nav_->push(settings);
    QVERIFY(settings->tap(2));
    QTRY_VERIFY(dynamic_cast<CashRegisterPageState*>(nav_->top()) != nullptr);

    // "Stok Raporları" is not in this build: its tap says so, nothing is swallowed.
    session().editUser()->userRole = {menu(125)};
    auto* stock = new Inventory();
    nav_->push(stock);
    QVERIFY(stock->tap(2));
    QTRY_VERIFY(nav_->findChild<QLabel*>(QStringLiteral("dialogText")));
    QCOMPARE(uitest::plainOf(nav_->findChild<QLabel*>(QStringLiteral("dialogText"))->text()),
             AppLocalizations::of("ekran_mevcut_degil"));
  }

  // The query of every branch (dates at midnight, period ids 0) and of one
  // branch (null dates, the days' ids); the totals row after the lines; the
  // status label of the status asked, not of the menu's choice.
  void productStatusQueriesAndTotals() {
    reports_->statusLines[1] =
        Json::array({line("Kola", 1, 10, 7, "bozuk"), line("Ayran", 2, 8, 7), line("Kola", 2.5, 20, 8)});
    auto* page = new order_status_report();
    nav_->push(page);
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/report/order_status_report")));
    auto req = office_->requestsTo("/api/report/order_status_report").back();
    QCOMPARE(req.query.queryItemValue("beginDate", QUrl::FullyDecoded), today() + " 00:00:00.000");
    QCOMPARE(req.query.queryItemValue("endDate", QUrl::FullyDecoded), today() + " 00:00:00.000");
    for (const char* k : {"startPeriodId", "endPeriodId", "user_id", "branch_id"})
      QCOMPARE(req.query.queryItemValue(k), QStringLiteral("0"));
    QCOMPARE(req.query.queryItemValue("order_status"), QStringLiteral("1"));
    QVERIFY(!req.query.toString(QUrl::FullyEncoded).contains(QLatin1Char(' ')));

    QTRY_COMPARE(page->rows().size(), 3u);
    QWidget* t = page->tableArea();
    QCOMPARE(labelText(t, "orderStatusTable_0_2"), QStringLiteral("Kola/Masa\nbozuk"));
    QCOMPARE(labelText(t, "orderStatusTable_1_2"), QStringLiteral("Ayran/Masa"));
    QCOMPARE(labelText(t, "orderStatusTable_0_0"), QStringLiteral("05.03.2024"));
    // Totals after the lines, products in the order they first occur.
    QCOMPARE(labelText(t, "orderStatusTable_3_0"), l10n::text("toplam"));
    QCOMPARE(labelText(t, "orderStatusTable_3_2"), QStringLiteral("Kola"));
    QCOMPARE(labelText(t, "orderStatusTable_3_4"), QStringLiteral("3.50"));
    QCOMPARE(labelText(t, "orderStatusTable_3_5"), QStringLiteral("30.00"));
    QCOMPARE(labelText(t, "orderStatusTable_4_2"), QStringLiteral("Ayran"));
    QVERIFY(t->findChild<QToolButton*>("orderStatusOpen_2") != nullptr);
    QVERIFY(t->findChild<QToolButton*>("orderStatusOpen_3") == nullptr);

    // The menu changes to complimentary without a search: the lines keep the
    // status they were asked for.
    page->chooseStatus(2);
    QCOMPARE(labelText(t, "orderStatusTable_0_3"), l10n::text("iptal"));
    QCOMPARE(page->statusBox()->currentText(), l10n::text("ikram"));

    // One branch: null dates and the days' ids.
    reports_->periodsByBranch[2] = Json::array(
        {Json{{"workBegin", "2024-03-05T09:00:00"}, {"id", 201}, {"companyID", 1}, {"createUserID", 1}}});
    page->filters()->applyBranch(2, QStringLiteral("Kadıköy"));
    QTRY_COMPARE(office_->requestsTo("/api/report/order_status_report").size(), 2u);
    req = office_->requestsTo("/api/report/order_status_report").back();
    QCOMPARE(req.query.queryItemValue("beginDate"), QStringLiteral("null"));
    QCOMPARE(req.query.queryItemValue("endDate"), QStringLiteral("null"));
    QCOMPARE(req.query.queryItemValue("startPeriodId"), QStringLiteral("201"));
    QCOMPARE(req.query.queryItemValue("branch_id"), QStringLiteral("2"));
    QCOMPARE(req.query.queryItemValue("order_status"), QStringLiteral("2"));
    QTRY_COMPARE(page->rows().size(), 0u);  // no complimentary lines
    QCOMPARE(page->shownStatus(), 2);
  }

  // A line that cannot be read: the lines before it show, with the notice
  // and without totals.
  void productStatusCutShort() {
    Json bad = line("Kola", 1, 10, 7);
    bad.erase("quantity");
    reports_->statusLines[1] = Json::array({line("Ayran", 1, 8, 7), bad, line("Kola", 2, 20, 8)});
    auto* page = new order_status_report();
    nav_->push(page);
    QTRY_COMPARE(page->rows().size(), 1u);
    QVERIFY(!page->complete());
    QWidget* t = page->tableArea();
    QCOMPARE(labelText(t, "orderStatusIncomplete"), l10n::text("rapor_eksik"));
    QCOMPARE(labelText(t, "orderStatusTable_1_0"), QStringLiteral("<none>"));  // no totals row
  }

  // The spreadsheet link opens only when it is https (or on the back
  // office's host); anything else is refused with a message.
  void spreadsheetLink_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://storage.kestrunpos.com/r/a.xlsx" << true;
    QTest::newRow("plain http elsewhere") << "http://files.example.com/a.xlsx" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("other scheme") << "ms-excel:ofe|u|https://x/a.xlsx" << false;
    QTest::newRow("back office host") << "" << true;
  }
  void spreadsheetLink() {
    QFETCH(QString, link);
    QFETCH(bool, opens);
    if (link.isEmpty()) link = office_->url() + QStringLiteral("/files/a.xlsx");
    reports_->excelLink = link.toStdString();
    auto* page = new order_status_report();
    nav_->push(page);
    QTRY_COMPARE(office_->requestsTo("/api/report/order_status_report").size(), 1u);
    page->excelButton()->click();
    QTRY_VERIFY(topDialog(nav_.get()));
    auto req = office_->requestsTo("/api/report/order_status_report_excel").back();
    QCOMPARE(req.query.queryItemValue("order_status"), QStringLiteral("1"));
    if (opens) {
      QCOMPARE(closeMessage(nav_.get()),
               QStringLiteral("Üyelik bilgilerinize ait mail adresine rapor gönderilmiştir."));
      QCOMPARE(opened_.size(), 1u);
      QCOMPARE(opened_[0].toString(), link);
    } else {
      QCOMPARE(closeMessage(nav_.get()), l10n::text("baglanti_guvenli_degil"));
      QVERIFY(opened_.empty());
    }
    QTRY_VERIFY(page->excelButton()->isEnabled());
  }

  // A link that no program of this machine opens ("Bağlantı açılamadı." and
  // nothing more before) says what could not be opened.
  void aSpreadsheetLinkNothingOpensSaysWhat() {
    const QString link = office_->url() + QStringLiteral("/files/urun_durum_raporu.xlsx");
    reports_->excelLink = link.toStdString();
    Utulity::setUrlLauncher([](const QUrl&) { return false; });
    auto* page = new order_status_report();
    nav_->push(page);
    QTRY_COMPARE(office_->requestsTo("/api/report/order_status_report").size(), 1u);
    page->excelButton()->click();
    QTRY_VERIFY(topDialog(nav_.get()));
    QCOMPARE(closeMessage(nav_.get()),
             l10n::text("baglanti_acilamadi") +
                 QStringLiteral(" Bu bilgisayarda bağlantıyı açacak bir program yok: ") + link);
    QTRY_VERIFY(page->excelButton()->isEnabled());
  }
};

QTEST_MAIN(ReportPagesTest)
#include "report_pages_test.moc"

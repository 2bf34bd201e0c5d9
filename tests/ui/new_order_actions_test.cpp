// The order-entry action row, its menu and the send chain with the real
// dialogs, driven by clicks against the fake back office.
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "FakeBackOffice.h"
#include "Models/NewOrderMenu.h"
#include "OrderBuilders.h"
#include "Pages/floor/ChooseTable.h"
#include "Pages/orderentry/NewOrderActions.h"
#include "RecordingRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "routes_entry.h"
#include "routes_orders.h"
#include "ui/Navigator.h"

namespace {

// Runs the task and keeps its answer in two layers: the outer optional is filled once the task
// ends, the inner one is what it answered, empty when nothing was sent. The callers drop the
// returned task and go on, so out must live until the task ends.
QCoro::Task<> awaitInto(QCoro::Task<std::optional<int>> task, std::optional<std::optional<int>>* out) {
  *out = co_await std::move(task);
}

using build::line;

}  // namespace

// Each test sets info_ and body_, builds the row or calls sendOrder through screen(), then drives
// whatever page appears above page_. The helpers read the navigator's top page at the moment of
// the call, so a dialog has to be waited for before its buttons are used.
class NewOrderActionsTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  // The wings this test drives answer through fakes; the rest are real.
  RecordingFloorRoutes floor_;
  RecordingOrderRoutes order_;
  OrderRoutes* orders_ = nullptr;
  EntryRoutes* entry_ = nullptr;
  Page* page_ = nullptr;
  QWidget* row_ = nullptr;

  TableInfo info_;
  NewOrders body_;
  // Handed out by pointer in screen(). The tests check that it is true again after a send that was
  // given up or refused, as the user could not try again otherwise.
  bool isSendEnabled_ = true;
  int redraws_ = 0;

  // Made anew for each call, but it points at the fixture's own fields, so what an action changes
  // is read straight from info_ and body_. The redraw callback replaces row_, as the real screen
  // would rebuild its row.
  NewOrderActions::Screen screen() {
    return NewOrderActions::Screen{page_, OrderScreen::Compact, &info_, &body_, &isSendEnabled_, [this] {
                                     ++redraws_;
                                     rebuildRow();
                                   }};
  }
  // Deletes the row and its buttons, so a pointer found in an earlier row is dead after any redraw
  // and must be looked up again. Deleting a null row_ on the first call does nothing.
  void rebuildRow(double total = 123.4) {
    delete row_;
    row_ = NewOrderActions::action_menu(screen(), total, page_);
    row_->show();
  }
  // Any page above page_ counts as the dialog, the table picker too. A test that must tell them
  // apart casts the top page or checks that dialogText() is not empty.
  Page* dialog() const { return nav_->top() != page_ ? nav_->top() : nullptr; }
  QPushButton* dialogButton(const char* name) const {
    return dialog() ? dialog()->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
  }
  QString dialogText() const {
    auto* l = dialog() ? dialog()->findChild<QLabel*>(QStringLiteral("dialogText")) : nullptr;
    return l ? l->text() : QString();
  }

 private Q_SLOTS:
  void initTestCase() {
    startRunner();
    AppLocalizations::setAssetRoot(QString(KESTRUN_SOURCE_DIR) + "/app/assets");
    QVERIFY(AppLocalizations::instance().load(QStringLiteral("tr")));
    NewOrderMenu::resetForTests();
  }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    QVERIFY(office_->start());
    orders_ = &addOrderRoutes(*office_);
    // The entry routes are given the order routes, so an order posted by the screen can be looked
    // up in orders_->saleOfTable afterwards.
    entry_ = &addEntryRoutes(*office_, orders_);
    pointAtOffice();
    session().setUser(AuthenticatedUser());
    session().editUser()->user.languageID = 1;
    session().editUser()->user.companyID = 1;

    nav_ = std::make_unique<Navigator>();
    nav_->resize(1024, 768);
    nav_->show();
    page_ = new Page;
    nav_->push(page_);
    // The row was built with the old page as its parent and went with it. A pointer left here
    // would be deleted a second time by the next rebuildRow().
    row_ = nullptr;
    info_ = TableInfo();
    body_ = NewOrders();
    isSendEnabled_ = true;
    redraws_ = 0;
  }
  // The pages go first, while the office and the session they work with still exist. The fakes are
  // emptied and the saved address put back because these outlive a single test.
  void cleanup() {
    order_.changePriceListFn = nullptr;
    floor_.chooseTableFn = nullptr;
    nav_.reset();
    row_ = nullptr;
    session().setApiBaseUrl(savedUrl_);
    session().setUser(AuthenticatedUser());
    office_.reset();
  }

  void actionRowFollowsTheOrderKind() {
    struct Case {
      VendorType vendor;
      bool customer;
      bool address;
    } cases[] = {{VendorType::HizliSatis, true, false},
                 {VendorType::Paket, false, true},
                 {VendorType::Restaurant, false, false},
                 {VendorType::GelAL, false, false}};
    for (const Case& c : cases) {
      info_.vendorType = c.vendor;
      rebuildRow(123.4);
      // Looked up by the common base class, because the same name is on a tool button while there
      // is no customer and on a push button once the customer's name is shown.
      QCOMPARE(row_->findChild<QAbstractButton*>(QStringLiteral("newOrderQuickCustomer")) != nullptr,
               c.customer);
      auto* address = row_->findChild<QPushButton*>(QStringLiteral("newOrderAddress"));
      QCOMPARE(address != nullptr, c.address);
      if (address) QCOMPARE(address->text(), QStringLiteral("ADRES DEĞİŞTİR"));
      auto* total = row_->findChild<QLabel*>(QStringLiteral("newOrderTotal"));
      QVERIFY(total);
      QCOMPARE(total->text(), QStringLiteral("123.40"));
      QVERIFY(row_->findChild<QToolButton*>(QStringLiteral("newOrderMenu")));
    }
  }

  void quickSaleCustomerIsTypedAndCreated() {
    info_.vendorType = VendorType::HizliSatis;
    rebuildRow();
    auto* add = row_->findChild<QToolButton*>(QStringLiteral("newOrderQuickCustomer"));
    QVERIFY(add);
    add->click();
    QTRY_VERIFY(dialog() != nullptr);
    auto* field = dialog()->findChild<QLineEdit*>(QStringLiteral("dialogInput"));
    QVERIFY(field);
    field->setText(QStringLiteral("Deniz Ak"));
    dialogButton("dialogOk")->click();

    QTRY_COMPARE(office_->requestsTo("/api/Customer/updatecustomer").size(), 1u);
    // The request is recorded before its answer has reached the screen, so the new id is waited
    // for separately. Reading info_ right after the request was seen could find it still 0.
    QTRY_VERIFY(info_.customerID > 0);
    const rec::Json sent = office_->requestsTo("/api/Customer/updatecustomer")[0].json();
    QCOMPARE(sent["name"].get<std::string>(), std::string("Deniz Ak"));
    QCOMPARE(sent["customerTypeID"].get<int>(), 3);
    QCOMPARE(info_.customerName, std::string("Deniz Ak"));
    // The redraw shows the customer's name in place of the icon.
    QVERIFY(redraws_ >= 1);
    auto* named = row_->findChild<QPushButton*>(QStringLiteral("newOrderQuickCustomer"));
    QVERIFY(named);
    QCOMPARE(named->text(), QStringLiteral("Deniz Ak"));
  }

  void menuListsItsEntriesAndChangesThePriceTag() {
    info_.vendorType = VendorType::Restaurant;
    info_.priceTagID = 1;
    // Stands in for the price list dialog and answers 3 at once, so the tag goes from 1 to 3 with
    // no page to click through.
    order_.changePriceListFn = [](QWidget*) -> QCoro::Task<std::optional<std::int64_t>> { co_return 3; };
    rebuildRow();
    auto* menuButton = row_->findChild<QToolButton*>(QStringLiteral("newOrderMenu"));
    QVERIFY(menuButton && menuButton->menu());
    const QList<QAction*> actions = menuButton->menu()->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions[0]->text(), QStringLiteral("Fiyat Tipi Değiştir"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Müşteri Seç"));
    QCOMPARE(actions[2]->text(), QStringLiteral("Fatura Notu"));

    actions[0]->trigger();
    QTRY_COMPARE(info_.priceTagID, 3);

    // The invoice note through the input dialog (the redraw built a new row).
    menuButton = row_->findChild<QToolButton*>(QStringLiteral("newOrderMenu"));
    QVERIFY(menuButton && menuButton->menu());
    menuButton->menu()->actions()[2]->trigger();
    QTRY_VERIFY(dialog() != nullptr);
    dialog()->findChild<QLineEdit*>(QStringLiteral("dialogInput"))->setText(QStringLiteral("Vergi no 123"));
    dialogButton("dialogOk")->click();
    QTRY_COMPARE(body_.invoiceNote, std::string("Vergi no 123"));
  }

  void sendAsksTheKitchenQuestionAndPostsOnceWhateverTheTaps() {
    info_.vendorType = VendorType::Restaurant;
    info_.tableId = 101;
    info_.tableParentId = 1;
    session().editUser()->user.userPrintMode.clear();
    UserPrintMode ask;
    ask.vendorTypeID = VendorType::Restaurant;
    // The print rule is keyed by 1, the value of tableParentId, not by table 101 itself. With 101
    // here the rule would name another id than the one the test relies on to get the question.
    ask.tableID = 1;
    ask.orderPrintModeID = PrintMode::Ask;
    session().editUser()->user.userPrintMode.push_back(ask);
    body_.append(line("Mercimek", 45));

    std::optional<std::optional<int>> first;
    std::optional<std::optional<int>> second;
    // This call stays suspended on the question until "dialogYes" is clicked below. The second
    // call has to end on its own meanwhile, with an empty answer, and leave a single post behind.
    awaitInto(NewOrderActions::sendOrder(screen(), false, 45), &first);
    QTRY_VERIFY(dialog() != nullptr);
    QVERIFY(dialogText().contains(QStringLiteral("Sipariş yazdırılsın mı?")));
    // A second tap while the question is open does nothing.
    awaitInto(NewOrderActions::sendOrder(screen(), false, 45), &second);
    QTRY_VERIFY(second.has_value());
    QCOMPARE(*second, std::optional<int>());

    dialogButton("dialogYes")->click();
    QTRY_VERIFY(first.has_value());
    QCOMPARE(*first, std::optional<int>(1));
    const auto posted = office_->requestsTo("/api/order/new");
    QCOMPARE(posted.size(), 1u);
    QCOMPARE(posted[0].json()["isPrintOrder"].get<bool>(), true);
    QCOMPARE(posted[0].json()["tableID"].get<int>(), 101);
    QVERIFY(orders_->saleOfTable.count(101));
  }

  void orderWithoutATableOpensThePicker() {
    info_.vendorType = VendorType::Restaurant;
    info_.tableId = 0;
    info_.tableParentId = 1;
    info_.tableName = "Salon";
    body_.append(line("Su", 5));

    // Left by its back arrow: the message, nothing sent.
    std::optional<std::optional<int>> result;
    awaitInto(NewOrderActions::sendOrder(screen(), false, 5), &result);
    QTRY_VERIFY(qobject_cast<ChooseTable*>(nav_->top()) != nullptr);
    // Leaving the picker does not end the send yet: the message comes next, and the result is
    // filled after its OK. Both steps are waited for in that order.
    nav_->top()->back();
    QTRY_VERIFY(dialog() != nullptr && !dialogText().isEmpty());
    QCOMPARE(dialogText(), QStringLiteral("Lütfen masa seçimi yapınız."));
    dialogButton("dialogOk")->click();
    QTRY_VERIFY(result.has_value());
    QCOMPARE(*result, std::optional<int>());
    QVERIFY(isSendEnabled_);
    QCOMPARE(office_->requestsTo("/api/order/new").size(), 0u);

    // A table tapped in the picker: the order goes to it.
    result.reset();
    awaitInto(NewOrderActions::sendOrder(screen(), false, 5), &result);
    QTRY_VERIFY(qobject_cast<ChooseTable*>(nav_->top()) != nullptr);
    auto* picker = qobject_cast<ChooseTable*>(nav_->top());
    // The picker is on top before its tables have arrived, so the buttons are waited for. The text
    // is matched by its end, which keeps "Salon 12" from passing as "Salon 2".
    QTRY_VERIFY(!picker->buttons().isEmpty());
    QPushButton* salon2 = nullptr;
    for (QPushButton* b : picker->buttons())
      if (b->text().endsWith(QStringLiteral("Salon 2"))) salon2 = b;
    QVERIFY(salon2);
    salon2->click();
    QTRY_VERIFY(result.has_value());
    QCOMPARE(*result, std::optional<int>(1));
    const auto posted = office_->requestsTo("/api/order/new");
    QCOMPARE(posted.size(), 1u);
    QCOMPARE(posted[0].json()["tableID"].get<int>(), 102);
    QCOMPARE(info_.tableId, 102);
    QCOMPARE(info_.tableParentId, 1);
  }

  void refusedOrderIsShownAndTheScreenStays() {
    info_.vendorType = VendorType::Restaurant;
    info_.tableId = 101;
    info_.tableParentId = 1;
    body_.append(line("Çay", 10));
    // The refusal comes with status 200, so the message alone has to make it a failure. Its markup
    // must reach the dialog escaped, as text, and the line in body_ must stay for another try.
    office_->script("/api/order/new", FakeBackOffice::invalid(QStringLiteral("Masa kilitli <b>6</b>"), 200));
    std::optional<std::optional<int>> result;
    awaitInto(NewOrderActions::sendOrder(screen(), false, 10), &result);
    QTRY_VERIFY(dialog() != nullptr);
    QVERIFY(dialogText().contains(QStringLiteral("Masa kilitli &lt;b&gt;6&lt;/b&gt;")));
    dialogButton("dialogOk")->click();
    QTRY_VERIFY(result.has_value());
    QCOMPARE(*result, std::optional<int>());
    QVERIFY(isSendEnabled_);
    QCOMPARE(body_.order.size(), std::size_t(1));
  }
};

// The test class is declared in this source file, so the generated moc file has to be included
// after it. Without that include the class's meta-object code would be absent at link time.
QTEST_MAIN(NewOrderActionsTest)
#include "new_order_actions_test.moc"

#pragma once
// The bench the cashier screen tests share: the demo table, a sale on it, the
// cashier page on one of its checks, and the waits for the page's buttons,
// the dialog on top and the office's requests.
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FakeBackOffice.h"
#include "Pages/cashier/Cashier.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "platform/json/Record.h"
#include "routes_cashier.h"
#include "routes_customers.h"
#include "routes_entry.h"
#include "routes_orders.h"

namespace cashiertest {

// The fake office's demo table the sales are written on.
inline constexpr int kTable = 101;
// The signed-in cashier's GUID.
inline constexpr const char* kCashierGuid = "a1000000-0000-0000-0000-000000000001";

// The body of a sale with one check holding one order of these lines.
inline rec::Json saleBody(int vendorType, rec::Json lines, int customerId = 0) {
  return rec::Json{
      {"vendorTypeID", vendorType},
      {"customerID", customerId},
      {"vendorID", 1},
      {"check",
       rec::Json::array({rec::Json{{"orders", rec::Json::array({rec::Json{{"ordersItem", lines}}})}}})}};
}

// A line of a sale.
inline rec::Json lineJson(const char* name, double quantity, double amount) {
  return rec::Json{{"name", name}, {"quantity", quantity}, {"amount", amount}};
}

}  // namespace cashiertest

class CashierScreenTest : public uitest::ScreenTest {
 protected:
  // The cashier page (or a page of type P built from the same TableInfo) on
  // the demo table "Masa 1" for `info`, pushed; its answer lands in out/done.
  template <class P = MyCashierPage>
  P* pushCashier(TableInfo info, VendorType vendorType, std::optional<QVariant>* out, bool* done) {
    info.tableId = cashiertest::kTable;
    info.tableName = "Masa 1";
    info.vendorType = vendorType;
    auto* page = new P(info);
    uitest::awaitInto(nav_->push(page), out, done);
    return page;
  }
  // The same for check `checksId`.
  template <class P = MyCashierPage>
  P* pushCashierOn(std::int64_t checksId, VendorType vendorType, std::optional<QVariant>* out, bool* done) {
    TableInfo info;
    info.checksId = checksId;
    return pushCashier<P>(info, vendorType, out, done);
  }

  // The last shown button of that name under `root`, waiting for a redraw to
  // show it (and, with `enabledOnly`, to enable it); null when none does
  // within `waitMs`.
  QPushButton* shownButton(QWidget* root, const QString& name, bool enabledOnly,
                           int waitMs = uitest::kWaitMs) {
    QPushButton* found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
          found = nullptr;
          for (auto* b : root->findChildren<QPushButton*>(name))
            if (b->isVisibleTo(root) && (!enabledOnly || b->isEnabled())) found = b;
          return found != nullptr;
        },
        waitMs);
    return shown ? found : nullptr;
  }

  // Clicks the button of that name on the dialog on top once it shows; false
  // when none showed within kWaitMs.
  bool answer(const char* name) {
    QPushButton* b = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              return uitest::topDialog(nav_.get()) &&
                     (b = uitest::topDialog(nav_.get())->findChild<QPushButton*>(name));
            },
            uitest::kWaitMs))
      return false;
    b->click();
    return true;
  }

  // The JSON bodies the office received at `path`, in arrival order.
  std::vector<rec::Json> bodies(const QString& path) {
    std::vector<rec::Json> out;
    for (const FakeRequest& r : office_->requestsTo(path)) out.push_back(r.json());
    return out;
  }
  std::vector<rec::Json> pays() { return bodies(QStringLiteral("/api/Cashier/pay")); }

  // A fresh session signed in as the cashier: user 1 of company 1.
  void signInCashier() {
    session().setUser(AuthenticatedUser());
    session().editUser()->user.id = 1;
    session().editUser()->user.companyID = 1;
    session().editUser()->user.guid = cashiertest::kCashierGuid;
  }
};

// The bench of the cashier page's payments: CashierScreenTest on an office
// of orders, customers (Ayşe Yılmaz, customer 41, 05321112233), order entry
// and the cashier's routes, signed in as the cashier.
class CashierPaymentTest : public CashierScreenTest {
 protected:
  OrderRoutes* orders_ = nullptr;
  CashierRoutes* cashier_ = nullptr;
  CustomerRoutes* customers_ = nullptr;

  // init's step: makes office_ with those routes (and what `more` adds to
  // it), starts it and signs the cashier in, with no customer display;
  // false when the office could not start.
  bool openPaymentOffice(const std::function<void()>& more = {}) {
    office_ = std::make_unique<FakeBackOffice>();
    orders_ = &addOrderRoutes(*office_);
    customers_ = &addCustomerRoutes(*office_);
    addEntryRoutes(*office_, orders_, customers_);
    cashier_ = &addCashierRoutes(*office_, *orders_);
    if (more) more();
    customers_->add(rec::Json{{"id", 41},
                              {"name", "Ayşe"},
                              {"surname", "Yılmaz"},
                              {"gsm", "05321112233"},
                              {"customerAddress", rec::Json::array()}});
    if (!connectOffice()) return false;
    signInCashier();
    session().setIsActiveDualScreen(false);
    return true;
  }
  // cleanup's step: the pages closed, the office stopped, no user.
  void closePaymentOffice() {
    nav_.reset();
    disconnectOffice();
    session().setUser(AuthenticatedUser());
  }

  // A sale on the demo table with these lines; answers its checks id.
  std::int64_t sale(int vendorType, rec::Json lines, int customerId = 0) {
    return orders_->addSale(cashiertest::saleBody(vendorType, std::move(lines), customerId),
                            cashiertest::kTable);
  }
  // The cashier page on check `checksId` (of `info`), pushed.
  CashierState* open(std::int64_t checksId, VendorType vt, std::optional<QVariant>* out, bool* done,
                     TableInfo info = TableInfo()) {
    info.checksId = checksId;
    return pushCashier(info, vt, out, done);
  }
  // The text of the dialog on top once one shows; empty when none came (the
  // caller's comparison fails).
  QString dialogText() {
    QString text;
    static_cast<void>(QTest::qWaitFor(
        [&] {
          Page* d = uitest::topDialog(nav_.get());
          auto* l = d ? d->findChild<QLabel*>(QStringLiteral("dialogText")) : nullptr;
          if (l) text = l->text();
          return l != nullptr;
        },
        uitest::kWaitMs));
    return text;
  }
};

// Fakes of the wings' routes for screen tests: each is the wing's real routes
// except for the hops a test answers itself, and puts itself in front of the
// wing's current routes for its life. Fill a member to answer that hop; an
// empty member keeps the real screen. A test declares only the wings it
// drives:
//
//   RecordingOrderRoutes order;
//   order.openOrderPageFn = [&](QWidget*, TableInfo info) -> QCoro::Task<std::optional<bool>> { ... };
#pragma once

#include <QUrl>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Pages/cashier/CashierRoutesImpl.h"
#include "Pages/customers/CustomersRoutesImpl.h"
#include "Pages/day/DayRoutesImpl.h"
#include "Pages/delivery/DeliveryRoutesImpl.h"
#include "Pages/floor/FloorRoutesImpl.h"
#include "Pages/kitchen/KitchenRoutesImpl.h"
#include "Pages/messages/MessagesRoutesImpl.h"
#include "Pages/order/OrderRoutesImpl.h"
#include "Pages/orderentry/OrderEntryRoutesImpl.h"
#include "Pages/reports/ReportsRoutesImpl.h"
#include "Pages/shell/ShellRoutesImpl.h"
#include "Pages/till/TillRoutesImpl.h"
#include "ui/LinkLauncher.h"

// Puts test answers in front of the real routes of each wing, one class per wing, so that a test
// replaces single hops and keeps the rest of the wing. A call reaches the fake through its Scope,
// then goes to the std::function of that hop when it is filled, else to the wing's own
// implementation by a qualified, non-virtual call. The order-entry, batch and package-action fakes
// differ from this plain pattern because their function sees less than the route does.
// RecordingBrowser does the same job for links that leave the app and keeps them in a list.
template <class F>
using RouteFn = std::function<F>;

// A fake's member answers when set, else the wing's real routes do.
#define RECORDED_ROUTE(Base, name, ...) (name##Fn ? name##Fn(__VA_ARGS__) : Base::name(__VA_ARGS__))

// The four hops take no arguments, so RECORDED_ROUTE is used with its variable part left out; for
// homePage it becomes a test of homePageFn followed by homePageFn() or
// wing::ShellRoutesImpl::homePage().
class RecordingShellRoutes : public wing::ShellRoutesImpl {
 public:
  RouteFn<Page*()> homePageFn, settingsPageFn, accountSettingsPageFn, contactPageFn;

  Page* homePage() override { return RECORDED_ROUTE(wing::ShellRoutesImpl, homePage); }
  Page* settingsPage() override { return RECORDED_ROUTE(wing::ShellRoutesImpl, settingsPage); }
  Page* accountSettingsPage() override { return RECORDED_ROUTE(wing::ShellRoutesImpl, accountSettingsPage); }
  Page* contactPage() override { return RECORDED_ROUTE(wing::ShellRoutesImpl, contactPage); }

 private:
  // Must stay the last member, here and in the other fakes. Members are built in order and
  // destroyed in reverse, so the fake is put in front only when its functions exist, and it is
  // taken away before they are destroyed. The Scope refers to this very object, so the object has
  // to stay where it was made.
  Scope scope_{*this};
};

class RecordingFloorRoutes : public wing::FloorRoutesImpl {
 public:
  RouteFn<void(QWidget*)> openPosFn;
  RouteFn<QCoro::Task<std::optional<Tables>>(QWidget*, std::int64_t, bool, std::string)> chooseTableFn;

  // An empty openPosFn opens the wing's real floor; both branches are void, so the conditional is
  // used here only as a statement.
  void openPos(QWidget* from) override { openPosFn ? openPosFn(from) : wing::FloorRoutesImpl::openPos(from); }
  QCoro::Task<std::optional<Tables>> chooseTable(QWidget* from, std::int64_t current, bool onlyEmpty,
                                                 std::string title) override {
    return RECORDED_ROUTE(wing::FloorRoutesImpl, chooseTable, from, current, onlyEmpty, std::move(title));
  }

 private:
  Scope scope_{*this};
};

class RecordingOrderRoutes : public wing::OrderRoutesImpl {
 public:
  RouteFn<QCoro::Task<std::optional<bool>>(QWidget*, TableInfo)> openOrderPageFn;
  RouteFn<QCoro::Task<std::optional<Tables>>(QWidget*, std::int64_t, std::int64_t)> openNewTempTableFn;
  // The price list's number is a std::int64_t. A fake coroutine must declare exactly this result
  // type, as a task of an optional int does not convert to it.
  RouteFn<QCoro::Task<std::optional<std::int64_t>>(QWidget*)> changePriceListFn;

  QCoro::Task<std::optional<bool>> openOrderPage(QWidget* from, TableInfo info) override {
    // The macro repeats its arguments in both branches, but only the chosen one runs, so info is
    // moved once. The same holds for the other moved arguments below.
    return RECORDED_ROUTE(wing::OrderRoutesImpl, openOrderPage, from, std::move(info));
  }
  QCoro::Task<std::optional<Tables>> openNewTempTable(QWidget* from, std::int64_t parent,
                                                      std::int64_t table) override {
    return RECORDED_ROUTE(wing::OrderRoutesImpl, openNewTempTable, from, parent, table);
  }
  QCoro::Task<std::optional<std::int64_t>> changePriceList(QWidget* from) override {
    return RECORDED_ROUTE(wing::OrderRoutesImpl, changePriceList, from);
  }

 private:
  Scope scope_{*this};
};

// The fake's member answers the number the screen would close with; the
// context comes back as given.
class RecordingOrderEntryRoutes : public wing::OrderEntryRoutesImpl {
 public:
  // The fake returns only the closing number, not a wing::OrderEntryResult, and it gets the table
  // as const, so it cannot answer with a changed table. A test that needs a changed one has to
  // replace the route itself.
  RouteFn<QCoro::Task<int>(QWidget*, const TableInfo&, OrdersItem, std::vector<OrdersItem>)> openOrderEntryFn;

  QCoro::Task<wing::OrderEntryResult> openOrderEntry(QWidget* from, TableInfo info, OrdersItem item,
                                                     std::vector<OrdersItem> lines) override {
    // Handled apart from RECORDED_ROUTE because the two ways have different result types: the real
    // route already gives a full result, while the fake's Task<int> must still be wrapped by
    // answered().
    if (!openOrderEntryFn)
      return wing::OrderEntryRoutesImpl::openOrderEntry(from, std::move(info), std::move(item),
                                                        std::move(lines));
    // The fake is called first, with info still whole; only then is info moved into answered().
    // Turned round, the fake would be shown a table whose strings had been moved out.
    QCoro::Task<int> closed = openOrderEntryFn(from, info, std::move(item), std::move(lines));
    return answered(std::move(closed), std::move(info));
  }

 private:
  // A static coroutine with parameters by value: the task and the table live in its own frame, so
  // they last after openOrderEntry has returned, and it needs nothing from the fake object. If the
  // fake ends with 2, the caller gets closedWith 2 and the table it passed in. An exception from
  // the fake passes through the co_await to the caller.
  static QCoro::Task<wing::OrderEntryResult> answered(QCoro::Task<int> closed, TableInfo info) {
    wing::OrderEntryResult result;
    result.closedWith = co_await std::move(closed);
    result.info = std::move(info);
    co_return result;
  }

  Scope scope_{*this};
};

class RecordingCashierRoutes : public wing::CashierRoutesImpl {
 public:
  RouteFn<QCoro::Task<std::optional<bool>>(QWidget*, TableInfo)> openCashierFn;

  QCoro::Task<std::optional<bool>> openCashier(QWidget* from, TableInfo info) override {
    return RECORDED_ROUTE(wing::CashierRoutesImpl, openCashier, from, std::move(info));
  }

 private:
  Scope scope_{*this};
};

class RecordingBatchEndOfDay : public wing::BatchEndOfDayImpl {
 public:
  // Gets the parent widget and the print flag only. A test that has to check who asked for the run
  // cannot do it through this function.
  RouteFn<QCoro::Task<bool>(QWidget*, bool)> runFn;

  QCoro::Task<bool> run(QWidget* from, bool print, std::string requester) override {
    // For run(from, true, name) a filled runFn is called as runFn(from, true) and name is dropped;
    // otherwise the name is moved on to the real run.
    return runFn ? runFn(from, print) : wing::BatchEndOfDayImpl::run(from, print, std::move(requester));
  }

 private:
  Scope scope_{*this};
};

class RecordingCustomersRoutes : public wing::CustomersRoutesImpl {
 public:
  RouteFn<QCoro::Task<>(QWidget*)> openCallerListFn;
  RouteFn<QCoro::Task<Customers>(QWidget*, Customers)> customerSearchFn;
  RouteFn<QCoro::Task<>(QWidget*, Customers)> editCustomerFn;
  // The parameter object is passed by value, so a fake can keep it after the call to check which
  // customer was asked for.
  RouteFn<QCoro::Task<>(QWidget*, GetCustomerParameter)> openCustomerInfoFn;

  QCoro::Task<> openCallerList(QWidget* from) override {
    return RECORDED_ROUTE(wing::CustomersRoutesImpl, openCallerList, from);
  }
  QCoro::Task<Customers> customerSearch(QWidget* from, Customers query) override {
    return RECORDED_ROUTE(wing::CustomersRoutesImpl, customerSearch, from, std::move(query));
  }
  QCoro::Task<> editCustomer(QWidget* from, Customers customer) override {
    return RECORDED_ROUTE(wing::CustomersRoutesImpl, editCustomer, from, std::move(customer));
  }
  QCoro::Task<> openCustomerInfo(QWidget* from, GetCustomerParameter p) override {
    return RECORDED_ROUTE(wing::CustomersRoutesImpl, openCustomerInfo, from, std::move(p));
  }

 private:
  Scope scope_{*this};
};

class RecordingDeliveryRoutes : public wing::DeliveryRoutesImpl {
 public:
  RouteFn<Page*()> packageServicePageFn;
  RouteFn<QCoro::Task<>(QWidget*, int, VendorOrderDetail)> openNewPackageOrderDetailFn;
  RouteFn<QCoro::Task<>(QWidget*, VendorOrderDetail)> openPackageDetailFn;
  // Answers the row actions it names; the others run for real.
  RouteFn<QCoro::Task<>(QWidget*, wing::PackageAction, ChecksVendor)> runPackageActionFn;
  // Works together with runPackageActionFn: an action is answered by the test only when the
  // function is filled and the action is listed here. With the list left empty, every action runs
  // for real even though the function is set. Order and duplicates make no difference.
  std::vector<wing::PackageAction> faked;

  Page* packageServicePage() override { return RECORDED_ROUTE(wing::DeliveryRoutesImpl, packageServicePage); }
  QCoro::Task<> openNewPackageOrderDetail(QWidget* from, int seconds, VendorOrderDetail detail) override {
    return RECORDED_ROUTE(wing::DeliveryRoutesImpl, openNewPackageOrderDetail, from, seconds,
                          std::move(detail));
  }
  QCoro::Task<> openPackageDetail(QWidget* from, VendorOrderDetail detail) override {
    return RECORDED_ROUTE(wing::DeliveryRoutesImpl, openPackageDetail, from, std::move(detail));
  }
  QCoro::Task<> runPackageAction(QWidget* from, wing::PackageAction action, ChecksVendor order,
                                 wing::PackageHooks hooks) override {
    // The hooks are not passed to the fake, so nothing in them is called on this way; a screen
    // that waits for one of them sees no effect from a faked action.
    if (runPackageActionFn && std::find(faked.begin(), faked.end(), action) != faked.end())
      return runPackageActionFn(from, action, std::move(order));
    // Also reached when the function is set but does not name this action, so one test can fake
    // one row action and let another go through to the office.
    return wing::DeliveryRoutesImpl::runPackageAction(from, action, std::move(order), std::move(hooks));
  }

 private:
  Scope scope_{*this};
};

class RecordingKitchenRoutes : public wing::KitchenRoutesImpl {
 public:
  RouteFn<Page*()> fireUpPageFn, sequenceMaticPageFn, kitchenDisplayPageFn;

  Page* fireUpPage() override { return RECORDED_ROUTE(wing::KitchenRoutesImpl, fireUpPage); }
  Page* sequenceMaticPage() override { return RECORDED_ROUTE(wing::KitchenRoutesImpl, sequenceMaticPage); }
  Page* kitchenDisplayPage() override { return RECORDED_ROUTE(wing::KitchenRoutesImpl, kitchenDisplayPage); }

 private:
  Scope scope_{*this};
};

class RecordingTillRoutes : public wing::TillRoutesImpl {
 public:
  RouteFn<Page*()> caseMenuPageFn;
  RouteFn<QCoro::Task<>(QWidget*, CaseTransaction)> openCaseTransactionConfirmationFn;

  Page* caseMenuPage() override { return RECORDED_ROUTE(wing::TillRoutesImpl, caseMenuPage); }
  QCoro::Task<> openCaseTransactionConfirmation(QWidget* from, CaseTransaction t) override {
    return RECORDED_ROUTE(wing::TillRoutesImpl, openCaseTransactionConfirmation, from, std::move(t));
  }

 private:
  Scope scope_{*this};
};

class RecordingDayRoutes : public wing::DayRoutesImpl {
 public:
  RouteFn<Page*()> periodsPageFn;

  Page* periodsPage() override { return RECORDED_ROUTE(wing::DayRoutesImpl, periodsPage); }

 private:
  Scope scope_{*this};
};

class RecordingReportsRoutes : public wing::ReportsRoutesImpl {
 public:
  RouteFn<Page*()> reportsPageFn, orderDensityReportPageFn;

  Page* reportsPage() override { return RECORDED_ROUTE(wing::ReportsRoutesImpl, reportsPage); }
  Page* orderDensityReportPage() override {
    return RECORDED_ROUTE(wing::ReportsRoutesImpl, orderDensityReportPage);
  }

 private:
  Scope scope_{*this};
};

class RecordingMessagesRoutes : public wing::MessagesRoutesImpl {
 public:
  // Both pages belong to the messages wing, so one fake covers them; filling one leaves the other
  // real.
  RouteFn<Page*()> notificationsPageFn, ticketPageFn;
  RouteFn<QCoro::Task<>(QWidget*, Message)> openMessageViewFn;

  Page* notificationsPage() override { return RECORDED_ROUTE(wing::MessagesRoutesImpl, notificationsPage); }
  Page* ticketPage() override { return RECORDED_ROUTE(wing::MessagesRoutesImpl, ticketPage); }
  QCoro::Task<> openMessageView(QWidget* from, Message message) override {
    return RECORDED_ROUTE(wing::MessagesRoutesImpl, openMessageView, from, std::move(message));
  }

 private:
  Scope scope_{*this};
};

#undef RECORDED_ROUTE

// The links handed to the system's browser while it lives (none is opened).
class RecordingBrowser {
 public:
  // The launcher holds a pointer to this object, which is why copying is deleted: a copy would get
  // no links, and its end would take the launcher away from the first one.
  RecordingBrowser() {
    Utulity::setUrlLauncher([this](const QUrl& link) {
      // The encoded form is kept, so a test must compare with that: a space in the link appears as
      // %20, and letters outside ASCII appear as percent codes of their UTF-8 bytes.
      urls.push_back(link.toEncoded().toStdString());
      return true;
    });
  }
  // Takes the launcher out before urls is destroyed, so no later link is written to a dead list.
  // It sets an empty launcher, not the one that was there before, so two recorders should not
  // overlap.
  ~RecordingBrowser() { Utulity::setUrlLauncher({}); }
  RecordingBrowser(const RecordingBrowser&) = delete;
  RecordingBrowser& operator=(const RecordingBrowser&) = delete;

  // In the order the links were opened, oldest first. A link opened twice is listed twice, so the
  // size is the number of openings.
  std::vector<std::string> urls;
};

// A router for screen tests: the app's router (real pages) except for the
// targets a test answers itself. Fill a member to answer that target; an
// empty member keeps the app's answer (for targets that are not built: the
// "not available" dialog). Installed for the test's scope:
//
//   RecordingRouter router;
//   Router::Scope scope(router);
//   router.openOrderPage = [&](QWidget*, TableInfo info) -> QCoro::Task<std::optional<bool>> { ... };
#pragma once

#include <functional>

#include "Pages/shell/AppRouter.h"

// Lets a screen test answer chosen navigation requests itself while the others go to the app's own
// AppRouter. Each override looks at its std::function at the moment of the call: a filled one gets
// the arguments and its result goes back to the caller, an empty one leads to the qualified
// AppRouter call. A test can therefore fill, replace or clear a member between two steps of a run.
// The members are the only state added here, and no call is logged; a fake that wants to count or
// keep calls does so through its own captures.
class RecordingRouter : public AppRouter {
 public:
  template <class F>
  using Fn = std::function<F>;

  // The Fn ending is needed because a data member cannot share its name with the override that
  // reads it. The member must be filled before the screen asks for the target; filling it later
  // changes only later calls.
  Fn<Page*()> homePageFn;
  Fn<void(QWidget*)> openPosFn;
  // A fake written as a coroutine lambda keeps its captures in the closure stored here, not in the
  // coroutine's frame. Leave the member alone while a task it returned is still suspended, or the
  // captures go away under it.
  Fn<QCoro::Task<std::optional<bool>>(QWidget*, TableInfo)> openOrderPageFn;
  // The table comes by non-const reference, so a fake can change the caller's TableInfo just as
  // the real screen can. The item and the lines are the fake's own values.
  Fn<QCoro::Task<int>(QWidget*, TableInfo&, OrdersItem, std::vector<OrdersItem>)> openOrderEntryFn;
  Fn<QCoro::Task<std::optional<Tables>>(QWidget*, std::int64_t, bool, std::string)> chooseTableFn;
  Fn<void(const std::string&)> openBrowserFn;

  Fn<QCoro::Task<std::optional<bool>>(QWidget*, TableInfo)> openCashierFn;
  // The bool is the print flag. The requester that performBatchEod also takes is not handed to the
  // fake.
  Fn<QCoro::Task<bool>(QWidget*, bool)> performBatchEodFn;
  Fn<QCoro::Task<>(QWidget*)> openCallerListFn;
  Fn<QCoro::Task<>(QWidget*, int, VendorOrderDetail)> openNewPackageOrderDetailFn;
  Fn<QCoro::Task<>(QWidget*, Message)> openMessageViewFn;
  Fn<QCoro::Task<>(QWidget*, CaseTransaction)> openCaseTransactionConfirmationFn;

  // These share one signature: no arguments, and the page to show as the result. The names must
  // stay the override's name plus Fn, since RECORDING_ROUTER_PAGE builds them that way.
  Fn<Page*()> fireUpPageFn, notificationsPageFn, packageServicePageFn, reportsPageFn, caseMenuPageFn,
      periodsPageFn, sequenceMaticPageFn, kitchenDisplayPageFn, settingsPageFn, ticketPageFn, contactPageFn;

  // The two numbers arrive in the override's order, parent first and then table. Both are
  // std::int64_t, so the compiler would not notice a fake that swaps them.
  Fn<QCoro::Task<std::optional<Tables>>(QWidget*, std::int64_t, std::int64_t)> openNewTempTableFn;
  Fn<QCoro::Task<>(QWidget*, ChecksVendor)> cancelVendorOrderFn, vendorOrderStepBackFn;


  // The answer is an optional int here, while RecordingOrderRoutes uses an optional std::int64_t
  // for the same name, so a fake cannot be moved from one to the other unchanged.
  Fn<QCoro::Task<std::optional<int>>(QWidget*)> changePriceListFn;
  Fn<QCoro::Task<Customers>(QWidget*, Customers)> customerSearchFn;
  Fn<QCoro::Task<>(QWidget*, Customers)> editCustomerFn;
  Fn<QCoro::Task<>(QWidget*, VendorOrderDetail)> openPackageDetailFn;

  Page* homePage() override { return homePageFn ? homePageFn() : AppRouter::homePage(); }
  void openPos(QWidget* from) override { openPosFn ? openPosFn(from) : AppRouter::openPos(from); }
  QCoro::Task<std::optional<bool>> openOrderPage(QWidget* from, TableInfo info) override {
    // The move stands in both branches, but the conditional operator evaluates only one of them,
    // so info is given away once. The AppRouter:: prefix makes the call non-virtual; without it
    // the override would call itself without end.
    return openOrderPageFn ? openOrderPageFn(from, std::move(info)) : AppRouter::openOrderPage(from, std::move(info));
  }
  QCoro::Task<int> openOrderEntry(QWidget* from, TableInfo& info, OrdersItem item,
                                  std::vector<OrdersItem> lines) override {
    // info is passed on without a move because it is the caller's object and changes to it must
    // reach the caller; item and lines are copies owned by this call and can be given away.
    return openOrderEntryFn ? openOrderEntryFn(from, info, std::move(item), std::move(lines))
                            : AppRouter::openOrderEntry(from, info, std::move(item), std::move(lines));
  }
  QCoro::Task<std::optional<Tables>> chooseTable(QWidget* from, std::int64_t current, bool onlyEmpty,
                                                 std::string title) override {
    return chooseTableFn ? chooseTableFn(from, current, onlyEmpty, std::move(title))
                         : AppRouter::chooseTable(from, current, onlyEmpty, std::move(title));
  }
  void openBrowser(const std::string& url) override {
    openBrowserFn ? openBrowserFn(url) : AppRouter::openBrowser(url);
  }

  QCoro::Task<std::optional<bool>> openCashier(QWidget* from, TableInfo info) override {
    return openCashierFn ? openCashierFn(from, std::move(info)) : AppRouter::openCashier(from, std::move(info));
  }
  QCoro::Task<bool> performBatchEod(QWidget* from, bool print, std::string requester = {}) override {
    return performBatchEodFn ? performBatchEodFn(from, print) : AppRouter::performBatchEod(from, print, requester);
  }
  QCoro::Task<> openCallerList(QWidget* from) override {
    return openCallerListFn ? openCallerListFn(from) : AppRouter::openCallerList(from);
  }
  QCoro::Task<> openNewPackageOrderDetail(QWidget* from, int seconds, VendorOrderDetail detail) override {
    return openNewPackageOrderDetailFn ? openNewPackageOrderDetailFn(from, seconds, std::move(detail))
                                       : AppRouter::openNewPackageOrderDetail(from, seconds, std::move(detail));
  }
  QCoro::Task<> openMessageView(QWidget* from, Message message) override {
    return openMessageViewFn ? openMessageViewFn(from, std::move(message))
                             : AppRouter::openMessageView(from, std::move(message));
  }
  QCoro::Task<> openCaseTransactionConfirmation(QWidget* from, CaseTransaction t) override {
    return openCaseTransactionConfirmationFn ? openCaseTransactionConfirmationFn(from, std::move(t))
                                             : AppRouter::openCaseTransactionConfirmation(from, std::move(t));
  }

// Makes the override for a page without arguments. For fireUpPage the pasted name is fireUpPageFn,
// and the fallback is AppRouter::fireUpPage(). A new page needs both the member and a line below;
// with the line alone the code does not compile.
#define RECORDING_ROUTER_PAGE(name) \
  Page* name() override { return name##Fn ? name##Fn() : AppRouter::name(); }
  RECORDING_ROUTER_PAGE(fireUpPage)
  RECORDING_ROUTER_PAGE(notificationsPage)
  RECORDING_ROUTER_PAGE(packageServicePage)
  RECORDING_ROUTER_PAGE(reportsPage)
  RECORDING_ROUTER_PAGE(caseMenuPage)
  RECORDING_ROUTER_PAGE(periodsPage)
  RECORDING_ROUTER_PAGE(sequenceMaticPage)
  RECORDING_ROUTER_PAGE(kitchenDisplayPage)
  RECORDING_ROUTER_PAGE(settingsPage)
  RECORDING_ROUTER_PAGE(ticketPage)
  RECORDING_ROUTER_PAGE(contactPage)
#undef RECORDING_ROUTER_PAGE

  QCoro::Task<std::optional<Tables>> openNewTempTable(QWidget* from, std::int64_t parent, std::int64_t table) override {
    return openNewTempTableFn ? openNewTempTableFn(from, parent, table)
                              : AppRouter::openNewTempTable(from, parent, table);
  }
  QCoro::Task<> cancelVendorOrder(QWidget* from, ChecksVendor row) override {
    return cancelVendorOrderFn ? cancelVendorOrderFn(from, std::move(row))
                               : AppRouter::cancelVendorOrder(from, std::move(row));
  }
  QCoro::Task<> vendorOrderStepBack(QWidget* from, ChecksVendor row) override {
    return vendorOrderStepBackFn ? vendorOrderStepBackFn(from, std::move(row))
                                 : AppRouter::vendorOrderStepBack(from, std::move(row));
  }

  QCoro::Task<std::optional<int>> changePriceList(QWidget* from) override {
    return changePriceListFn ? changePriceListFn(from) : AppRouter::changePriceList(from);
  }
  QCoro::Task<Customers> customerSearch(QWidget* from, Customers query) override {
    return customerSearchFn ? customerSearchFn(from, std::move(query)) : AppRouter::customerSearch(from, std::move(query));
  }
  QCoro::Task<> editCustomer(QWidget* from, Customers customer) override {
    return editCustomerFn ? editCustomerFn(from, std::move(customer)) : AppRouter::editCustomer(from, std::move(customer));
  }
  QCoro::Task<> openPackageDetail(QWidget* from, VendorOrderDetail detail) override {
    return openPackageDetailFn ? openPackageDetailFn(from, std::move(detail))
                               : AppRouter::openPackageDetail(from, std::move(detail));
  }
};

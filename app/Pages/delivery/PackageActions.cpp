#include "Pages/delivery/PackageActions.h"

#include <QWidget>

#include "Auth/PermissionControl.h"
#include "Data/PackageList.h"
#include "Data/RestApi.h"
#include "Models/CourierParameters.h"
#include "Models/Parameters.h"
#include "Pages/cashier/CashierRoutes.h"
#include "Pages/delivery/ChooseCarrier.h"
#include "Pages/delivery/VendorCancelReasons.h"
#include "Pages/widgets/ChooseBranch.h"
#include "Pages/widgets/ReadAnswer.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "ui/Dialogs.h"
#include "ui/Navigator.h"

namespace packageactions {

namespace {

std::int64_t langId() {
  return session().user().user.languageID;
}

void reload(const Hooks& hooks) {
  if (hooks.getVendorOrders) hooks.getVendorOrders();
}

QCoro::Task<> showFailure(QWidget* from, const ApiResult& r, DialogIcon icon) {
  co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), icon, from);
}

QCoro::Task<> noOrder(QWidget* from) {
  co_await Dialogs::messageDialog(
      AppLocalizations::of("dalvoth_pos") + QStringLiteral("\n") + AppLocalizations::of("kullanici_seciniz"),
      DialogIcon::Info, from);
}

}  // namespace

QCoro::Task<> payment(QWidget* from, Hooks hooks, ChecksVendor order, bool takeAway) {
  if (order.isVendorCollect) {
    co_await vendorPayment(from, hooks, order);
    co_return;
  }
  if (!PermissionControl().isPermission(session().user().userRole, Permission::TakePayment)) {
    co_await Dialogs::messageDialog(QString::fromUtf8(kNoPaymentRight), DialogIcon::Warning, from);
    co_return;
  }
  co_await wing::CashierRoutes::current().openCashier(from,
                                                      PackageRules::cashierInfo(order, hooks.area, takeAway));
  reload(hooks);
}

QCoro::Task<> SelectCarrierUser(QWidget* from, Hooks hooks, ChecksVendor order) {
  Users current;
  if (order.vendorDeliveryUserID < 1) {
    current.id = 0;
    current.name = "-";
  } else {
    current.id = order.vendorDeliveryUserID;
    current.name = order.vendorDeliveryUserName;
  }
  if (order.vendorDeliveryTypeID == 2) {
    // "hazırlandı  olarak" with two blanks, as the back office's users know it.
    const QString q = QStringLiteral("Sipariş ") + QString::fromStdString(order.vendorTypeName) +
                      QStringLiteral(" kuryesine hazırlandı  olarak teslim edilecek");
    const bool yes = co_await Dialogs::YesNoDialog(q, from);
    if (!yes) co_return;
    co_await setCarrierUser(from, hooks, order.id, 0);
    co_return;
  }
  Navigator* nav = Navigator::of(from);
  if (!nav) co_return;
  std::optional<QVariant> v = co_await nav->push(from, new ChooseCarrier(current));
  if (!v || !v->canConvert<Users>()) co_return;
  const Users chosen = v->value<Users>();
  if (chosen.id == order.vendorDeliveryUserID) co_return;  // the same courier: nothing to send
  // The restaurant delivers the order (the platform's courier is asked above):
  // the chosen courier carries it.
  co_await setCarrierUser(from, hooks, order.id, chosen.id);
}

QCoro::Task<> setCarrierUser(QWidget* from, Hooks hooks, std::int64_t orderId, std::int64_t userId) {
  if (orderId == 0) {
    co_await noOrder(from);
    co_return;
  }
  couriers::SetCashierParameter body{langId(), userId, orderId};
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/Carrier/SetCarrierUser", from);
  if (!r.ok()) {
    co_await showFailure(from, r, DialogIcon::Info);
    co_return;
  }
  reload(hooks);
}

QCoro::Task<> SetOrderReady(QWidget* from, Hooks hooks, ChecksVendor order) {
  if (order.vendorID == 2 && order.vendorDeliveryTypeID == 2 && order.vendorDeliveryStatusID == 9) {
    co_await vendorPayment(from, hooks, order);
    co_return;
  }
  const QString q = QStringLiteral("Sipariş ") + QString::fromStdString(order.vendorName) +
                    QStringLiteral(" kuryesine için hazır olarak güncellenecek emin misiniz?");
  const bool yes = co_await Dialogs::YesNoDialog(q, from);
  if (!yes) co_return;
  couriers::SetCashierParameter body{langId(), 0, order.id};
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/Carrier/SetPackageReady", from);
  if (!r.ok()) co_await showFailure(from, r, DialogIcon::Info);
  // The list shows the new state with the back office's next change message.
}

QCoro::Task<> vendorPayment(QWidget* from, Hooks hooks, ChecksVendor order) {
  const QString q = QStringLiteral("Sipariş ") + QString::fromStdString(order.vendorName) +
                    QStringLiteral(" ödemeli olarak kaydedilip teslim edildi olarak güncellenecektir. ");
  const bool yes = co_await Dialogs::YesNoDialog(q, from);
  if (!yes) co_return;
  ApiResult r =
      co_await RestApi().post(SetOrderStatusParameter::paidByVendor(order.id).toJson(session().user().user),
                              "/api/Carrier/PaidByVendor", from);
  if (!r.ok()) {
    co_await showFailure(from, r, DialogIcon::Warning);
    co_return;
  }
  reload(hooks);
}

QCoro::Task<> returnStep1(QWidget* from, Hooks hooks, ChecksVendor order) {
  rec::Json body = rec::Json::object();
  body["langID"] = 0;
  body["userID"] = 0;
  body["checksID"] = order.id;
  body["step"] = 1;
  ApiResult r = co_await RestApi().post(body, "/api/Carrier/SetChecksStep", from);
  reload(hooks);  // whatever the answer
  // A refusal is said, not hidden behind the reload.
  if (!r.ok()) co_await showFailure(from, r, DialogIcon::Info);
}

QCoro::Task<> DirectToBranch(QWidget* from, Hooks hooks, ChecksVendor order) {
  Navigator* nav = Navigator::of(from);
  if (!nav) co_return;
  std::optional<QVariant> v = co_await nav->push(from, new ChooseBranch(Branch{}));
  if (!v || !v->canConvert<Branch>()) co_return;
  const Branch branch = v->value<Branch>();
  if (branch.id <= 0) co_return;  // "tum_subeler" or closed
  rec::Json body = rec::Json::object();
  body["checksID"] = order.id;
  body["toBranchID"] = branch.id;
  body["toUserID"] = 0;
  body["userID"] = 0;
  body["companyID"] = 0;
  ApiResult r = co_await RestApi().post(body, "/api/order/SetRedirectOrderToBranch", from);
  if (!r.ok()) {
    co_await showFailure(from, r, DialogIcon::Info);
    co_return;
  }
  co_await Dialogs::messageDialog(QStringLiteral("Kaydedildi"), DialogIcon::Info, from);
  if (hooks.fillTables)
    hooks.fillTables();
  else
    reload(hooks);
}

QCoro::Task<> courrier_provider_assignment_cancel(QWidget* from, Hooks hooks, ChecksVendor order) {
  rec::Json body = rec::Json::object();
  body["isCourrierProviderAutoAssignment"] = false;
  body["checksID"] = order.id;
  body["langID"] = langId();
  ApiResult r = co_await RestApi().post(body, "/api/Carrier/change_courrier_provider_assignment", from);
  if (!r.ok()) {
    co_await showFailure(from, r, DialogIcon::Info);
    co_return;
  }
  reload(hooks);
}

QCoro::Task<> courierCompanyCancel(QWidget* from, Hooks hooks, ChecksVendor order) {
  const bool yes =
      co_await Dialogs::YesNoDialog(QStringLiteral("Kurye firması iptal edilecek emin misiniz?"), from);
  if (!yes) co_return;
  ApiResult r = co_await RestApi().put(std::nullopt,
                                       "/api/courierprovider/" + std::to_string(order.id) + "/cancel", from);
  if (!r.ok()) {
    co_await showFailure(from, r, DialogIcon::Info);
    co_return;
  }
  reload(hooks);
}

QCoro::Task<> cancelCarrierOrder(QWidget* from, Hooks hooks, ChecksVendor order) {
  couriers::VendorOrderCancelReasonsParameter body{langId(), order.vendorID, order.vendorDeliveryStatusID,
                                                   order.id};
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/Carrier/VendorOrderCancelReasons", from);
  if (!r.ok()) {
    // A refusal is said; it never looks like "no reasons".
    co_await showFailure(from, r, DialogIcon::Warning);
    co_return;
  }
  if (!r.result || r.result->empty()) co_return;
  std::vector<couriers::VendorOrderCancelCategory> categories;
  if (!co_await answer::read(from,
                             [&] { categories = r.result.readList<couriers::VendorOrderCancelCategory>(); }))
    co_return;
  Navigator* nav = Navigator::of(from);
  if (!nav) co_return;
  std::optional<QVariant> done =
      co_await nav->push(from, new VendorCancelReasons(order, std::move(categories)));
  if (!done || !done->toBool()) co_return;
  if (order.vendorType == VendorType::HizliSatis) {
    if (hooks.quickSaleReload) hooks.quickSaleReload();
  } else if (order.vendorType == VendorType::Paket || order.vendorType == VendorType::GelAL) {
    reload(hooks);
  }
}

}  // namespace packageactions

#include "Pages/delivery/PackageOrderStart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Data/CustomerRules.h"
#include "Pages/cashier/CashierRoutes.h"
#include "Pages/customers/CustomersRoutes.h"
#include "Pages/orderentry/OrderEntryRoutes.h"
#include "Session/DualScreen.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "ui/Navigator.h"

namespace {

// "dalvoth_pos" / "paket_tipini_seciniz" with "paket" (4) and "gelal" (2);
// a tap outside closes it with nothing.
class KindDialog final : public Page {
 public:
  KindDialog() {
    setObjectName(QStringLiteral("packageKindDialog"));
    setKind(Kind::Dialog);
    setBarrierDismissible(true);
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(AppLocalizations::of("dalvoth_pos"), this);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    column->addWidget(title);
    column->addWidget(new QLabel(AppLocalizations::of("paket_tipini_seciniz"), this));
    auto* row = new QHBoxLayout();
    auto* paket = new QPushButton(AppLocalizations::of("paket"), this);
    paket->setObjectName(QStringLiteral("kindPaket"));
    paket->setStyleSheet(QStringLiteral("background:#388E3C; color:white;"));
    auto* gelal = new QPushButton(AppLocalizations::of("gelal"), this);
    gelal->setObjectName(QStringLiteral("kindGelAl"));
    gelal->setStyleSheet(QStringLiteral("background:#1976D2; color:white;"));
    connect(paket, &QPushButton::clicked, this, [this] { finish(4); });
    connect(gelal, &QPushButton::clicked, this, [this] { finish(2); });
    row->addWidget(paket);
    row->addWidget(gelal);
    column->addLayout(row);
  }
};

}  // namespace

PackageOrderStart::PackageOrderStart(QWidget* from, Tables area, Hooks hooks)
    : from_(from), area_(std::move(area)), hooks_(std::move(hooks)) {}

QCoro::Task<std::optional<int>> PackageOrderStart::askKind(QWidget* from) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  std::optional<QVariant> v = co_await nav->push(from, new KindDialog());
  if (!v || !v->canConvert<int>()) co_return std::nullopt;
  co_return v->toInt();
}

QCoro::Task<> PackageOrderStart::isPackageTakeWay() {
  std::optional<int> kind = co_await askKind(from_);
  if (!kind) co_return;
  co_await _openCustomerSelect(*kind);
}

QCoro::Task<> PackageOrderStart::pinPad() {
  if (hooks_.openPinPad && from_) co_await hooks_.openPinPad();
}

QCoro::Task<> PackageOrderStart::_openCustomerSelect(int vendorTypeNumber) {
  Customers query = customers::searchRecordFor(vendorTypeNumber);
  if (session().user().user.isEnterAddressLastStep) {
    co_await navigateNewPackageOrder(customers::placeholderCustomer(vendorTypeNumber));
    co_return;
  }
  Customers chosen = co_await wing::CustomersRoutes::current().customerSearch(from_, std::move(query));
  if (chosen.id == 0) {
    co_await pinPad();
    co_return;
  }
  chosen.vendorType = vendorTypeFromInt(vendorTypeNumber);
  co_await navigateNewPackageOrder(std::move(chosen));
}

QCoro::Task<> PackageOrderStart::navigateNewPackageOrder(Customers customer) {
  TableInfo info = customers::packageOrderInfo(area_, customer);
  int result = 0;
  {
    OrdersItem blank;
    std::vector<OrdersItem> noLines;
    QCoro::Task<wing::OrderEntryResult> entry =
        wing::OrderEntryRoutes::current().openOrderEntry(from_, info, std::move(blank), std::move(noLines));
    wing::OrderEntryResult left = co_await std::move(entry);
    info = std::move(left.info);
    result = left.closedWith;
  }
  Utulity::dualscreen_slider();
  if (hooks_.getVendorOrders) hooks_.getVendorOrders();
  if (result > 0 &&
      (customer.vendorType == VendorType::GelAL || customer.vendorType == VendorType::HizliSatis)) {
    info.checksId = result;
    co_await wing::CashierRoutes::current().openCashier(from_, info);
  }
  co_await pinPad();
}

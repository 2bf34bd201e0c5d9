// The POS page's title-bar buttons and the shortcuts that start an order from
// the floor: the order without a table, the temporary table and the
// quick-sale loop.
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "Auth/PermissionControl.h"
#include "Data/RestApi.h"
#include "Pages/Pos.h"
#include "Pages/PosIcons.h"
#include "Pages/Router.h"
#include "Session/Session.h"
#include "Utulity/DualScreen.h"
#include "Utulity/ui/Dialogs.h"
#include "localization/AppLocalizations.h"
#include "ui/Spawn.h"

namespace {

// The table search: one text field bound to the page's search text; a tap
// outside closes it and the text stays.
class PosSearchDialog : public Page {
  Q_OBJECT
 public:
  // The field gets the page's current search text before textChanged is connected, so opening the
  // dialog does not write that text back to the page.
  explicit PosSearchDialog(PosState* pos) : pos_(pos) {
    setKind(Kind::Dialog);
    setBarrierDismissible(true);
    setObjectName(QStringLiteral("posSearchDialog"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#posSearchDialog { background: white; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    auto* label = new QLabel(AppLocalizations::of("ara"), this);
    column->addWidget(label);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("posSearchField"));
    field_->setPlaceholderText(AppLocalizations::of("ara"));
    field_->setMinimumWidth(320);
    field_->setText(pos->searchController);
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
      // pos_ is a QPointer and turns null when the page is destroyed, so typing in a dialog that
      // outlives its page does nothing.
      if (pos_) pos_->setSearchText(text);
    });
    column->addWidget(field_);
    field_->setFocus();
  }
  QLineEdit* field() const { return field_; }

 protected:
  void afterFirstFrame() override { field_->setFocus(); }

 private:
  QPointer<PosState> pos_;
  QLineEdit* field_ = nullptr;
};

// Makes a button without a parent. Whoever takes the vector from scaffoldAction() has to put the
// buttons into a layout or parent that will own them.
QToolButton* titleButton(const QString& name, PosIcons::Kind icon, const QString& tip) {
  auto* b = new QToolButton;
  b->setObjectName(name);
  b->setIcon(PosIcons::icon(icon, 28));
  b->setIconSize(QSize(28, 28));
  b->setToolTip(tip);
  b->setMinimumSize(40, 40);
  return b;
}

}  // namespace

// FloorRules::titleButtons decides which buttons appear and in what order, from the user and two
// permissions of the role. The switch turns each kind into a button and connects it to the page.
// The object names matter beyond styling: openDrawer() finds its button by "posDrawer".
std::vector<QToolButton*> PosState::scaffoldAction() {
  PermissionControl permissions;
  const bool courierMap = permissions.isPermission(session().user().userRole, Permission::CourierMap);
  const bool drawer = permissions.isPermission(session().user().userRole, Permission::OpenCashDrawer);
  std::vector<QToolButton*> out;
  for (FloorRules::TitleButton kind : FloorRules::titleButtons(session().user().user, courierMap, drawer)) {
    QToolButton* b = nullptr;
    switch (kind) {
      case FloorRules::TitleButton::CourierMap:
        b = titleButton(QStringLiteral("posCourierMap"), PosIcons::Kind::MapPin, QStringLiteral("CourierMaps"));
        connect(b, &QToolButton::clicked, this, [this] { openCourierMap(); });
        break;
      case FloorRules::TitleButton::Lock:
        b = titleButton(QStringLiteral("posLock"), PosIcons::Kind::Lock, QString());
        // A click handler cannot await, so the coroutine is handed to ui::spawn with a name that
        // identifies it. The drawer, no-table and plus buttons do the same.
        connect(b, &QToolButton::clicked, this,
                [this] { ui::spawn(this, lockNow(), "PosTitleBar.lockNow"); });
        break;
      case FloorRules::TitleButton::Search:
        b = titleButton(QStringLiteral("posSearch"), PosIcons::Kind::Search, AppLocalizations::of("ara"));
        connect(b, &QToolButton::clicked, this, [this] { openSearch(); });
        break;
      case FloorRules::TitleButton::Drawer:
        b = titleButton(QStringLiteral("posDrawer"), PosIcons::Kind::CashRegister, QString());
        // A button built while a drawer request is still running starts disabled; openDrawer()
        // enables it when the request ends.
        b->setEnabled(!busyDrawer_);
        connect(b, &QToolButton::clicked, this,
                [this] { ui::spawn(this, openDrawer(), "PosTitleBar.openDrawer"); });
        break;
      case FloorRules::TitleButton::Phone:
        b = titleButton(QStringLiteral("posPhone"), PosIcons::Kind::Phone, QString());
        connect(b, &QToolButton::clicked, this, [this] { openCallerList(); });
        break;
      case FloorRules::TitleButton::NoTableOrder:
        b = titleButton(QStringLiteral("posNoTableOrder"), PosIcons::Kind::Question, QString());
        connect(b, &QToolButton::clicked, this,
                [this] { ui::spawn(this, orderWithoutTable(), "PosTitleBar.orderWithoutTable"); });
        break;
      case FloorRules::TitleButton::Plus:
        b = titleButton(QStringLiteral("posPlus"), PosIcons::Kind::Plus, QString());
        connect(b, &QToolButton::clicked, this,
                [this] { ui::spawn(this, plusPressed(), "PosTitleBar.plusPressed"); });
        break;
    }
    out.push_back(b);
  }
  return out;
}

void PosState::openCourierMap() {
  Router::current().openBrowser(FloorRules::courierMapUrl(webBaseUrl(), session().user().user.guid));
}

QCoro::Task<> PosState::lockNow() { co_await pushPinPad(); }

void PosState::openSearch() {
  if (Navigator* nav = Navigator::of(this)) nav->push(new PosSearchDialog(this));
}

// Sends the open request and keeps the drawer buttons disabled until it returns. busyDrawer_ is
// the real guard, and the disabled button shows the same state to the user.
QCoro::Task<> PosState::openDrawer() {
  // One request at a time: a double tap does not open the drawer twice.
  if (busyDrawer_) co_return;
  // The page can be destroyed while the request is awaited. After the await, no member may be
  // touched before self has been checked.
  QPointer<PosState> self(this);
  busyDrawer_ = true;
  for (QToolButton* b : actions_)
    if (b->objectName() == QLatin1String("posDrawer")) b->setEnabled(false);
  co_await RestApi().get("/api/drawer/open", this);  // the answer is not looked at
  if (!self) co_return;
  busyDrawer_ = false;
  // The buttons are looked up again by name instead of through a pointer kept across the await,
  // since actions_ may hold other buttons by now.
  for (QToolButton* b : actions_)
    if (b->objectName() == QLatin1String("posDrawer")) b->setEnabled(true);
}

void PosState::openCallerList() {
  ui::spawn(this, Router::current().openCallerList(this), "Pos.openCallerList");
}

// Opens order entry for the selected area without a table. It does nothing when no area is
// selected or the area is not a Restaurant one.
QCoro::Task<> PosState::orderWithoutTable() {
  const Tables* area = selectedArea();
  if (!area || area->vendorType != VendorType::Restaurant) co_return;
  QPointer<PosState> self(this);
  // The info is built from the area before the first await, and the area pointer is not used after
  // that.
  TableInfo info = FloorRules::noTableOrderInfo(*area);
  // C++ does not allow co_await inside a catch handler, so the text is kept here and the dialog is
  // shown after the try block.
  std::optional<std::string> error;
  {
    // Arguments as named values (see ui/Spawn.h).
    OrdersItem blank;
    std::vector<OrdersItem> noLines;
    try {
      QCoro::Task<int> entry = Router::current().openOrderEntry(this, info, std::move(blank), std::move(noLines));
      co_await std::move(entry);
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  if (!self) co_return;
  if (error) co_await Dialogs::messageDialog(QString::fromStdString(*error), DialogIcon::Warning, this);
  if (!self) co_return;
  // The tables are reloaded after a failure as well as after a normal return, once the message has
  // been closed.
  co_await FillTables();
}

// Starts the kind of order that fits the selected area: a package order for GelAL and Paket, the
// quick-sale loop for HizliSatis, a temporary table for the rest.
QCoro::Task<> PosState::plusPressed() {
  const Tables* selected = selectedArea();
  if (!selected) co_return;
  // A copy, because selectedArea() returns a pointer to data that may change while this coroutine
  // is suspended; area.id and the package order use the copy.
  const Tables area = *selected;
  switch (area.vendorType) {
    case VendorType::GelAL:
    case VendorType::Paket:
      co_await Router::current().startPackageOrder(this, area);
      co_return;
    case VendorType::HizliSatis: co_await openHizliSatis(); co_return;
    case VendorType::Restaurant:
    case VendorType::Undefined: break;
  }
  QPointer<PosState> self(this);
  std::optional<Tables> table = co_await Router::current().openNewTempTable(this, area.id, 0);
  // An empty optional means that no table came back, so no order page is opened.
  if (!self || !table) co_return;
  co_await openTempTable(*table);
}

// The table is taken by value so that the coroutine owns it across its awaits. The steps run in
// order: the order page, then the table reload, then the pin pad.
QCoro::Task<> PosState::openTempTable(Tables table) {
  QPointer<PosState> self(this);
  const TableInfo info = FloorRules::tempTableInfo(table);
  co_await Router::current().openOrderPage(this, info);
  if (!self) co_return;
  co_await FillTables();
  if (!self) co_return;
  co_await openPinPad();
}

QCoro::Task<> PosState::openHizliSatis() {
  QPointer<PosState> self(this);
  // A cashier taking quick sales goes from order entry to payment and back to
  // a fresh order entry until leaving order entry without sending.
  while (self && self->mounted()) {
    // The area is read again in each round, because the pointer from the last round may not hold
    // after the awaits. The loop ends when no area is selected any more.
    const Tables* area = selectedArea();
    if (!area) co_return;
    TableInfo info = FloorRules::quickSaleInfo(*area);
    OrdersItem blank;
    std::vector<OrdersItem> noLines;
    QCoro::Task<int> entry = Router::current().openOrderEntry(this, info, std::move(blank), std::move(noLines));
    const int sent = co_await std::move(entry);
    if (!self) co_return;
    // A positive result is used as the check's id. With 57, checksId becomes 57, the cashier page
    // opens for it and the loop starts a new order; with 0 the loop is left through the pin pad.
    if (sent > 0) {
      info.checksId = sent;
      co_await Router::current().openCashier(this, info);
      // No member is used between the cashier's await and the loop condition, which checks self
      // before the next round.
      Utulity::dualscreen_slider();
      continue;
    }
    Utulity::dualscreen_slider();
    // The list reload is spawned and not awaited, so the pin pad does not wait for the answer.
    ui::spawn(this, getVendorHizliSatisOrders(), "PosTitleBar.getVendorHizliSatisOrders");
    co_await openPinPad();
    co_return;
  }
}

#include "PosTitleBar.moc"

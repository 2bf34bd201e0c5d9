/*
 * Keeps the branch floor in the session and redraws the title bar and the floor view from it. A
 * hub message or the first frame asks a coalescer for a reload, which runs FillTables; its answer
 * is stored in the session and refresh then draws from there. Tab, filter and search changes take
 * the same way through refresh without loading the floor again. The selected index is the state
 * these steps share, so it is clamped whenever the areas or the choice change. Quick-sale,
 * take-away and package areas load their own lists after the floor is in place.
 */
#include "Pages/floor/Pos.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "Auth/PermissionControl.h"
#include "Data/RestApi.h"
#include "Models/MessagingData.h"
#include "Pages/floor/FloorView.h"
#include "Pages/floor/PosTitleBar.h"
#include "Pages/floor/QuickSaleList.h"
#include "Pages/order/OrderRoutes.h"
#include "Pages/shell/ShellRoutes.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

PosState::PosState() {
  setObjectName(QStringLiteral("posPage"));
  title_ = AppLocalizations::of("varliklar");

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  titleBar_ = new PosTitleBar(this);
  connect(titleBar_, &AppBar::backClicked, this, [this] { finish(true); });
  connect(titleBar_, &PosTitleBar::buttonClicked, this, &PosState::titleButtonClicked);
  column->addWidget(titleBar_);

  floor_ = new FloorView(this);
  connect(floor_, &FloorView::areaChosen, this, &PosState::areaChosen);
  connect(floor_, &FloorView::filterChosen, this, &PosState::setTableFilter);
  connect(floor_, &FloorView::tableClicked, this, [this](const Tables& area, const Tables& table) {
    ui::spawn(this, openTable(area, table), "Pos.openTable");
  });
  column->addWidget(floor_, 1);

  // The hub handler ends when the page closes.
  session().hub().on("ReceiveMessage", this, [this](const hub::HubArgs& args) { onHubMessage(args); });

  // Both widgets must exist by now, since refresh uses them without a check. It draws the areas
  // the session already holds, or the loading title when there are none; the load itself starts in
  // afterFirstFrame.
  refresh();
}

PosState::~PosState() = default;

void PosState::afterFirstFrame() {
  reloadFloor();
}

void PosState::dispose() {
  floor_->closeFilterMenu();
}

QTabBar* PosState::tabBar() const {
  return floor_->tabBar();
}
QStackedWidget* PosState::body() const {
  return floor_->body();
}
QLabel* PosState::titleLabel() const {
  return titleBar_->title();
}
QToolButton* PosState::filterButton() const {
  return floor_->filterButton();
}
QWidget* PosState::filterMenu() const {
  return floor_->filterMenu();
}

// The pointer leads into the session's own vector, so it must not be kept across a co_await: a
// reload may replace that vector meanwhile. With no areas every index is out of range and the
// result is null.
const Tables* PosState::selectedArea() const {
  if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(session().tables().size())) return nullptr;
  return &session().tables()[static_cast<std::size_t>(selectedIndex_)];
}

QCoro::Task<> PosState::FillTables() {
  // Each load takes the next number and compares it after the wait. If load 4 is answered once
  // load 5 has started, 4 differs from 5 and the answer is dropped, even if load 5 fails later.
  const std::uint64_t request = ++floorRequest_;
  ApiResult answer = co_await RestApi().ownedBy(this).post(std::nullopt, "/api/table/getall");
  ++floorAnswers_;
  // Only the answer to the latest load is drawn: an older one arriving last
  // would put an older floor over a newer one.
  if (request != floorRequest_) co_return;
  std::optional<std::vector<Tables>> areas = FloorRules::readAreas(answer);
  // Empty when the areas could be read, even if there are none. An answer that is ok but
  // unreadable gets the general error text, a refused one its own first message.
  const QString failure =
      areas ? QString()
            : QString::fromStdString(answer.ok() ? std::string(RestApi::kErrorText) : answer.firstMessage());
  // A failed reload keeps the floor shown and says why, once at a time.
  if (!areas && !session().tables().empty()) {
    // Logged before the dialog check, so failures that show no second dialog still leave a trace.
    qWarning().noquote() << "floor reload failed:" << failure;
    if (floorErrorShown_) co_return;
    floorErrorShown_ = true;
    // Not awaited: the next reload does not wait for the dialog to be closed.
    auto say = [](PosState* page, QString text) -> QCoro::Task<> {
      co_await Dialogs::messageDialog(text, DialogIcon::Warning, page);
      page->floorErrorShown_ = false;
    };
    // The lambda captures nothing because its closure is gone once this block ends, while the
    // dialog is still open; page and text are passed as arguments, which live in the coroutine's
    // own frame.
    ui::spawn(this, say(this, failure), "Pos.floorError");
    co_return;
  }
  // The floor is replaced whole: readers on other pages see the old or the new one.
  session().setTables(std::move(areas).value_or(std::vector<Tables>()));
  // A reload may bring fewer areas than before: the selected one stays inside them.
  selectedIndex_ = FloorRules::clampIndex(selectedIndex_, session().tables().size());
  // The title stays as it was when the rules return no new one.
  if (auto t = FloorRules::titleAfterLoad(session().tables(), selectedIndex_))
    title_ = QString::fromStdString(*t);
  refresh();
  if (session().tables().empty()) {
    // A failed first load says why; an answer without areas says so (not
    // awaited: the next reload does not wait for the dialog).
    ui::spawn(
        this,
        Dialogs::messageDialog(failure.isEmpty() ? QStringLiteral("Tanımlı departman bulunamadı") : failure,
                               DialogIcon::Info, this),
        "Pos.noAreas");
    co_return;
  }
  // Neither list is awaited, so a slow one does not hold back the next floor reload. The tiles of
  // a restaurant area came with the floor and need no further request.
  switch (FloorRules::areaType(session().tables(), selectedIndex_)) {
    case VendorType::HizliSatis:
      ui::spawn(this, getVendorHizliSatisOrders(), "Pos.getVendorHizliSatisOrders");
      break;
    case VendorType::GelAL:
    case VendorType::Paket:
      getVendorOrders();
      break;
    case VendorType::Restaurant:
    case VendorType::Undefined:
      break;
  }
}

// The order matters: setFloor may create new list bodies, and the two connect calls then wire up
// those not yet connected. Run earlier, they would miss the bodies of areas just added.
void PosState::refresh() {
  selectedIndex_ = FloorRules::clampIndex(selectedIndex_, session().tables().size());
  floor_->setFloor(session().tables(), selectedIndex_,
                   FloorView::Grid{tableFilter_, searchText_.toStdString(), session().user().user.id,
                                   session().user().user.isShowTablePrice});
  connectQuickSales();
  connectPackages();
  const bool frame = !session().tables().empty();
  titleBar_->setTitle(frame ? title_ : AppLocalizations::of("yukleniyor"));
  if (!frame) {
    titleBar_->setButtons({});
    return;
  }
  PermissionControl permissions;
  const bool courierMap = permissions.isPermission(session().user().userRole, Permission::CourierMap);
  const bool drawer = permissions.isPermission(session().user().userRole, Permission::OpenCashDrawer);
  titleBar_->setButtons(FloorRules::titleButtons(session().user().user, courierMap, drawer));
  titleBar_->setDrawerBusy(busyDrawer_);
}

void PosState::setTableFilter(TableFilter filter) {
  tableFilter_ = filter;
  refresh();
}

// Refresh passes the text to the table grids only; package lists already connected are filtered by
// drawPackages, which does nothing until a list has loaded.
void PosState::setSearchText(const QString& text) {
  searchText_ = text;
  refresh();
  drawPackages();
}

void PosState::areaChosen(int index) {
  // Cleared before refresh, otherwise the new area's grid would still be filtered by the text
  // typed for the previous one.
  searchText_.clear();
  selectedIndex_ = FloorRules::clampIndex(index, session().tables().size());
  if (const Tables* area = selectedArea()) title_ = QString::fromStdString(area->name);
  refresh();
  if (FloorRules::areaType(session().tables(), selectedIndex_) == VendorType::HizliSatis)
    ui::spawn(this, getVendorHizliSatisOrders(), "Pos.getVendorHizliSatisOrders");
  const VendorType type = FloorRules::areaType(session().tables(), selectedIndex_);
  if (type == VendorType::GelAL || type == VendorType::Paket) {
    drawPackages();  // the emptied search
    getVendorOrders();
  }
}

// Area and table are taken by value because the signal hands over references, and a floor reload
// can replace the originals while the question is open.
QCoro::Task<> PosState::openTable(Tables area, Tables table) {
  if (FloorRules::asksActiveUser(table, session().user().user.id)) {
    const QString question = AppLocalizations::of("aktif_kullanici") + QStringLiteral(" : ") +
                             QString::fromStdString(table.activeUserName.value_or("")) + QStringLiteral(" ") +
                             AppLocalizations::of("yinede_giris_yapmak_istiyormusunuz");
    const bool yes = co_await Dialogs::YesNoDialog(question, this);
    if (!yes) co_return;
  }
  co_await myOrder(std::move(area), std::move(table));
}

QCoro::Task<> PosState::myOrder(Tables area, Tables table) {
  const TableInfo info = FloorRules::tableOrderInfo(area, table);
  co_await wing::OrderRoutes::current().openOrderPage(this, info);
  // The floor is reloaded by the back office's TableStatus message, not here.
  co_await openPinPad();
}

// The user's setting is read when the page returns, not when it was opened.
QCoro::Task<> PosState::openPinPad() {
  if (!FloorRules::autoLockApplies(session().user().user)) co_return;
  co_await pushPinPad();
}

// Opens the pad without looking at the auto-lock setting, which openPinPad checks first. Without a
// navigator it ends quietly.
QCoro::Task<> PosState::pushPinPad() {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  co_await wing::whilePinPadOpen([this] { return wing::ShellRoutes::current().openPinPad(this); });
}

void PosState::onHubMessage(const hub::HubArgs& args) {
  MessagingData message;
  // A message that cannot be decoded is logged and dropped here, so the exception does not leave
  // the hub handler.
  try {
    message = MessagingData::fromArguments(args);
  } catch (const std::exception& e) {
    qWarning().noquote() << "pos hub message dropped:" << e.what();
    return;
  }
  // However fast the messages come, one reload of each kind runs and one waits.
  if (message.ProcessType == ProcessTypes::TableStatus) floorReload_.request();
  if (message.ProcessType == ProcessTypes::HizliSatisReload) quickSaleReload_.request();
  if (message.ProcessType == ProcessTypes::VendorStatus) packageReload_.request();
}

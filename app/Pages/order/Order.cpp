#include "Pages/order/Order.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "Auth/PermissionControl.h"
#include "Data/OrderTotals.h"
#include "Data/RestApi.h"
#include "Models/MessagingData.h"
#include "Models/Parameters.h"
#include "Pages/cashier/CashierRoutes.h"
#include "Pages/order/ChooseCheck.h"
#include "Pages/order/LineActions.h"
#include "Pages/order/MenuActions.h"
#include "Pages/order/OrderCheckList.h"
#include "Pages/order/OrderContext.h"
#include "Pages/order/PaxSheet.h"
#include "Pages/orderentry/OrderEntryRoutes.h"
#include "Pages/widgets/SnackBar.h"
#include "Pages/widgets/TitleBar.h"
#include "Session/DualScreen.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Spawn.h"

namespace {

constexpr const char* kWaitText = "Lütfen yüklenmesini bekleyin ve tekrar deneyiniz";

// Why there is no check to print or pay: the sale is still loading, or the
// table has no open check at all.
QString noCheckText(bool loaded, const Checks& sale) {
  if (loaded && sale.id == 0) return l10n::text("masada_acik_adisyon_yok");
  return QString::fromUtf8(kWaitText);
}

bool permitted(int number) {
  return PermissionControl().isPermission(session().user().userRole, number);
}

QToolButton* barButton(Icon icon, const char* key, const QString& name, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(l10n::text(key));
  const QColor fg = palette::textOn(palette::primary());
  icons::set(b, icon, theme::kIcon, fg);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  b->setStyleSheet(sheet::barToolButtons(fg));
  return b;
}

// The check of that id in the sale; null when it is not there (or id 0).
const Check* checkOf(const Checks& sale, std::int64_t id) {
  if (id == 0) return nullptr;
  for (const Check& c : sale.check)
    if (c.id == id) return &c;
  return nullptr;
}

}  // namespace

orderpage::OrderContext::OrderContext(OrderState* page) : owner(page) {
  if (!page) return;
  tableInfo = &page->tableInfo;
  checks = &page->checks;
  checksId = &page->checksId;
  checkId = &page->checkId;
  adultQuantity = &page->adultQuantity;
  childQuantity = &page->childQuantity;
  // The helpers call these only while the page is open (their waits are its own).
  reload = [page] { return page->getChecks(); };
  redraw = [page] { page->redraw(); };
  leave = [page] { page->actionBack(); };
  newOrder = [page](OrdersItem item) { return page->new_order(std::move(item)); };
  paxSheet = [page](bool newOrderAfter) { page->kisisayisiguncelle(newOrderAfter); };
  orderEntry = [page] { return page->navigateNewOrder(); };
}

OrderState::OrderState(TableInfo info) : tableInfo(std::move(info)) {
  setObjectName(QStringLiteral("orderPage"));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Title bar.
  const TitleBar bar = makeTitleBar(this, QStringLiteral("orderTitleBar"), QStringLiteral("orderBack"),
                                    QStringLiteral("orderTitle"));
  connect(bar.back, &QToolButton::clicked, this, [this] { actionBack(); });
  title_ = bar.title;
  title_->setAlignment(Qt::AlignCenter);
  checkLabel_ = new QPushButton(bar.bar);
  checkLabel_->setObjectName(QStringLiteral("orderCheckLabel"));
  checkLabel_->setStyleSheet(
      sheet::filled(palette::primary(), palette::textOn(palette::primary()), fontB.size + 7));
  menu_ = new QToolButton(bar.bar);
  menu_->setObjectName(QStringLiteral("orderMenu"));
  icons::set(menu_, Icon::MoreVert, 24, palette::textOn(palette::primary()));
  menu_->setAutoRaise(true);
  connect(menu_, &QToolButton::clicked, this, [this] { openMenu(); });
  bar.row->addWidget(checkLabel_);
  bar.row->addWidget(menu_);
  column->addWidget(bar.bar);

  // Total bar.
  auto* total = new QWidget(this);
  total->setObjectName(QStringLiteral("orderTotalBar"));
  total->setAttribute(Qt::WA_StyledBackground);
  total->setStyleSheet(sheet::background(QStringLiteral("QWidget#orderTotalBar"), palette::primary()));
  auto* totalRow = new QHBoxLayout(total);
  TextStyle big = fontW;
  big.size += 5;
  big.bold = true;
  auto* money = new QLabel(total);
  money->setPixmap(icons::pixmap(Icon::Payments, 24, palette::textOn(palette::primary())));
  totalText_ = new QLabel(total);
  totalText_->setObjectName(QStringLiteral("orderTotalText"));
  totalText_->setStyleSheet(big.css());
  totalAmount_ = new QLabel(total);
  totalAmount_->setObjectName(QStringLiteral("orderTotalAmount"));
  totalAmount_->setStyleSheet(big.css());
  totalAmount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  totalRow->addWidget(money);
  totalRow->addWidget(totalText_, 1);
  totalRow->addWidget(totalAmount_);
  column->addWidget(total);

  list_ = new OrderCheckList(this);
  column->addWidget(list_, 1);

  // Bottom bar.
  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("orderBottomBar"));
  bottom->setAttribute(Qt::WA_StyledBackground);
  bottom->setFixedHeight(55);
  bottom->setStyleSheet(sheet::background(QStringLiteral("QWidget#orderBottomBar"), palette::primary()));
  auto* bottomRow = new QHBoxLayout(bottom);
  bottomRow->setContentsMargins(0, 0, 0, 0);
  printButton_ = barButton(Icon::Print, "hesap_yazdir", QStringLiteral("orderPrintBill"), bottom);
  payButton_ = barButton(Icon::Payments, "hesap_al", QStringLiteral("orderPay"), bottom);
  toTableButton_ = barButton(Icon::Table, "masaya_tasi", QStringLiteral("orderToTable"), bottom);
  newOrderButton_ = barButton(Icon::Add, "yeni_siparis", QStringLiteral("orderNewOrder"), bottom);
  connect(printButton_, &QToolButton::clicked, this,
          [this] { ui::spawn(this, printBill(), "Order.printBill"); });
  connect(payButton_, &QToolButton::clicked, this,
          [this] { ui::spawn(this, takePayment(), "Order.takePayment"); });
  connect(toTableButton_, &QToolButton::clicked, this, [this] {
    ui::spawn(this, orderpage::hizli_satisi_masaya_tasi(this), "Order.moveQuickSaleToTable");
  });
  connect(newOrderButton_, &QToolButton::clicked, this, [this] { newOrderButton(); });
  for (QToolButton* b : {printButton_, payButton_, toTableButton_, newOrderButton_})
    bottomRow->addWidget(b, 1);
  column->addWidget(bottom);

  // Another station's change of a table (an order, a payment, a closed
  // check) reaches the page through the hub; the handler ends when the page
  // closes.
  session().hub().on("ReceiveMessage", this, [this](const hub::HubArgs& args) {
    try {
      if (MessagingData::fromArguments(args).ProcessType == ProcessTypes::TableStatus) hubRefresh_.request();
    } catch (const std::exception& e) {
      qWarning().noquote() << "order page: hub message dropped:" << e.what();
    }
  });

  redraw();
}

OrderState::~OrderState() {
  // Closed without going through close() (the window went away): the table
  // is released all the same.
  if (!released_ && tableInfo.vendorType == VendorType::Restaurant) releaseTable();
}

OrderPageValues OrderState::values() const {
  return OrderPageValues{checksId, checkId, checkNo, adultQuantity, childQuantity};
}

void OrderState::afterFirstFrame() {
  ui::spawn(this, getChecks(), "Order.getChecks");
  if (tableInfo.tableId != 0) {
    UpdateTableActiveUserParameter body;
    body.tableID = tableInfo.tableId;
    ui::spawn(this, RestApi().ownedBy(this).post(body.toJson(), "/api/table/UpdateTableActiveUser"),
              "Order.post");
  }
}

void OrderState::dispose() {
  if (!released_ && tableInfo.vendorType == VendorType::Restaurant) releaseTable();
  checks = Checks{};
}

bool OrderState::onBackRequested() {
  actionBack();
  return false;
}

void OrderState::releaseTable() {
  if (released_) return;
  released_ = true;
  UpdateTableActiveUserParameter body;
  body.tableID = tableInfo.tableId;
  // The page is closing: the release must reach the back office all the same.
  ui::spawn(this, RestApi().outlivingContext().post(body.toJson(), "/api/table/RemoveTableActiveUser"),
            "Order.post");
}

QCoro::Task<> OrderState::showMessage(const QString& text, int icon) {
  co_await Dialogs::messageDialog(text, static_cast<DialogIcon>(icon), this);
}

// ------------------------------------------------------------------ loading

// The text a failed load shows: a message of the back office as it came; a
// failure the client made itself (no answer, an answer it could not read)
// as the app's own failure text rather than the network layer's.
QString OrderState::loadFailureText(const ApiResult& r) {
  const Valid& v = r.valid.front();
  const bool madeByClient = r.status == 0 && v.key.empty() && v.code.empty();
  if (madeByClient) {
    qWarning().noquote() << "sale not loaded:" << QString::fromStdString(v.value);
    return QString::fromUtf8(RestApi::kErrorText);
  }
  return QString::fromStdString(v.value);
}

QCoro::Task<> OrderState::loadFailed(QString text, OrderPageValues before) {
  checksId = before.checksId;
  checkId = before.checkId;
  checkNo = before.checkNo;
  if (loaded_) {
    // A failed reload keeps the sale shown as it was.
    redraw();
    co_await showMessage(text, static_cast<int>(DialogIcon::Info));
    co_return;
  }
  // Nothing was ever loaded: the page would show an empty check on which a
  // new order could be started. The failure is shown once and the page
  // left, releasing the table.
  co_await showMessage(text, static_cast<int>(DialogIcon::Info));
  actionBack();
}

QCoro::Task<> OrderState::getChecks() {
  const OrderPageValues before = values();
  // A reload after a refund, treat or waste stays on the check the user chose.
  keptCheck_ = loaded_ ? before.checkId : 0;
  checksId = 0;
  checkId = 0;
  OrderChecksParameter body;
  body.tableID = tableInfo.tableId;
  body.checksID = tableInfo.checksId;
  loading_ = true;
  ++loadGeneration_;
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/order/get", this);
  loading_ = false;
  if (!r.ok()) {
    co_await loadFailed(loadFailureText(r), before);
    co_return;
  }
  if (r.result) {
    Checks loaded;
    std::optional<std::string> unreadable;
    try {
      loaded = rec::read<Checks>(*r.result);
    } catch (const std::exception& e) {
      unreadable = e.what();
    }
    if (unreadable) {
      // An answer that cannot be read leaves the sale shown as it was.
      qWarning().noquote() << "sale answer not readable:" << QString::fromStdString(*unreadable);
      co_await loadFailed(QString::fromUtf8(RestApi::kErrorText), before);
      co_return;
    }
    checks = std::move(loaded);
    tableInfo.checkNo = checks.checkNo;
    tableInfo.checksId = checks.id;
    if (checks.id > 0) {
      adultQuantity = checks.adultPax;
      childQuantity = checks.childPax;
    }
  } else {
    checks = Checks{};
  }
  loaded_ = true;
  co_await getCheckComplate();
}

QCoro::Task<> OrderState::getCheckComplate() {
  checkNo = 0;
  const std::int64_t kept = std::exchange(keptCheck_, 0);
  switch (decideAfterLoad(checks, permitted(Permission::SetPax))) {
    case OrderNext::ChooseCheck: {
      if (const Check* same = checkOf(checks, kept)) {
        checkId = same->id;
        checksId = same->checksID;
        checkNo = same->checkNo;
        break;
      }
      redraw();
      Navigator* nav = navigator();
      if (!nav) co_return;
      std::optional<QVariant> v = co_await nav->push(this, new ChooseCheck(checks.check));
      if (!v || !v->canConvert<Check>()) {
        actionBack();
        co_return;
      }
      const Check chosen = v->value<Check>();
      checkId = chosen.id;
      checksId = chosen.checksID;
      checkNo = chosen.checkNo;
      break;
    }
    case OrderNext::OneCheck: {
      const Check& only = checks.check.front();
      checkId = only.id;
      checksId = only.checksID;
      checkNo = only.checkNo;
      break;
    }
    case OrderNext::SaleWithoutCheck:
      checkId = 0;
      break;
    case OrderNext::PaxSheet:
      adultQuantity = 2;
      childQuantity = 0;
      redraw();
      kisisayisiguncelle(true);
      co_return;
    case OrderNext::NewOrderAtOnce:
      adultQuantity = 0;
      childQuantity = 0;
      redraw();
      co_await navigateNewOrder();
      co_return;
  }
  redraw();
}

QCoro::Task<> OrderState::refreshFromHub() {
  if (!loaded_ || loading_ || entryOpen_ || cashierOpen_ || printing_ || isClosed()) co_return;
  OrderChecksParameter body;
  body.tableID = tableInfo.tableId;
  body.checksID = tableInfo.checksId;
  const unsigned generation = ++loadGeneration_;
  // No overlay: the user did not ask for it and keeps working meanwhile.
  ApiResult r = co_await RestApi().ownedBy(this).post(body.toJson(), "/api/order/get");
  if (generation != loadGeneration_ || loading_ || entryOpen_ || cashierOpen_) co_return;
  if (!r.ok()) co_return;  // a failed refresh keeps what is shown
  Checks loaded;
  if (r.result) {
    try {
      loaded = rec::read<Checks>(*r.result);
    } catch (const std::exception& e) {
      qWarning().noquote() << "order page: refreshed sale not readable:" << e.what();
      co_return;
    }
  }
  const bool wasOpen = checks.id > 0 && !checks.closeDate;
  const bool goneNow = loaded.id == 0 || loaded.closeDate.has_value() || loaded.id != checks.id;
  if (!wasOpen) co_return;  // a table without a sale: its own decision comes on the next visit
  if (goneNow) {
    // Closed (paid, merged, deleted) on another station: what is shown can
    // no longer be paid or ordered on.
    Navigator* nav = navigator();
    if (!nav || nav->top() != this) co_return;
    co_await showMessage(l10n::text("adisyon_baska_istasyonda_kapatildi"),
                         static_cast<int>(DialogIcon::Info));
    actionBack();
    co_return;
  }
  const std::int64_t chosen = checkId;
  checks = std::move(loaded);
  tableInfo.checkNo = checks.checkNo;
  tableInfo.checksId = checks.id;
  if (const Check* same = checkOf(checks, chosen)) {
    checkId = same->id;
    checksId = same->checksID;
    checkNo = same->checkNo;
  } else if (checks.check.size() == 1) {
    checkId = checks.check.front().id;
    checksId = checks.check.front().checksID;
    checkNo = checks.check.front().checkNo;
  }
  redraw();
}

// ------------------------------------------------------------------ order entry

QCoro::Task<> OrderState::navigateNewOrder() {
  if (entryOpen_) co_return;  // a second tap while order entry opens
  entryOpen_ = true;
  TableInfo context = orderEntryContext(tableInfo, values());
  std::vector<OrdersItem> shown =
      session().isActiveDualScreen() ? customerDisplayItems(checks) : std::vector<OrdersItem>{};
  // The call stays outside the co_await (see ui/Spawn.h).
  QCoro::Task<wing::OrderEntryResult> entry =
      wing::OrderEntryRoutes::current().openOrderEntry(this, context, OrdersItem{}, shown);
  const int result = (co_await std::move(entry)).closedWith;
  entryOpen_ = false;
  session().setTareWeight(0);
  Utulity::dualscreen_slider();
  if (result > 0) {
    releaseTable();
    finish(true);
    co_return;
  }
  redraw();
}

QCoro::Task<> OrderState::new_order(OrdersItem item) {
  if (entryOpen_) co_return;  // a second tap while order entry opens
  // Guard kept: the table's release is sent with outlivingContext and comes back after the page closed
  QPointer<OrderState> self(this);
  entryOpen_ = true;
  tableInfo.tableName = nameForNewOrder(tableInfo.tableName, checksId, checkNo);
  TableInfo context = orderEntryContext(tableInfo, values());
  std::vector<OrdersItem> shown =
      session().isActiveDualScreen() ? customerDisplayItems(checks) : std::vector<OrdersItem>{};
  QCoro::Task<wing::OrderEntryResult> entry =
      wing::OrderEntryRoutes::current().openOrderEntry(this, context, std::move(item), shown);
  wing::OrderEntryResult left = co_await std::move(entry);
  const int result = left.closedWith;
  context = std::move(left.info);
  entryOpen_ = false;
  session().setTareWeight(0);
  Utulity::dualscreen_slider();

  if (tableInfo.vendorType == VendorType::HizliSatis) {
    context.checksId = result;
    if (result < 1) {
      finish(true);
      co_return;
    }
    QCoro::Task<std::optional<bool>> cashier = wing::CashierRoutes::current().openCashier(this, context);
    const std::optional<bool> paid = co_await std::move(cashier);
    Utulity::dualscreen_slider();
    if (paid.value_or(false))
      finish(true);
    else
      redraw();
    co_return;
  }

  if (result <= 0) {
    redraw();
    co_return;
  }
  UpdateTableActiveUserParameter body;
  body.tableID = tableInfo.tableId;
  ApiResult r = co_await RestApi().outlivingContext().post(body.toJson(), "/api/table/RemoveTableActiveUser");
  // Guard kept: the release above is sent with outlivingContext and comes back after the page closed
  if (!self || isClosed()) co_return;
  if (r.ok()) {
    released_ = true;
    finish(true);
    co_return;
  }
  redraw();
  co_await showMessage(QString::fromStdString(r.firstMessage()), static_cast<int>(DialogIcon::Info));
}

// ------------------------------------------------------------------ leaving

void OrderState::actionBack() {
  if (isClosed()) return;
  if (tableInfo.vendorType == VendorType::Restaurant) {
    releaseTable();
    finish(true);
    return;
  }
  finish(false);
}

void OrderState::kisisayisiguncelle(bool newOrderAfter) {
  if (Navigator* nav = navigator()) nav->push(this, new PaxSheet(this, newOrderAfter));
}

// ------------------------------------------------------------------ bottom bar

QCoro::Task<ApiResult> OrderState::PrintBill(PrintBillParameter parameter) {
  if (checkId == 0) co_return ApiResult::failure(noCheckText(loaded_, checks).toStdString());
  co_return co_await RestApi().post(parameter.toJson(), "/api/table/PrintBillV2", this);
}

QCoro::Task<> OrderState::printBill() {
  if (!permitted(Permission::PrintBill) && !permitted(Permission::PrintBillOther)) {
    co_await showMessage(l10n::text("hesap_yazdirma_yetkiniz_yok"), static_cast<int>(DialogIcon::Info));
    co_return;
  }
  if (printing_) co_return;  // a press that reached us while the bill is on its way
  PrintBillParameter p;
  p.langID = session().user().user.languageID;
  p.tableID = tableInfo.vendorType == VendorType::Restaurant ? tableInfo.tableId : tableInfo.tableParentId;
  p.checksID = checksId;
  p.vendorTypeID = tableInfo.vendorType;
  printing_ = true;  // one bill per tap
  printButton_->setEnabled(false);
  ApiResult r = co_await PrintBill(p);
  printing_ = false;
  printButton_->setEnabled(true);
  if (!r.ok()) {
    co_await showMessage(QString::fromStdString(r.firstMessage()), static_cast<int>(DialogIcon::Info));
    co_return;
  }
  // The bill goes to the printer: the user learns it went through.
  snack::notice(navigator(), QStringLiteral("billPrintedNotice"), l10n::text("hesap_yazdirildi"));
  actionBack();
}

QCoro::Task<> OrderState::takePayment() {
  // Guard kept: the table's release is sent with outlivingContext and comes back after the page closed
  QPointer<OrderState> self(this);
  if (checks.closeDate) {
    co_await showMessage(l10n::text("ekleme_yapilamaz"), static_cast<int>(DialogIcon::Warning));
    co_return;
  }
  if (!permitted(Permission::TakePayment)) {
    co_await showMessage(l10n::text("hesap_alma_yetkisi"), static_cast<int>(DialogIcon::Warning));
    co_return;
  }
  if (checksId == 0) {
    co_await showMessage(noCheckText(loaded_, checks), static_cast<int>(DialogIcon::Info));
    co_return;
  }
  if (cashierOpen_) co_return;  // a second tap while the cashier page opens
  cashierOpen_ = true;
  QCoro::Task<std::optional<bool>> cashier =
      wing::CashierRoutes::current().openCashier(this, cashierContext(tableInfo, values()));
  const std::optional<bool> paid = co_await std::move(cashier);
  cashierOpen_ = false;
  Utulity::dualscreen_slider();
  if (!paid.value_or(false)) {
    redraw();
    co_return;
  }
  released_ = true;
  UpdateTableActiveUserParameter body;
  body.tableID = tableInfo.tableId;
  // The page no longer lets the table go when it closes: this release
  // reaches the back office whatever becomes of the page.
  co_await RestApi().outlivingContext().post(body.toJson(), "/api/table/RemoveTableActiveUser", this);
  // Guard kept: the release above is sent with outlivingContext and comes back after the page closed
  if (!self || isClosed()) co_return;
  finish(true);
}

void OrderState::newOrderButton() {
  if (checks.closeDate || tableInfo.tableStatusID == 6) {
    ui::spawn(this, showMessage(l10n::text("adisyon_kilidi_ac"), static_cast<int>(DialogIcon::Info)),
              "Order.showMessage");
    return;
  }
  ui::spawn(this, new_order(OrdersItem{}), "Order.new_order");
}

// ------------------------------------------------------------------ drawing

void OrderState::openMenu() {
  const QStringList choices = orderpage::menuChoices(*this);
  if (choices.isEmpty()) return;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("orderMenuList"));
  for (const QString& choice : choices) {
    menu.addAction(choice, this, [this, choice] {
      ui::spawn(this, orderpage::choiceAction(this, choice), "Order.choiceAction");
    });
  }
  menu.exec(menu_->mapToGlobal(QPoint(0, menu_->height())));
}

void OrderState::redraw() {
  title_->setText(QString::fromStdString(tableInfo.tableName));
  checkLabel_->setText(QString::fromStdString(
      checkLabelText(l10n::text("adisyon").toStdString(), tableInfo.checkNo, tableInfo.checksId)));
  totalText_->setText(QString::fromStdString(
      totalBarText(checks, l10n::text("toplam").toStdString(), l10n::text("servis_bedeli").toStdString())));
  totalAmount_->setText(QString::fromStdString(ordertext::fixed2(OrderTotal(checks))));
  menu_->setVisible(!orderpage::menuChoices(*this).isEmpty());
  toTableButton_->setVisible(tableInfo.vendorType == VendorType::HizliSatis);

  // The list is a widget of the page: its callbacks run only while the page lives.
  const std::int64_t vendorID = checks.vendorID;
  list_->setRows(
      buildCheckList(checks, CheckListTexts::current(), checkId),
      [this, vendorID](const OrdersItem& item) {
        return orderpage::getIconSlideAction(this, item, vendorID);
      },
      [this, vendorID](const OrdersItem& item) {
        return orderpage::getIconSlideActionSecondary(this, item, vendorID);
      },
      [this](const OrdersItem& item) {
        ui::spawn(this,
                  orderpage::fireUpSet(this, checksId, item.ordersID, tableInfo.tableId, item.id, item.name),
                  "Order.fireUpSet");
      });
  if (checks.id > 0 && !checks.check.empty()) {
    QTimer::singleShot(0, list_, [list = list_] { list->jumpToEnd(); });
  }
}

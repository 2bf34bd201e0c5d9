/*
 * Connects the order-entry screens to the NewOrder class. Each action takes a Screen by value,
 * checks it with usable, wraps it in a PageUi and awaits one method of a NewOrder that lives as
 * long as the action's coroutine. NewOrder is given the page's own table info, order and send
 * flag, while PageUi turns its questions into dialogs and router pages. action_menu builds the
 * widget row whose buttons and menu entries spawn these actions on the page.
 */
#include "Pages/orderentry/NewOrderActions.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "Data/Money.h"
#include "Models/NewOrderMenu.h"
#include "Pages/customers/CustomersRoutes.h"
#include "Pages/delivery/DeliveryRoutes.h"
#include "Pages/floor/FloorRoutes.h"
#include "Pages/order/OrderRoutes.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "ui/Dialogs.h"
#include "ui/MenuPlacement.h"
#include "ui/Navigator.h"
#include "ui/Page.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace NewOrderActions {

namespace {

// The switch has no default, so a compiler can warn when a new NoticeIcon is not handled; the
// return after it covers values outside the enumeration.
DialogIcon dialogIcon(NoticeIcon icon) {
  switch (icon) {
    case NoticeIcon::Error:
      return DialogIcon::Error;
    case NoticeIcon::Info:
      return DialogIcon::Info;
    case NoticeIcon::Warning:
      return DialogIcon::Warning;
    case NoticeIcon::Notification:
      return DialogIcon::Notification;
  }
  return DialogIcon::Info;
}

// The order-entry page as the send chain sees it: the app's dialogs over the
// page, and the pages it opens through the app's router.
// Its dialogs and pages are pushed with the page as their opener: they end
// with it (ui::PageClosed).
class PageUi final : public NewOrderUi {
 public:
  explicit PageUi(const Screen& s) : page_(s.page), redraw_(s.redraw) {}

  // Guard kept: the send chain of Data/NewOrder (its gone() checks) asks this after each of its waits
  bool alive() const override { return page_ && page_->mounted(); }
  QObject* context() override { return page_.data(); }
  void redraw() override {
    // An empty std::function throws when called, and a Screen may come without a redraw.
    if (redraw_) redraw_();
  }
  std::string text(const std::string& key) override { return AppLocalizations::of(qs(key)).toStdString(); }

  // The text is taken by value so that it lives in the coroutine frame for as long as the dialog
  // is open; a reference could outlive the caller's string.
  QCoro::Task<void> message(std::string text, NoticeIcon icon) override {
    co_await Dialogs::messageDialog(qs(text), dialogIcon(icon), page_.data());
  }
  QCoro::Task<bool> yesNo(std::string question) override {
    co_return co_await Dialogs::YesNoDialog(qs(question), page_.data());
  }
  QCoro::Task<std::string> input(std::string title, std::string initialText) override {
    QString answer = co_await Dialogs::inputDialog(qs(title), qs(initialText), page_.data());
    co_return answer.toStdString();
  }
  QCoro::Task<std::optional<Tables>> chooseTable(std::int64_t currentTableId, bool onlyEmptyTables,
                                                 std::string title) override {
    co_return co_await wing::FloorRoutes::current().chooseTable(page_.data(), currentTableId, onlyEmptyTables,
                                                                std::move(title));
  }
  QCoro::Task<Customers> customerSearch(Customers query) override {
    co_return co_await wing::CustomersRoutes::current().customerSearch(page_.data(), std::move(query));
  }
  QCoro::Task<std::optional<DeliveryNoteParameter>> deliveryNote(DeliveryNoteParameter parameter,
                                                                 double orderTotal) override {
    co_return co_await wing::DeliveryRoutes::current().deliveryNote(page_.data(), std::move(parameter),
                                                                    orderTotal);
  }
  QCoro::Task<std::optional<std::int64_t>> changePriceList() override {
    co_return co_await wing::OrderRoutes::current().changePriceList(page_.data());
  }
  QCoro::Task<std::optional<CustomerAddress>> chooseAddress(std::int64_t customerId, std::int64_t addressId,
                                                            std::string tableName) override {
    co_return co_await wing::CustomersRoutes::current().chooseAddress(page_.data(), customerId, addressId,
                                                                      std::move(tableName), {});
  }

 private:
  // Becomes null by itself when the page is destroyed, which lets alive() be asked after a wait
  // without touching a dead page.
  QPointer<Page> page_;
  std::function<void()> redraw_;
};

// The redraw function is left out on purpose of the check: it may be empty, and PageUi handles
// that.
bool usable(const Screen& s) {
  return s.page && s.tableInfo && s.newOrders && s.isSendEnabled;
}

// Runs one app-bar action to its end; the task keeps its own copy of the screen.
QCoro::Task<void> quickSaleCustomer(Screen s) {
  if (!usable(s)) co_return;
  // ui is declared before n because n works through it: locals are destroyed in reverse order, so
  // ui outlives n. Both stay in the coroutine frame until the awaited action ends.
  PageUi ui(s);
  NewOrder n(ui, s.layout, *s.tableInfo, *s.newOrders, *s.isSendEnabled);
  co_await n.hizlisatis_musteri_girisi();
}

QCoro::Task<void> packageAddress(Screen s) {
  if (!usable(s)) co_return;
  PageUi ui(s);
  NewOrder n(ui, s.layout, *s.tableInfo, *s.newOrders, *s.isSendEnabled);
  co_await n.customer_address();
}

}  // namespace

QCoro::Task<std::optional<int>> sendOrder(Screen s, bool pool, double orderTotal) {
  // An incomplete Screen gives the same answer as a sale that keeps the screen open, so the caller
  // simply does not close.
  if (!usable(s)) co_return std::nullopt;
  PageUi ui(s);
  NewOrder n(ui, s.layout, *s.tableInfo, *s.newOrders, *s.isSendEnabled);
  co_return co_await n.send(pool, orderTotal);
}

QCoro::Task<std::optional<int>> hizli_satisi_masaya_tasi(Screen s) {
  if (!usable(s)) co_return std::nullopt;
  PageUi ui(s);
  NewOrder n(ui, s.layout, *s.tableInfo, *s.newOrders, *s.isSendEnabled);
  co_return co_await n.hizli_satisi_masaya_tasi();
}

// The choice is owned by this coroutine, since it is spawned from a menu handler that returns
// before the action ends.
QCoro::Task<void> choiceAction(Screen s, std::string choice) {
  if (!usable(s)) co_return;
  PageUi ui(s);
  NewOrder n(ui, s.layout, *s.tableInfo, *s.newOrders, *s.isSendEnabled);
  co_await n.choiceAction(std::move(choice));
}

QWidget* action_menu(Screen s, double orderTotal, QWidget* parent, QWidget* tareButtons) {
  // The actions start after the click was delivered: a redraw that replaces
  // this row never deletes the button or menu that is still emitting.
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("newOrderActionRow"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  // Needs a non-null tableInfo, as usable is not asked here. The values are read while the row is
  // built, so a changed customer or vendor type appears with the next rebuild.
  const TableInfo& info = *s.tableInfo;

  auto addAddressButton = [&] {
    if (info.vendorType != VendorType::Paket) return;
    auto* b = new QPushButton(QString::fromUtf8(kAddressButtonText), row);
    b->setObjectName(QStringLiteral("newOrderAddress"));
    b->setStyleSheet(sheet::roundButton(sheet::kAmber, 0, 4, 8));
    // The row is the context object: once it is deleted, clicks still queued for it are dropped.
    // The action itself is spawned on the page, so it goes on when a redraw replaces the row. The
    // Screen is captured by value because the handler runs after this function has returned.
    QObject::connect(
        b, &QPushButton::clicked, row,
        [s] { ui::spawn(s.page, packageAddress(s), "NewOrderActions.packageAddress"); },
        Qt::QueuedConnection);
    layout->addWidget(b);
  };
  auto addQuickSaleCustomer = [&] {
    if (info.vendorType != VendorType::HizliSatis) return;
    QAbstractButton* b = nullptr;
    // With a customer set, the button shows the name, and "A & B" is passed as "A && B" to be
    // drawn correctly. Without one, a plus button takes its place; both get the same object name
    // and handler.
    if (info.customerID > 0) {
      // "&" in the name is shown as it is, not taken for a mnemonic.
      auto* named =
          new QPushButton(qs(info.customerName).replace(QLatin1Char('&'), QStringLiteral("&&")), row);
      named->setFlat(true);
      if (s.layout == OrderScreen::Wide)
        named->setStyleSheet(QStringLiteral("QPushButton { %1 }").arg(sheet::text(Qt::white)));
      b = named;
    } else {
      auto* icon = new QToolButton(row);
      icon->setIcon(QIcon::fromTheme(QStringLiteral("contact-new")));
      icon->setText(QStringLiteral("+"));
      icon->setToolTip(AppLocalizations::of(QStringLiteral("musteri_adi")));
      b = icon;
    }
    b->setObjectName(QStringLiteral("newOrderQuickCustomer"));
    QObject::connect(
        b, &QAbstractButton::clicked, row,
        [s] { ui::spawn(s.page, quickSaleCustomer(s), "NewOrderActions.quickSaleCustomer"); },
        Qt::QueuedConnection);
    layout->addWidget(b);
  };

  // The two helpers test for different vendor types, so at most one of their buttons appears.
  // Their order matters on the wide screen, where the address goes before the tare buttons and the
  // customer after them. The compact branch does not touch tareButtons, so it stays with the
  // caller.
  if (s.layout == OrderScreen::Wide) {
    addAddressButton();
    if (tareButtons) {
      // From here the row owns the tare buttons and deletes them with itself.
      tareButtons->setParent(row);
      layout->addWidget(tareButtons);
    }
    addQuickSaleCustomer();
  } else {
    addQuickSaleCustomer();
    addAddressButton();
  }

  auto* total = new QLabel(QString::fromStdString(money::text(orderTotal)), row);
  total->setObjectName(QStringLiteral("newOrderTotal"));
  QFont f = total->font();
  f.setBold(true);
  // pointSizeF is -1 for a font sized in pixels, so 12 stands in as the base: a 10 point font
  // becomes 15, a pixel-sized one 17.
  f.setPointSizeF((f.pointSizeF() > 0 ? f.pointSizeF() : 12) + 5);
  total->setFont(f);
  layout->addWidget(total);

  auto* menuButton = new QToolButton(row);
  menuButton->setObjectName(QStringLiteral("newOrderMenu"));
  icons::set(menuButton, Icon::MoreVert, 24, palette::textOn(palette::primary()));
  menuButton->setAutoRaise(true);
  menuButton->setPopupMode(QToolButton::InstantPopup);
  menuButton->setStyleSheet(sheet::noMenuIndicator());
  // setMenu does not take ownership, so the button is made the parent here; menu and entries then
  // go away with the row.
  auto* menu = new QMenu(menuButton);
  ui::keepInWindow(menu);
  menu->setStyleSheet(sheet::menuItems(48));
  // The entry's text is both its label and the key handed to choiceAction. It is captured by copy
  // because the loop variable is gone by the time an entry is triggered.
  for (const std::string& choice : NewOrderMenu::choices()) {
    QAction* a = menu->addAction(qs(choice));
    QObject::connect(
        a, &QAction::triggered, row,
        [s, choice] { ui::spawn(s.page, choiceAction(s, choice), "NewOrderActions.choiceAction"); },
        Qt::QueuedConnection);
  }
  menuButton->setMenu(menu);
  layout->addWidget(menuButton);
  return row;
}

// Needs no Screen and no PageUi: the call is static, asks the cashier nothing and has no wait, so
// buildRows can make it during a drawing.
void sendDualScreen(const NewOrders& newOrders, const std::vector<OrdersItem>& checkOrderItems) {
  NewOrder::sendDualScreen(newOrders, checkOrderItems);
}

}  // namespace NewOrderActions

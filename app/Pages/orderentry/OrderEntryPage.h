// What the compact (`NewOrderState`) and the wide (`NewOrderExpandedState`)
// order-entry screens share: the page's fields, the keypad, the catalogue
// browser with its search, the order lines with their swipe actions and
// separator buttons, the app bar, the send and leaving the page. Each screen
// lays the parts out and adds what is its own (the product page on the
// compact screen, the product panel on the wide one).
//
// The order context: the screen keeps its own `TableInfo`; the route that
// opened it (OrderEntryRoutes::openOrderEntry) hands the changed context back
// to the opener when the screen closes.
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#include <cstdint>

#include "style/Icons.h"
#endif
#include <qcoro/qcorotask.h>

#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "Data/OrderEntry.h"
#include "Models/Checks.h"
#include "Models/NewOrders.h"
#include "Models/Payment/PaymentTypes.h"
#include "Models/TableInfo.h"
#include "Pages/orderentry/NewOrderActions.h"
#include "ui/Navigator.h"

class CategoryBrowser;
class OrderLinesView;
class QuantityKeypad;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

class OrderEntryPage : public Page {
  Q_OBJECT
 public:
  OrderEntryPage(OrderEntry::Layout layout, OrdersItem orderItem, TableInfo tableInfo);
  ~OrderEntryPage() override;

  // ---- the page's fields ----
  OrdersItem orderItem;                 // the check line to order again (id 0: none)
  NewOrders newOrders;                  // the order being built
  std::string quantityText;             // typed on the keypad, not yet used
  std::int64_t selectedCategoryID = 0;  // 0: the top level
  bool isSearchMode = false;
  QString searchText;
  bool isSendEnabled = true;                       // one press sends once
  std::vector<PaymentTypes> paymentTypes;          // the payment types the bar offers
  std::vector<PaymentTypes> selectedPaymentTypes;  // chosen for a direct payment
  bool isPrinted = false;

  TableInfo& tableInfo() { return info_; }
  const TableInfo& tableInfo() const { return info_; }
  OrderEntry::Layout layout() const { return layout_; }

  // Rebuilds the page from its fields.
  void redraw();
  // The order's total in this layout.
  double total() const;
  // A press on a product button of the browser or of the search results.
  QCoro::Task<> productPress(const Products& pressed, OrderEntry::PressSource source);
  // The keypad.
  void keyPressed(const std::string& key);
  // Leaves without sending (cancel item, back arrow, system back); asks
  // first when lines would be lost.
  void actionBack();
  // The bottom bar's send ("gonder", or "park" with pool).
  QCoro::Task<> sendPressed(bool pool);
  // The bottom bar's search.
  QCoro::Task<> openSearch();
  // The bottom bar's separator.
  void addSeparator();
  // A payment-type item of the bar.
  QCoro::Task<> paymentPressed(int index);

  // The app-bar title: table name, " - " and "yeni_siparis".
  QString titleText() const;

  // Parts, for the screens' layouts and for tests.
  OrderLinesView* lines() const { return lines_; }
  CategoryBrowser* browser() const { return browser_; }
  QuantityKeypad* keypad() const { return keypad_; }
  QWidget* appBar() const { return appBar_; }
  QWidget* bottomBar() const { return bottomBar_; }
  const std::vector<OrderEntry::LineRow>& rows() const { return rows_; }

  NewOrderActions::Screen screen();

 protected:
  void afterFirstFrame() override;
  void dispose() override;
  bool onBackRequested() override;

  // ---- what each layout does its own way ----
  virtual std::vector<OrderEntry::LineRow> buildRows() = 0;
  virtual void lineAdded(int lineIndex, OrderEntry::PressSource source) = 0;
  virtual void rowTapped(const OrderEntry::LineRow& row) = 0;
  virtual void removeLine(int lineIndex) = 0;
  virtual void removeSeparator(int lineIndex) = 0;
  // The product besides the line's main one that a treat marks.
  virtual Products* treatAlso(const OrderEntry::LineRow& row) = 0;
  // Whether the separator's start pane offers the price action, and on which
  // product's name its dialog is titled.
  virtual bool separatorPrice() const = 0;
  virtual std::string separatorPriceName() const { return {}; }
  virtual bool labelButton() const { return false; }
  // Builds the layout-specific parts of a redraw (panel, header, ...).
  virtual void redrawOwn() {}
  // The bottom bar's items.
  virtual void buildBottomBar(QHBoxLayout* row) = 0;
  // Extra widgets of the app bar's action row (the wide screen's tare).
  virtual QWidget* tareButtons(QWidget* parent) { return nullptr; }
  // What the tare widgets depend on (-1: none shown); the action row is
  // built again when it changes.
  virtual int tareKey() { return -1; }
  // Before leaving without sending.
  virtual void beforeBack() {}
  // Runs after the first frame, after the shared start.
  virtual void started() {}
  // Left by a send or a back action: the screen's own clean-up.
  virtual void disposeOwn() {}

  // Helpers for the layouts.
  // Waits for a step that may close the screen (send, payment, move to a
  // table), started with `sendBusy_` set: the screen closes with the step's
  // answer, or turns its send items back on and is drawn again.
  QCoro::Task<> finishAfter(QCoro::Task<std::optional<int>> step);
  QToolButton* barItem(const QString& name, const QString& label, std::optional<Icon> icon);
  void addPaymentItems(QHBoxLayout* row, bool onlyWithoutRegister);
  // Finds a product of the order by its uuid (lines, sub-products, tag groups).
  Products* findProduct(int lineIndex, const std::string& uuid);
  // A product row's product inside the order, nullptr when it is gone.
  Products* rowProduct(int rowIndex);
  // What rows are made for: the language, the texts, the line drawn selected
  // (-1: the rows show no selection) and the selected category.
  struct RowsMadeFor {
    std::int64_t language = 0;
    OrderEntry::RowTexts texts;
    int selected = -1;
    std::int64_t category = 0;
  };
  // The line from which the rows drawn last are made anew for `now`, when a
  // tap only appended a line since they were made for the same language,
  // texts and category: the appended line, or the line selected then when
  // it comes first (it loses the selection's marks); -1 when every row is
  // made anew. Remembers `now` as what the rows are made for (rowsMadeFor).
  int keptRowsFrom(RowsMadeFor now);
  // What the rows are made for, as keptRowsFrom was last told.
  const RowsMadeFor& rowsMadeFor() const { return *madeFor_; }
  // No rows drawn to keep (a search shows none).
  void forgetRows();

  QWidget* appBar_ = nullptr;
  QLabel* title_ = nullptr;
  QWidget* actionsHolder_ = nullptr;
  QWidget* actions_ = nullptr;
  OrderLinesView* lines_ = nullptr;
  QuantityKeypad* keypad_ = nullptr;
  CategoryBrowser* browser_ = nullptr;
  QWidget* bottomBar_ = nullptr;
  std::vector<OrderEntry::LineRow> rows_;
  bool sendBusy_ = false;
  bool leaving_ = false;  // the leave question is open

 private:
  // A tap that appended the line at this index and changed nothing else
  // (-1: none since the rows were drawn).
  int appendedLine_ = -1;
  std::optional<RowsMadeFor> madeFor_;  // of the rows drawn last; none: not to be kept

 private:
  // actionBack: the question when lines would be lost, then the close.
  QCoro::Task<> leave();
  void buildShared();
  void rowAction(int rowIndex, const char* action);
  QCoro::Task<> priceAction(int rowIndex);
  QCoro::Task<> treatAction(int rowIndex);
  QCoro::Task<> labelNameAction(int rowIndex);
  void productButton(const std::vector<const Products*>& shown, int index);
  void rebuildBar();

  // What the parts a redraw may keep were last drawn from.
  struct ActionRowKey {
    VendorType vendorType{};
    std::int64_t customerID = 0;
    std::string customerName;
    int tare = -1;
    bool operator==(const ActionRowKey&) const = default;
  };
  struct BrowserKey {
    bool search = false;
    QString searchText;
    std::int64_t categoryID = 0;
    std::int64_t priceTagID = 0;
    std::int64_t languageID = 0;
    bool priceOnButton = false;
    const void* products = nullptr;
    std::size_t productCount = 0;
    const void* categories = nullptr;
    std::size_t categoryCount = 0;
    QSize window;
    bool operator==(const BrowserKey&) const = default;
  };
  ActionRowKey actionKey_;
  QLabel* actionTotal_ = nullptr;
  std::optional<BrowserKey> browserKey_;
  // What the bottom bar offers.
  struct BarKey {
    bool sendOn = false;
    VendorType vendorType{};
    bool separator = false;
    std::int64_t cashRegisterID = 0;
    std::vector<PaymentTypes> paymentTypes;
    bool operator==(const BarKey&) const = default;
  };
  BarKey barKey() const;
  std::optional<BarKey> barKey_;

  OrderEntry::Layout layout_;
  TableInfo info_;
};

#include "Pages/order/LineActions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "Data/RestApi.h"
#include "Models/Parameters.h"
#include "Models/Tables.h"
#include "Pages/floor/FloorRoutes.h"
#include "Pages/order/NewTempTable.h"
#include "Pages/order/PriceDialog.h"
#include "Pages/order/Refund.h"
#include "Pages/order/TableMarge.h"
#include "Pages/order/Treat.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Sheets.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Spawn.h"

namespace orderpage {

namespace {

// The body of "/api/fireup/set": one line of one order.
rec::Json fireUpBody(std::int64_t itemId, std::int64_t ordersId, std::int64_t checksId,
                     std::int64_t tableId) {
  rec::Json j;
  j["orderItemID"] = rec::Json::array({itemId});
  j["orderID"] = ordersId;
  j["checksID"] = checksId;
  j["tableID"] = tableId;
  return j;
}

// A copy through the line's JSON form, its own sub-lines included.
OrdersItem fullCopy(const OrdersItem& line) {
  return rec::read<OrdersItem>(line.toJson().dump());
}

bool contains(const std::vector<OrdersItem>& lines, std::int64_t id) {
  for (const OrdersItem& l : lines)
    if (l.id == id || contains(l.ordersItems, id)) return true;
  return false;
}

// Called after a pop-up the page opened (it ends with the page).
QCoro::Task<> reloadWhenTrue(OrderContext page, std::optional<QVariant> v) {
  if (v && v->toBool()) co_await page.reload();
}

}  // namespace

// ------------------------------------------------------------------ gates

bool offersSwipeActions(const OrdersItem& item, std::int64_t vendorID) {
  const std::int64_t vendor = vendorID == 0 ? 1 : vendorID;
  return vendor == 1 && item.orderItemStatusID == 0 && item.parentID == 0;
}

std::vector<LineAction> getIconSlideAction(const OrderContext& page, const OrdersItem& item,
                                           std::int64_t vendorID) {
  if (!offersSwipeActions(item, vendorID)) return {};
  return {
      {l10n::text("ikram"), QColor(QStringLiteral("#FF9800")),
       [page, item] { ui::spawn(page.owner, treat(page, item), "Order.treat"); }},
      {l10n::text("zayi"), QColor(QStringLiteral("#2196F3")),
       [page, item] { ui::spawn(page.owner, wantage(page, item), "Order.wantage"); }},
      {l10n::text("fiyat"), QColor(QStringLiteral("#4CAF50")),
       [page, item] { ui::spawn(page.owner, changePrice(page, item), "Order.changePrice"); }},
  };
}

std::vector<LineAction> getIconSlideActionSecondary(const OrderContext& page, const OrdersItem& item,
                                                    std::int64_t vendorID) {
  if (!offersSwipeActions(item, vendorID)) return {};
  return {
      {l10n::text("tasi"), QColor(QStringLiteral("#4CAF50")),
       [page, item] { ui::spawn(page.owner, moveOrderItem(page, item), "Order.moveOrderItem"); }},
      {l10n::text("iade"), QColor(QStringLiteral("#F44336")),
       [page, item] { ui::spawn(page.owner, refund(page, item), "Order.refund"); }},
      {l10n::text("tekrarla"), QColor(QStringLiteral("#FF5722")),
       [page, item] { ui::spawn(page.owner, repeat(page, item), "Order.repeat"); }},
  };
}

// ------------------------------------------------------------------ shared

bool quantityAllowed(double q, double lineQuantity) {
  return std::isfinite(q) && q > 0 && q <= lineQuantity + 1e-9;
}

bool accepted(const ApiResult& r) {
  return r.status == 200 && r.ok();
}

QString refusalText(const ApiResult& r, bool localized) {
  if (r.valid.empty() || r.firstMessage().empty()) return QString::fromUtf8(RestApi::kErrorText);
  QString value = QString::fromStdString(r.firstMessage());
  if (!localized) return value;
  // A key of the language files shows its text; any other message as it came.
  const QString text = AppLocalizations::of(value);
  return text == value + QStringLiteral(" not found") ? value : text;
}

QCoro::Task<> alert(QString title, QString content, QWidget* context) {
  Navigator* nav = context ? Navigator::of(context) : nullptr;
  if (!nav) co_return;
  auto* page = new Page;
  page->setObjectName(QStringLiteral("dialogPage"));
  page->setKind(Page::Kind::Dialog);
  page->setAttribute(Qt::WA_StyledBackground);
  page->setStyleSheet(sheet::surface(QStringLiteral("Page")));
  auto* column = new QVBoxLayout(page);
  auto* t = new QLabel(title, page);
  t->setObjectName(QStringLiteral("dialogTitle"));
  t->setTextFormat(Qt::PlainText);
  t->setStyleSheet(sheet::boldSize(fontB.size + 2));
  auto* c = new QLabel(content, page);
  c->setObjectName(QStringLiteral("dialogText"));
  c->setTextFormat(Qt::PlainText);  // back-office messages are never markup
  c->setWordWrap(true);
  auto* close = new QPushButton(l10n::text("kapat"), page);
  close->setObjectName(QStringLiteral("dialogOk"));
  QObject::connect(close, &QPushButton::clicked, page, [page] { page->finish(); });
  column->addWidget(t);
  column->addWidget(c);
  column->addWidget(close, 0, Qt::AlignRight);
  co_await nav->push(context, page);
}

// ------------------------------------------------------------------ refund copy

OrdersItem refundCopy(const Checks& checks, const OrdersItem& line) {
  OrdersItem copy = fullCopy(line);
  for (const Check& c : checks.check)
    for (const Orders& o : c.orders)
      for (const OrdersItem& sub : o.ordersItem) {
        if (sub.parentID != line.id || sub.id == line.id || contains(copy.ordersItems, sub.id)) continue;
        copy.ordersItems.push_back(fullCopy(sub));
        for (const OrdersItem& subSub : o.ordersItem)
          if (subSub.parentID == sub.id && !contains(copy.ordersItems, subSub.id))
            copy.ordersItems.push_back(fullCopy(subSub));
      }
  return copy;
}

// ------------------------------------------------------------------ actions

QCoro::Task<> treat(OrderContext page, OrdersItem item) {
  if (!page.live() || !page.navigator()) co_return;
  std::optional<QVariant> v =
      co_await page.navigator()->push(page.owner, new PopUp::Treat(fullCopy(item), *page.tableInfo));
  co_await reloadWhenTrue(page, v);
}

QCoro::Task<> wantage(OrderContext page, OrdersItem item) {
  if (!page.live() || !page.navigator()) co_return;
  std::optional<QVariant> v =
      co_await page.navigator()->push(page.owner, new PopUp::Wantage(fullCopy(item), *page.tableInfo));
  co_await reloadWhenTrue(page, v);
}

QCoro::Task<> refund(OrderContext page, OrdersItem item) {
  if (!page.live() || !page.navigator()) co_return;
  // The page's own line carries its nested sub-lines; the card's may not.
  const OrdersItem* own = nullptr;
  for (const Check& c : page.checks->check)
    for (const Orders& o : c.orders)
      for (const OrdersItem& l : o.ordersItem)
        if (l.id == item.id) own = &l;
  OrdersItem copy = refundCopy(*page.checks, own ? *own : item);
  std::optional<QVariant> v =
      co_await page.navigator()->push(page.owner, new PopUp::Refund(std::move(copy), *page.tableInfo));
  co_await reloadWhenTrue(page, v);
}

QCoro::Task<> changePrice(OrderContext page, OrdersItem item) {
  if (!page.live() || !page.navigator()) co_return;
  // A fresh dialog: empty note and price every time.
  co_await page.navigator()->push(page.owner, new PriceDialog(page, std::move(item)));
}

QCoro::Task<> moveOrderItem(OrderContext page, OrdersItem item) {
  if (!page.live() || !page.navigator()) co_return;
  QCoro::Task<std::optional<Tables>> pick = wing::FloorRoutes::current().chooseTable(
      page.owner, page.tableInfo->tableId, false, l10n::text("masa_secimi").toStdString());
  const std::optional<Tables> picked = co_await std::move(pick);
  if (!picked) co_return;
  const Tables& chosen = *picked;
  if (chosen.id <= 0 || chosen.id == page.tableInfo->tableId) co_return;
  OrderItemTransferParamater body;
  body.orderItemID = item.id;
  body.toTableID = chosen.id;
  body.checksID = page.checks->id;
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/order/productTransferToTable", page.owner);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), DialogIcon::Warning,
                                    page.owner);
    co_return;
  }
  co_await Dialogs::messageDialog(l10n::text("urun_secilen_masaya_tasinmistir"), DialogIcon::Info,
                                  page.owner);
  // Leaving releases the table once (the page's own closing step).
  page.owner->back();
}

QCoro::Task<> repeat(OrderContext page, OrdersItem item) {
  if (!page.live()) co_return;
  if (page.checks->closeDate || page.tableInfo->tableStatusID == 6) {
    co_await Dialogs::messageDialog(l10n::text("adisyon_kilidi_ac"), DialogIcon::Info, page.owner);
    co_return;
  }
  co_await page.newOrder(std::move(item));
}

QCoro::Task<> fireUpSet(OrderContext page, std::int64_t checksId, std::int64_t ordersId, std::int64_t tableId,
                        std::int64_t itemId, std::string name) {
  if (!page.live()) co_return;
  const bool yes = co_await Dialogs::YesNoDialog(
      QString::fromStdString(name) + QStringLiteral("\n") + l10n::text("urun_marslanacak_onayliyormusunuz"),
      page.owner);
  if (!yes) co_return;
  ApiResult r =
      co_await RestApi().post(fireUpBody(itemId, ordersId, checksId, tableId), "/api/fireup/set", page.owner);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), DialogIcon::Info, page.owner);
    co_return;
  }
  co_await page.reload();
}

// ------------------------------------------------------------------ table actions

QCoro::Task<> renameTable(OrderContext page) {
  if (!page.live() || !page.navigator()) co_return;
  std::optional<QVariant> v = co_await page.navigator()->push(
      page.owner, new PopUp::NewTempTable(page.tableInfo->tableParentId, page.tableInfo->tableId));
  if (!v || !v->canConvert<Tables>()) co_return;
  page.tableInfo->tableName = v->value<Tables>().name;
  page.redraw();
}

QCoro::Task<> mergeTable(OrderContext page) {
  if (!page.live() || !page.navigator()) co_return;
  page.tableInfo->checksId = *page.checksId;
  std::optional<QVariant> v =
      co_await page.navigator()->push(page.owner, new PopUp::TableMarge(*page.tableInfo));
  if (!v) co_return;
  // The sale went to the other table: leave, releasing this one once.
  page.owner->back();
}

QCoro::Task<> refundAll(OrderContext page) {
  if (!page.live() || !page.navigator()) co_return;
  page.tableInfo->checksId = page.checks->id;
  std::optional<QVariant> v =
      co_await page.navigator()->push(page.owner, new PopUp::RefundAll(*page.tableInfo));
  if (v && v->toBool()) {
    page.owner->finish(true);  // the page's closing step releases a table
    co_return;
  }
  co_await page.reload();
}

}  // namespace orderpage

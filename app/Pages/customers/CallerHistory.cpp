/*
 * Lists the recorded calls and starts a package order from a row's tick. After the first frame
 * callhistory() fetches the records into logs_, and redraw() turns them into keyed rows that
 * makeRow() draws. A tick carries its own copy of the customer's id and name down to navigates(),
 * which waits for an address choice, works out the order's table info from the session's tables
 * and opens order entry. If no address is chosen or no table info is found, the chain ends there
 * without a message.
 */
#include "Pages/customers/CallerHistory.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/CallerListRows.h"
#include "Data/CallerRules.h"
#include "Data/RestApi.h"
#include "Pages/customers/CallerRows.h"
#include "Pages/customers/CustomersRoutes.h"
#include "Pages/orderentry/OrderEntryRoutes.h"
#include "Pages/widgets/ReadAnswer.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

CallerHistoryState::CallerHistoryState(std::vector<CallerLogs> logs) : logs_(std::move(logs)) {
  setObjectName(QStringLiteral("callerHistory"));
  const scrolled::Frame frame = scrolled::barOverBody(this, QStringLiteral("callerHistoryBar"),
                                                      AppLocalizations::of("gecmis_cagri_listesi"));
  body_ = frame.body;
  body_->setStyleSheet(QStringLiteral("background:white;"));
  rows_ = frame.rows;
  rows_->setContentsMargins(8, 0, 8, 0);
  rows_->setSpacing(0);
  // The rows live in this inner layout, so the stretch added behind it stays last and a short
  // history sits at the top.
  auto* list = new QVBoxLayout;
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  rows_->addLayout(list);
  rows_->addStretch(1);
  list_ = std::make_unique<ui::list::KeyedRows<callers::HistoryRow>>(
      list, callerrows::scrollOf(body_),
      ui::list::Delegate<callers::HistoryRow>{
          [this](const callers::HistoryRow& r, QWidget* parent) { return makeRow(r, parent); }, {}});
  redraw();
}

void CallerHistoryState::afterFirstFrame() {
  ui::spawn(this, callhistory(), "CallerHistory.callhistory");
}

QCoro::Task<> CallerHistoryState::callhistory() {
  const std::string path = callers::kHistoryPath;
  ApiResult r = co_await RestApi().ownedBy(this).get(path);
  if (co_await answer::refused(r, this, DialogIcon::Info)) co_return;
  // An accepted answer without a body keeps the rows shown, while one holding an empty list clears
  // them.
  if (!r.result) co_return;
  // The assignment happens only after the whole list was read, so a record that cannot be read
  // leaves logs_ untouched.
  if (!co_await answer::read(this, [&] { logs_ = r.result.readList<CallerLogs>(); })) co_return;
  redraw();
}

void CallerHistoryState::redraw() {
  std::vector<ui::list::Row<callers::HistoryRow>> rows;
  // The key comes from the row's index, not from the call itself, so after a reload the same key
  // can belong to another call.
  for (callers::HistoryRow& r : callers::historyRows(logs_))
    rows.push_back({callers::rowKey(r.index), std::move(r)});
  list_->setRows(std::move(rows));
}

QWidget* CallerHistoryState::makeRow(const callers::HistoryRow& call, QWidget* parent) {
  // The row and the line under it.
  auto* item = new QWidget(parent);
  auto* itemColumn = new QVBoxLayout(item);
  itemColumn->setContentsMargins(0, 0, 0, 0);
  itemColumn->setSpacing(0);
  auto* row = new QFrame(item);
  auto* h = new QHBoxLayout(row);
  auto* texts = new QVBoxLayout();
  auto* number = new QLabel(call.number, row);
  number->setObjectName(QStringLiteral("callerHistoryNumber_%1").arg(call.index));
  number->setTextFormat(Qt::PlainText);
  // A copy of the label's own font, so only the weight changes and the size stays.
  QFont bold = number->font();
  bold.setBold(true);
  number->setFont(bold);
  auto* subtitle = new QLabel(call.subtitle, row);
  subtitle->setObjectName(QStringLiteral("callerHistorySubtitle_%1").arg(call.index));
  subtitle->setTextFormat(Qt::PlainText);
  texts->addWidget(number);
  texts->addWidget(subtitle);
  h->addLayout(texts, 1);
  QToolButton* order = callerrows::roundButton(row, QStringLiteral("callerHistoryOrder_%1").arg(call.index),
                                               Icon::Check, palette::kPrimary, theme::kMinTouch + 12, true);
  // Copied for the click handler: `call` is only a reference to the list's row and may be gone by
  // the time of the click. The button therefore orders for the customer it was drawn with, even if
  // logs_ has changed since.
  const std::int64_t customerId = call.customerId;
  const std::string name = call.name;
  connect(order, &QToolButton::clicked, this, [this, customerId, name] {
    ui::spawn(this, _openCustomerSelect(customerId, name), "CallerHistory.order");
  });
  h->addWidget(order, 0, Qt::AlignVCenter);
  itemColumn->addWidget(row);
  itemColumn->addWidget(callerrows::divider(item));
  return item;
}

// The parameters are taken by value so that they live in the coroutine's frame; a reference could
// dangle once the coroutine waits.
QCoro::Task<> CallerHistoryState::_openCustomerSelect(std::int64_t customerId, std::string name) {
  co_await navigateNewPackageOrder(customerId, std::move(name));
}

QCoro::Task<> CallerHistoryState::navigateNewPackageOrder(std::int64_t customerId, std::string name) {
  co_await navigates(customerId, std::move(name));
}

QCoro::Task<> CallerHistoryState::navigates(std::int64_t customerId, std::string name) {
  std::vector<CustomerAddress> none;
  // `name` is passed on without a move because the call record below still needs it.
  QCoro::Task<std::optional<CustomerAddress>> choice =
      wing::CustomersRoutes::current().chooseAddress(this, customerId, 0, name, std::move(none));
  std::optional<CustomerAddress> address = co_await std::move(choice);
  if (!address) co_return;
  // historyOrderInfo() wants a call record. Only the customer's id and name come from the row; the
  // other fields keep their defaults.
  CallerLogs call;
  call.customerID = customerId;
  call.name = name;
  std::optional<TableInfo> info = callers::historyOrderInfo(session().tables(), call, *address);
  if (!info) co_return;
  OrdersItem blank;
  std::vector<OrdersItem> noLines;
  QCoro::Task<wing::OrderEntryResult> entry =
      wing::OrderEntryRoutes::current().openOrderEntry(this, *info, std::move(blank), std::move(noLines));
  co_await std::move(entry);  // the result is not used
}

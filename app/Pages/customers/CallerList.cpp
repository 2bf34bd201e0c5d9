/*
 * Shows the calls held in the session and turns one into a package order. redraw() copies the
 * session's calls into shown_, and the buttons carry row numbers into that copy; callOf() then
 * looks up the live call by its key, since the session can change between two redraws. An order
 * starts directly, after an address choice, or after an unknown caller was saved as a customer,
 * and these paths meet in navigateNewPackageOrder(). A counter shared by all open lists drives the
 * session's flag, so a page must count itself in once and out once.
 */
#include "Pages/customers/CallerList.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "Pages/customers/CallerHistory.h"
#include "Pages/customers/CallerRows.h"
#include "Pages/customers/CustomerAddress.h"
#include "Pages/customers/CustomerMetaTypes.h"
#include "Pages/customers/EditCustomer.h"
#include "Pages/orderentry/OrderEntryRoutes.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

namespace {

// How many call lists are open; the session flag follows it.
int openLists = 0;

const QColor kDarkGreen{0x2E, 0x7D, 0x32};  // green, shade 800
const QColor kChipGrey{0xF5, 0xF5, 0xF5};   // grey, shade 100
const QColor kDeepPurple{0x67, 0x3A, 0xB7};

// Lays its items out in rows, wrapping onto the next row when one is full.
class FlowLayout final : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent, int spacing = 6) : QLayout(parent), spacing_(spacing) {
    setContentsMargins(0, 0, 0, 0);
  }
  // Emptied here, while items_ and the overrides still exist: once QLayout's own destructor runs,
  // virtual calls no longer reach this class.
  ~FlowLayout() override { ui::clearLayout(this, ui::Old::Kept); }
  void addItem(QLayoutItem* item) override { items_.append(item); }
  int count() const override { return static_cast<int>(items_.size()); }
  // Gives null past the end, which is how Qt's layout code finds out that there are no more items.
  QLayoutItem* itemAt(int i) const override { return items_.value(i); }
  QLayoutItem* takeAt(int i) override { return i >= 0 && i < items_.size() ? items_.takeAt(i) : nullptr; }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  // Measures without moving anything, so the layout system may ask for several widths before it
  // settles on one.
  int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
  void setGeometry(const QRect& rect) override {
    QLayout::setGeometry(rect);
    place(rect, true);
  }
  QSize sizeHint() const override { return minimumSize(); }
  // As wide as the widest item and as high as the highest, since everything else can wrap: chips
  // of 80x24 and 120x30 give 120x30. The height really needed comes from heightForWidth().
  QSize minimumSize() const override {
    QSize s;
    for (QLayoutItem* item : items_) s = s.expandedTo(item->minimumSize());
    return s;
  }

 private:
  // One routine both measures and places, so the height promised and the rows laid out agree. With
  // width 200, spacing 6 and chips 90, 90 and 60 wide and 24 high, the first two start at 0 and
  // 96; the third would reach from 192 to 252, so it goes to y 30 and the result is 54.
  int place(const QRect& rect, bool apply) const {
    int x = rect.x();
    int y = rect.y();
    int lineHeight = 0;
    for (QLayoutItem* item : items_) {
      const QSize hint = item->sizeHint();
      // QRect::right() is one less than the real edge, hence the + 1. The test on lineHeight lets
      // an item wider than the whole row stay at the row's start instead of leaving an empty row
      // above it.
      if (x + hint.width() > rect.right() + 1 && lineHeight > 0) {
        x = rect.x();
        y += lineHeight + spacing_;
        lineHeight = 0;
      }
      if (apply) item->setGeometry(QRect(QPoint(x, y), hint));
      x += hint.width() + spacing_;
      lineHeight = std::max(lineHeight, hint.height());
    }
    // Counted from the top of `rect` and without spacing after the last row; no items give 0.
    return y + lineHeight - rect.y();
  }

  QList<QLayoutItem*> items_;
  int spacing_;
};

QLabel* chipLabel(QWidget* parent, const callers::Chip& chip, const QString& name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  // Rich text is needed for the red label in front of the text, so both parts are escaped below: a
  // "<" or "&" in the call's data shows as typed.
  l->setTextFormat(Qt::RichText);
  const bool number = chip.kind == callers::Chip::Kind::Number;
  const QColor bg = number ? kDarkGreen : kChipGrey;
  const QColor fg = number ? QColor(Qt::white) : palette::kText;
  QString html;
  if (!chip.label.empty())
    html += QStringLiteral("<span style=\"color:%1; font-weight:bold;\">%2</span> ")
                .arg(palette::css(palette::kRed), QString::fromStdString(chip.label).toHtmlEscaped());
  html += QString::fromStdString(chip.text).toHtmlEscaped();
  l->setText(html);
  l->setStyleSheet(QStringLiteral("QLabel { background:%1; color:%2; border-radius:12px; padding:4px 10px; }")
                       .arg(palette::css(bg), palette::css(fg)));
  return l;
}

QToolButton* roundButton(QWidget* parent, const QString& name, Icon icon, const QColor& colour,
                         bool ring = false) {
  return callerrows::roundButton(parent, name, icon, colour, theme::kMinTouch + 8, ring);
}

}  // namespace

CallerListState::CallerListState() {
  setObjectName(QStringLiteral("callerList"));
  ++openLists;
  // Records that this page is included in openLists; release() relies on it.
  counted_ = true;
  session().setIsCallerListOpen(true);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(_createAppBar());
  const scrolled::Body body = scrolled::addBody(column, this);
  body.scroll->setObjectName(QStringLiteral("callerListBody"));
  body_ = body.widget;
  rows_ = body.rows;
  body_->setStyleSheet(QStringLiteral("background:white;"));
  rows_->setContentsMargins(8, 0, 8, 0);
  rows_->setSpacing(0);
  auto* list = new QVBoxLayout;
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  rows_->addLayout(list);
  rows_->addStretch(1);
  list_ = std::make_unique<ui::list::KeyedRows<callers::CallRow>>(
      list, body.scroll,
      ui::list::Delegate<callers::CallRow>{
          [this](const callers::CallRow& r, QWidget* parent) { return makeRow(r, parent); }, {}});
  redraw();
}

CallerListState::~CallerListState() {
  release();
}

// Reached from the back arrow, from the close after an order, from dispose() and from the
// destructor, so counted_ lets only the first call count. With two lists open the first release
// brings the counter to 1 and the flag stays set; the second brings it to 0 and clears it.
void CallerListState::release() {
  if (!counted_) return;
  counted_ = false;
  if (--openLists <= 0) {
    openLists = 0;
    session().setIsCallerListOpen(false);
  }
}

QWidget* CallerListState::_createAppBar() {
  auto* bar = new AppBar(this, QStringLiteral("callerListBar"), AppLocalizations::of("cagri_listesi"));
  connect(bar, &AppBar::backClicked, this, [this] {
    // Before finish(), so the flag is already up to date when the opener goes on.
    release();
    finish(QVariant(0));
  });
  QToolButton* history = bar->addAction(Icon::Timer, QStringLiteral("callerListHistory"),
                                        AppLocalizations::of("gecmis_cagri_listesi"));
  connect(history, &QToolButton::clicked, this, [this] { openHistory(); });
  return bar;
}

void CallerListState::afterFirstFrame() {
  ui::spawn(this, repaintEvery(), "CallerList.repaint");
}

void CallerListState::dispose() {
  release();
}

QCoro::Task<> CallerListState::repaintEvery() {
  // The delay is the page's: the repaint ends with the page.
  TaskRunner& runner = TaskRunner::instance();
  // Nothing here listens to the session, so this loop is what brings in calls added while the page
  // is open, about one kRepaint later at most.
  for (;;) {
    co_await runner.delay(kRepaint, this);
    redraw();
  }
}

// The rows are built from the same copy that shown_ keeps, so a button's row number and shown_
// belong together until the next redraw.
void CallerListState::redraw() {
  shown_ = session().callers();
  std::vector<ui::list::Row<callers::CallRow>> rows;
  for (callers::CallRow& r : callers::callRows(shown_))
    rows.push_back({callers::rowKey(r.index), std::move(r)});
  list_->setRows(std::move(rows));
}

QWidget* CallerListState::makeRow(const callers::CallRow& call, QWidget* parent) {
  const int index = call.index;
  // The page's font at 1.6 times its size, so 10 points become 16.
  QFont big = font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  // The row and the line under it.
  auto* item = new QWidget(parent);
  auto* itemColumn = new QVBoxLayout(item);
  itemColumn->setContentsMargins(0, 0, 0, 0);
  itemColumn->setSpacing(0);
  auto* row = new QFrame(item);
  row->setObjectName(QStringLiteral("callerRow_%1").arg(index));
  auto* h = new QHBoxLayout(row);
  auto* phone = new QLabel(row);
  icons::set(phone, Icon::Phone, theme::kIconLarge, palette::kGreen);
  h->addWidget(phone, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout();
  auto* head = new QHBoxLayout();
  auto* line = new QLabel(row);
  line->setObjectName(QStringLiteral("callerLine_%1").arg(index));
  line->setTextFormat(Qt::PlainText);
  line->setFont(big);
  line->setMinimumWidth(40);
  // Ignored lets the label shrink below the width of its text, down to the 40 pixels set above, so
  // a long name does not push the buttons out of the page. The tooltip still holds the whole line.
  line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  const QString full = call.line;
  line->setText(full);
  line->setToolTip(full);
  head->addWidget(line, 1);
  auto* close = roundButton(row, QStringLiteral("callerClose_%1").arg(index), Icon::Close, palette::kRed);
  connect(close, &QToolButton::clicked, this, [this, index] { removePhoneNUmber(index); });
  head->addWidget(close);
  texts->addLayout(head);

  auto* address = new QLabel(call.address, row);
  address->setObjectName(QStringLiteral("callerAddressLine_%1").arg(index));
  address->setTextFormat(Qt::PlainText);
  address->setWordWrap(true);
  texts->addWidget(address);

  auto* chipHost = new QWidget(row);
  chipHost->setObjectName(QStringLiteral("callerChips_%1").arg(index));
  auto* flow = new FlowLayout(chipHost);
  const std::vector<callers::Chip>& chips = call.chips;
  // A chip is named by row and position, both from 0: the first chip of the third row is
  // "callerChip_2_0".
  for (std::size_t n = 0; n < chips.size(); ++n)
    flow->addWidget(chipLabel(chipHost, chips[n], QStringLiteral("callerChip_%1_%2").arg(index).arg(n)));
  texts->addWidget(chipHost);
  h->addLayout(texts, 1);

  auto* addressButton =
      roundButton(row, QStringLiteral("callerAddress_%1").arg(index), Icon::Place, kDeepPurple);
  connect(addressButton, &QToolButton::clicked, this,
          [this, index] { ui::spawn(this, this->addressButton(index), "CallerList.address"); });
  h->addWidget(addressButton, 0, Qt::AlignVCenter);
  auto* order = roundButton(row, QStringLiteral("callerOrder_%1").arg(index), Icon::Check, kDeepPurple, true);
  connect(order, &QToolButton::clicked, this,
          [this, index] { ui::spawn(this, this->orderButton(index), "CallerList.order"); });
  h->addWidget(order, 0, Qt::AlignVCenter);
  itemColumn->addWidget(row);
  itemColumn->addWidget(callerrows::divider(item));
  return item;
}

std::vector<callers::Chip> CallerListState::lastOrder(int row) const {
  if (row < 0 || row >= static_cast<int>(shown_.size())) return {};
  return callers::lastOrderChips(shown_[static_cast<std::size_t>(row)]);
}

// Prefers the live call, which may have been changed since the last redraw, and falls back to the
// copy in shown_ when the call has left the session. `out` is a copy, so callers can keep it
// across a wait; on false it is untouched.
bool CallerListState::callOf(int row, Customers& out) const {
  if (row < 0 || row >= static_cast<int>(shown_.size())) return false;
  const Customers& mine = shown_[static_cast<std::size_t>(row)];
  const Customers* live = callers::findCall(session().callers(), callers::keyOf(mine));
  out = live ? *live : mine;
  return true;
}

void CallerListState::removePhoneNUmber(int row) {
  if (row < 0 || row >= static_cast<int>(shown_.size())) return;
  // Removed by key, not by position: calls may have been added or removed in the session since
  // shown_ was copied, so the same row number could mean another call there.
  callers::removeCall(*session().editCallers(), callers::keyOf(shown_[static_cast<std::size_t>(row)]));
  redraw();
}

QCoro::Task<> CallerListState::orderButton(int row) {
  Customers call;
  if (!callOf(row, call)) co_return;
  // Id 0 means the caller is not a customer yet. newCustomer() carries on to order entry by
  // itself, so nothing may follow it here.
  if (call.id == 0) {
    co_await newCustomer(row);
    co_return;
  }
  Customers record = callers::orderRecordFor(call);
  co_await navigateNewPackageOrder(call.productPriceTagID, std::move(record));
}

QCoro::Task<> CallerListState::addressButton(int row) {
  Customers call;
  if (!callOf(row, call)) co_return;
  if (call.id == 0) {
    co_await newCustomer(row);
    co_return;
  }
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  std::optional<QVariant> v = co_await nav->push(this, new PopUp_CustomerAddress(0, call));
  // Closed without an answer, or with something other than a customer record: no order is started
  // and the session's selected customer stays as it was.
  if (!v || !v->canConvert<Customers>()) co_return;
  Customers chosen = v->value<Customers>();
  // Has to come before the next line, which moves `chosen` away. The price tag is taken from the
  // call, not from the record the address page returned.
  session().setSelectedCallCustomer(chosen);
  co_await navigateNewPackageOrder(call.productPriceTagID, std::move(chosen));
}

QCoro::Task<> CallerListState::newCustomer(int row) {
  Customers call;
  if (!callOf(row, call)) co_return;
  // Taken before the first wait: the repaint goes on while the editor is open, so afterwards the
  // row number may point at another call.
  const callers::CallKey key = callers::keyOf(call);
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  Customers record = callers::newCallerRecord(call);
  session().setSelectedCallCustomer(record);
  std::optional<QVariant> edited = co_await nav->push(this, new EditCustomer(record));
  if (!edited || !edited->canConvert<Customers>()) co_return;
  Customers saved = edited->value<Customers>();
  // Only a positive id proves that a customer was saved; without one the call stays an unknown
  // caller.
  if (saved.id <= 0) co_return;
  session().setSelectedCallCustomer(saved);
  call.id = saved.id;
  {
    // The inner scope ends the edit before the address page is awaited. The call may have been
    // removed in the meantime, so the lookup can come back empty; the order still goes on with the
    // saved customer.
    auto edit = session().editCallers();
    // The row now stands for the customer just saved: it reads the
    // customer's name, not a blank in front of the line's name.
    if (Customers* live = callers::findCall(*edit, key)) callers::becomeKnown(*live, saved);
  }
  // Looked up again because the pointer from before the wait may no longer be valid.
  nav = Navigator::of(this);
  if (!nav) co_return;
  std::optional<QVariant> picked = co_await nav->push(this, new PopUp_CustomerAddress(0, saved));
  if (!picked || !picked->canConvert<Customers>()) co_return;
  Customers chosen = picked->value<Customers>();
  session().setSelectedCallCustomer(chosen);
  co_await navigateNewPackageOrder(call.productPriceTagID, std::move(chosen));
}

// The customer is taken by value, so the record stays alive in this coroutine's frame while order
// entry is open.
QCoro::Task<> CallerListState::navigateNewPackageOrder(std::int64_t priceTag, Customers customer) {
  TableInfo info = callers::callListOrderInfo(session().user().branch, priceTag, customer);
  OrdersItem blank;
  std::vector<OrdersItem> noLines;
  QCoro::Task<wing::OrderEntryResult> entry =
      wing::OrderEntryRoutes::current().openOrderEntry(this, info, std::move(blank), std::move(noLines));
  co_await std::move(entry);
  // Shows at once what changed in the session while order entry covered the list, without waiting
  // for the next repaint.
  redraw();
  // The result of order entry is not looked at: with this branch setting on, the list closes
  // however the entry ended. The release() made later by dispose() or the destructor then does
  // nothing.
  if (session().user().branch.isCallerIDScreenCloseAfterPackageOrder) {
    release();
    finish(QVariant(0));
  }
}

// The history page is given no logs and loads its own. It hands nothing back to this list, so a
// plain function is enough here.
void CallerListState::openHistory() {
  Navigator* nav = Navigator::of(this);
  if (!nav) return;
  nav->push(this, new CallerHistory({}));  // not awaited; the list stays below it
}

/*
 * Shows the kitchen's open checks as cards in several columns, next to a column of summary boxes.
 * gets() replaces kitchenDisplay, summaryItems and summaryKeys together, and redraw() draws both
 * halves from them and from the time now_ gives. It runs after a successful load, at each tick()
 * and when a resize changes the number of columns. The ready, line and bell buttons only send a
 * request through send() and leave the shown data alone. Cards are rebuilt at every redraw, so
 * coroutines and lambdas must not rely on a card or its button still being there.
 */
#include "Pages/kitchen/KitchenDisplay.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "Data/KitchenSummaryRows.h"
#include "Data/OrderTotals.h"
#include "Data/RestApi.h"
#include "Models/MessagingData.h"
#include "Models/PopupDataTable.h"
#include "Models/TableInfo.h"
#include "Pages/kitchen/KitchenWidgets.h"
#include "Pages/order/OrderRoutes.h"
#include "Pages/widgets/TitleBar.h"
#include "Session/AppHelpers.h"
#include "Session/Session.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

using kitchenui::filled;
using kitchenui::plainLabel;

constexpr int kAlertSound = 4;

// shadesOf() fills the struct with string literals, which live as long as the program, so it can
// be copied freely and its pointers stay valid.
struct Shades {
  const char* strong;  // header, table line, play icon, bell
  const char* light;   // customer block
  const char* button;  // ready button
};
// Table service in orange, every other channel in green.
Shades shadesOf(int vendorTypeID) {
  if (vendorTypeID == 1) return {"#FB8C00", "#FFF3E0", "#E65100"};
  return {"#43A047", "#E8F5E9", "#2E7D32"};
}

constexpr const char* kDeepPurple = "#673AB7";
constexpr const char* kRed = "#F44336";
constexpr const char* kLightGrey = "#E0E0E0";

// The text colour that reads on a header of `background`.
QString textOn(const QString& background) {
  return palette::css(palette::textOn(QColor(background)));
}

QFrame* divider(QWidget* parent, const QColor& colour) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::HLine);
  f->setFixedHeight(1);
  f->setStyleSheet(sheet::line(colour));
  return f;
}

}  // namespace

// All times on the page are asked from now_, with localNow() as the default, so that setClock()
// can replace the clock in one place.
KitchenDisplayState::KitchenDisplayState() : now_([] { return localNow(); }) {
  setObjectName(QStringLiteral("kitchenDisplay"));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);

  TitleBar bar = makeTitleBar(this, QStringLiteral("kitchenBar"), QStringLiteral("kitchenBack"),
                              QStringLiteral("kitchenTitle"), QStringLiteral("Mutfak Ekranı"));
  bar.title->setAlignment(Qt::AlignCenter);
  // Keeps the title centred against the back arrow.
  bar.row->addSpacing(bar.back->sizeHint().width());
  connect(bar.back, &QToolButton::clicked, this, [this] { back(); });
  page->addWidget(bar.bar);

  auto* body = filled(this, QStringLiteral("#212121"), QStringLiteral("kitchenBody"));
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(4, 4, 4, 4);
  // Stands above both halves and is hidden until a load fails, so it takes no room in normal use.
  // gets() is what shows and hides it.
  error_ =
      plainLabel(QString(), body, QStringLiteral("background: %1; color: white; padding: 4px;").arg(kRed));
  error_->setObjectName(QStringLiteral("kitchenLoadError"));
  error_->hide();
  bodyColumn->addWidget(error_);
  body_ = new QHBoxLayout;
  bodyColumn->addLayout(body_, 1);
  page->addWidget(body, 1);

  auto* summaryScroll = new QScrollArea(body);
  summaryScroll->setObjectName(QStringLiteral("kitchenSummary"));
  summaryScroll->setWidgetResizable(true);
  summaryScroll->setFrameShape(QFrame::NoFrame);
  summaryHost_ = new QWidget(summaryScroll);
  // The host is transparent so that the viewport's colour, set further down, shows between the
  // boxes. The host of the cards does the same.
  summaryHost_->setStyleSheet(sheet::transparent());
  auto* summaryColumn = new QVBoxLayout(summaryHost_);
  summaryColumn->setContentsMargins(0, 0, 0, 0);
  auto* boxes = new QVBoxLayout;
  boxes->setContentsMargins(0, 0, 0, 0);
  summaryColumn->addLayout(boxes);
  // Takes the free height below the boxes, so they stay at the top.
  summaryColumn->addStretch(1);
  summaryScroll->setWidget(summaryHost_);
  summaryList_ = std::make_unique<ui::list::KeyedRows<kitchen::SummaryBoxRow>>(
      boxes, summaryScroll,
      ui::list::Delegate<kitchen::SummaryBoxRow>{
          [this](const kitchen::SummaryBoxRow& box, QWidget* parent) { return makeSummaryBox(box, parent); },
          {}});
  summaryScroll->viewport()->setStyleSheet(sheet::background(sheet::kGrey900));

  auto* cardScroll = new QScrollArea(body);
  cardScroll->setObjectName(QStringLiteral("kitchenCards"));
  cardScroll->setWidgetResizable(true);
  cardScroll->setFrameShape(QFrame::NoFrame);
  cardsHost_ = new QWidget(cardScroll);
  cardsHost_->setStyleSheet(sheet::transparent());
  cardColumns_ = new QHBoxLayout(cardsHost_);
  cardColumns_->setContentsMargins(0, 0, 0, 0);
  cardScroll->setWidget(cardsHost_);
  cardScroll->viewport()->setStyleSheet(sheet::background(sheet::kGrey900));

  // The order of these two calls matters: redraw() changes the stretch of index 1 and expects the
  // card area there.
  body_->addWidget(summaryScroll, 1);
  body_->addWidget(cardScroll, columns_ + 1);

  // The pulse runs from the start to the end of the page.
  pulse_ = kitchenui::makePulse(0.7, this);
  // The pulse has to exist before the redraw() below, because makeCard() ties new cards to it.
  pulse_->start();
  redraw();
}

KitchenDisplayState::~KitchenDisplayState() = default;

// The new clock counts from the next redraw on; texts already drawn stay. The function must not be
// empty, since calling an empty std::function throws.
void KitchenDisplayState::setClock(std::function<LocalDateTime()> now) {
  now_ = std::move(now);
}

// ---- life ------------------------------------------------------------------------------

void KitchenDisplayState::afterFirstFrame() {
  // The loop starts with its delay, so the first tick comes one kResort after opening, while the
  // load below starts at once.
  ui::spawn(this, resortEvery(), "KitchenDisplay.resort");
  ui::spawn(this, gets(), "KitchenDisplay.gets");
  // The page is the handler's context: the handler ends when the page closes.
  session().hub().on(kMethod, this, [this](const hub::HubArgs& args) { onHubMessage(args); });
}

void KitchenDisplayState::dispose() {
  pulse_->stop();
}

QCoro::Task<> KitchenDisplayState::resortEvery() {
  // The delay is the page's: the re-sort ends with the page.
  TaskRunner& runner = TaskRunner::instance();
  for (;;) {
    co_await runner.delay(kResort, this);
    tick();
  }
}

void KitchenDisplayState::tick() {
  // Sorts kitchenDisplay.checks in place, so the new order lasts until the next load replaces the
  // record. The redraw follows even when nothing was sorted, because the elapsed times and the
  // pulsing of new cards depend on the clock.
  if (kitchen::settled(kitchenDisplay.checks, now_())) kitchen::sortOldestFirst(kitchenDisplay.checks);
  redraw();
}

void KitchenDisplayState::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  // columns_ is the number used by the last redraw. Comparing with it avoids rebuilding all cards
  // at each small step of a resize; within the same number of columns the layouts adapt the widths
  // by themselves.
  if (kitchen::cardColumns(width()) != columns_) redraw();
}

// ---- data ------------------------------------------------------------------------------

QCoro::Task<> KitchenDisplayState::gets() {
  // Each load takes a number, and an answer counts only while its number is the latest. With loads
  // 1 and 2 under way, answer 1 is dropped in whichever order they arrive, and touches neither the
  // cards nor the error line.
  const std::uint64_t seq = ++loadSeq_;
  ApiResult answer = co_await RestApi().get("/api/kitchendisplay/gets", this);
  if (seq != loadSeq_) co_return;
  if (!answer.ok() || !answer.result) {
    // A refused answer brings its own message, while a successful one without a result gets the
    // general error text. In both cases the cards of the last good load stay below the error.
    const std::string why = answer.ok() ? std::string(RestApi::kErrorText) : answer.firstMessage();
    error_->setText(qs(why));
    error_->show();
    co_return;
  }
  // Read into a local record first, so that an answer that fails halfway leaves the shown data
  // whole.
  kitchen::KitchenDisplay record;
  try {
    record = rec::read<kitchen::KitchenDisplay>(*answer.result);
  } catch (const std::exception& e) {
    qDebug().noquote() << "kitchen display: answer not readable:" << e.what();
    // The two-argument arg() fills both places in one pass, so a percent sign with a digit in the
    // exception text is not taken for a place.
    error_->setText(QStringLiteral("%1 (%2)").arg(qs(RestApi::kErrorText), qs(e.what())));
    error_->show();
    co_return;
  }
  // Must come before the move below, which empties record. No co_await stands between here and
  // redraw(), so a tick cannot see new checks with an old summary.
  kitchen::Summary summary = kitchen::summarize(record);
  kitchenDisplay = std::move(record);
  summaryItems = std::move(summary.items);
  summaryKeys = std::move(summary.keys);
  error_->hide();
  redraw();
}

double KitchenDisplayState::get_product_count(const std::string& category, std::int64_t productId,
                                              const std::string& serviceTypeName) const {
  return kitchen::productCount(kitchenDisplay, category, productId, serviceTypeName);
}

// ---- hub ---------------------------------------------------------------------------------

void KitchenDisplayState::onHubMessage(const hub::HubArgs& args) {
  MessagingData m;
  try {
    m = MessagingData::fromArguments(args);
  } catch (const std::exception& e) {
    qDebug().noquote() << "KitchenDisplay: message not readable:" << e.what();
    return;
  }
  switch (m.ProcessType) {
    case ProcessTypes::KitchenDisplay:
      qDebug().noquote() << "kitchen ekran tazelendi";
      hubReload_.request();
      break;
    case ProcessTypes::KitchenDisplayAlert:
      NotificationAlerts().show(kAlertSound);
      break;
    case ProcessTypes::KitchenDisplayPopUp:
      // A pop-up message without values is ignored. showTable() takes its text by value because m
      // is gone as soon as this handler returns, while the coroutine goes on.
      if (m.Values) ui::spawn(this, showTable(*m.Values), "KitchenDisplay.popUp");
      break;
    default:
      break;
  }
}

QCoro::Task<> KitchenDisplayState::showTable(std::string values) {
  PopupDataTable table;
  try {
    table = rec::read<PopupDataTable>(values);
  } catch (const std::exception& e) {
    qDebug().noquote() << "KitchenDisplay: pop-up not readable:" << e.what();
    co_return;
  }
  try {
    // Rows that cannot be shown are only logged, like an unreadable pop-up above. Exceptions of
    // other types are not caught here and leave the coroutine.
    co_await Dialogs::messageDialogTable(std::move(table), this);
  } catch (const std::invalid_argument& e) {
    qDebug().noquote() << "KitchenDisplay: pop-up rows not readable:" << e.what();
  }
}

// ---- actions -----------------------------------------------------------------------------

QCoro::Task<> KitchenDisplayState::send(std::string path, QPointer<QAbstractButton> button) {
  // A redraw can replace the card while the request is under way; the QPointer is then null and
  // the step after the request skips the button.
  if (button) button->setEnabled(false);
  ApiResult answer = co_await RestApi().put(std::nullopt, path, this);
  if (button) button->setEnabled(true);
  // Success changes nothing on screen by itself: the card shows its new state once a later load
  // brings it.
  if (!answer.ok()) co_await Dialogs::messageDialog(qs(answer.firstMessage()), DialogIcon::Info, this);
}

// Only the id and the type are set, the rest of info keeps its defaults. info lives in the
// coroutine's frame and so stays valid until the order page has closed; that page's answer is not
// used.
QCoro::Task<> KitchenDisplayState::openCancelledPackage(std::int64_t checksId) {
  TableInfo info;
  info.checksId = checksId;
  info.vendorType = VendorType::Paket;
  QCoro::Task<std::optional<bool>> order = wing::OrderRoutes::current().openOrderPage(this, info);
  co_await std::move(order);
}

// ---- drawing -------------------------------------------------------------------------------

QList<QWidget*> KitchenDisplayState::cards() const {
  return cards_;
}

// cards_ and cardColumnOf_ run in parallel, as redraw() appends to both for each card. The
// position found in one is therefore the index in the other; a widget that is not among the
// current cards gives -1.
int KitchenDisplayState::columnOf(QWidget* card) const {
  const qsizetype i = cards_.indexOf(card);
  return i < 0 ? -1 : cardColumnOf_.at(i);
}

QList<QWidget*> KitchenDisplayState::summaryBoxes() const {
  QList<QWidget*> out;
  for (std::size_t i = 0; i < summaryList_->size(); ++i)
    if (QWidget* w = summaryList_->rowAt(i)) out << w;
  return out;
}

QString KitchenDisplayState::loadError() const {
  // isVisibleTo() asks whether the label would show if the page did, so the error is also reported
  // while the page itself is not on screen.
  return error_->isVisibleTo(this) ? error_->text() : QString();
}

void KitchenDisplayState::redraw() {
  columns_ = kitchen::cardColumns(width());
  // The summary column keeps 1 share. With 3 card columns the card area gets 4 shares, so the
  // summary takes a fifth of the width.
  body_->setStretch(1, columns_ + 1);

  // Summary column: a box per key, kept while what it shows stays.
  std::vector<ui::list::Row<kitchen::SummaryBoxRow>> boxes;
  for (kitchen::SummaryBoxRow& box : kitchen::summaryBoxes(kitchenDisplay, summaryItems, summaryKeys)) {
    // Copied, not moved, because the box is moved whole in the next step and makeSummaryBox()
    // still reads its key.
    QString key = box.key;
    boxes.push_back({std::move(key), std::move(box)});
  }
  summaryList_->setRows(std::move(boxes));

  // Cards: each goes to the top of the shortest column. The columns are
  // built anew each time: where a card goes depends on the heights of the
  // cards before it and on the page's width.
  ui::clearLayout(cardColumns_, ui::Old::Deleted);
  // Both lists are emptied together with the layout, since their entries stand for the cards just
  // removed.
  cards_.clear();
  cardColumnOf_.clear();
  std::vector<QVBoxLayout*> columns;
  // Running height of each column in pixels. columns_ must be at least 1: the card width below is
  // divided by it, and the search for the shortest column needs an element to find.
  std::vector<int> heights(static_cast<std::size_t>(columns_), 0);
  for (int i = 0; i < columns_; ++i) {
    auto* col = new QVBoxLayout;
    col->setSpacing(6);
    cardColumns_->addLayout(col, 1);
    columns.push_back(col);
  }
  // An estimate used only to compare heights; the layouts set the real width. For a width of 1000
  // and 3 columns it is 1000 * 3 / 5 = 600, then 600 / 3 = 200. A width of 300 would give 60 and
  // is raised to 120.
  const int cardWidth = std::max(120, (width() * columns_ / (columns_ + 2)) / columns_);
  for (const kitchen::Checks& check : kitchenDisplay.checks) {
    QWidget* card = makeCard(check);
    // min_element() returns the first of equal values, so ties go to the left. Heights of 200, 120
    // and 300 send the next card to column 1.
    const auto shortest = std::min_element(heights.begin(), heights.end()) - heights.begin();
    columns[static_cast<std::size_t>(shortest)]->addWidget(card);
    // heightForWidth() gives -1 for a widget whose height does not depend on its width; the size
    // hint is used then.
    heights[static_cast<std::size_t>(shortest)] +=
        card->heightForWidth(cardWidth) > 0 ? card->heightForWidth(cardWidth) : card->sizeHint().height();
    cards_ << card;
    cardColumnOf_ << static_cast<int>(shortest);
  }
  // Added after the last card, so the stretch lies below the cards and pushes them to the top of
  // their column.
  for (QVBoxLayout* col : columns) col->addStretch(1);
}

QWidget* KitchenDisplayState::makeSummaryBox(const kitchen::SummaryBoxRow& data, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("summaryBox"));
  box->setProperty("key", data.key);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 6);
  column->setSpacing(0);

  const QString& title = data.title;
  auto* rows = filled(box, QStringLiteral("white"), QStringLiteral("summaryRows"));
  auto* rowList = new QVBoxLayout(rows);
  rowList->setContentsMargins(4, 2, 4, 2);
  // The rows are built before the header because the header shows their number: three lines give
  // the title followed by (3). The order on screen comes from the addWidget() calls on column at
  // the end.
  int count = 0;
  // The text takes 5 shares against rightShare: an icon with 1 share gets a sixth of the row, a
  // total with 3 shares gets three eighths.
  auto addRow = [&](const QString& text, QWidget* right, int rightShare) {
    auto* row = new QHBoxLayout;
    QLabel* l = plainLabel(text, rows, sheet::text(Qt::black));
    l->setObjectName(QStringLiteral("summaryRow"));
    row->addWidget(l, 5);
    row->addWidget(right, rightShare);
    rowList->addLayout(row);
    rowList->addWidget(divider(rows, QColor(0xBD, 0xBD, 0xBD)));
    ++count;
  };
  using Right = kitchen::SummaryLine::Right;
  for (const kitchen::SummaryLine& line : data.lines) {
    if (line.right == Right::Mark) {
      auto* l = plainLabel(QString(), rows);
      icons::set(l, Icon::Search, 24, palette::kText);
      addRow(line.text, l, 1);
    } else if (line.right == Right::Button) {
      auto* b = new QToolButton(rows);
      b->setObjectName(QStringLiteral("cancelOpen"));
      icons::set(b, Icon::Search, 24, palette::kText);
      b->setAutoRaise(true);
      // A line that opens nothing still shows the button, but a tap on it has no effect. The
      // lambda keeps only the id, since line is a reference into data that is good for this call
      // only.
      if (line.opens) {
        const std::int64_t id = line.checkId;
        connect(b, &QToolButton::clicked, this,
                [this, id] { ui::spawn(this, openCancelledPackage(id), "KitchenDisplay.openCheck"); });
      }
      addRow(line.text, b, 1);
    } else {
      QLabel* right = plainLabel(line.total, rows, sheet::text(Qt::black));
      right->setObjectName(QStringLiteral("summaryTotal"));
      right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      addRow(line.text, right, 3);
    }
  }

  const bool cancelled = data.cancelled;
  const QString headerColour = cancelled ? QString::fromLatin1(kRed) : QStringLiteral("#78909C");
  auto* header = filled(box, headerColour, QStringLiteral("summaryHeaderBar"));
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(4, 4, 4, 4);
  QLabel* headerText =
      plainLabel(title + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')'), header,
                 QStringLiteral("color: %1; font-weight: bold; font-size: 12pt;").arg(textOn(headerColour)));
  headerText->setObjectName(QStringLiteral("summaryHeader"));
  headerRow->addWidget(headerText);
  column->addWidget(header);
  column->addWidget(rows);
  auto* foot = filled(box, QStringLiteral("white"), QStringLiteral("summaryFoot"));
  foot->setFixedHeight(8);
  column->addWidget(foot);
  return box;
}

// Stacks header, table name, customer block, lines and foot without gaps. Everything that depends
// on the clock is worked out once here, so a card stays as drawn until the next redraw replaces
// it.
QWidget* KitchenDisplayState::makeCard(const kitchen::Checks& check) {
  const Shades shade = shadesOf(check.vendorTypeID);
  auto* card = new QWidget(cardsHost_);
  card->setObjectName(QStringLiteral("kitchenCard"));
  card->setProperty("checkId", QVariant::fromValue<qlonglong>(check.id));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = filled(card, qs(shade.strong), QStringLiteral("cardHeader"));
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(6, 4, 6, 0);
  QLabel* no = plainLabel(QStringLiteral("Ads : ") + qs(check.checkNo), header,
                          QStringLiteral("color: %1; font-size: 12pt;").arg(textOn(shade.strong)));
  no->setObjectName(QStringLiteral("cardNumber"));
  QLabel* hour =
      plainLabel(qs(HourString(check.lastOrderDate)), header,
                 QStringLiteral("color: %1; font-weight: bold; font-size: 12pt;").arg(textOn(shade.strong)));
  hour->setObjectName(QStringLiteral("cardHour"));
  hour->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  headerRow->addWidget(no, 3);
  headerRow->addWidget(hour, 2);
  column->addWidget(header);

  auto* table = filled(card, qs(shade.strong), QStringLiteral("cardTable"));
  auto* tableRow = new QHBoxLayout(table);
  tableRow->setContentsMargins(6, 0, 6, 4);
  QLabel* tableName =
      plainLabel(qs(check.tableName), table,
                 QStringLiteral("color: %1; font-weight: bold; font-size: 12pt;").arg(textOn(shade.strong)));
  tableName->setObjectName(QStringLiteral("cardTableName"));
  tableRow->addWidget(tableName);
  column->addWidget(table);

  auto* customer = filled(card, qs(shade.light), QStringLiteral("cardCustomer"));
  auto* customerColumn = new QVBoxLayout(customer);
  customerColumn->setContentsMargins(6, 2, 6, 2);
  if (!check.customerName.empty()) {
    customerColumn->addWidget(
        plainLabel(qs(check.customerName), customer,
                   QStringLiteral("color: black; font-weight: bold; font-size: 12pt;")));
  }
  if (!check.vendorNotes.empty()) {
    QLabel* note =
        plainLabel(qs(check.vendorNotes), customer, QStringLiteral("color: black; font-size: 12pt;"));
    note->setAlignment(Qt::AlignCenter);
    customerColumn->addWidget(note);
  }
  // With neither a customer nor a note the block has no content, and without its margins it
  // shrinks to nothing instead of leaving a light strip.
  if (check.customerName.empty() && check.vendorNotes.empty()) customerColumn->setContentsMargins(0, 0, 0, 0);
  column->addWidget(customer);

  auto* lines = filled(card, QStringLiteral("white"), QStringLiteral("cardLines"));
  auto* lineColumn = new QVBoxLayout(lines);
  lineColumn->setContentsMargins(6, 2, 6, 2);
  lineColumn->setSpacing(2);
  for (const kitchen::OrderItem& line : check.orderItems) lineColumn->addWidget(makeLine(check, line, lines));
  column->addWidget(lines);

  auto* foot = new QWidget(card);
  foot->setFixedHeight(34);
  auto* footRow = new QHBoxLayout(foot);
  footRow->setContentsMargins(0, 0, 0, 0);
  footRow->setSpacing(0);
  auto* ready = new QToolButton(foot);
  ready->setObjectName(QStringLiteral("readyButton"));
  ready->setText(QStringLiteral("Hazır"));
  ready->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  icons::set(ready, Icon::Check, 24, palette::textOn(QColor(qs(shade.button))));
  ready->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  ready->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: none; }")
                           .arg(qs(shade.button), palette::css(palette::textOn(QColor(qs(shade.button))))));
  // Only the id goes into the lambda: check refers into kitchenDisplay.checks, whose elements are
  // moved by a sort and replaced by a load.
  const std::int64_t checkId = check.id;
  connect(ready, &QToolButton::clicked, this, [this, checkId, ready] {
    ui::spawn(this, send(kitchen::checkReadyPath(checkId), ready), "KitchenDisplay.checkReady");
  });
  // The elapsed time does not run on by itself; each tick() brings it up to date by redrawing the
  // card.
  QLabel* elapsed =
      plainLabel(qs(kitchen::elapsedText(check.lastOrderDate, now_())), foot,
                 QStringLiteral("background: %1; color: black; font-size: 14pt;").arg(kLightGrey));
  elapsed->setObjectName(QStringLiteral("elapsedLabel"));
  elapsed->setAlignment(Qt::AlignCenter);
  elapsed->setWordWrap(false);
  auto* bell = new QToolButton(foot);
  bell->setObjectName(QStringLiteral("bellButton"));
  // A darker shade of the card's colour: a bright orange bell all but
  // vanished on the grey foot.
  icons::set(bell, Icon::Notifications, 28, QColor(qs(shade.strong)).darker(170));
  bell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  bell->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: none; }")
                          .arg(kLightGrey, qs(shade.strong)));
  // A check without lines has no one to call.
  const std::optional<std::int64_t> waiter = kitchen::waiterOf(check);
  bell->setEnabled(waiter.has_value());
  if (waiter) {
    const std::int64_t user = *waiter;
    connect(bell, &QToolButton::clicked, this, [this, user, bell] {
      ui::spawn(this, send(kitchen::callWaiterPath(user), bell), "KitchenDisplay.callWaiter");
    });
  }
  footRow->addWidget(ready, 5);
  footRow->addWidget(elapsed, 2);
  footRow->addWidget(bell, 2);
  column->addWidget(foot);

  // Decided at drawing time, so a card that has stopped being new pulses on until the next redraw,
  // which builds it without the pulse.
  const bool isNew = kitchen::isNew(check.lastOrderDate, now_());
  card->setProperty("pulsing", isNew);
  if (isNew) kitchenui::followPulse(card, pulse_);
  return card;
}

QWidget* KitchenDisplayState::makeLine(const kitchen::Checks& check, const kitchen::OrderItem& line,
                                       QWidget* parent) {
  const Shades shade = shadesOf(check.vendorTypeID);
  auto* w = new QWidget(parent);
  w->setObjectName(QStringLiteral("kitchenLine"));
  w->setProperty("lineId", QVariant::fromValue<qlonglong>(line.id));
  auto* column = new QVBoxLayout(w);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;

  QString prefix;
  const std::string key = kitchen::statusKey(line.orderItemStatusID);
  // A status without a key gets no prefix. The upper case is applied after the translation,
  // because it is the shown word that has to be changed, not the key.
  if (!key.empty()) prefix = displayUpper(AppLocalizations::of(qs(key))) + QStringLiteral(" - ");
  // Void is asked before ready when the colour is chosen, so a line that is both is red; the
  // strike-out further down follows isready alone, so that line is struck through as well.
  const bool isVoid = kitchen::isVoid(line.orderItemStatusID);
  // A void line in the red that reads on white.
  const QString colour = isVoid         ? palette::css(palette::kRed)
                         : line.isready ? QString::fromLatin1(kDeepPurple)
                                        : QStringLiteral("black");
  QLabel* text =
      plainLabel(prefix + qs(kitchen::lineText(line)), w, QStringLiteral("color: %1;").arg(colour));
  text->setObjectName(QStringLiteral("lineText"));
  QFont f = text->font();
  f.setStrikeOut(line.isready);
  text->setFont(f);
  row->addWidget(text, 5);

  // A void line gets a plain icon in place of the button, so its ready state cannot be changed
  // from here.
  if (isVoid) {
    QLabel* cross = plainLabel(QString(), w);
    icons::set(cross, Icon::Cancel, 24, QColor(QString::fromLatin1(kRed)));
    cross->setObjectName(QStringLiteral("lineVoid"));
    cross->setAlignment(Qt::AlignCenter);
    row->addWidget(cross, 1);
  } else {
    auto* b = new QToolButton(w);
    b->setObjectName(QStringLiteral("lineButton"));
    b->setAutoRaise(true);
    icons::set(b, line.isready ? Icon::Undo : Icon::PlayArrow, 24,
               line.isready ? QColor(QString::fromLatin1(kDeepPurple)) : QColor(qs(shade.strong)));
    b->setStyleSheet(QStringLiteral("QToolButton { color: %1; }")
                         .arg(line.isready ? QString::fromLatin1(kDeepPurple) : qs(shade.strong)));
    // The path carries the state to reach, the opposite of the one drawn: a ready line asks for
    // false, an open one for true. As it is fixed at drawing time, a second tap before the next
    // redraw asks for the same state again and does not switch back.
    const std::string path = kitchen::lineStatusPath(check.id, line.id, !line.isready);
    connect(b, &QToolButton::clicked, this,
            [this, path, b] { ui::spawn(this, send(path, b), "KitchenDisplay.lineStatus"); });
    row->addWidget(b, 1);
  }
  column->addLayout(row);
  if (!line.note.empty()) {
    QLabel* note = plainLabel(qs(line.note), w, QStringLiteral("color: black; font-weight: bold;"));
    note->setObjectName(QStringLiteral("lineNote"));
    column->addWidget(note);
  }
  column->addWidget(divider(w, sheet::kStripe));
  return w;
}

/*
 * Keeps a strip with a user and a table filter above a list of table cards. The constructor builds
 * the fixed widgets once; later changes go through redraw(), which sets the two filter texts and
 * hands list_ one keyed row per table. The write and picker coroutines lead back to getFireUp(),
 * where fireUpTables is replaced, and list_ calls getFireUpItems() when it needs a card. These
 * coroutines can interleave at each co_await, so they share readSeq_ to drop outdated answers and
 * refusalShown_ to hold back further dialogs.
 */
#include "Pages/kitchen/FireUp.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/Kitchen.h"
#include "Data/RestApi.h"
#include "Pages/floor/FloorRoutes.h"
#include "Pages/kitchen/KitchenWidgets.h"
#include "Pages/widgets/ChooseUser.h"
#include "Pages/widgets/TitleBar.h"
#include "Session/Session.h"
#include "Session/Startup.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "ui/Dialogs.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

using kitchenui::filled;
using kitchenui::plainLabel;

// Text on kDeepPurple is set to white by hand in getFireUpItems(), while text on kBlue is worked
// out from the colour. Only a change of kDeepPurple needs a second look at its text.
constexpr const char* kDeepPurple = "#673AB7";
constexpr const char* kBlue = "#1E88E5";
constexpr const char* kLightBlue = "#BBDEFB";

QPushButton* fireButton(QWidget* parent, const QString& name) {
  auto* b = new QPushButton(AppLocalizations::of(QStringLiteral("marsla")), parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

FireUpState::FireUpState() {
  setObjectName(QStringLiteral("fireUpPage"));
  // The filters start as "all users" and "all tables".
  userFilter.id = 0;
  // redraw() joins name and surname with a space, so these two words read as one caption until a
  // user is chosen.
  userFilter.name = AppLocalizations::of(QStringLiteral("tumu")).toStdString();
  userFilter.surname = AppLocalizations::of(QStringLiteral("kullanicilar")).toStdString();
  tableFilter.id = 0;
  tableFilter.name = AppLocalizations::of(QStringLiteral("masalar")).toStdString();

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  TitleBar bar = makeTitleBar(this, QStringLiteral("fireUpBar"), QStringLiteral("fireUpBack"),
                              QStringLiteral("fireUpTitle"), AppLocalizations::of(QStringLiteral("mars")));
  bar.title->setAlignment(Qt::AlignCenter);
  // An empty space as wide as the back arrow balances it, which keeps the centred title in the
  // middle of the bar.
  bar.row->addSpacing(bar.back->sizeHint().width());
  connect(bar.back, &QToolButton::clicked, this, [this] { back(); });
  page->addWidget(bar.bar);

  // Filter strip: a deep-purple band with one card.
  auto* strip = filled(this, QString::fromLatin1(kDeepPurple), QStringLiteral("fireUpStrip"));
  auto* stripRow = new QHBoxLayout(strip);
  stripRow->setContentsMargins(8, 6, 8, 6);
  auto* card = filled(strip, QStringLiteral("white"), QStringLiteral("fireUpFilterCard"));
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(6, 2, 6, 2);
  auto* userButton = new QToolButton(card);
  userButton->setObjectName(QStringLiteral("fireUpUserButton"));
  icons::set(userButton, Icon::Person, 24, palette::kText);
  connect(userButton, &QToolButton::clicked, this,
          [this] { ui::spawn(this, pickUser(), "FireUp.pickUser"); });
  userLabel_ = plainLabel(QString(), card);
  userLabel_->setObjectName(QStringLiteral("fireUpUserText"));
  auto* tableButton = new QToolButton(card);
  tableButton->setObjectName(QStringLiteral("fireUpTableButton"));
  icons::set(tableButton, Icon::Table, 24, palette::kText);
  connect(tableButton, &QToolButton::clicked, this,
          [this] { ui::spawn(this, pickTable(), "FireUp.pickTable"); });
  tableLabel_ = plainLabel(QString(), card);
  tableLabel_->setObjectName(QStringLiteral("fireUpTableText"));
  auto* search = new QToolButton(card);
  search->setObjectName(QStringLiteral("fireUpSearch"));
  icons::set(search, Icon::Search, 24, palette::kText);
  connect(search, &QToolButton::clicked, this, [this] { ui::spawn(this, getFireUp(), "FireUp.search"); });
  row->addWidget(userButton);
  row->addWidget(userLabel_, 1);
  row->addWidget(tableButton);
  row->addWidget(tableLabel_, 1);
  row->addWidget(search);
  stripRow->addWidget(card);
  page->addWidget(strip);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("fireUpList"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  listHost_ = new QWidget(scroll);
  auto* listColumn = new QVBoxLayout(listHost_);
  listColumn->setContentsMargins(8, 8, 8, 8);
  auto* cards = new QVBoxLayout;
  cards->setContentsMargins(0, 0, 0, 0);
  listColumn->addLayout(cards);
  // The stretch takes the height the cards leave free, so a few cards stay at the top instead of
  // spreading out.
  listColumn->addStretch(1);
  scroll->setWidget(listHost_);
  page->addWidget(scroll, 1);
  // Must exist before the redraw() below, which calls setRows() on it. The delegate captures the
  // page, so the buttons of each card can start the page's coroutines.
  list_ = std::make_unique<ui::list::KeyedRows<fireup::TableRow>>(
      cards, scroll,
      ui::list::Delegate<fireup::TableRow>{
          [this](const fireup::TableRow& r, QWidget* parent) { return getFireUpItems(r.table, parent); },
          {}});

  // Gives the two labels, created empty above, their first texts. fireUpTables is still empty
  // here, so no card appears before the first answer.
  redraw();
}

FireUpState::~FireUpState() = default;

// ---- life ------------------------------------------------------------------------------

void FireUpState::afterFirstFrame() {
  // The page takes no hub message; the handler only keeps the method taken
  // while the page is open (it ends when the page closes).
  session().hub().on("ReceiveMessage", this, [](const hub::HubArgs&) {});
  // This is the read at opening; refreshEvery() begins with its delay, so its own first read
  // follows 30 s later.
  ui::spawn(this, getFireUp(), "FireUp.open");
  ui::spawn(this, refreshEvery(), "FireUp.refresh");
}

QCoro::Task<> FireUpState::refreshEvery() {
  // The delay is the page's: the refresh ends with the page.
  TaskRunner& runner = TaskRunner::instance();
  for (;;) {
    co_await runner.delay(kRefresh, this);
    // Spawned and not awaited, so a slow answer does not hold up the next round. Reads may
    // therefore overlap, which getFireUp() sorts out by its number.
    ui::spawn(this, getFireUp(), "FireUp.refresh");
  }
}

// ---- requests --------------------------------------------------------------------------

QCoro::Task<> FireUpState::getFireUp() {
  FireUpListParameter body;
  body.userID = userFilter.id;
  body.tableID = tableFilter.id;
  // Numbers the reads so that only the newest counts. If read 1 is still under way when read 2
  // starts, readSeq_ is 2 and answer 1 is dropped on arrival, even a refused one, which then opens
  // no dialog.
  const std::uint64_t seq = ++readSeq_;
  ApiResult answer = co_await RestApi().post(body.toJson(), "/api/fireup/gets", this);
  if (seq != readSeq_) co_return;
  if (!answer.ok()) {
    co_await showRefusal(qs(answer.firstMessage()));
    co_return;
  }
  // A successful answer without a result leaves the shown tables as they are.
  if (!answer.result) co_return;
  try {
    // When readList() throws, the assignment does not take place: the old tables stay on screen
    // and the error is reported without a dialog.
    fireUpTables = answer.result.readList<FireUpTable>();
  } catch (const std::exception& e) {
    startup::reportError(std::string("fire-up list not readable: ") + e.what(), "FireUpState.getFireUp");
    co_return;
  }
  redraw();
}

QCoro::Task<> FireUpState::showRefusal(QString text) {
  // One refusal dialog at a time: the timer's reads do not pile them up.
  if (refusalShown_) co_return;
  // Set before the co_await, because other coroutines run while the dialog is open. A refusal that
  // arrives in that time is dropped, not queued.
  refusalShown_ = true;
  co_await Dialogs::messageDialog(std::move(text), DialogIcon::Warning, this);
  refusalShown_ = false;
}

QCoro::Task<> FireUpState::fireUpSet(FireUp item, QPointer<QAbstractButton> button) {
  // The list can be redrawn during the post and the card replaced; the QPointer is then null and
  // the button is left alone. Callers may also pass no button.
  if (button) button->setEnabled(false);
  ApiResult answer = co_await RestApi().post(fireup::itemBody(item).toJson(), "/api/fireup/set", this);
  if (button) button->setEnabled(true);
  // Reads again after a refusal too, since the shown item may be out of date. It is spawned so
  // that the new list does not wait until the dialog below is closed.
  ui::spawn(this, getFireUp(), "FireUp.afterSet");
  if (!answer.ok()) co_await showRefusal(qs(answer.firstMessage()));
}

// The category is a copy because it must outlive the button's lambda: the card can be deleted
// while the posts are still running.
QCoro::Task<> FireUpState::categoryfireUpSet(FireUpCategory category, std::int64_t tableId,
                                             QPointer<QAbstractButton> button) {
  // Each order's items go with their own order and check; a refusal stops
  // the rest, which stay on the list.
  const std::vector<FireUpSetParameter> bodies = fireup::categoryBodies(category, tableId);
  // With nothing to send there is no post and no new read, and the untouched answer below is never
  // judged.
  if (bodies.empty()) co_return;
  if (button) button->setEnabled(false);
  ApiResult answer;
  // The posts run one after another. If the second of three is refused, the first has been
  // accepted, the third is not sent, and answer holds the refusal that is shown after the loop.
  for (const FireUpSetParameter& body : bodies) {
    answer = co_await RestApi().post(body.toJson(), "/api/fireup/set", this);
    if (!answer.ok()) break;
  }
  if (button) button->setEnabled(true);
  ui::spawn(this, getFireUp(), "FireUp.afterCategorySet");
  if (!answer.ok()) co_await showRefusal(qs(answer.firstMessage()));
}

QCoro::Task<> FireUpState::pickUser() {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  // The picker works on its own copy: the filter changes only by a choice.
  auto* picker = new ChooseUser(userFilter, std::string());
  std::optional<QVariant> v = co_await nav->push(this, picker);
  // Leaving the picker without a choice, or with an answer of another type, keeps the filter; the
  // list is read again either way.
  if (v && v->canConvert<Users>()) userFilter = v->value<Users>();
  redraw();
  co_await getFireUp();
}

QCoro::Task<> FireUpState::pickTable() {
  if (!Navigator::of(this)) co_return;
  QCoro::Task<std::optional<Tables>> pick = wing::FloorRoutes::current().chooseListedTable(this, tableFilter);
  const std::optional<Tables> chosen = co_await std::move(pick);
  if (chosen) tableFilter = *chosen;
  redraw();
  co_await getFireUp();
}

// ---- drawing ---------------------------------------------------------------------------

QString FireUpState::userText() const {
  return userLabel_->text();
}
QString FireUpState::tableText() const {
  return tableLabel_->text();
}

QList<QWidget*> FireUpState::tableCards() const {
  QList<QWidget*> out;
  for (std::size_t i = 0; i < list_->size(); ++i)
    if (QWidget* w = list_->rowAt(i)) out << w;
  return out;
}

void FireUpState::redraw() {
  userLabel_->setText(qs(userFilter.name) + QLatin1Char(' ') + qs(userFilter.surname));
  tableLabel_->setText(qs(tableFilter.name));
  std::vector<ui::list::Row<fireup::TableRow>> rows;
  // Key and row are moved into the new list, so t must not be used after this step.
  for (fireup::KeyedTable& t : fireup::tableRows(fireUpTables))
    rows.push_back({std::move(t.key), std::move(t.row)});
  list_->setRows(std::move(rows));
}

QWidget* FireUpState::getFireUpItems(const FireUpTable& table, QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("fireUpTableCard"));
  card->setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = filled(card, QString::fromLatin1(kDeepPurple), QStringLiteral("fireUpTableHeader"));
  auto* headerRow = new QHBoxLayout(header);
  QLabel* name = plainLabel(qs(table.tableName), header,
                            QStringLiteral("color: white; font-weight: bold; font-size: 20pt;"));
  name->setObjectName(QStringLiteral("fireUpTableName"));
  headerRow->addWidget(name);
  column->addWidget(header);

  const std::int64_t tableId = table.tableID;
  int n = 0;
  for (const FireUpCategory& category : table.fireUpCategory) {
    auto* catRow = filled(card, QString::fromLatin1(kBlue), QStringLiteral("fireUpCategoryRow"));
    catRow->setProperty("categoryId", QVariant::fromValue<qlonglong>(category.id));
    auto* catLayout = new QHBoxLayout(catRow);
    catLayout->addWidget(
        plainLabel(qs(category.name), catRow,
                   QStringLiteral("color: %1;")
                       .arg(palette::css(palette::textOn(QColor(QString::fromLatin1(kBlue)))))),
        1);
    QPushButton* catButton = fireButton(catRow, QStringLiteral("fireUpCategoryButton"));
    // The lambda holds copies of the category and the table id, as the table reference is only
    // good for this call and the tap comes later.
    connect(catButton, &QPushButton::clicked, this, [this, category, tableId, catButton] {
      ui::spawn(this, categoryfireUpSet(category, tableId, catButton), "FireUp.category");
    });
    catLayout->addWidget(catButton);
    column->addWidget(catRow);

    // Items of the first, third, … category on light blue, of the others on white.
    const QString background = (n % 2 == 0) ? QString::fromLatin1(kLightBlue) : QStringLiteral("white");
    for (const FireUp& item : category.fireUp) {
      auto* itemRow = filled(card, background, QStringLiteral("fireUpItemRow"));
      itemRow->setProperty("background", background);
      itemRow->setProperty("orderItemId", QVariant::fromValue<qlonglong>(item.orderItemID));
      auto* itemLayout = new QHBoxLayout(itemRow);
      itemLayout->addWidget(plainLabel(qs(item.productName), itemRow, QStringLiteral("color: black;")), 1);
      itemLayout->addWidget(plainLabel(qs(item.categoryName), itemRow, QStringLiteral("color: black;")), 1);
      QPushButton* itemButton = fireButton(itemRow, QStringLiteral("fireUpItemButton"));
      connect(itemButton, &QPushButton::clicked, this,
              [this, item, itemButton] { ui::spawn(this, fireUpSet(item, itemButton), "FireUp.item"); });
      itemLayout->addWidget(itemButton);
      column->addWidget(itemRow);
    }
    // Categories without items count as well, so the colour follows the place in the table: places
    // 0 and 2 give light blue items, place 1 white ones, even when place 0 has no items.
    ++n;
  }
  return card;
}

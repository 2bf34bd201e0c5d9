/*
 * Shows the pending till expenses as rows with approve and reject buttons and sends the decisions
 * to the back office. A load puts its answer into transactions_ and redraw() turns that vector
 * into keyed rows, so a row number is a position in transactions_ and holds only until the next
 * load. A tap runs confirmation(), which asks, posts through confirmation_process() and reloads;
 * confirmation_all() does the same for the whole list. Both share busy_, while request_ settles
 * which of several overlapping loads may draw.
 */
#include "Pages/till/CaseTransactionList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <set>

#include "Data/Money.h"
#include "Data/RestApi.h"
#include "Data/TillFigures.h"
#include "Pages/till/TillRows.h"
#include "Pages/widgets/ChooseBranch.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Session/Session.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

// Builds the fixed widgets without their texts and leaves those to the closing redraw(), which
// needs title_, both bar buttons, header_ and expenses_ to exist and so has to come after all of
// them.
CaseTransactionListState::CaseTransactionListState() {
  setObjectName(QStringLiteral("caseTransactionList"));
  const tillrows::Frame frame =
      tillrows::makeFrame(this, QStringLiteral("approval"), QStringLiteral("approvalBack"));
  QVBoxLayout* column = frame.column;
  QHBoxLayout* barRow = frame.bar.row();
  QWidget* bar = frame.bar.widget;
  title_ = frame.bar.title;
  approveAll_ = new QPushButton(bar);
  approveAll_->setObjectName(QStringLiteral("approvalAll"));
  connect(approveAll_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, confirmation_all(), "CaseTransactionList.approveAll"); });
  branch_ = new QPushButton(bar);
  branch_->setObjectName(QStringLiteral("approvalBranch"));
  connect(branch_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, SubeSecimi(), "CaseTransactionList.branch"); });
  // Text actions of the bar: flat, in the bar's text colour.
  const QString actionSheet = QStringLiteral(
                                  "QPushButton { background: transparent; border: none; color: %1; "
                                  "padding: 0 12px; font-weight: bold; }")
                                  .arg(palette::css(frame.bar.widget->foreground()));
  approveAll_->setStyleSheet(actionSheet);
  branch_->setStyleSheet(actionSheet);
  barRow->addWidget(approveAll_);
  barRow->addWidget(branch_);

  const tillrows::RowList list =
      tillrows::makeRowList(this, QStringLiteral("approvalScroll"), QStringLiteral("approvalRows"), true);
  scroll_ = list.scroll;
  rows_ = list.rows;
  rowsLayout_ = list.layout;
  // Titles and expenses get a layout each inside rowsLayout_, so redraw() can clear and refill
  // header_ without touching the expense widgets below it.
  header_ = new QVBoxLayout();
  header_->setContentsMargins(0, 0, 0, 0);
  header_->setSpacing(0);
  rowsLayout_->addLayout(header_);
  auto* expenses = new QVBoxLayout();
  expenses->setContentsMargins(0, 0, 0, 0);
  expenses->setSpacing(0);
  rowsLayout_->addLayout(expenses);
  // Every expense is made at once (tests and the "row" of each button reach
  // every one); a kept expense that moved gets its new place and shade.
  expenses_ = std::make_unique<ui::list::KeyedRows<Expense>>(
      expenses, nullptr,
      ui::list::Delegate<Expense>{
          [this](const Expense& e, QWidget*) { return makeExpense(e); },
          [](QWidget* w, const Expense& was, const Expense& now) {
            // A change in any shown text turns the update in place down, since the labels are not
            // rewritten here. Only shade and place are taken over: when the first of rows 0, 1 and
            // 2 goes, the old row 1 becomes row 0 and turns from white to shaded.
            if (was.date != now.date || was.user != now.user || was.branch != now.branch ||
                was.amount != now.amount || was.detail != now.detail)
              return false;
            if (was.shaded != now.shaded)
              w->setStyleSheet(QStringLiteral("QWidget#approvalRow { %1 }")
                                   .arg(now.shaded ? tillrows::kShade : tillrows::kWhite));
            // The click handlers read this property when tapped, so writing it is enough to point
            // both buttons at the new place; a stale number would decide on another expense.
            for (auto* b : w->findChildren<QPushButton*>()) b->setProperty("row", now.row);
            return true;
          }});
  column->addWidget(scroll_, 1);
  redraw();
}

QWidget* CaseTransactionListState::makeExpense(const Expense& e) {
  auto* block = new QWidget();
  block->setObjectName(QStringLiteral("approvalRow"));
  block->setAttribute(Qt::WA_StyledBackground, true);
  // The shade is the block's own: its cells show it through.
  block->setStyleSheet(
      QStringLiteral("QWidget#approvalRow { %1 }").arg(e.shaded ? tillrows::kShade : tillrows::kWhite));
  auto* blockColumn = new QVBoxLayout(block);
  blockColumn->setContentsMargins(0, 0, 0, 0);
  blockColumn->setSpacing(0);
  QWidget* main =
      tillrows::makeRow(block, QStringLiteral("approvalMain"),
                        {{e.date, 3},
                         {e.user, 3},
                         {e.branch, 2},
                         {e.amount, 2, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("approvalAmount")}},
                        false);
  // The cast counts on makeRow() giving its row a QHBoxLayout. The two buttons join it with
  // stretch 1 each, like the two empty cells that end the header row, so the columns run 3, 3, 2,
  // 2, 1, 1 in both.
  auto* mainRow = static_cast<QHBoxLayout*>(main->layout());
  // The buttons act on the place their row has when tapped.
  const auto decision = [this, main, &e](bool approves) {
    auto* b = new QPushButton(main);
    icons::set(b, approves ? Icon::Check : Icon::Close, theme::kIcon, Qt::white);
    b->setMinimumSize(theme::kMinTouch, theme::kMinTouch);
    b->setObjectName(approves ? QStringLiteral("approvalApprove") : QStringLiteral("approvalReject"));
    b->setProperty("row", e.row);
    b->setStyleSheet(QStringLiteral("color: white; background-color: %1; border: none; padding: 6px;")
                         .arg(QLatin1String(approves ? "#4CAF50" : "#F44336")));
    // The handler captures b and approves by value and leaves out e, a reference that may be gone
    // by the time of a tap; the row comes from the button itself.
    connect(b, &QPushButton::clicked, this, [this, b, approves] {
      ui::spawn(this, confirmation(approves, b->property("row").toInt()),
                approves ? "CaseTransactionList.approve" : "CaseTransactionList.reject");
    });
    return b;
  };
  QPushButton* reject = decision(false);
  QPushButton* approve = decision(true);
  mainRow->addWidget(reject, 1);
  mainRow->addWidget(approve, 1);
  blockColumn->addWidget(main);
  auto* detail = new QLabel(e.detail, block);
  detail->setObjectName(QStringLiteral("approvalDetail"));
  detail->setTextFormat(Qt::PlainText);
  detail->setWordWrap(true);
  detail->setContentsMargins(6, 0, 6, 4);
  blockColumn->addWidget(detail);
  return block;
}

void CaseTransactionListState::afterFirstFrame() {
  ui::spawn(this, list(), "CaseTransactionList.load");
}

CaseTransactionParameter CaseTransactionListState::parameter() const {
  CaseTransactionParameter p;
  // Everything is asked for as one large page, because nothing here fetches a second one.
  p.pageIndex = 1;
  p.pageSize = 999999;
  p.branchID = branchId_;
  p.transactionTypeID = till::kExpense;
  p.isApprove = till::kPending;
  return p;
}

QCoro::Task<> CaseTransactionListState::list() {
  // Each load takes the next number and compares it after the wait. If load 2 starts while load 1
  // is under way, request_ is 2, so answer 1 is dropped, its error message included, whichever
  // arrives first.
  const int request = ++request_;
  RestApi api;
  ApiResult r = co_await api.post(parameter().toJson(), "/api/CaseTransaction/gets", this);
  if (request != request_) co_return;  // an older load
  if (!r.ok()) {
    // The list stays as it was; the refusal is said once.
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
    co_return;
  }
  // Read into a local vector first, so an answer that cannot be read leaves transactions_ and the
  // rows on screen as they were.
  std::vector<CaseTransaction> read;
  bool readable = true;
  // An accepted answer without a result, or with the JSON word null, counts as an empty list and
  // clears the rows; it is not an error.
  if (r.result && *r.result != "null") {
    try {
      read = r.result.readList<CaseTransaction>();
    } catch (const std::exception&) {
      // Only noted here, because C++ allows no co_await inside a catch handler; the message
      // follows below.
      readable = false;
    }
  }
  if (!readable) {
    co_await Dialogs::messageDialog(QString::fromUtf8(RestApi::kErrorText), DialogIcon::Warning, this);
    co_return;
  }
  // Vector and rows change together with no wait between them, so the numbers on the buttons fit
  // transactions_ again before the next tap is handled.
  transactions_ = std::move(read);
  redraw();
}

QCoro::Task<> CaseTransactionListState::confirmation(bool decision, int row) {
  if (busy_ || row < 0 || static_cast<std::size_t>(row) >= transactions_.size()) co_return;
  // t refers into transactions_, which a load may replace while the question is open. The id and
  // the words of the question are therefore taken from it before the first co_await, and t must
  // not be used after that.
  const CaseTransaction& t = transactions_[static_cast<std::size_t>(row)];
  CaseTransactionConfirmationParameter p;
  p.isConfirm = decision;
  p.id = t.id;  // the row's transaction at the tap
  // The question names the action and the expense it acts on.
  const QString question = l10n::text(decision ? "gider_onaylansin_mi" : "gider_reddedilsin_mi")
                               .arg(qs(money::text(t.amount, t.currencyTypeSymbol)), qs(t.name));
  // Set before the question opens, so a second tap cannot open another one, and held until the
  // reload inside confirmation_process() is over. A yes and a no both reach the reset below.
  busy_ = true;
  const bool yes = co_await Dialogs::YesNoDialog(question, this);
  if (yes) co_await confirmation_process(p);
  busy_ = false;
}

// True means the back office took the decision, even if the reload after it failed, which list()
// reports by itself. A refusal does not reload.
QCoro::Task<bool> CaseTransactionListState::confirmation_process(
    CaseTransactionConfirmationParameter parameter) {
  RestApi api;
  ApiResult r = co_await api.post(parameter.toJson(), "/api/CaseTransaction/confirmation", this);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
    co_return false;
  }
  co_await list();
  co_return true;
}

// Posts by itself instead of through confirmation_process(), which would reload after each
// accepted expense and replace transactions_ in the middle of the loop.
QCoro::Task<> CaseTransactionListState::confirmation_all() {
  if (busy_ || transactions_.empty()) co_return;
  busy_ = true;
  // The question names the action, how many expenses and of which branches.
  const QString scope = branchId_ == 0 ? l10n::text("tum_subeler") : qs(branchName_);
  // Both values go into one arg() call, which fills %1 and %2 in a single pass, so a percent sign
  // in a branch name is not taken for a place marker.
  const QString question = l10n::text("giderler_onaylansin_mi")
                               .arg(scope, QString::number(static_cast<qulonglong>(transactions_.size())));
  const bool yes = co_await Dialogs::YesNoDialog(question, this);
  if (!yes) {
    busy_ = false;
    co_return;
  }
  // Every request starts before the first answer is awaited.
  RestApi api;
  // Declared after api and so destroyed before it: the tasks never outlive the object that sent
  // them.
  std::vector<QCoro::Task<ApiResult>> sent;
  // There is no co_await in this loop, so no load can replace transactions_ between two steps.
  for (const CaseTransaction& t : transactions_) {
    CaseTransactionConfirmationParameter p;
    p.isConfirm = true;
    p.id = t.id;
    sent.push_back(api.post(p.toJson(), "/api/CaseTransaction/confirmation", this));
  }
  bool anyAccepted = false;
  QStringList refusals;
  // Each answer is awaited even after a refusal. With 5 sent, 3 accepted and 2 refused in the same
  // words, anyAccepted is true and refusals holds one line.
  for (auto& task : sent) {
    ApiResult r = co_await std::move(task);
    if (r.ok())
      anyAccepted = true;
    else if (!refusals.contains(qs(r.firstMessage())))
      refusals << qs(r.firstMessage());
  }
  busy_ = false;
  if (anyAccepted) co_await list();
  if (!refusals.isEmpty())
    co_await Dialogs::messageDialog(refusals.join(QStringLiteral("\n")), DialogIcon::Warning, this);
}

QCoro::Task<> CaseTransactionListState::SubeSecimi() {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  Page* picker = new ChooseBranch(Branch{});
  const std::optional<QVariant> chosen = co_await nav->push(this, picker);
  // Leaving the picker without a branch keeps the filter and the list and loads nothing.
  if (!chosen || !chosen->canConvert<Branch>()) co_return;
  // Both are set before list(), since parameter() reads the id as the load starts; the name is
  // kept for the question of confirmation_all().
  branchId_ = chosen->value<Branch>().id;
  branchName_ = chosen->value<Branch>().name;
  co_await list();
}

// Goes by the row property and not by the order of findChildren(), which need not follow the rows
// once kept widgets have moved.
QPushButton* CaseTransactionListState::rejectButton(int row) const {
  for (QPushButton* b : rows_->findChildren<QPushButton*>(QStringLiteral("approvalReject")))
    if (b->property("row").toInt() == row) return b;
  return nullptr;
}

QPushButton* CaseTransactionListState::approveButton(int row) const {
  for (QPushButton* b : rows_->findChildren<QPushButton*>(QStringLiteral("approvalApprove")))
    if (b->property("row").toInt() == row) return b;
  return nullptr;
}

// All texts are made in redraw(), so a language change needs no more than that; expenses whose
// texts stay equal are not built again.
void CaseTransactionListState::retranslate() {
  redraw();
}

void CaseTransactionListState::redraw() {
  using tillrows::Cell;
  title_->setText(l10n::text("gider_onay"));
  approveAll_->setText(l10n::text("tumunu_onayla"));
  branch_->setText(l10n::text("sube_sec"));
  // The cast relies on approveAll_ being a direct child of the AppBar; moving the button into
  // another container would break it.
  const QColor onBar = static_cast<AppBar*>(approveAll_->parentWidget())->foreground();
  icons::set(approveAll_, Icon::Check, theme::kIcon, onBar);
  icons::set(branch_, Icon::Storefront, theme::kIcon, onBar);

  // The titles in their place above the expenses.
  ui::clearLayout(header_, ui::Old::Detached);
  header_->addWidget(tillrows::makeRow(rows_, QStringLiteral("approvalHeader"),
                                       {{l10n::text("tarih"), 3},
                                        {l10n::text("kullanici_adi"), 3},
                                        {l10n::text("sube"), 2},
                                        {l10n::text("tutar"), 2, Qt::AlignRight | Qt::AlignVCenter},
                                        {QString(), 1},
                                        {QString(), 1}},
                                       true));
  std::vector<ui::list::Row<Expense>> rows;
  rows.reserve(transactions_.size());
  for (std::size_t i = 0; i < transactions_.size(); ++i) {
    const CaseTransaction& t = transactions_[i];
    // The id makes the key, so an expense is recognised after a reload even when others before it
    // have gone. Shade and place come from i: index 0 is shaded, 1 white, 2 shaded again.
    rows.push_back({QStringLiteral("expense:%1").arg(t.id),
                    {qs(DateToString(t.createDate)), qs(t.userName), qs(t.branchName),
                     qs(money::text(t.amount, t.currencyTypeSymbol)),
                     qs(t.caseTransactionItemTypeName + "/" + t.transactionTypeName + "/" + t.name),
                     i % 2 == 0, static_cast<int>(i)}});
  }
  expenses_->setRows(std::move(rows));
}

/*
 * Shows one customer's account movements with totals, and offers the customer card, a payment and
 * a print. The constructor draws an empty table; after the first frame the payment types come from
 * the session and the first search starts. Search passes its answer to filldata, which stores it
 * in details_ and has getSearchResult rebuild the list. balance_ is separate from those figures:
 * it comes from the caller, is offered to the payment page and changes only when that page reports
 * a payment.
 */
#include "Pages/reports/BalanceReportDetail.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/Money.h"
#include "Data/RestApi.h"
#include "Models/Customers.h"
#include "Models/TableInfo.h"
#include "Pages/customers/CustomersRoutes.h"
#include "Pages/order/OrderRoutes.h"
#include "Pages/reports/BalanceReportDetailPay.h"
#include "Pages/widgets/BalanceWidgets.h"
#include "Pages/widgets/ReadAnswer.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

// A row whose cells stand over its note.
QFrame* makeRow(QWidget* parent, const QString& name, const QString& style, bool tappable) {
  // Callers cast row->layout() to QVBoxLayout, so the layout installed here must stay of that
  // type. A widget takes one layout only, so the base makeRow must not set one of its own.
  QFrame* row = balanceui::makeRow(parent, name, style, tappable);
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(8, 6, 8, 6);
  column->setSpacing(2);
  return row;
}

// The returned layout has no parent yet; the caller must pass it to addLayout, which takes
// ownership.
QHBoxLayout* cells(QWidget* row, const std::vector<balanceui::Cell>& columns) {
  auto* layout = new QHBoxLayout();
  balanceui::addCells(layout, row, columns);
  return layout;
}

}  // namespace

BalanceReportDetailState::BalanceReportDetailState(std::int64_t customerId, QString title, double balance)
    : balanceui::ListPage("BalanceReportDetail.search"),
      customerId_(customerId),
      title_(std::move(title)),
      balance_(balance) {
  setObjectName(QStringLiteral("balanceDetailPage"));
  // The "-" choice with id 0 stands first in the box and is what parameter sends until the user
  // picks a payment type.
  selected_.paymentTypeID = 0;
  // assign(), not = "-": GCC 12 gives a false -Wrestrict on the latter.
  selected_.paymentTypeName.assign(1, '-');

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Customer 42 with the title "Ada" gives "42 - Ada".
  auto* bar = new AppBar(this, QStringLiteral("balanceDetailBar"),
                         QString::number(customerId_) + QStringLiteral(" - ") + title_);
  bar->title()->setAlignment(Qt::AlignCenter);
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  print_ = bar->addAction(Icon::Print, QStringLiteral("balanceDetailPrint"), l10n::text("yazdir"));
  connect(print_, &QToolButton::clicked, this,
          [this] { ui::spawn(this, print(), "BalanceReportDetail.print"); });
  QToolButton* info = bar->addAction(Icon::Info, QStringLiteral("balanceDetailInfo"), l10n::text("musteri"));
  connect(info, &QToolButton::clicked, this,
          [this] { ui::spawn(this, openCustomerCard(), "BalanceReportDetail.customer"); });
  QToolButton* pay = bar->addAction(Icon::Payments, QStringLiteral("balanceDetailPay"), l10n::text("odeme"));
  connect(pay, &QToolButton::clicked, this,
          [this] { ui::spawn(this, openPayment(), "BalanceReportDetail.pay"); });
  column->addWidget(bar);

  auto* filters = new QWidget(this);
  filterGrid_ = new QGridLayout(filters);
  typeBox_ = new QComboBox(filters);
  typeBox_->setObjectName(QStringLiteral("balanceDetailPaymentType"));
  typeBox_->addItem(QStringLiteral("-"));
  // Only a choice by the user fires activated, so filling the box in afterFirstFrame does not run
  // this handler.
  connect(typeBox_, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || index >= static_cast<int>(choices_.size())) return;
    selected_ = choices_[index];
    startSearch();
  });
  note_ = new QLineEdit(filters);
  note_->setObjectName(QStringLiteral("balanceDetailNote"));
  note_->setPlaceholderText(l10n::text("not"));
  note_->setToolTip(l10n::text("not"));
  // Starts a search from the third character on. A shorter note starts none, but it is still sent
  // when another control or the print reads the filter.
  connect(note_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text.size() >= 3) startSearch();
  });
  // Both dates start at today, so the first search asks for a single day.
  begin_ = new DateField(QDate::currentDate(), filters);
  begin_->setObjectName(QStringLiteral("balanceDetailBegin"));
  begin_->setToolTip(l10n::text("baslangictarihi"));
  end_ = new DateField(QDate::currentDate(), filters);
  end_->setObjectName(QStringLiteral("balanceDetailEnd"));
  end_->setToolTip(l10n::text("bitistarihi"));
  QWidget* beginCell = balanceui::labelledCell(filters, l10n::text("baslangictarihi"), begin_);
  QWidget* endCell = balanceui::labelledCell(filters, l10n::text("bitistarihi"), end_);
  auto* search = new QPushButton(QStringLiteral("ARA"), filters);
  search->setObjectName(QStringLiteral("balanceDetailSearch"));
  icons::set(search, Icon::Search, 24, palette::kText);
  connect(search, &QPushButton::clicked, this, [this] { startSearch(); });
  filterCells_ = {{typeBox_, {12, 12, 4, 3, 3}},
                  {note_, {6, 6, 4, 2, 2}},
                  {beginCell, {6, 6, 4, 2, 2}},
                  {endCell, {6, 6, 4, 2, 2}},
                  {search, {6, 6, 4, 2, 2}}};
  column->addWidget(filters);
  addList(column, QStringLiteral("balanceDetailList"));

  // Matches the single "-" item put into the box above, so position 0 already means the same in
  // both before the payment types are added.
  choices_ = {selected_};
  placeFilters();
  getSearchResult();
}

// Rebuilds choices_ and the box together, because the handler uses the box index as a position in
// choices_. With two payment types there are three items, and index 2 is the second type. Neither
// clear nor setCurrentIndex fires activated, so the first search has to be started explicitly.
void BalanceReportDetailState::afterFirstFrame() {
  choices_ = {selected_};
  for (const PaymentTypes& t : session().user().user.paymentTypes) choices_.push_back(t);
  typeBox_->clear();
  for (const PaymentTypes& t : choices_) typeBox_->addItem(qs(t.paymentTypeName));
  typeBox_->setCurrentIndex(0);
  startSearch();
}

// Search and print both use this filter, so a print carries the same dates, note and payment type
// as a search made at that moment.
BalanceReportDetailParameter BalanceReportDetailState::parameter() const {
  BalanceReportDetailParameter p;
  p.customerID = customerId_;
  p.year = 0;
  p.langID = session().user().user.languageID;
  p.paymentNote = note_->text().toStdString();
  p.paymentTypeID = selected_.paymentTypeID;
  p.startDate = begin_->value();
  p.endDate = end_->value();
  return p;
}

QCoro::Task<> BalanceReportDetailState::Search() {
  // The number is taken before the wait and compared after it: if another search has started
  // meanwhile, searchSerial_ is higher and this answer is dropped before filldata can show a
  // message or replace the rows.
  const std::uint64_t serial = ++searchSerial_;
  const BalanceReportDetailParameter p = parameter();
  ApiResult r = co_await RestApi().post(p.toJson(), "/api/report/balancereportdetail", this);
  if (serial != searchSerial_) co_return;
  co_await filldata(std::move(r));
}

// Each early return leaves details_ and the drawn rows as they are: a refusal, an empty or "null"
// result, or a failed read. The list is redrawn only after the whole answer has been read.
QCoro::Task<> BalanceReportDetailState::filldata(ApiResult r) {
  if (co_await answer::refused(r, this)) co_return;
  if (!r.result || r.result->empty() || *r.result == "null") co_return;
  if (!co_await answer::read(this, [&] { details_ = rec::read<BalanceReportDetails>(*r.result); })) co_return;
  getSearchResult();
}

QCoro::Task<> BalanceReportDetailState::print() {
  return requestPrint(parameter().toJson(), "/api/report/balancereportdetailprint");
}

QCoro::Task<> BalanceReportDetailState::openCustomerCard() {
  // The parameter lives in this coroutine's frame, which lasts until the card's task has ended.
  GetCustomerParameter p;
  p.id = customerId_;
  QCoro::Task<> card = wing::CustomersRoutes::current().openCustomerInfo(this, p);
  co_await std::move(card);
}

QCoro::Task<> BalanceReportDetailState::openPayment() {
  Navigator* nav = Navigator::of(this);
  // paying_ keeps a second press from pushing another payment page while one is still open. It is
  // cleared as soon as that page closes, so the next payment can begin.
  if (!nav || paying_) co_return;
  paying_ = true;
  // The page gets the current balance_, so a second payment starts from the amount left after the
  // first.
  PageFuture closed = nav->push(this, new BalanceReportDetailPay(customerId_, title_, balance_));
  // The answer is the amount paid, if there is one. With a balance of 120.50 and 20.25 paid,
  // balance_ becomes 100.25; a page closed without an amount leaves it unchanged.
  const std::optional<QVariant> paid = co_await closed;
  paying_ = false;
  // A recorded payment lowers what the customer owes.
  if (paid && paid->canConvert<double>()) balance_ = money::roundMoney(balance_ - paid->toDouble());
  // Runs even if nothing was paid. It refreshes the movements and totals but does not touch
  // balance_.
  co_await Search();
}

// Rows are drawn tappable throughout, but only a movement with a positive checksID has an order to
// open; a tap on another one does nothing.
void BalanceReportDetailState::openRow(int index) {
  const auto& payments = details_.payments;
  if (index < 0 || index >= static_cast<int>(payments.size())) return;
  if (payments[index].checksID <= 0) return;
  TableInfo info;
  info.tableName = title_.toStdString();
  info.checksId = payments[index].checksID;
  // openRow is not a coroutine and cannot wait, so the order page's task is handed to spawn, which
  // runs it on its own.
  QCoro::Task<std::optional<bool>> order = wing::OrderRoutes::current().openOrderPage(this, std::move(info));
  ui::spawn(this, std::move(order), "BalanceReportDetail.order");  // its answer is not used
}

// Draws the header, one row per movement and the totals. The constructor calls it too, with
// details_ still empty, which gives the header and a totals row without movements between them.
void BalanceReportDetailState::getSearchResult() {
  clearList();
  QFrame* header = makeRow(list_, QStringLiteral("balanceDetailHeader"), balanceui::headerStyle(), false);
  static_cast<QVBoxLayout*>(header->layout())
      ->addLayout(cells(header, {{l10n::text("adisyon"), 2, false, "cellCheck"},
                                 {l10n::text("tarih"), 3, false, "cellDate"},
                                 {l10n::text("islem_tipi"), 3, false, "cellType"},
                                 {l10n::text("borc"), 2, true, "cellDebt"},
                                 {l10n::text("alacak"), 2, true, "cellCredit"},
                                 {l10n::text("bakiye"), 2, true, "cellBalance"}}));
  listLayout_->addWidget(header);

  // The figures are worked out from the full list of payments on each redraw. openRow uses the
  // drawn position in details_.payments, so figures.rows must keep the same order and count.
  const balance::DetailFigures figures = balance::detailFigures(details_.payments);
  totals_ = figures.totals;
  for (int i = 0; i < static_cast<int>(figures.rows.size()); ++i) {
    const balance::DetailRow& r = figures.rows[i];
    QFrame* row = makeRow(list_, QStringLiteral("balanceDetailRow_%1").arg(i), balanceui::rowStyle(i), true);
    // Valid because the makeRow of this file puts a QVBoxLayout on the row; the cells go in first,
    // so the note ends up below them.
    auto* v = static_cast<QVBoxLayout*>(row->layout());
    v->addLayout(cells(row, {{qs(r.check), 2, false, "cellCheck"},
                             {qs(r.date), 3, false, "cellDate"},
                             {qs(r.type), 3, false, "cellType"},
                             {qs(r.debt), 2, true, "cellDebt"},
                             {qs(r.credit), 2, true, "cellCredit"},
                             {qs(r.balance), 2, true, "cellBalance"}}));
    // Only a movement that has a note gets the extra label, so other rows stay one line high.
    if (r.note) {
      auto* note = new QLabel(qs(*r.note), row);
      note->setObjectName(QStringLiteral("cellNote"));
      // Without this QLabel would guess the format, and a note containing tags could be drawn as
      // rich text instead of as typed.
      note->setTextFormat(Qt::PlainText);
      note->setWordWrap(true);
      v->addWidget(note);
    }
    // The cast relies on the row having been made with tappable true; the header and the totals
    // row pass false and get no handler.
    connect(static_cast<balanceui::TapRow*>(row), &balanceui::TapRow::tapped, this,
            [this, i] { openRow(i); });
    listLayout_->addWidget(row);
  }

  QFrame* totals = makeRow(list_, QStringLiteral("balanceDetailTotals"),
                           QStringLiteral("background-color: #0277BD; color: white;"), false);
  // The caption over the final amount depends on debtor(): "Borçlu" if it holds, "Alacaklı"
  // otherwise, so a balance that debtor() does not count as a debt, zero included, gets the second
  // word.
  const QString last = totals_.debtor() ? QStringLiteral("Borçlu") : QStringLiteral("Alacaklı");
  // The two empty cells stand under date and type, so debt, credit and balance line up with their
  // columns. Caption and amount share one cell, split by a line break.
  static_cast<QVBoxLayout*>(totals->layout())
      ->addLayout(cells(totals, {{QStringLiteral("TOPLAM"), 2, false, "totalTitle", true},
                                 {QString(), 3, false, "totalEmpty1"},
                                 {QString(), 3, false, "totalEmpty2"},
                                 {QStringLiteral("Borç\n") + qs(balance::amountText(totals_.debt)), 2, true,
                                  "totalDebt", true},
                                 {QStringLiteral("Alacak\n") + qs(balance::amountText(totals_.credit)), 2,
                                  true, "totalCredit", true},
                                 {last + QStringLiteral("\n") + qs(balance::amountText(totals_.balance())), 2,
                                  true, "totalBalance", true}}));
  listLayout_->addWidget(totals);
  // Added after the totals, so spare height gathers below them and the rows stay together at the
  // top.
  listLayout_->addStretch(1);
}

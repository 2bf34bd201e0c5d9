/*
 * Shows the signed-in user's own till movements for the chosen dates, payment type and note, and
 * lets the user add a movement, resend a pending one, open a payment's source or print. The
 * constructor builds the page, afterFirstFrame fills the payment types and starts the first load,
 * and from then on getPayments replaces the data and redraw shows it. parameter() reads the filter
 * widgets for both loading and printing. reconciliation_ and loadError_ together decide what
 * redraw shows: rows, a message, both, or the "no movements" text. Row actions carry an index into
 * reconciliation_, which is checked again when the tap arrives.
 */
#include "Pages/till/CaseTransaction.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QEasingCurve>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/Money.h"
#include "Data/RestApi.h"
#include "Data/SlipText.h"
#include "Data/TillFigures.h"
#include "Data/TillSections.h"
#include "Pages/till/AddCaseTransaction.h"
#include "Pages/till/TillRows.h"
#include "Pages/till/TillSectionList.h"
#include "Pages/widgets/BalanceWidgets.h"
#include "Pages/widgets/DatePicker.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

MyCaseTransactionState::MyCaseTransactionState() {
  setObjectName(QStringLiteral("myCaseTransaction"));
  // assign(), not = "-": GCC 12 gives a false -Wrestrict on the latter.
  chosenPaymentType_.paymentTypeName.assign(1, '-');
  // Id 0 belongs to the "-" entry and is what parameter() sends while no payment type is chosen.
  chosenPaymentType_.paymentTypeID = 0;

  // App bar.
  const tillrows::Frame frame = tillrows::makeFrame(this, QStringLiteral("till"), QStringLiteral("tillBack"));
  QVBoxLayout* column = frame.column;
  AppBar* bar = frame.bar.widget;
  title_ = frame.bar.title;
  toEnd_ = bar->addAction(Icon::ArrowDown, QStringLiteral("tillToEnd"));
  connect(toEnd_, &QToolButton::clicked, this, [this] { scrollTo(true); });
  add_ = bar->addAction(Icon::Add, QStringLiteral("tillAdd"), l10n::text("kasa_hareketi_girisi"));
  connect(add_, &QToolButton::clicked, this,
          [this] { ui::spawn(this, openAddTransaction(), "MyCaseTransaction.add"); });

  // Body: one scrolling list on a white page.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("tillScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll_);
  content->setObjectName(QStringLiteral("tillContent"));
  content->setStyleSheet(sheet::background(QStringLiteral("QWidget#tillContent"), Qt::white));
  // Plain white under everything, anchored at the top: a list that grows
  // repaints the rows that moved, not the filters above them.
  content->setAttribute(Qt::WA_StaticContents);
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setAlignment(Qt::AlignTop);

  error_ = new QLabel(content);
  error_->setObjectName(QStringLiteral("tillLoadError"));
  error_->setTextFormat(Qt::PlainText);
  error_->setWordWrap(true);
  error_->setStyleSheet(sheet::text(sheet::kError));
  contentColumn->addWidget(error_);
  noData_ = new QLabel(content);
  noData_->setObjectName(QStringLiteral("tillNoData"));
  tillrows::styleNoData(noData_, session().fontSizeSmall() + 3);

  // Filter bar.
  filterBar_ = new QWidget(content);
  filterBar_->setObjectName(QStringLiteral("tillFilterBar"));
  filterGrid_ = new QGridLayout(filterBar_);
  // Each entry carries its sort code as item data. The handler and redraw() both work with that
  // code, so the order of the entries can change without affecting sort_.
  sortBox_ = new QComboBox(filterBar_);
  sortBox_->setObjectName(QStringLiteral("tillSortBox"));
  for (const ReconciliationsSortEntry& s : kReconciliationsSorts)
    sortBox_->addItem(l10n::text(s.key), QVariant::fromValue<qlonglong>(s.code));
  // activated is emitted for a user's choice only. The setCurrentIndex call in redraw() therefore
  // does not come back into this handler.
  connect(sortBox_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    sort_ = sortBox_->itemData(i).toLongLong();
    redraw();  // no request until the search button
  });
  paymentTypeBox_ = new QComboBox(filterBar_);
  paymentTypeBox_->setObjectName(QStringLiteral("tillPaymentTypeBox"));
  paymentTypeBox_->addItem(QStringLiteral("-"));
  // Entry i of paymentTypeBox_ stands for paymentTypes_[i]; whoever fills one must fill the other
  // in the same order.
  paymentTypes_ = {chosenPaymentType_};
  // Only remembers the choice. It reaches the back office with the next request that calls
  // parameter().
  connect(paymentTypeBox_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    if (i >= 0 && static_cast<std::size_t>(i) < paymentTypes_.size())
      chosenPaymentType_ = paymentTypes_[static_cast<std::size_t>(i)];
  });
  note_ = new QLineEdit(filterBar_);
  note_->setObjectName(QStringLiteral("tillNote"));
  note_->setPlaceholderText(l10n::text("not"));
  note_->setToolTip(l10n::text("not"));
  const LocalDateTime now = localNow();
  startDate_ = new QLineEdit(filterBar_);
  startDate_->setObjectName(QStringLiteral("tillStartDate"));
  startDate_->setReadOnly(true);
  startDate_->setPlaceholderText(l10n::text("baslangictarihi"));
  // The default range runs from 24 hours ago to now: opened at noon on the 10th, it shows the 9th
  // to the 10th.
  startDate_->setText(qs(dateToStringWithouthHourShort(now - std::chrono::hours(24)).value_or("")));
  // The field is read-only, so clicks are caught by eventFilter(), which opens the date picker
  // instead.
  startDate_->installEventFilter(this);
  endDate_ = new QLineEdit(filterBar_);
  endDate_->setObjectName(QStringLiteral("tillEndDate"));
  endDate_->setReadOnly(true);
  endDate_->setPlaceholderText(l10n::text("bitistarihi"));
  endDate_->setText(qs(dateToStringWithouthHourShort(now).value_or("")));
  endDate_->installEventFilter(this);
  search_ = new QPushButton(filterBar_);
  icons::set(search_, Icon::Search, 24, palette::textOn(QColor(0x67, 0x3A, 0xB7)));
  search_->setObjectName(QStringLiteral("tillSearch"));
  search_->setStyleSheet(buttonStyle::button(0xFF673AB7u, 0xFF673AB7u, 8, 8, 8, 8, 4));
  connect(search_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, getPayments(), "MyCaseTransaction.search"); });
  contentColumn->addWidget(filterBar_);
  // Under the filter bar: "no movements" for the dates chosen above it.
  contentColumn->addWidget(noData_);

  rows_ = new QWidget(content);
  rows_->setObjectName(QStringLiteral("tillRows"));
  rowsLayout_ = new QVBoxLayout(rows_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  contentColumn->addWidget(rows_);
  tillrows::Actions actions;
  actions.resend = [this](QToolButton* status, std::size_t i) { resend(status, i); };
  // The payment is looked up at the time of the tap, because a reload may have shortened or
  // removed the list since the row was drawn.
  actions.info = [this](std::size_t i) {
    if (reconciliation_ && i < reconciliation_->payment.size())
      openPaymentSource(reconciliation_->payment[i]);
  };
  actions.toTop = [this] { scrollTo(false); };
  list_ = std::make_unique<tillrows::SectionList>(rowsLayout_, scroll_, std::move(actions));
  scroll_->setWidget(content);
  column->addWidget(scroll_, 1);

  // Bottom bar.
  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("tillBottomBar"));
  bottom->setAttribute(Qt::WA_StyledBackground, true);
  bottom->setStyleSheet(sheet::buttonBar(QStringLiteral("QWidget#tillBottomBar"), palette::primary(), 12, 0));
  auto* bottomRow = new QHBoxLayout(bottom);
  print_ = new QPushButton(l10n::text("yazdir"), bottom);
  icons::set(print_, Icon::Print, 24, Qt::white);
  print_->setObjectName(QStringLiteral("tillPrint"));
  close_ = new QPushButton(l10n::text("kapat"), bottom);
  icons::set(close_, Icon::Close, 24, Qt::white);
  close_->setObjectName(QStringLiteral("tillClose"));
  connect(print_, &QPushButton::clicked, this, [this] { OnTabSelectedEvent(0); });
  connect(close_, &QPushButton::clicked, this, [this] { OnTabSelectedEvent(1); });
  bottomRow->addWidget(print_);
  bottomRow->addWidget(close_);
  column->addWidget(bottom);

  // placeFilters() also sets widthClass_, which resizeEvent() compares against. redraw() needs the
  // widgets and list_ built above, so both calls stay at the end.
  placeFilters();
  redraw();
}

MyCaseTransactionState::~MyCaseTransactionState() = default;

void MyCaseTransactionState::afterFirstFrame() {
  // The payment-type filter: "-" (every type), then the user's own types.
  paymentTypes_ = {chosenPaymentType_};
  paymentTypeBox_->clear();
  paymentTypeBox_->addItem(QStringLiteral("-"));
  for (const PaymentTypes& p : session().user().user.paymentTypes) {
    paymentTypes_.push_back(p);
    paymentTypeBox_->addItem(qs(p.paymentTypeName), QVariant::fromValue<qlonglong>(p.paymentTypeID));
  }
  // Started after the types are filled in; the choice is still "-", so the first request carries
  // payment type id 0.
  ui::spawn(this, getPayments(), "MyCaseTransaction.load");
}

// Releases the raw answer only; reconciliation_ keeps the data that was read from it.
void MyCaseTransactionState::dispose() {
  result_ = ApiResult();
}

// Takes the user, branch and language from the session and the rest from the page as it stands at
// the call. A print therefore uses the filters visible now, even if the list was loaded with
// others.
ReconciliationsParameter MyCaseTransactionState::parameter() const {
  ReconciliationsParameter p;
  p.userID = session().user().user.id;
  p.branchID = session().user().user.branchID;
  p.langID = session().user().user.languageID;
  p.sort = sort_;
  // An empty or unreadable field leaves that end of the range unset instead of failing the
  // request.
  const auto date = [](const QLineEdit* field) -> OptDateTime {
    const std::string text = field->text().toStdString();
    if (text.empty()) return std::nullopt;
    try {
      return stringToDate(text);
    } catch (const std::exception&) {
      return std::nullopt;  // the fields only ever hold the page's own dates
    }
  };
  p.startDate = date(startDate_);
  p.endDate = date(endDate_);
  p.paymentNote = note_->text().toStdString();
  p.paymentTypeID = chosenPaymentType_.paymentTypeID;
  return p;
}

QCoro::Task<> MyCaseTransactionState::getPayments() {
  // Each call takes the next number, and only the holder of the highest one may change the page.
  // With calls 1 and 2 under way, request_ is 2, so answer 1 leaves without touching data or
  // message, even if it arrives last.
  const int request = ++request_;
  ApiResult r =
      co_await RestApi().post(parameter().toJson(), "/api/CaseTransaction/GetMyReconciliations", this);
  if (request != request_) co_return;  // closed, or an older request
  if (!r.ok()) {
    // The message above what was shown: a failure never reads as "no movements".
    loadError_ = qs(r.firstMessage());
    redraw();
    co_return;
  }
  // Success without data clears both the movements and the message, which is the combination that
  // makes redraw() show "no movements".
  if (!r.result || r.result.raw() == "null") {
    result_ = r;
    reconciliation_.reset();
    loadError_.clear();
    redraw();
    co_return;
  }
  try {
    // Reading into a local keeps the previous movements and result_ intact when the answer cannot
    // be read; the list then stays under the error text.
    Reconciliations read = r.result.read<Reconciliations>();
    result_ = r;
    reconciliation_ = std::move(read);
    loadError_.clear();
  } catch (const std::exception&) {
    loadError_ = QString::fromUtf8(RestApi::kErrorText);
  }
  redraw();
}

// Index 0 prints and 1 leaves the page; any other index does nothing.
void MyCaseTransactionState::OnTabSelectedEvent(int index) {
  if (index == 0)
    ui::spawn(this, printReconciliation(), "MyCaseTransaction.print");
  else if (index == 1)
    back();
}

// No slip is built here: the request carries the filters, not the rows on screen. Success is
// silent and a failure shows its message.
QCoro::Task<> MyCaseTransactionState::printReconciliation() {
  if (printing_) co_return;
  printing_ = true;
  print_->setEnabled(false);
  ApiResult r =
      co_await RestApi().post(parameter().toJson(), "/api/CaseTransaction/GetMyReconciliationsPrint", this);
  // Released before the dialog, so printing is possible again without waiting for the message to
  // be closed.
  printing_ = false;
  print_->setEnabled(true);
  if (!r.ok()) co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
}

// Takes the movement by value: the coroutine keeps its own copy, so a reload during the wait
// cannot pull it away. Only a pending movement is sent again; an approved or rejected one just
// gets an explanation, and an unknown state gets nothing.
QCoro::Task<> MyCaseTransactionState::ReSendConfirmation(CaseTransaction t) {
  switch (t.isApprove) {
    case till::kPending: {
      ApiResult r = co_await RestApi().post(t.toJson(), "/api/CaseTransaction/resendconfirmation", this);
      if (r.ok())
        co_await Dialogs::messageDialog(l10n::text("yeniden_gonderildi"), DialogIcon::Info, this);
      else
        co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
      break;
    }
    case till::kApproved:
      co_await Dialogs::messageDialog(l10n::text("zaten_onaylanmis"), DialogIcon::Info, this);
      break;
    case till::kRejected:
      co_await Dialogs::messageDialog(l10n::text("ret_talep"), DialogIcon::Info, this);
      break;
    default:
      break;
  }
}

// The reload starts only after the form has closed. Without a navigator, neither the form nor the
// reload happens.
QCoro::Task<> MyCaseTransactionState::openAddTransaction() {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  co_await nav->push(this, new AddCaseTransaction());
  co_await getPayments();  // whatever the form answered
}

// A check takes precedence over a customer. For checksID and customerID, 7 and 3 give Order, 0 and
// 3 give Customer, while 0 and 0 or -1 and 3 give None.
MyCaseTransactionState::PaymentSource MyCaseTransactionState::paymentSource(const Payment& p) {
  if (p.checksID > 0) return PaymentSource::Order;
  if (p.checksID == 0 && p.customerID > 0) return PaymentSource::Customer;
  return PaymentSource::None;
}

void MyCaseTransactionState::setOrderOpener(std::function<Page*(std::int64_t)> make) {
  orderOpener_ = std::move(make);
  // redraw() tells the list which openers exist, so rows already shown must be built again when
  // one is set or removed.
  redraw();
}

void MyCaseTransactionState::setCustomerOpener(std::function<Page*(std::int64_t)> make) {
  customerOpener_ = std::move(make);
  redraw();
}

void MyCaseTransactionState::openPaymentSource(const Payment& p) {
  Navigator* nav = Navigator::of(this);
  if (!nav) return;
  // Stays null when the payment has no source or the matching opener is not set, and the tap then
  // does nothing.
  Page* page = nullptr;
  switch (paymentSource(p)) {
    case PaymentSource::Order:
      if (orderOpener_) page = orderOpener_(p.checksID);
      break;
    case PaymentSource::Customer:
      if (customerOpener_) page = customerOpener_(p.customerID);
      break;
    case PaymentSource::None:
      break;
  }
  if (page) nav->push(this, page);  // nothing is awaited, nothing reloads
}

void MyCaseTransactionState::retranslate() {
  redraw();
}

void MyCaseTransactionState::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  // The filter grid is rebuilt only when the width crosses into another class, not at each step of
  // a resize.
  if (balanceui::widthClassOf(e->size().width()) != widthClass_) placeFilters();
}

// On the two smallest classes the sort and type boxes span 12 and the other four 6 each; on the
// two largest the spans are 2, 3, 2, 2, 2 and 1, together 12.
void MyCaseTransactionState::placeFilters() {
  widthClass_ = balanceui::widthClassOf(width());
  // Spans per screen class: extra small, small, medium, large, extra large.
  balanceui::placeCells(filterGrid_,
                        {{sortBox_, {12, 12, 4, 2, 2}},
                         {paymentTypeBox_, {12, 12, 3, 3, 3}},
                         {note_, {6, 6, 3, 2, 2}},
                         {startDate_, {6, 6, 3, 2, 2}},
                         {endDate_, {6, 6, 4, 2, 2}},
                         {search_, {6, 6, 4, 1, 1}}},
                        widthClass_);
}

void MyCaseTransactionState::scrollTo(bool end) {
  tillrows::scrollTo(scroll_, end, this);
}

bool MyCaseTransactionState::eventFilter(QObject* watched, QEvent* event) {
  // Acts on the release of a mouse button and consumes it, so the field itself does not see it.
  // The cast is valid because both watched objects compared here are QLineEdits.
  if ((watched == startDate_ || watched == endDate_) && event->type() == QEvent::MouseButtonRelease) {
    ui::spawn(this, pickDate(static_cast<QLineEdit*>(watched)), "MyCaseTransaction.pickDate");
    return true;
  }
  return Page::eventFilter(watched, event);
}

QCoro::Task<> MyCaseTransactionState::pickDate(QLineEdit* field) {
  // The field may be destroyed while the picker is open; the guarded pointer turns null then and
  // is tested before the text is written.
  QPointer<QLineEdit> target(field);
  QDate selected;
  try {
    const OptDateTime d = stringToDate(field->text().toStdString());
    // When the parser gives no value, selected stays an invalid QDate and the picker opens without
    // a preset day.
    if (d) {
      const LocalFields f = localFields(*d);
      selected = QDate(static_cast<int>(f.year), f.month, f.day);
    }
  } catch (const std::exception&) {
    co_return;  // not a date: no picker
  }
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  const std::optional<QVariant> picked =
      co_await nav->push(this, new DatePicker(selected, QStringLiteral("till")));
  if (!target || !picked || !picked->toDateTime().date().isValid()) co_return;  // cancelled
  const QDate d = picked->toDateTime().date();
  // Only the text changes. The new date is read by parameter() at the next search or print, so the
  // rows shown still belong to the earlier range.
  target->setText(qs(dateToStringWithouthHourShort(makeLocal(d.year(), d.month(), d.day())).value_or("")));
  redraw();
}

// The index comes from a drawn row and may be out of date, so it is checked before the button is
// disabled; otherwise a stale tap would leave it disabled.
void MyCaseTransactionState::resend(QToolButton* status, std::size_t i) {
  if (!reconciliation_ || i >= reconciliation_->caseTransaction.size()) return;
  // One request at a time per row.
  status->setEnabled(false);
  // A redraw during the wait may delete the row's button. The guard then turns null and enabling
  // it again is skipped.
  QPointer<QToolButton> guard(status);
  // The coroutine lambda captures nothing and gets its values as parameters. Parameters are copied
  // into the coroutine's frame, while captures would live in the temporary lambda object, which is
  // gone after this statement although the coroutine still waits.
  ui::spawn(
      this,
      [](MyCaseTransactionState* page, CaseTransaction t, QPointer<QToolButton> b) -> QCoro::Task<> {
        co_await page->ReSendConfirmation(t);
        if (b) b->setEnabled(true);
      }(this, reconciliation_->caseTransaction[i], guard),
      "MyCaseTransaction.resend");
}

// Rebuilds all that depends on data, message, sort code or language, and sends no request, so it
// may be called after any change of state.
void MyCaseTransactionState::redraw() {
  title_->setText(l10n::text("kasa_hareketleri") + QStringLiteral("-") + qs(session().user().user.name) +
                  QStringLiteral(" ") + qs(session().user().user.surname));
  // Keep the drop-down showing the page's sort code.
  for (int i = 0; i < sortBox_->count(); ++i)
    if (sortBox_->itemData(i).toLongLong() == sort_) sortBox_->setCurrentIndex(i);

  error_->setText(loadError_);
  error_->setVisible(!loadError_.isEmpty());
  // Data and message combine freely: with data and a message, the rows stay below the error; with
  // a message alone, only the error shows; with neither, "no movements" appears.
  const bool hasData = reconciliation_.has_value();
  noData_->setText(l10n::text("hareket_yok"));
  // No movements only when an answer said so (or before the first one),
  // never in place of a failure's message.
  noData_->setVisible(!hasData && loadError_.isEmpty());
  // The filter bar stays whatever the answer: after "no movements" or a
  // failure the user can still change the dates and search again.
  filterBar_->setVisible(true);
  rows_->setVisible(hasData);
  if (!hasData) {
    // Hiding rows_ is not enough: the empty list also removes rows left from an earlier answer.
    list_->show({});
    return;
  }
  const double small = session().fontSizeSmall();
  // With a small font of 12 the first two sizes are 17 and 15. The two flags say whether order and
  // customer pages can be opened at the moment.
  list_->show(till::movementSections(*reconciliation_, {small + 5, small + 3, 0},
                                     {static_cast<bool>(orderOpener_), static_cast<bool>(customerOpener_)}));
}

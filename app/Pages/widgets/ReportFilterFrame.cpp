/*
 * Builds the filter pieces of a report page and keeps the chosen values in public fields, which
 * the page reads when it sends its report. Pickers and loads write those fields first; refresh()
 * then copies them into the widgets and ends in relayout(), which puts the pieces on the grid.
 * selectedBranchID decides how the report is limited: by business days when it is above 0, by a
 * date range otherwise. Requests and dialogs run as coroutines, and periodsRequest_ tells an
 * outdated business-day answer from the current one. A page sets its hooks before start(), because
 * the load begun there ends in run().
 */
#include "Pages/widgets/ReportFilterFrame.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Models/Reconciliations.h"
#include "Pages/delivery/DeliveryRoutes.h"
#include "Pages/widgets/ChooseBranch.h"
#include "Pages/widgets/ChooseUser.h"
#include "Pages/widgets/DatePicker.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Theme.h"
#include "ui/ClearLayout.h"
#include "ui/LocalizedText.h"
#include "ui/Navigator.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

// The names that stand for id 0. applyBranch, applyUser and applyCourier put them back for that
// id, whatever name they are handed.
const QString ReportFilterFrame::kAllBranches = QStringLiteral("Tüm Şubeler");
const QString ReportFilterFrame::kAllUsers = QStringLiteral("Tüm Kullanıcılar");
const QString ReportFilterFrame::kAllCouriers = QStringLiteral("Tüm Kuryeler");

namespace {

constexpr int kPieceHeight = 50;

// A business day with nothing but an id. Two ids are used: 0 for no day chosen, and -1 for a
// branch whose list of days came back empty.
Periods placeholder(std::int64_t id) {
  Periods p;
  p.id = id;
  return p;
}

QString fullName(const Users& u) {
  return qs(u.name) + QLatin1Char(' ') + qs(u.surname);
}

// "1532 - 5.3.2024": the day's id and its opening date without leading zeros.
QString periodLabel(const Periods& p) {
  // A day without an opening date is labelled by its id alone.
  QString label = QString::number(p.id);
  if (!p.workBegin) return label;
  const LocalFields f = localFields(*p.workBegin);
  return label + QStringLiteral(" - %1.%2.%3").arg(f.day).arg(f.month).arg(f.year);
}

// An empty date becomes an invalid QDateTime, which pickDate() detects with isValid() to fall back
// to the current day. Seconds are dropped.
QDateTime toQt(const OptDateTime& d) {
  if (!d) return {};
  const LocalFields f = localFields(*d);
  return QDateTime(QDate(static_cast<int>(f.year), f.month, f.day), QTime(f.hour, f.minute));
}

QComboBox* makeBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setMinimumHeight(kPieceHeight);
  return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QColor& colour) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setMinimumHeight(kPieceHeight);
  b->setStyleSheet(theme::filledButton(colour));
  return b;
}

// The field is read-only, so its text changes only through refresh(); a click on it is turned into
// the date dialog by eventFilter().
QLineEdit* makeDateField(QWidget* parent, const char* name, const char* key) {
  auto* f = new QLineEdit(parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setReadOnly(true);
  f->setMinimumHeight(kPieceHeight);
  f->setPlaceholderText(l10n::text(key));
  f->setToolTip(l10n::text(key));
  return f;
}

}  // namespace

// The options are moved into options_, so the body must read options_ and not the emptied
// parameter. Pieces switched off by an option keep a null pointer, which refresh() and relayout()
// check.
ReportFilterFrame::ReportFilterFrame(Page* page, Options options, QWidget* parent)
    : QWidget(parent), page_(page), options_(std::move(options)) {
  setObjectName(QStringLiteral("reportFilters"));
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(4, 4, 4, 4);
  grid_->setSpacing(6);

  beginPeriod = placeholder(0);
  endPeriod = placeholder(0);
  // Id 0 stands for all payment types. The same value becomes the first entry of the box below, so
  // the starting choice and its entry match.
  selectedPaymentType.paymentTypeID = 0;
  selectedPaymentType.paymentTypeName = "-";
  selectedVendor = vendors{};

  beginPeriodBox_ = makeBox(this, "reportBeginPeriod");
  endPeriodBox_ = makeBox(this, "reportEndPeriod");
  // activated is emitted for a user's choice only, not for setCurrentIndex(). That lets refresh()
  // refill the boxes without calling these handlers again, which would loop.
  connect(beginPeriodBox_, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { chooseBeginPeriod(i); });
  connect(endPeriodBox_, qOverload<int>(&QComboBox::activated), this, [this](int i) { chooseEndPeriod(i); });
  beginDate_ = makeDateField(this, "reportBeginDate", "baslangictarihi");
  endDate_ = makeDateField(this, "reportEndDate", "bitistarihi");
  beginDate_->installEventFilter(this);
  endDate_->installEventFilter(this);

  if (options_.sort) {
    sortBox_ = makeBox(this, "reportSort");
    // Each entry carries its sort code as a qlonglong; refresh() looks the code up with the same
    // type to find the entry to show.
    for (const ReconciliationsSortEntry& s : kReconciliationsSorts)
      sortBox_->addItem(icons::icon(Icon::Filter, 20, Qt::black), l10n::text(s.key),
                        QVariant::fromValue<qlonglong>(s.code));
    connect(sortBox_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
      sortCode = sortBox_->itemData(i).toLongLong();
      if (changed) changed();
    });
  }
  if (options_.paymentType) {
    paymentTypeBox_ = makeBox(this, "reportPaymentType");
    // The entry for all comes first and the session's payment types follow, copied once here. Box
    // index and paymentTypeItems index are therefore the same, which the handler below relies on.
    paymentTypeItems.push_back({selectedPaymentType, QStringLiteral("Tüm Ödemeler")});
    for (const PaymentTypes& p : session().user().user.paymentTypes)
      paymentTypeItems.push_back({p, qs(p.paymentTypeName)});
    for (const PaymentTypeItem& it : paymentTypeItems) paymentTypeBox_->addItem(it.label);
    connect(paymentTypeBox_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
      if (i >= 0 && static_cast<std::size_t>(i) < paymentTypeItems.size())
        selectedPaymentType = paymentTypeItems[static_cast<std::size_t>(i)].value;
    });
  }
  if (options_.platform) {
    vendorBox_ = makeBox(this, "reportVendor");
    vendorBox_->setEnabled(false);  // until the platforms arrive
    connect(vendorBox_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
      if (i >= 0 && static_cast<std::size_t>(i) < vendorItems.size())
        selectedVendor = vendorItems[static_cast<std::size_t>(i)].value;
    });
  }
  if (options_.note) {
    note_ = new QLineEdit(this);
    note_->setObjectName(QStringLiteral("reportNote"));
    note_->setMinimumHeight(kPieceHeight);
    note_->setPlaceholderText(l10n::text("not"));
    note_->setToolTip(l10n::text("not"));
    // Typing only stores the text: neither changed nor the report is called for each key.
    connect(note_, &QLineEdit::textChanged, this, [this](const QString& t) { noteText = t; });
  }
  branch_ = makeButton(this, "reportBranch", QColor(0x4C, 0xAF, 0x50));
  connect(branch_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, subesec(), "ReportFilters.branch"); });
  if (options_.user) {
    user_ = makeButton(this, "reportUser", QColor(0x21, 0x96, 0xF3));
    connect(user_, &QPushButton::clicked, this,
            [this] { ui::spawn(this, kullanici_sec(), "ReportFilters.user"); });
  }
  if (options_.courier) {
    courier_ = makeButton(this, "reportCourier", QColor(0x21, 0x96, 0xF3));
    connect(courier_, &QPushButton::clicked, this,
            [this] { ui::spawn(this, kurye_sec(), "ReportFilters.courier"); });
  }
  search_ = makeButton(this, "reportSearch", QColor(0x67, 0x3A, 0xB7));
  icons::set(search_, Icon::Search, 24, Qt::white);
  search_->setToolTip(l10n::text("ara"));
  connect(search_, &QPushButton::clicked, this, [this] { run(); });

  // Must stay after all pieces are made: refresh() and relayout() use the period boxes, the date
  // fields, the branch button and the grid without a null check.
  refresh();
}

// Without a runReport hook a search or a picker's answer still updates the filter and simply
// starts nothing.
void ReportFilterFrame::run() {
  if (runReport) runReport();
}

// Dates are set and shown before the two loads start, so the fields are filled while the server is
// still answering. The report waits for the business days but not for the platforms; until those
// arrive selectedVendor keeps its default value.
void ReportFilterFrame::start() {
  const LocalDateTime now = localNow();
  const LocalFields f = localFields(now);
  const LocalDateTime today = makeLocal(static_cast<int>(f.year), f.month, f.day);
  if (options_.withTime) {
    beginDateText = qs(DateToString(today));
    // Today at 23:59 and 99 seconds: shows as the next day at 00:00.
    endDateText = qs(DateToString(makeLocal(static_cast<int>(f.year), f.month, f.day, 23, 59, 99)));
  } else {
    beginDateText = qs(dateToStringWithouthHour(today));
    endDateText = beginDateText;
  }
  refresh();
  ui::spawn(this, Getperiods(), "ReportFilters.periods");
  if (options_.platform) ui::spawn(this, getvendors(), "ReportFilters.vendors");
}

// Reloads the days of the branch already in effect, so the branch and user stay, while both ends
// of the period go back to the last day of the list.
QCoro::Task<> ReportFilterFrame::Getperiods() {
  return loadPeriods(selectedBranchID, selectedBranchName, false);
}

// The branch comes in as arguments, by value, because selectedBranchID still holds the previous
// branch until the answer is accepted and the caller's strings may be gone by then.
QCoro::Task<> ReportFilterFrame::loadPeriods(std::int64_t branchID, QString branchName, bool branchChange) {
  // Each load takes the next number and compares it after the wait. If branch 3 is picked as
  // request 2 and branch 7 as request 3, the answer for branch 3 finds periodsRequest_ at 3 and
  // leaves without touching a field or calling failed.
  const int request = ++periodsRequest_;
  GetAllPeriodsParameter p;
  p.branchID = branchID;
  p.langID = session().user().user.languageID;
  QCoro::Task<ApiResult> call = RestApi().post(p.toJson(), "/api/periods/getall", this);
  ApiResult r = co_await std::move(call);
  if (request != periodsRequest_) co_return;  // an older request
  // A failed load keeps the branch and its business days as they were: the
  // report never asks for one branch with another branch's days.
  if (!r.ok()) {
    if (failed) failed(qs(r.firstMessage()));
    co_return;
  }
  if (!r.result) {
    // No result: nothing changes, nothing runs; a branch the user chose is
    // told that it did not take.
    if (branchChange && failed) failed(QString::fromUtf8(RestApi::kErrorText));
    co_return;
  }
  // Read into a local list first, so that an unreadable answer throws before periods, the branch
  // or the user has changed.
  std::vector<Periods> list;
  try {
    list = r.result.readList<Periods>();
  } catch (const std::exception&) {
    if (failed) failed(QString::fromUtf8(RestApi::kErrorText));
    co_return;
  }
  // From here to refresh() there is no wait, so the branch, its days and the reset user change as
  // one step. The user goes back to all because the earlier choice was made under another branch.
  if (branchChange) {
    selectedBranchID = branchID;
    selectedBranchName = std::move(branchName);
    selectedUserID = 0;
    selectedUserName = kAllUsers;
  }
  periods = std::move(list);
  // Both ends start on the last day in the answer's order. With an empty list they get id -1,
  // which matches no entry, so both boxes show nothing; the report still runs.
  beginPeriod = periods.empty() ? placeholder(-1) : periods.back();
  endPeriod = beginPeriod;
  periodItems.clear();
  // The "-" entry sits at index 0, so periods[n] is periodItems[n + 1]. The choose methods take
  // the periodItems index.
  periodItems.push_back({placeholder(0), QStringLiteral("-")});
  for (const Periods& d : periods) periodItems.push_back({d, periodLabel(d)});
  refresh();
  if (changed) changed();
  // Runs last, once the fields are complete, so the page's request reads the new branch together
  // with its days.
  run();
}

// Fills the platform box without running the report. A refused or empty answer returns quietly,
// without calling failed, and the box stays disabled.
QCoro::Task<> ReportFilterFrame::getvendors() {
  QCoro::Task<ApiResult> call = RestApi().get("/api/vendor/gets", this);
  ApiResult r = co_await std::move(call);
  if (!r.ok() || !r.result) co_return;
  std::vector<vendors> list;
  try {
    list = r.result.readList<vendors>();
  } catch (const std::exception&) {
    co_return;  // the platform choice stays empty; the report asks for every platform
  }
  // Apart from its name this entry keeps the default values, the same as the selectedVendor set in
  // the constructor, so refresh() finds it by id.
  vendors all;
  all.name = "Tüm Pazaryeri";
  vendorItems.clear();
  vendorItems.push_back({all, qs(all.name)});
  selectedVendor = all;
  for (const vendors& v : list) vendorItems.push_back({v, qs(v.name)});
  refresh();
  if (changed) changed();
}

// Id 0 means all branches and takes effect at once, since it is limited by dates and needs no
// load. Another id only starts a load, so right after the call selectedBranchID still has its old
// value.
void ReportFilterFrame::applyBranch(std::int64_t id, const QString& name) {
  if (id != 0) {
    // The branch (and the user back to all) takes effect together with its
    // business days, once they are loaded; then the report runs.
    ui::spawn(this, loadPeriods(id, name, true), "ReportFilters.periods");
    return;
  }
  selectedBranchID = 0;
  selectedBranchName = kAllBranches;
  beginPeriod = placeholder(0);
  endPeriod = placeholder(0);
  ++periodsRequest_;  // a business-day answer still on its way is for another branch
  refresh();
  if (changed) changed();
  run();
}

// Id 0 means all users; the given name is then ignored.
void ReportFilterFrame::applyUser(std::int64_t id, const QString& name) {
  selectedUserID = id;
  selectedUserName = id == 0 ? kAllUsers : name;
  refresh();
  if (changed) changed();
  run();
}

void ReportFilterFrame::applyCourier(std::int64_t id, const QString& name) {
  selectedCourierID = id;
  selectedCourierName = id == 0 ? kAllCouriers : name;
  refresh();
  if (changed) changed();
  run();
}

// The coroutine waits until the pushed page answers. Closing it without a choice, or an answer of
// another type, leaves the filter as it was and runs nothing.
QCoro::Task<> ReportFilterFrame::subesec() {
  Navigator* nav = Navigator::of(page_);
  if (!nav) co_return;
  PageFuture picked = nav->push(this, new ChooseBranch(Branch{}));
  const std::optional<QVariant> v = co_await picked;
  if (!v || !v->canConvert<Branch>()) co_return;
  const Branch b = v->value<Branch>();
  applyBranch(b.id, qs(b.name));
}

QCoro::Task<> ReportFilterFrame::kullanici_sec() {
  Navigator* nav = Navigator::of(page_);
  if (!nav) co_return;
  Users filter;
  // The branch in effect is used: while a newly picked branch is still loading, this is the
  // previous one.
  filter.branchID = selectedBranchID;
  filter.isPrintServer = options_.printServerUsers;
  PageFuture picked = nav->push(this, new ChooseUser(filter, options_.usersPath));
  const std::optional<QVariant> v = co_await picked;
  if (!v || !v->canConvert<Users>()) co_return;
  const Users u = v->value<Users>();
  applyUser(u.id, fullName(u));
}

QCoro::Task<> ReportFilterFrame::kurye_sec() {
  QCoro::Task<std::optional<Users>> pick = wing::DeliveryRoutes::current().chooseCarrier(this, Users{});
  const std::optional<Users> u = co_await std::move(pick);
  if (!u) co_return;
  applyCourier(u->id, fullName(*u));
}

QCoro::Task<> ReportFilterFrame::pickDate(bool begin) {
  Navigator* nav = Navigator::of(page_);
  if (!nav) co_return;
  // Only the date part goes to the dialog. An empty or unreadable text opens it on the current
  // day.
  const QDateTime current = toQt(begin ? beginDate() : endDate());
  PageFuture dialog =
      nav->push(this, new DatePicker(current.isValid() ? current.date() : QDate::currentDate(),
                                     QStringLiteral("report"), options_.withTime));
  const std::optional<QVariant> v = co_await dialog;
  if (!v || !v->canConvert<QDateTime>()) co_return;
  const QDateTime picked = v->toDateTime();
  const LocalDateTime when = makeLocal(picked.date().year(), picked.date().month(), picked.date().day(),
                                       picked.time().hour(), picked.time().minute());
  // The range is kept as text, so it must be written in the format beginDate() and endDate()
  // parse; withTime selects the matching pair in both places.
  const QString text = qs(options_.withTime ? DateToString(when) : dateToStringWithouthHour(when));
  (begin ? beginDateText : endDateText) = text;
  refresh();
  if (changed) changed();
}

// An index outside periodItems, such as the -1 of a box without a choice, is ignored. Choosing a
// day does not run the report.
void ReportFilterFrame::chooseBeginPeriod(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= periodItems.size()) return;
  beginPeriod = periodItems[static_cast<std::size_t>(index)].value;
  refresh();
  if (changed) changed();
}

void ReportFilterFrame::chooseEndPeriod(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= periodItems.size()) return;
  endPeriod = periodItems[static_cast<std::size_t>(index)].value;
  refresh();
  if (changed) changed();
}

// Parses the text anew at each call. A parser that throws on the text gives no date instead of an
// error for the caller.
OptDateTime ReportFilterFrame::beginDate() const {
  try {
    return options_.withTime ? stringToDate4(beginDateText.toStdString())
                             : stringToDate(beginDateText.toStdString());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

OptDateTime ReportFilterFrame::endDate() const {
  try {
    return options_.withTime ? stringToDate4(endDateText.toStdString())
                             : stringToDate(endDateText.toStdString());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The frame becomes the piece's parent and so owns it. Pieces keep the order in which they were
// added.
void ReportFilterFrame::addPiece(QWidget* piece) {
  piece->setParent(this);
  piece->setMinimumHeight(kPieceHeight);
  ownPieces_.push_back(piece);
  perRow_ = 0;
  relayout();
}

void ReportFilterFrame::refresh() {
  // Rebuilds one box and selects the first entry with the chosen id. Id 0 is skipped on purpose in
  // the test, so with no day chosen the box stays blank rather than showing "-".
  const auto fillPeriods = [this](QComboBox* box, const Periods& chosen) {
    box->clear();
    int current = -1;
    for (std::size_t i = 0; i < periodItems.size(); ++i) {
      box->addItem(periodItems[i].label);
      if (chosen.id != 0 && current < 0 && periodItems[i].value.id == chosen.id)
        current = static_cast<int>(i);
    }
    box->setCurrentIndex(current);
  };
  fillPeriods(beginPeriodBox_, beginPeriod);
  fillPeriods(endPeriodBox_, endPeriod);
  beginDate_->setText(beginDateText);
  endDate_->setText(endDateText);
  if (sortBox_) sortBox_->setCurrentIndex(sortBox_->findData(QVariant::fromValue<qlonglong>(sortCode)));
  if (paymentTypeBox_) {
    // Starts at 0, so an id missing from the list shows the entry for all.
    int current = 0;
    for (std::size_t i = 0; i < paymentTypeItems.size(); ++i)
      if (paymentTypeItems[i].value.paymentTypeID == selectedPaymentType.paymentTypeID)
        current = static_cast<int>(i);
    paymentTypeBox_->setCurrentIndex(current);
  }
  if (vendorBox_) {
    vendorBox_->clear();
    int current = -1;
    for (std::size_t i = 0; i < vendorItems.size(); ++i) {
      vendorBox_->addItem(vendorItems[i].label);
      if (current < 0 && vendorItems[i].value.id == selectedVendor.id) current = static_cast<int>(i);
    }
    vendorBox_->setCurrentIndex(current);
    vendorBox_->setEnabled(!vendorItems.empty());
  }
  // setText() moves the cursor to the end, so the text is set only when it differs; otherwise a
  // refresh during typing would disturb the user.
  if (note_ && note_->text() != noteText) note_->setText(noteText);
  branch_->setText(selectedBranchName);
  if (user_) user_->setText(selectedUserName);
  if (courier_) courier_->setText(selectedCourierName);
  perRow_ = 0;
  relayout();
}

// The limits belong to the wider layout: 595 gives 2, 596 gives 3, 896 still 3, and 897 gives 5.
int ReportFilterFrame::piecesPerRow(int width) {
  if (width < 596) return 2;
  if (width < 897) return 3;
  return 5;
}

void ReportFilterFrame::relayout() {
  const int perRow = piecesPerRow(width());
  std::vector<QWidget*> order;
  // Both pairs exist all the time. The unused pair is hidden and also left out of the order, so it
  // takes no cell.
  const bool byDays = selectedBranchID > 0;
  beginPeriodBox_->setVisible(byDays);
  endPeriodBox_->setVisible(byDays);
  beginDate_->setVisible(!byDays);
  endDate_->setVisible(!byDays);
  if (byDays) {
    order = {beginPeriodBox_, endPeriodBox_};
  } else {
    order = {beginDate_, endDate_};
  }
  for (QWidget* w : ownPieces_) order.push_back(w);
  for (QWidget* w :
       {static_cast<QWidget*>(sortBox_), static_cast<QWidget*>(paymentTypeBox_),
        static_cast<QWidget*>(vendorBox_), static_cast<QWidget*>(note_), static_cast<QWidget*>(branch_),
        static_cast<QWidget*>(user_), static_cast<QWidget*>(courier_), static_cast<QWidget*>(search_)})
    if (w) order.push_back(w);
  perRow_ = perRow;
  // The same widgets are placed again just below, so the grid is emptied without giving them up.
  ui::clearLayout(grid_, ui::Old::Kept);
  // Fills row by row: with 3 per row, piece 4 goes to row 1, column 1.
  for (std::size_t i = 0; i < order.size(); ++i)
    grid_->addWidget(order[i], static_cast<int>(i) / perRow, static_cast<int>(i) % perRow);
  // Goes over all 5 possible columns, not just those in use. After shrinking from 5 to 3, columns
  // 3 and 4 would otherwise keep their stretch and hold empty space.
  for (int c = 0; c < 5; ++c) grid_->setColumnStretch(c, c < perRow ? 1 : 0);
}

void ReportFilterFrame::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The grid is rebuilt only when the count changes: from 600 to 800 wide it stays at 3 and the
  // columns just stretch.
  if (piecesPerRow(e->size().width()) != perRow_) relayout();
}

bool ReportFilterFrame::eventFilter(QObject* watched, QEvent* event) {
  // QLineEdit has no clicked signal, so the release of a mouse button opens the dialog. Returning
  // true keeps that event from the field; other events pass through.
  if ((watched == beginDate_ || watched == endDate_) && event->type() == QEvent::MouseButtonRelease) {
    ui::spawn(this, pickDate(watched == beginDate_), "ReportFilters.pickDate");
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

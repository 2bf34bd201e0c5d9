/*
 * Lets the user narrow a till or courier performance report by branch, by user, and by either
 * working periods or a date range. Choices go straight into the parameter object shared with the
 * page's creator, and redraw() then sets the controls from it, so handlers change data first and
 * do not adjust widgets themselves. Pickers and the period list run as coroutines, and their
 * results take the same path. Both ways of going back finish with true and keep what was chosen.
 */
#include "Pages/reports/PerformanceFilter.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Pages/widgets/ChooseBranch.h"
#include "Pages/widgets/ChooseUser.h"
#include "Pages/widgets/DatePicker.h"
#include "Pages/widgets/ReadAnswer.h"
#include "Pages/widgets/ReportFilterFrame.h"
#include "Session/Session.h"
#include "style/Icons.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

// Gives the branch and user buttons a common look and leaves the caption to the caller; for
// branch_ and user_ redraw() supplies it.
QPushButton* button(QWidget* parent, const char* name, const QColor& colour) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setMinimumHeight(48);
  b->setIcon(icons::icon(Icon::Person, 20, Qt::white));
  b->setStyleSheet(theme::filledButton(colour));
  return b;
}

// Seconds are dropped. A missing date becomes an invalid QDateTime, which pickDate() takes as the
// sign to open on today.
QDateTime toQt(const OptDateTime& d) {
  if (!d) return {};
  const LocalFields f = localFields(*d);
  return QDateTime(QDate(static_cast<int>(f.year), f.month, f.day), QTime(f.hour, f.minute));
}

}  // namespace

PerformanceReportsFilter::PerformanceReportsFilter(std::shared_ptr<CaseAndCarrierReportsParameter> parameter,
                                                   Report report)
    : parameter_(std::move(parameter)), report_(report) {
  setObjectName(QStringLiteral("performanceReportsFilter"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  bar_ = new AppBar(this, QStringLiteral("performanceFilterBar"),
                    report == Report::Till ? QStringLiteral("Kasa Performans Raporu Filtresi")
                                           : QStringLiteral("Kurye Performans Raporu Filtresi"));
  connect(bar_, &AppBar::backClicked, this, [this] { finish(true); });
  column->addWidget(bar_);

  auto* body = new QWidget(this);
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(12, 12, 12, 12);
  auto* all = button(body, "filterAllBranches", QColor(0x9E9E9E));
  all->setText(QStringLiteral("Tüm Şubeleri Getir"));
  connect(all, &QPushButton::clicked, this, [this] { allBranches(); });
  branch_ = button(body, "filterBranch", QColor(0x4CAF50));
  connect(branch_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, SelectBranch(), "perfFilter.branch"); });
  auto* allUsersButton = button(body, "filterAllUsers", QColor(0x9E9E9E));
  allUsersButton->setText(QStringLiteral("Tüm Kulanıcılar"));
  connect(allUsersButton, &QPushButton::clicked, this, [this] { allUsers(); });
  user_ = button(body, "filterUser", QColor(0x4CAF50));
  connect(user_, &QPushButton::clicked, this, [this] { ui::spawn(this, SelectUser(), "perfFilter.user"); });
  grid->addWidget(all, 0, 0);
  grid->addWidget(branch_, 0, 1);
  grid->addWidget(allUsersButton, 0, 2);
  grid->addWidget(user_, 0, 3);

  byPeriod_ = new QPushButton(QStringLiteral("Çalışma Peryoduna Göre"), body);
  byPeriod_->setObjectName(QStringLiteral("filterByPeriod"));
  byDate_ = new QPushButton(QStringLiteral("Tarih Aralığına Göre"), body);
  byDate_->setObjectName(QStringLiteral("filterByDate"));
  for (QPushButton* b : {byPeriod_, byDate_}) {
    // A checkable button flips itself on each click. chooseMode() ends in redraw(), which sets
    // both buttons from isPeriod again, so tapping the active mode twice cannot leave neither
    // checked.
    b->setCheckable(true);
    b->setMinimumHeight(48);
  }
  connect(byPeriod_, &QPushButton::clicked, this, [this] { chooseMode(0); });
  connect(byDate_, &QPushButton::clicked, this, [this] { chooseMode(1); });
  grid->addWidget(byPeriod_, 1, 0, 1, 2);
  grid->addWidget(byDate_, 1, 2, 1, 2);

  periodRow_ = new QWidget(body);
  auto* periodLayout = new QGridLayout(periodRow_);
  periodLayout->setContentsMargins(0, 0, 0, 0);
  beginPeriod_ = new QComboBox(periodRow_);
  beginPeriod_->setObjectName(QStringLiteral("filterBeginPeriod"));
  beginPeriod_->setToolTip(QStringLiteral("Başlangıç Peryodu"));
  endPeriod_ = new QComboBox(periodRow_);
  endPeriod_->setObjectName(QStringLiteral("filterEndPeriod"));
  endPeriod_->setToolTip(QStringLiteral("Bitiş Peryodu"));
  for (QComboBox* c : {beginPeriod_, endPeriod_}) c->setMinimumHeight(48);
  // activated reports user choices only. redraw() clears and refills these boxes, and a signal
  // that also fired for those changes would call choosePeriod() from inside it.
  connect(beginPeriod_, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { choosePeriod(true, i); });
  connect(endPeriod_, qOverload<int>(&QComboBox::activated), this, [this](int i) { choosePeriod(false, i); });
  periodLayout->addWidget(beginPeriod_, 0, 0);
  periodLayout->addWidget(endPeriod_, 0, 1);
  grid->addWidget(periodRow_, 2, 0, 1, 4);

  dateRow_ = new QWidget(body);
  auto* dateLayout = new QGridLayout(dateRow_);
  dateLayout->setContentsMargins(0, 0, 0, 0);
  const DateFields dates = makeDateFields(dateRow_, QStringLiteral("filter"), this);
  // eventFilter() recognises the two date fields by these pointers.
  beginDate_ = dates.begin;
  endDate_ = dates.end;
  dateLayout->addWidget(beginDate_, 0, 0);
  dateLayout->addWidget(endDate_, 0, 1);
  grid->addWidget(dateRow_, 3, 0, 1, 4);
  grid->setRowStretch(4, 1);
  column->addWidget(body, 1);
  // Needs every control above to exist. The period boxes stay empty at this point, because
  // periods_ is filled in afterFirstFrame().
  redraw();
}

bool PerformanceReportsFilter::onBackRequested() {
  // Answers true like the arrow in the bar, so whoever waits for this page gets the same answer
  // from both ways out.
  finish(true);
  return false;
}

void PerformanceReportsFilter::afterFirstFrame() {
  // The displayed date texts are kept in their own members, and redraw() copies them into the
  // fields. Any code that changes a date must update its text as well.
  beginDateText = qs(dateToStringWithouthHour(parameter_->beginDate));
  endDateText = qs(dateToStringWithouthHour(parameter_->endDate));
  // Goes in before the request starts, so it stays at index 0 with the loaded periods behind it,
  // and the boxes have an entry while the answer is pending.
  periods_.push_back(Periods{});  // the placeholder: "-"
  redraw();
  ui::spawn(this, Getperiods(), "perfFilter.periods");
}

QString PerformanceReportsFilter::periodItem(const Periods& p) {
  // A period without a start shows as a dash. One with id 12 that began on 5 March 2024 reads "12
  // - 5.3.2024", with day and month not padded.
  if (!p.workBegin) return QStringLiteral("-");
  const LocalFields f = localFields(*p.workBegin);
  return QString::number(p.id) + QStringLiteral(" - %1.%2.%3").arg(f.day).arg(f.month).arg(f.year);
}

QCoro::Task<> PerformanceReportsFilter::Getperiods() {
  // Numbers the request so that an answer overtaken by a newer one is dropped after the wait.
  const int request = ++request_;
  GetAllPeriodsParameter p;
  p.branchID = parameter_->branchID;
  p.langID = session().user().user.languageID;
  QCoro::Task<ApiResult> call = RestApi().post(p.toJson(), "/api/periods/getall", this);
  ApiResult r = co_await std::move(call);
  if (request != request_) co_return;
  if (co_await answer::refused(r, this, DialogIcon::Info)) co_return;
  if (!r.result) co_return;
  std::vector<Periods> list;
  try {
    // Reads into a separate list, so an answer that fails halfway adds nothing to periods_.
    list = r.result.readList<Periods>();
  } catch (const std::exception&) {
    co_return;
  }
  for (Periods& p : list) periods_.push_back(std::move(p));
  // Both ends are set to the last entry. With periods 7, 8 and 9 loaded behind the placeholder,
  // begin and end both become 9; an empty answer leaves the placeholder last, and its id is used.
  if (!periods_.empty()) parameter_->beginPeriodID = parameter_->endPeriodID = periods_.back().id;
  redraw();
}

void PerformanceReportsFilter::allBranches() {
  // Zero means no restriction for both ids. The stored names may stay, because redraw() shows a
  // name only when its id is not zero.
  parameter_->branchID = 0;
  parameter_->userID = 0;
  redraw();
}

void PerformanceReportsFilter::allUsers() {
  parameter_->userID = 0;
  redraw();
}

void PerformanceReportsFilter::chooseMode(int index) {
  // Index 0 is the period mode and 1 the date mode, matching the two buttons connected in the
  // constructor.
  parameter_->isPeriod = index == 0;
  // The courier report's dates follow the mode: they are removed for periods, and both become the
  // current time for a date range. The till report keeps its dates through a switch.
  if (report_ == Report::Courier) {
    if (parameter_->isPeriod) {
      parameter_->beginDate.reset();
      parameter_->endDate.reset();
    } else {
      parameter_->beginDate = parameter_->endDate = localNow();
    }
  }
  redraw();
}

void PerformanceReportsFilter::choosePeriod(bool begin, int index) {
  // Rejects the -1 of an empty selection as well as indexes past the end. A box index can be used
  // on periods_ directly because redraw() adds the items in that order.
  if (index < 0 || index >= static_cast<int>(periods_.size())) return;
  (begin ? parameter_->beginPeriodID : parameter_->endPeriodID) =
      periods_[static_cast<std::size_t>(index)].id;
  redraw();
}

void PerformanceReportsFilter::setDate(bool begin, const LocalDateTime& day) {
  (begin ? parameter_->beginDate : parameter_->endDate) = day;
  (begin ? beginDateText : endDateText) = qs(dateToStringWithouthHourShort(day).value_or(std::string()));
  redraw();
}

QCoro::Task<> PerformanceReportsFilter::pickDate(bool begin) {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  // The date is copied before the wait, so the dialog works on its own value. An unset date opens
  // the picker on today.
  const QDateTime current = toQt(begin ? parameter_->beginDate : parameter_->endDate);
  PageFuture dialog = nav->push(
      this,
      new DatePicker(current.isValid() ? current.date() : QDate::currentDate(), QStringLiteral("report")));
  const std::optional<QVariant> v = co_await dialog;
  if (!v || !v->canConvert<QDateTime>()) co_return;
  const QDate d = v->toDateTime().date();
  setDate(begin, makeLocal(d.year(), d.month(), d.day()));
}

QCoro::Task<> PerformanceReportsFilter::SelectBranch() {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  PageFuture picked = nav->push(this, new ChooseBranch(Branch{}));
  const std::optional<QVariant> v = co_await picked;
  // The picker's back arrow answers nothing: that is all branches here.
  const Branch b = v && v->canConvert<Branch>() ? v->value<Branch>() : Branch{};
  parameter_->branchID = b.id;
  parameter_->selectedBranchName = b.name;
  redraw();
}

QCoro::Task<> PerformanceReportsFilter::SelectUser() {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  Users filter;
  // Limits the user picker to the chosen branch; with all branches chosen this passes 0.
  filter.branchID = parameter_->branchID;
  PageFuture picked = nav->push(this, new ChooseUser(filter));
  const std::optional<QVariant> v = co_await picked;
  // Unlike in SelectBranch(), leaving this picker without an answer keeps the earlier user.
  if (v && v->canConvert<Users>()) {
    const Users u = v->value<Users>();
    parameter_->userID = u.id;
    parameter_->selectedUserName = u.name;
  }
  redraw();
}

void PerformanceReportsFilter::redraw() {
  const CaseAndCarrierReportsParameter& p = *parameter_;
  branch_->setText(p.branchID != 0 ? QStringLiteral("Şube : ") + qs(p.selectedBranchName)
                                   : QStringLiteral("Şube Seç"));
  user_->setText(p.userID != 0 ? QStringLiteral("Kullanıcı : ") + qs(p.selectedUserName)
                               : QStringLiteral("Kullanıcı Seç"));
  byPeriod_->setChecked(p.isPeriod);
  byDate_->setChecked(!p.isPeriod);
  // Exactly one of the two rows is visible, matching the checked mode button.
  periodRow_->setVisible(p.isPeriod);
  dateRow_->setVisible(!p.isPeriod);
  // The boxes are refilled on each redraw and the selection is found again by id, not by position.
  // With periods 7 and 8 behind the placeholder, a chosen id of 8 selects index 2. An id that is
  // not in the list leaves -1, which shows no selection.
  for (QComboBox* box : {beginPeriod_, endPeriod_}) {
    const std::int64_t chosen = box == beginPeriod_ ? p.beginPeriodID : p.endPeriodID;
    box->clear();
    int current = -1;
    for (std::size_t i = 0; i < periods_.size(); ++i) {
      box->addItem(periodItem(periods_[i]));
      if (periods_[i].id == chosen) current = static_cast<int>(i);
    }
    box->setCurrentIndex(current);
  }
  beginDate_->setText(beginDateText);
  endDate_->setText(endDateText);
}

bool PerformanceReportsFilter::eventFilter(QObject* watched, QEvent* event) {
  // Acts on the release over either date field and passes on which end it was. Returning true ends
  // the event there, while everything else gets Page's handling.
  if ((watched == beginDate_ || watched == endDate_) && event->type() == QEvent::MouseButtonRelease) {
    ui::spawn(this, pickDate(watched == beginDate_), "perfFilter.date");
    return true;
  }
  return Page::eventFilter(watched, event);
}

/*
 * Fetches hourly order counts and shows them as a chart and a table, with a second page for
 * choosing branch and dates. Both pages hold the same parameter object through a shared_ptr: the
 * filter page writes each choice straight into it, and search() reads it for the next request. An
 * accepted answer is stored in report_, and redraw() rebuilds chart and table from that copy, so a
 * language change can redraw without asking the server again. Answers that arrive after a newer
 * search has started are dropped by comparing request numbers.
 */
#include "Pages/reports/OrderDensityReportByHours.h"

#include <QChartView>
#include <QDateTime>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Models/Reports/PerformanceReportView.h"
#include "Pages/reports/DensityChart.h"
#include "Pages/reports/FrozenTable.h"
#include "Pages/widgets/ChooseBranch.h"
#include "Pages/widgets/DatePicker.h"
#include "Pages/widgets/ReadAnswer.h"
#include "Pages/widgets/ReportFilterFrame.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

// Returns the tab page and hands its layout back through the reference, so chartBox_ and tableBox_
// are filled while the tabs are being added. The auto fill is needed because a plain child widget
// does not paint its palette's window colour by itself.
QWidget* whiteBox(QWidget* parent, QVBoxLayout*& layout) {
  auto* w = new QWidget(parent);
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, Qt::white);
  w->setPalette(p);
  layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  return w;
}

}  // namespace

OrderDensityReportByHoursState::OrderDensityReportByHoursState() {
  setObjectName(QStringLiteral("orderDensityReport"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new AppBar(this, QStringLiteral("orderDensityBar"));
  connect(bar_, &AppBar::backClicked, this, [this] { back(); });
  QToolButton* filter =
      bar_->addAction(Icon::Search, QStringLiteral("orderDensityFilter"), l10n::text("filtre"));
  connect(filter, &QToolButton::clicked, this,
          [this] { ui::spawn(this, openFilter(), "orderDensity.filter"); });
  column->addWidget(bar_);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("orderDensityTabs"));
  tabs_->setTabPosition(QTabWidget::South);
  tabs_->tabBar()->setExpanding(true);
  tabs_->setStyleSheet(QStringLiteral(
      "QTabWidget::pane { border: none; } QTabBar { background: #673AB7; }"
      " QTabBar::tab { background: #673AB7; color: white; min-height: 48px; padding: 4px 16px; }"
      " QTabBar::tab:selected { border-top: 3px solid white; }"));
  // The order of these two calls fixes the tab indexes: retranslate() names tab 0 as the chart and
  // tab 1 as the table.
  tabs_->addTab(whiteBox(tabs_, chartBox_), icons::icon(Icon::TrendingUp, 22, Qt::white), QString());
  tabs_->addTab(whiteBox(tabs_, tableBox_), icons::icon(Icon::List, 22, Qt::white), QString());
  column->addWidget(tabs_, 1);
  // Has to come last: it sets titles on bar_ and tabs_, and its redraw() puts widgets into
  // chartBox_ and tableBox_, which are null until the tabs exist.
  retranslate();
}

void OrderDensityReportByHoursState::retranslate() {
  bar_->setTitle(l10n::text("yogunluk_raporu"));
  tabs_->setTabText(0, l10n::text("grafik"));
  tabs_->setTabText(1, l10n::text("detay"));
  redraw();
}

void OrderDensityReportByHoursState::afterFirstFrame() {
  // Both ends get the current day, so the first search covers a single day.
  parameter_->beginDate = localNow();
  parameter_->endDate = localNow();
  ui::spawn(this, search(), "orderDensity.search");
}

void OrderDensityReportByHoursState::show(OrderDensityReport report) {
  report_ = std::move(report);
  redraw();
}

QCoro::Task<> OrderDensityReportByHoursState::search() {
  // Each search takes the next number. If search 1 is still waiting when search 2 starts, request_
  // is 2 when answer 1 arrives, 1 != 2, and that answer is discarded even if it comes in last.
  const int request = ++request_;
  QCoro::Task<ApiResult> call =
      RestApi().post(parameter_->toJson(), "/api/OrderDensityReport/OrderDensityReportByHours", this);
  ApiResult r = co_await std::move(call);
  if (request != request_) co_return;
  if (co_await answer::refused(r, this, DialogIcon::Info)) co_return;
  if (!r.result) co_return;  // unusable: the page keeps what it showed
  try {
    // The assignment happens after the reader has returned, so an exception leaves the previous
    // report_ intact and the page unchanged.
    report_ = readOrderDensityReport(*r.result);
  } catch (const std::exception&) {
    co_return;
  }
  redraw();
}

QCoro::Task<> OrderDensityReportByHoursState::openFilter() {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  // The filter page gets the shared parameter itself, not a copy, so its choices are already in
  // parameter_ when the await ends. The answer's value is not looked at; its presence alone starts
  // a new search.
  PageFuture back = nav->push(this, new OrderDensityReportByHoursFilter(parameter_));
  const std::optional<QVariant> v = co_await back;
  if (!v) co_return;
  co_await search();
}

void OrderDensityReportByHoursState::redraw() {
  // The old chart leaves the layout at once so the new one takes its place, while its deletion
  // waits for the event loop. On the first call chart_ is null and there is nothing to remove.
  if (chart_) {
    chartBox_->removeWidget(chart_);
    chart_->deleteLater();
  }
  chart_ = densityChartView(chartBox_->parentWidget(), report_);
  chartBox_->addWidget(chart_);

  std::vector<perfreport::Cell> header;
  // Twenty-four headings, "0" to "23", each 48 wide like the value cells below, so headings and
  // columns line up.
  for (int h = 0; h < 24; ++h) header.push_back({QString::number(h), 48, true});
  std::vector<QString> first;
  std::vector<std::vector<perfreport::Cell>> rows;
  // first and rows grow by one entry per pass, which keeps the frozen label at index i beside the
  // counts of the same day entry. An empty report gives a table with headings and no rows.
  for (const hours& day : report_.days) {
    first.push_back(perfreport::tableFirstColumn(day));
    std::vector<perfreport::Cell> row;
    for (std::int64_t v : day.h) row.push_back({QString::number(v), 48, true});
    rows.push_back(std::move(row));
  }
  if (table_) {
    tableBox_->removeWidget(table_);
    table_->deleteLater();
  }
  table_ =
      reportui::frozenTable(tableBox_->parentWidget(), QStringLiteral("densityTable"),
                            {perfreport::tableHeader(l10n::text("tarih"), l10n::text("subeler")), 150, false},
                            header, first, rows, reportui::FrozenSizes{});
  tableBox_->addWidget(table_);
}

// ---- filter page ----

OrderDensityReportByHoursFilter::OrderDensityReportByHoursFilter(
    std::shared_ptr<OrderDensityReportByHoursParameter> parameter)
    : parameter_(std::move(parameter)) {
  setObjectName(QStringLiteral("orderDensityFilterPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new AppBar(this, QStringLiteral("orderDensityFilterBar"), l10n::text("filtre"));
  // Leaving by the arrow answers true just as onBackRequested() does. The choices are already in
  // the shared parameter, so there is no cancel: leaving always keeps them.
  connect(bar, &AppBar::backClicked, this, [this] { finish(true); });
  column->addWidget(bar);
  auto* body = new QWidget(this);
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(12, 12, 12, 12);
  auto* all = new QPushButton(QStringLiteral("Tüm Şubeleri Getir"), body);
  all->setObjectName(QStringLiteral("densityAllBranches"));
  all->setStyleSheet(theme::filledButton(QColor(0x9E9E9E)));
  connect(all, &QPushButton::clicked, this, [this] { allBranches(); });
  branch_ = new QPushButton(body);
  branch_->setObjectName(QStringLiteral("densityBranch"));
  branch_->setStyleSheet(theme::filledButton(QColor(0x4CAF50)));
  connect(branch_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, SelectBranch(), "densityFilter.branch"); });
  for (QPushButton* b : {all, branch_}) {
    b->setIcon(icons::icon(Icon::Person, 20, Qt::white));
    b->setMinimumHeight(48);
  }
  const DateFields dates = makeDateFields(body, QStringLiteral("density"), this);
  // These pointers are what eventFilter() compares with to tell which of the two fields was
  // tapped.
  beginDate_ = dates.begin;
  endDate_ = dates.end;
  grid->addWidget(all, 0, 0);
  grid->addWidget(branch_, 0, 1);
  grid->addWidget(beginDate_, 1, 0);
  grid->addWidget(endDate_, 1, 1);
  // The empty row 2 takes the spare height, which keeps the buttons and date fields together at
  // the top.
  grid->setRowStretch(2, 1);
  column->addWidget(body, 1);
  redraw();
}

void OrderDensityReportByHoursFilter::afterFirstFrame() {
  // redraw() covers the branch button alone, so the date texts are written here on opening and
  // later by setDate().
  beginDate_->setText(qs(dateToStringWithouthHour(parameter_->beginDate)));
  endDate_->setText(qs(dateToStringWithouthHour(parameter_->endDate)));
}

bool OrderDensityReportByHoursFilter::onBackRequested() {
  // Finishes with an answer rather than just closing, because openFilter() searches again only
  // when it receives a value.
  finish(true);
  return false;
}

void OrderDensityReportByHoursFilter::allBranches() {
  // Id 0 stands for all branches. redraw() tests the id and not the name, so the button falls back
  // to its neutral caption.
  parameter_->branchID = 0;
  parameter_->branchName = "Şube Seç";
  redraw();
}

QCoro::Task<> OrderDensityReportByHoursFilter::SelectBranch() {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  PageFuture picked = nav->push(this, new ChooseBranch(Branch{}));
  const std::optional<QVariant> v = co_await picked;
  // Leaving the picker without a branch keeps the earlier choice, since id and name are written
  // together and only from a real answer.
  if (v && v->canConvert<Branch>()) {
    const Branch b = v->value<Branch>();
    parameter_->branchID = b.id;
    parameter_->branchName = b.name;
  }
  redraw();
}

void OrderDensityReportByHoursFilter::setDate(bool begin, const LocalDateTime& day) {
  (begin ? parameter_->beginDate : parameter_->endDate) = day;
  (begin ? beginDate_ : endDate_)->setText(qs(dateToStringWithouthHourShort(day).value_or(std::string())));
}

QCoro::Task<> OrderDensityReportByHoursFilter::pickDate(bool begin) {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  // The reference points into the shared parameter and is read before the await only. Without a
  // stored date the picker opens on today.
  const OptDateTime& current = begin ? parameter_->beginDate : parameter_->endDate;
  QDate initial = QDate::currentDate();
  if (current) {
    const LocalFields f = localFields(*current);
    initial = QDate(static_cast<int>(f.year), f.month, f.day);
  }
  PageFuture dialog = nav->push(this, new DatePicker(initial, QStringLiteral("report")));
  const std::optional<QVariant> v = co_await dialog;
  if (!v || !v->canConvert<QDateTime>()) co_return;
  // Only the calendar day of the answer is kept; any time of day in it is dropped before setDate()
  // stores the new value.
  const QDate d = v->toDateTime().date();
  setDate(begin, makeLocal(d.year(), d.month(), d.day()));
}

void OrderDensityReportByHoursFilter::redraw() {
  branch_->setText(parameter_->branchID != 0 ? QStringLiteral("Şube : ") + qs(parameter_->branchName)
                                             : QStringLiteral("Şube Seç"));
}

bool OrderDensityReportByHoursFilter::eventFilter(QObject* watched, QEvent* event) {
  // Releasing the mouse on a date field opens the picker, and the comparison with beginDate_
  // decides which end is edited. Returning true stops the release from reaching the line edit;
  // other events go on to Page.
  if ((watched == beginDate_ || watched == endDate_) && event->type() == QEvent::MouseButtonRelease) {
    ui::spawn(this, pickDate(watched == beginDate_), "densityFilter.date");
    return true;
  }
  return Page::eventFilter(watched, event);
}

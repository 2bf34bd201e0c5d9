/*
 * Lists the order lines of one chosen status with totals per product, and requests the same
 * selection as a spreadsheet. The filter frame calls back into getPayments(), which sends the
 * current filter(), stores the answer and lets redraw() rebuild the table from the stored state.
 * status_ belongs to the next request while shownStatus_ belongs to the rows on screen, so
 * changing the menu does not relabel them. The export uses the same filter but leaves the rows
 * alone.
 */
#include "Pages/reports/OrderStatusReport.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Pages/order/OrderRoutes.h"
#include "Pages/widgets/NotAvailable.h"
#include "Pages/widgets/ReportFilterFrame.h"
#include "Pages/widgets/ReportWidgets.h"
#include "Session/Session.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/LinkLauncher.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

// Pairs the number sent as the order status with the localization key of its menu entry.
struct StatusEntry {
  std::int64_t code;
  const char* menuKey;
};
// chooseStatus() accepts exactly the range 1 to 3, so a status added here also needs that check
// widened, or choosing it would do nothing.
constexpr StatusEntry kStatuses[] = {{1, "iptal"}, {2, "ikram"}, {3, "zayi"}};

}  // namespace

order_status_reportState::order_status_reportState() {
  setObjectName(QStringLiteral("orderStatusReport"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  bar_ = new AppBar(this, QStringLiteral("orderStatusBar"));
  connect(bar_, &AppBar::backClicked, this, [this] { back(); });
  excel_ = bar_->addAction(Icon::Download, QStringLiteral("orderStatusExcel"), l10n::text("excel"));
  connect(excel_, &QToolButton::clicked, this,
          [this] { ui::spawn(this, getPayments_excel(), "order_status_report.excel"); });
  toEnd_ = bar_->addAction(Icon::ArrowDown, QStringLiteral("orderStatusToEnd"));
  connect(toEnd_, &QToolButton::clicked, this, [this] { reportui::scrollToEnd(scroll_); });
  column->addWidget(bar_);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("orderStatusScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll_);
  content->setObjectName(QStringLiteral("orderStatusContent"));
  content->setAttribute(Qt::WA_StyledBackground, true);
  content->setStyleSheet(QStringLiteral("QWidget#orderStatusContent { background: white; }"));
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setAlignment(Qt::AlignTop);

  ReportFilterFrame::Options options;
  // The pieces switched off here have no counterpart in filter(), which takes branch, user, dates
  // and periods from the frame and the status from this page's own menu.
  options.withTime = false;
  options.sort = options.paymentType = options.platform = options.note = options.courier = false;
  options.printServerUsers = false;
  filters_ = new ReportFilterFrame(this, options, content);
  filters_->runReport = [this] { ui::spawn(this, getPayments(), "order_status_report.getPayments"); };
  // A failure reported by the frame goes through the same error line as a failed request. rows_ is
  // not touched, so the last table stays below the message.
  filters_->failed = [this](const QString& message) {
    loadError_ = message;
    redraw();
  };
  statusBox_ = new QComboBox();
  statusBox_->setObjectName(QStringLiteral("orderStatusMenu"));
  for (const StatusEntry& s : kStatuses)
    statusBox_->addItem(icons::icon(Icon::Filter, 20, Qt::black), l10n::text(s.menuKey),
                        QVariant::fromValue<qlonglong>(s.code));
  // activated fires for the user's choice and not for setCurrentIndex(), so chooseStatus() can set
  // the box without calling itself again.
  connect(statusBox_, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { chooseStatus(statusBox_->itemData(i).toLongLong()); });
  filters_->addPiece(statusBox_);
  contentColumn->addWidget(filters_);
  contentColumn->addWidget(reportui::divider(content));

  error_ = reportui::text(content, QStringLiteral("orderStatusError"), QString());
  error_->setStyleSheet(QStringLiteral("color: #B71C1C;"));
  contentColumn->addWidget(error_);

  tableArea_ = new QWidget(content);
  tableArea_->setObjectName(QStringLiteral("orderStatusTableArea"));
  tableLayout_ = new QVBoxLayout(tableArea_);
  tableLayout_->setContentsMargins(0, 0, 0, 0);
  contentColumn->addWidget(tableArea_);
  scroll_->setWidget(content);
  column->addWidget(scroll_, 1);

  // Runs last because its redraw() uses error_, tableArea_ and tableLayout_, which must all exist
  // by then.
  retranslate();
}

void order_status_reportState::retranslate() {
  bar_->setTitle(l10n::text("order_status_report") + QStringLiteral("-") + qs(session().user().user.name) +
                 QLatin1Char(' ') + qs(session().user().user.surname));
  redraw();
}

void order_status_reportState::afterFirstFrame() {
  // The frame starts after the constructor has set runReport and failed, so whatever it reports
  // finds both callbacks in place.
  filters_->start();
}

void order_status_reportState::chooseStatus(std::int64_t status) {
  // A value outside the menu is ignored, which leaves status_ and the box as they were.
  if (status < 1 || status > 3) return;
  status_ = status;
  // The lookup value is wrapped as qlonglong, the same type the entries were stored with, so
  // findData() compares like with like.
  statusBox_->setCurrentIndex(statusBox_->findData(QVariant::fromValue<qlonglong>(status)));
}

OrderStatusFilter order_status_reportState::filter() const {
  const ReportFilterFrame& f = *filters_;
  OrderStatusFilter q;
  // Dates and period ids are both copied, without choosing between them here.
  q.branchId = f.selectedBranchID;
  q.beginDate = f.beginDate();
  q.endDate = f.endDate();
  q.startPeriodId = f.beginPeriod.id;
  q.endPeriodId = f.endPeriod.id;
  q.userId = f.selectedUserID;
  q.orderStatus = status_;
  return q;
}

QCoro::Task<> order_status_reportState::getPayments() {
  const int request = ++request_;
  // The filter is frozen before waiting. If status 2 is requested and the user switches the menu
  // to 3 meanwhile, the answer is still labelled 2, because shownStatus_ is taken from this copy.
  const OrderStatusFilter asked = filter();
  const std::string path = "/api/report/order_status_report?" + orderStatusQuery(asked);
  QCoro::Task<ApiResult> call = RestApi().get(path, this);
  ApiResult r = co_await std::move(call);
  if (request != request_) co_return;  // closed, or an older request
  if (!r.ok()) {
    loadError_ = qs(r.firstMessage());  // shown above the lines shown before
    redraw();
    co_return;
  }
  // Parsing fills a local first, so an unreadable answer leaves rows_ as it was. An accepted
  // answer without a result shows this freshly constructed value instead.
  OrderStatusLines read;
  if (r.result) {
    try {
      read = readOrderStatusLines(*r.result);
    } catch (const std::exception&) {
      loadError_ = QString::fromUtf8(RestApi::kErrorText);
      redraw();
      co_return;
    }
  }
  // Rows, completeness and status change together with no wait in between, so redraw() never
  // combines the rows of one answer with the label of another. The old error is cleared only now,
  // once there is something to replace it.
  rows_ = std::move(read.lines);
  complete_ = read.complete;
  shownStatus_ = asked.orderStatus;
  loadError_.clear();
  redraw();
}

QCoro::Task<> order_status_reportState::getPayments_excel() {
  // The flag also stops a second export started by a direct call, which disabling the button alone
  // would not.
  if (exporting_) co_return;
  exporting_ = true;
  excel_->setEnabled(false);
  const std::string path = "/api/report/order_status_report_excel?" + orderStatusQuery(filter());
  QCoro::Task<ApiResult> call = RestApi().get(path, this);
  ApiResult r = co_await std::move(call);
  // Flag and button are restored right after the wait, ahead of the checks below, so each early
  // return leaves the export usable again.
  exporting_ = false;
  excel_->setEnabled(true);
  if (!r.ok()) {
    const QString message = qs(r.firstMessage());
    co_await Dialogs::messageDialog(message, DialogIcon::Warning, this);
    co_return;
  }
  if (!r.result) co_return;
  QString link = qs(*r.result);
  // Quotes go before the trim so that blanks inside them are removed too: the answer "  abc " in
  // quotes becomes abc.
  link.remove(QLatin1Char('"'));
  link = link.trimmed();
  // Strict mode makes a malformed address invalid instead of repairing it. The link must then pass
  // isOpenableLink() before anything tries to open it.
  const QUrl url(link, QUrl::StrictMode);
  if (!Utulity::isOpenableLink(url)) {
    const QString message = l10n::text("baglanti_guvenli_degil");
    co_await Dialogs::messageDialog(message, DialogIcon::Warning, this);
    co_return;
  }
  if (!Utulity::openLink(url)) {
    // Says what could not be opened: no program of this machine took the link.
    const QString message = l10n::text("baglanti_acilamadi") +
                            QStringLiteral(" Bu bilgisayarda bağlantıyı açacak bir program yok: ") + link;
    co_await Dialogs::messageDialog(message, DialogIcon::Warning, this);
    co_return;
  }
  const QString mailed = QStringLiteral("Üyelik bilgilerinize ait mail adresine rapor gönderilmiştir.");
  co_await Dialogs::messageDialog(mailed, DialogIcon::Success, this);
}

void order_status_reportState::redraw() {
  error_->setText(loadError_);
  error_->setVisible(!loadError_.isEmpty());
  // Empties the whole layout, including an earlier incomplete notice, since table and notice are
  // both added again below.
  ui::clearLayout(tableLayout_, ui::Old::Later);
  const QString statusLabel = l10n::text(orderStatusTableKey(shownStatus_));
  std::vector<QStringList> texts;
  std::vector<bool> bold;
  for (const order_status_report_model& l : rows_) {
    QString product = qs(l.productName) + QLatin1Char('/') + qs(l.serviceTypeName);
    // The reason goes on a second line of the product cell, and an empty reason adds no blank
    // line. The seventh text stays empty because that column holds the open button.
    if (!l.reasonNote.empty()) product += QLatin1Char('\n') + qs(l.reasonNote);
    texts.push_back({qs(dateToStringWithouthHour(l.createDate)),
                     qs(l.userName) + QStringLiteral(" \n ") + qs(l.branchName), product, statusLabel,
                     reportui::fixed2(l.quantity), reportui::fixed2(l.amount), QString()});
    bold.push_back(false);
  }
  // Marks where the order lines end and the totals begin. With 3 lines and 2 products, rows 0 to 2
  // are lines and rows 3 and 4 are bold totals; texts and bold both have 5 entries.
  const std::size_t lineCount = rows_.size();
  // Sums over a list that broke off early would be too low, so they are left out then.
  if (complete_) {
    for (const OrderStatusTotal& t : orderStatusTotals(rows_)) {
      texts.push_back({l10n::text("toplam"), QString(), qs(t.productName), statusLabel,
                       reportui::fixed2(t.quantity), reportui::fixed2(t.amount), QString()});
      bold.push_back(true);
    }
  }
  const QColor purple(0x67, 0x3A, 0xB7);
  const QString headerStyle =
      QStringLiteral("background-color: %1; color: white; padding: 4px;").arg(purple.name());
  std::vector<std::int64_t> checks;
  // The check ids are copied out of rows_ in the same order as the table's lines, so index r means
  // the same line in both.
  for (const order_status_report_model& l : rows_) checks.push_back(l.checksID);
  QWidget* table = reportui::table(
      tableArea_, QStringLiteral("orderStatusTable"),
      {l10n::text("tarih"), l10n::text("sube"), l10n::text("urun"), l10n::text("durum"), l10n::text("birim"),
       l10n::text("fiyat"), QString()},
      texts,
      [this, checks, lineCount, &texts, &bold](int row, int c, QWidget* parent) -> QWidget* {
        // texts and bold are captured by reference and end with redraw(), so this builder may run
        // only during the call to reportui::table(). The ids and lineCount are captured by value.
        const auto r = static_cast<std::size_t>(row);
        // The row test keeps the button off the totals, which belong to no single check and have
        // no entry in checks.
        if (c == 6 && r < lineCount) {
          auto* open = new QToolButton(parent);
          open->setObjectName(QStringLiteral("orderStatusOpen_%1").arg(row));
          open->setMinimumSize(theme::kMinTouch, theme::kMinTouch);
          icons::set(open, Icon::Search, 24, Qt::black);
          const std::int64_t id = checks[r];
          // The button lives on the page: its tap goes with it.
          QObject::connect(open, &QToolButton::clicked, this, [this, id] { openCheck(id); });
          return open;
        }
        if (bold[r]) {
          return reportui::text(parent, QStringLiteral("orderStatusTable_%1_%2").arg(row).arg(c),
                                texts[r].value(c), true);
        }
        return nullptr;
      },
      headerStyle, true);
  tableLayout_->addWidget(table);
  if (!complete_) {
    QLabel* notice =
        reportui::text(tableArea_, QStringLiteral("orderStatusIncomplete"), l10n::text("rapor_eksik"), true);
    notice->setStyleSheet(QStringLiteral("color: #B71C1C;"));
    tableLayout_->addWidget(notice);
  }
}

void order_status_reportState::openCheck(std::int64_t checksID) {
  Navigator* nav = Navigator::of(this);
  if (!nav) return;
  TableInfo info;
  // The check id is the one field filled in. When the route gives no page for it, the user gets
  // the not-available notice instead.
  info.checksId = checksID;
  if (Page* page = wing::OrderRoutes::current().orderPage(std::move(info)))
    nav->push(this, page);
  else
    widgets::showNotAvailable(this);
}

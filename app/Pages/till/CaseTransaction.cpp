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
#include "Pages/till/AddCaseTransaction.h"
#include "Pages/till/TillRows.h"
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
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

using tillrows::Cell;
using tillrows::kBlueBar;
using tillrows::kShade;
using tillrows::kWhite;
using tillrows::makeRow;
using tillrows::titleLabel;

}  // namespace

MyCaseTransactionState::MyCaseTransactionState() {
  setObjectName(QStringLiteral("myCaseTransaction"));
  // assign(), not = "-": GCC 12 gives a false -Wrestrict on the latter.
  chosenPaymentType_.paymentTypeName.assign(1, '-');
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
  sortBox_ = new QComboBox(filterBar_);
  sortBox_->setObjectName(QStringLiteral("tillSortBox"));
  for (const ReconciliationsSortEntry& s : kReconciliationsSorts)
    sortBox_->addItem(l10n::text(s.key), QVariant::fromValue<qlonglong>(s.code));
  connect(sortBox_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    sort_ = sortBox_->itemData(i).toLongLong();
    redraw();  // no request until the search button
  });
  paymentTypeBox_ = new QComboBox(filterBar_);
  paymentTypeBox_->setObjectName(QStringLiteral("tillPaymentTypeBox"));
  paymentTypeBox_->addItem(QStringLiteral("-"));
  paymentTypes_ = {chosenPaymentType_};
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
  startDate_->setText(qs(dateToStringWithouthHourShort(now - std::chrono::hours(24)).value_or("")));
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

  placeFilters();
  redraw();
}

void MyCaseTransactionState::afterFirstFrame() {
  // The payment-type filter: "-" (every type), then the user's own types.
  paymentTypes_ = {chosenPaymentType_};
  paymentTypeBox_->clear();
  paymentTypeBox_->addItem(QStringLiteral("-"));
  for (const PaymentTypes& p : session().user().user.paymentTypes) {
    paymentTypes_.push_back(p);
    paymentTypeBox_->addItem(qs(p.paymentTypeName), QVariant::fromValue<qlonglong>(p.paymentTypeID));
  }
  ui::spawn(this, getPayments(), "MyCaseTransaction.load");
}

void MyCaseTransactionState::dispose() {
  result_ = ApiResult();
}

ReconciliationsParameter MyCaseTransactionState::parameter() const {
  ReconciliationsParameter p;
  p.userID = session().user().user.id;
  p.branchID = session().user().user.branchID;
  p.langID = session().user().user.languageID;
  p.sort = sort_;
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
  if (!r.result || *r.result == "null") {
    result_ = r;
    reconciliation_.reset();
    loadError_.clear();
    redraw();
    co_return;
  }
  try {
    Reconciliations read = rec::read<Reconciliations>(*r.result);
    result_ = r;
    reconciliation_ = std::move(read);
    loadError_.clear();
  } catch (const std::exception&) {
    loadError_ = QString::fromUtf8(RestApi::kErrorText);
  }
  redraw();
}

void MyCaseTransactionState::OnTabSelectedEvent(int index) {
  if (index == 0)
    ui::spawn(this, printReconciliation(), "MyCaseTransaction.print");
  else if (index == 1)
    back();
}

QCoro::Task<> MyCaseTransactionState::printReconciliation() {
  if (printing_) co_return;
  printing_ = true;
  print_->setEnabled(false);
  ApiResult r =
      co_await RestApi().post(parameter().toJson(), "/api/CaseTransaction/GetMyReconciliationsPrint", this);
  printing_ = false;
  print_->setEnabled(true);
  if (!r.ok()) co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
}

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

QCoro::Task<> MyCaseTransactionState::openAddTransaction() {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  co_await nav->push(this, new AddCaseTransaction());
  co_await getPayments();  // whatever the form answered
}

MyCaseTransactionState::PaymentSource MyCaseTransactionState::paymentSource(const Payment& p) {
  if (p.checksID > 0) return PaymentSource::Order;
  if (p.checksID == 0 && p.customerID > 0) return PaymentSource::Customer;
  return PaymentSource::None;
}

void MyCaseTransactionState::setOrderOpener(std::function<Page*(std::int64_t)> make) {
  orderOpener_ = std::move(make);
  redraw();
}

void MyCaseTransactionState::setCustomerOpener(std::function<Page*(std::int64_t)> make) {
  customerOpener_ = std::move(make);
  redraw();
}

void MyCaseTransactionState::openPaymentSource(const Payment& p) {
  Navigator* nav = Navigator::of(this);
  if (!nav) return;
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
  if (balanceui::widthClassOf(e->size().width()) != widthClass_) placeFilters();
}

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
  if ((watched == startDate_ || watched == endDate_) && event->type() == QEvent::MouseButtonRelease) {
    ui::spawn(this, pickDate(static_cast<QLineEdit*>(watched)), "MyCaseTransaction.pickDate");
    return true;
  }
  return Page::eventFilter(watched, event);
}

QCoro::Task<> MyCaseTransactionState::pickDate(QLineEdit* field) {
  QPointer<QLineEdit> target(field);
  QDate selected;
  try {
    const OptDateTime d = stringToDate(field->text().toStdString());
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
  target->setText(qs(dateToStringWithouthHourShort(makeLocal(d.year(), d.month(), d.day())).value_or("")));
  redraw();
}

void MyCaseTransactionState::redraw() {
  title_->setText(l10n::text("kasa_hareketleri") + QStringLiteral("-") + qs(session().user().user.name) +
                  QStringLiteral(" ") + qs(session().user().user.surname));
  // Keep the drop-down showing the page's sort code.
  for (int i = 0; i < sortBox_->count(); ++i)
    if (sortBox_->itemData(i).toLongLong() == sort_) sortBox_->setCurrentIndex(i);

  ui::clearLayout(rowsLayout_, ui::Old::Detached);
  error_->setText(loadError_);
  error_->setVisible(!loadError_.isEmpty());
  const bool hasData = reconciliation_.has_value();
  noData_->setText(l10n::text("hareket_yok"));
  // No movements only when an answer said so (or before the first one),
  // never in place of a failure's message.
  noData_->setVisible(!hasData && loadError_.isEmpty());
  // The filter bar stays whatever the answer: after "no movements" or a
  // failure the user can still change the dates and search again.
  filterBar_->setVisible(true);
  rows_->setVisible(hasData);
  if (!hasData) return;

  const Reconciliations& rc = *reconciliation_;
  const till::Figures fig = till::figures(rc);
  const double titleSize = session().fontSizeSmall() + 5;
  const double sectionSize = session().fontSizeSmall() + 3;
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  const Qt::Alignment centre = Qt::AlignCenter;

  // Till transactions.
  if (!rc.caseTransaction.empty()) {
    tillrows::addSectionHead(rowsLayout_, rows_, QStringLiteral("tillTransactionsTitle"),
                             l10n::text("kasa_hareketleri"), titleSize,
                             QStringLiteral("tillTransactionHeader"),
                             {{l10n::text("tarih"), 3},
                              {l10n::text("islem_tipi"), 2},
                              {l10n::text("hareket_tipi"), 2},
                              {l10n::text("odeme_tipi"), 2},
                              {l10n::text("aciklama"), 2},
                              {l10n::text("durum"), 1, centre},
                              {l10n::text("tutar"), 2, right}});
    for (std::size_t i = 0; i < rc.caseTransaction.size(); ++i) {
      const CaseTransaction& ct = rc.caseTransaction[i];
      QWidget* row = makeRow(rows_, QStringLiteral("tillTransactionRow"),
                             {{qs(dateToStringWithouthHour(ct.createDate)), 3},
                              {qs(ct.transactionTypeName), 2},
                              {qs(ct.caseTransactionItemTypeName), 2},
                              {qs(ct.paymentTypeName), 2},
                              {qs(ct.name), 2}},
                             false, i % 2 == 0 ? kShade : kWhite);
      auto* layout = static_cast<QHBoxLayout*>(row->layout());
      auto* status = new QToolButton(row);
      status->setObjectName(QStringLiteral("tillResend"));
      status->setProperty("row", static_cast<int>(i));
      status->setProperty("isApprove", QVariant::fromValue<qlonglong>(ct.isApprove));
      icons::set(status,
                 ct.isApprove == till::kPending    ? Icon::Refresh
                 : ct.isApprove == till::kApproved ? Icon::Check
                                                   : Icon::Close,
                 24, palette::kText);
      // A movement not approved says so: it counts in no sum until its
      // approver (at the back office or on a phone) decides.
      if (ct.isApprove != till::kApproved) {
        status->setText(l10n::text(ct.isApprove == till::kPending ? "onay_bekliyor" : "reddedildi"));
        status->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        status->setStyleSheet(QStringLiteral("font-size: 8pt;"));
      }
      status->setAutoRaise(true);
      connect(status, &QToolButton::clicked, this, [this, ct, status] {
        // One request at a time per row.
        status->setEnabled(false);
        QPointer<QToolButton> guard(status);
        ui::spawn(
            this,
            [](MyCaseTransactionState* page, CaseTransaction t, QPointer<QToolButton> b) -> QCoro::Task<> {
              co_await page->ReSendConfirmation(t);
              if (b) b->setEnabled(true);
            }(this, ct, guard),
            "MyCaseTransaction.resend");
      });
      layout->addWidget(status, 1, Qt::AlignCenter);
      auto* amount = new QLabel(qs(money::text(ct.amount, ct.currencyTypeSymbol)), row);
      amount->setObjectName(QStringLiteral("tillTransactionAmount"));
      amount->setTextFormat(Qt::PlainText);
      amount->setAlignment(right);
      layout->addWidget(amount, 2);
      rowsLayout_->addWidget(row);
    }
    for (const till::Summary& s : rc.summaryCaseTransaction)
      rowsLayout_->addWidget(
          tillrows::movementSummaryRow(rows_, QStringLiteral("tillTransactionSummary"), s));
  }

  // Sales.
  if (!rc.payment.empty()) {
    tillrows::addSectionHead(rowsLayout_, rows_, QStringLiteral("tillSalesTitle"),
                             l10n::text("satis_hareketleri"), titleSize, QStringLiteral("tillSalesHeader"),
                             {{l10n::text("tarih"), 3},
                              {l10n::text("masa"), 1},
                              {l10n::text("belge_no"), 1},
                              {l10n::text("odeme_tipi"), 2},
                              {l10n::text("tutar"), 1, right},
                              {QString(), 1}});
    for (std::size_t i = 0; i < rc.payment.size(); ++i) {
      const Payment& p = rc.payment[i];
      const std::string amount = tillrows::paymentAmount(p);
      QWidget* row = makeRow(rows_, QStringLiteral("tillPaymentRow"),
                             {{qs(DateToString(p.paymentDate)), 3},
                              {qs(p.tableName.value_or("")), 1},
                              {QString::number(p.checkNo), 1},
                              {qs(p.paymentTypeName), 2},
                              {qs(amount), 1, right, QStringLiteral("tillPaymentAmount")}},
                             false, i % 2 == 0 ? kShade : kWhite);
      auto* info = new QToolButton(row);
      info->setObjectName(QStringLiteral("tillPaymentInfo"));
      icons::set(info, Icon::Info, 24, palette::kText);
      info->setAutoRaise(true);
      const PaymentSource source = paymentSource(p);
      info->setProperty("row", static_cast<int>(i));
      info->setProperty("source", source == PaymentSource::Order      ? QStringLiteral("order")
                                  : source == PaymentSource::Customer ? QStringLiteral("customer")
                                                                      : QStringLiteral("none"));
      info->setProperty("checksId", QVariant::fromValue<qlonglong>(p.checksID));
      info->setProperty("customerId", QVariant::fromValue<qlonglong>(p.customerID));
      const bool available = (source == PaymentSource::Order && orderOpener_) ||
                             (source == PaymentSource::Customer && customerOpener_);
      info->setEnabled(available);
      connect(info, &QToolButton::clicked, this, [this, p] { openPaymentSource(p); });
      static_cast<QHBoxLayout*>(row->layout())->addWidget(info, 1, Qt::AlignCenter);
      rowsLayout_->addWidget(row);
    }
    rowsLayout_->addWidget(
        titleLabel(rows_, QStringLiteral("tillSummaryTitle"), l10n::text("hareket_ozeti"), sectionSize));
    for (const till::Summary& s : rc.summaryPayment) {
      rowsLayout_->addWidget(tillrows::paymentSummaryRow(rows_, QStringLiteral("tillPaymentSummary"),
                                                         QStringLiteral("tillShare"), s, fig.total, false));
      auto* divider = new QFrame(rows_);
      divider->setFrameShape(QFrame::HLine);
      divider->setFixedHeight(1);
      divider->setStyleSheet(sheet::frameLine(sheet::kGrey200));
      rowsLayout_->addWidget(divider);
    }
  }

  // Totals and the reconciliation.
  rowsLayout_->addWidget(tillrows::totalRow(rows_, QStringLiteral("tillTotalRow"), l10n::text("toplam"),
                                            QStringLiteral("tillValue_toplam"), fig.total, false));
  rowsLayout_->addWidget(
      titleLabel(rows_, QStringLiteral("tillReconciliationTitle"), l10n::text("mutabakat"), sectionSize));
  struct Figure {
    const char* key;
    QString value;
    bool bold;
  };
  const Figure figures[] = {
      {"toplam_nakit_satislar", qs(till::fixed2(fig.cashSales)), false},
      {"toplam_nakit_tahsilatlar", qs(till::fixed2(fig.cashCollections)), false},
      {"toplam_kart_tahsilatlar", qs(till::fixed2(fig.cardCollections)), false},
      {"toplam_eft_tahsilatlar", qs(till::fixed2(fig.eftCollections)), false},
      {"toplam_kasa_tahsilatlar", qs(till::fixed2(fig.collections())), true},
      {"toplam_nakit_kasa_cikislari", qs(till::fixed2(fig.cashOutflows)), false},
      {"toplam_kart_kasa_cikislari", qs(till::fixed2(fig.cardOutflows)), false},
      {"toplam_eft_kasa_cikislari", qs(till::fixed2(fig.eftOutflows)), false},
      {"toplam_kasa_cikislari", qs(till::fixed2(fig.outflows())), true},
      {"teslim_edilecek_tutar", qs(till::fixed2(fig.handOver())), false},
      {"toplam_adisyon", QString::number(rc.totalChecks), false},
      {"toplam_tasidigi_adisyon", QString::number(rc.totalDeliveryChecks), false},
  };
  for (const Figure& f : figures) {
    QWidget* row =
        makeRow(rows_, QStringLiteral("tillFigureRow"),
                {{l10n::text(f.key), 2, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("tillFigureLabel")},
                 {f.value, 1, right, QStringLiteral("tillValue_%1").arg(QString::fromLatin1(f.key))}},
                false);
    if (f.bold) {
      auto* l = row->findChild<QLabel*>(QStringLiteral("tillFigureLabel"));
      QFont font = l->font();
      font.setBold(true);
      l->setFont(font);
    }
    rowsLayout_->addWidget(row);
  }
  auto* top = new QPushButton(QStringLiteral("BAŞA DÖN"), rows_);
  top->setObjectName(QStringLiteral("tillTop"));
  top->setMinimumHeight(theme::kMinTouch);
  top->setStyleSheet(theme::filledButton(QColor(0x67, 0x3A, 0xB7)));  // as on the till report
  connect(top, &QPushButton::clicked, this, [this] { scrollTo(false); });
  rowsLayout_->addWidget(top);
}

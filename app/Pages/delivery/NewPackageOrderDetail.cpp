/*
 * Lets the user confirm or reject a platform order while a one-second countdown runs. A tap goes
 * through ask() to confirmation(), which posts the confirmation or moves on to
 * cancelCarrierOrder(), whose reason buttons call reject(). The coroutines and tick() share a few
 * flags: busy_ turns further taps away, requesting_ makes the timer wait for a request's answer,
 * and timedOut_ remembers that the time ran out meanwhile. answerOnRecord() looks up whether the
 * order was answered elsewhere, after a refusal or from checkAnswered(). Paths that end the page
 * on an answer stop the count first, so that no tick interferes with the closing.
 */
#include "Pages/delivery/NewPackageOrderDetail.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Data/Couriers.h"
#include "Data/Money.h"
#include "Data/RestApi.h"
#include "Models/MessagingData.h"
#include "Models/OrderMenuParameters.h"
#include "Pages/widgets/SnackBar.h"
#include "Pages/widgets/TitleBar.h"
#include "Session/Session.h"
#include "Session/Startup.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "style/Icons.h"
#include "style/PackageStyle.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

// The clock is shared by all pages of this kind and is created on first use. While the function is
// empty, now() falls back to the local time.
std::function<LocalDateTime()>& clockFn() {
  static std::function<LocalDateTime()> fn;
  return fn;
}

LocalDateTime now() {
  return clockFn() ? clockFn()() : localNow();
}

// Plain text is forced because names and notes come from the order: QLabel would otherwise guess
// the format and could render a text with tags as markup.
QLabel* text(const QString& t, QWidget* parent, bool bold = false, const QString& name = QString()) {
  auto* l = new QLabel(t, parent);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  if (bold) l->setStyleSheet(QStringLiteral("font-weight: bold;"));
  if (!name.isEmpty()) l->setObjectName(name);
  return l;
}

QFrame* divider(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::HLine);
  f->setStyleSheet(QStringLiteral("color: rgba(0,0,0,66);"));
  return f;
}

QString customerName(const VendorOrderDetail& d) {
  return qs(d.customer.name) + QLatin1Char(' ') + qs(d.customer.surname);
}

// The order's number as the package list shows it, and the platform's own.
QString orderNumberText(const Checks& order) {
  // With checkNo 12 and vendorCheckNo "A7" the line ends in "12 (A7)"; with checkNo 0 it ends in
  // "A7" without brackets. The vendorOrderID is used only when vendorCheckNo is empty.
  QString line = QStringLiteral("SİPARİŞ NO : ");
  if (order.checkNo > 0) line += QString::number(order.checkNo);
  const std::string& platform = order.vendorCheckNo.empty() ? order.vendorOrderID : order.vendorCheckNo;
  if (!platform.empty())
    line += order.checkNo > 0 ? QStringLiteral(" (") + qs(platform) + QLatin1Char(')') : qs(platform);
  return line;
}

// The reasons of a rejection: one panel per category, at most one open. It
// asks for half the screen each way and sits centred on it.
class CancelReasonsDialog final : public Page {
 public:
  explicit CancelReasonsDialog(QSize wanted, QWidget* parent = nullptr) : Page(parent), wanted_(wanted) {
    setObjectName(QStringLiteral("cancelReasonsDialog"));
    setKind(Kind::Dialog);
    setBarrierDismissible(true);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(packageStyle::dialogBackground(objectName()));
    column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new AppBar(this, QStringLiteral("cancelReasonsBar"),
                           AppLocalizations::of(QStringLiteral("siparis_iptali")),
                           QStringLiteral("cancelReasonsBack"), QStringLiteral("cancelReasonsTitle"));
    // With the back button hidden, the dialog offers no button of its own for leaving; a tap on
    // the barrier dismisses it.
    bar->back()->hide();
    column->addWidget(bar);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* host = new QWidget(scroll);
    panels = new QVBoxLayout(host);
    panels->setContentsMargins(8, 8, 8, 8);
    panels->setSpacing(4);
    scroll->setWidget(host);
    column->addWidget(scroll, 1);
  }
  QSize sizeHint() const override { return wanted_; }
  QVBoxLayout* column = nullptr;
  // Public because cancelCarrierOrder() adds the headers and bodies after construction.
  QVBoxLayout* panels = nullptr;

 private:
  QSize wanted_;
};

}  // namespace

// Must be called before a page is created to affect it: the clock is read once, in the
// constructor, and from then on the ticks do the counting. An empty function brings the local time
// back.
void NewPackageOrderDetailState::setClock(std::function<LocalDateTime()> fn) {
  clockFn() = std::move(fn);
}

NewPackageOrderDetailState::NewPackageOrderDetailState(std::int64_t seconds, VendorOrderDetail detail)
    : remainingSeconds(seconds), orderDetail(std::move(detail)) {
  setObjectName(QStringLiteral("newPackageOrderDetail"));
  setKind(Kind::Dialog);
  setBarrierDismissible(false);
  setStyleSheet(QStringLiteral("NewPackageOrderDetailState { background: white; }"));
  setAttribute(Qt::WA_StyledBackground);

  // Start: the count from the order's creation; an order the platform already
  // confirmed does not count.
  const Checks& order = orderDetail.checksVendor;
  // The seconds handed in are replaced by a value worked out from the order's creation, its
  // timeout and the clock, so a page opened late starts with less time.
  remainingSeconds = couriers::remainingSeconds(orderDetail.autoConfirmTimeOut, order.createDate, now());
  // What counts is whether an answer exists, not which one: an order holding false does not count
  // down either.
  counting_ = !order.isVendorConfirm.has_value();
  if (!counting_) remainingSeconds = couriers::kConfirmedSeconds;

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  TitleBar bar = makeTitleBar(this, QStringLiteral("newOrderBar"), QStringLiteral("newOrderBack"),
                              QStringLiteral("newOrderTitle"), customerName(orderDetail));
  connect(bar.back, &QToolButton::clicked, this, [this] { closeWith(true); });
  page->addWidget(bar.bar);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* host = new QWidget(scroll);
  auto* body = new QVBoxLayout(host);
  countdown_ = text(QString(), host, true, QStringLiteral("orderCountdown"));
  // setStyleSheet() replaces the sheet that text() has set, so the bold weight has to be repeated
  // beside the colour.
  countdown_->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(palette::css(palette::kRed)));
  countdown_->setText(countdownText());
  body->addWidget(countdown_);
  body->addWidget(text(orderNumberText(order), host, true, QStringLiteral("orderNumber")));
  body->addWidget(divider(host));
  body->addWidget(text(QStringLiteral("SİPARİŞ KANALI : ") + qs(order.vendorName), host, true,
                       QStringLiteral("orderChannel")));
  body->addWidget(text(qs(order.vendorNotes), host, true, QStringLiteral("orderVendorNotes")));
  body->addWidget(divider(host));
  body->addWidget(text(QStringLiteral("MÜŞTERİ DETAYLARI"), host, true));
  body->addWidget(divider(host));

  // The customer column (the name and the address's name twice, as the
  // platforms' own screens show them).
  const Customers& c = orderDetail.customer;
  const CustomerAddress& a = orderDetail.customerAddress;
  for (const QString& line :
       {customerName(orderDetail), qs(c.phone) + qs(c.phoneExtension), qs(c.gsm), qs(a.name),
        qs(c.name) + qs(c.surname), qs(a.name), qs(a.address), qs(a.addressDescription)})
    body->addWidget(text(line, host, false, QStringLiteral("orderCustomerLine")));

  body->addWidget(divider(host));
  body->addWidget(text(QStringLiteral("SİPARİŞ DETAYLARI"), host, true));
  body->addWidget(divider(host));
  for (const Check& check : order.check) {
    for (const Orders& o : check.orders) {
      for (const OrdersItem& item : o.ordersItem) {
        body->addWidget(text(qs(item.name) + QStringLiteral("   ") +
                                 qs(couriers::decimalText(item.quantity)) + QStringLiteral("   ") +
                                 qs(money::text(item.amount)),
                             host, false, QStringLiteral("orderItemRow")));
        if (!item.labelProduct.empty())
          body->addWidget(text(QStringLiteral("--") + qs(item.labelProduct), host, false,
                               QStringLiteral("orderItemRow")));
        if (!item.extraProduct.empty())
          body->addWidget(text(QStringLiteral("--") + qs(item.extraProduct), host, false,
                               QStringLiteral("orderItemRow")));
      }
    }
    if (order.scheduledDeliveryTime)
      body->addWidget(text(
          QStringLiteral("DİKKAT İLERİ TARİHLİ SİPARİŞ : ") + qs(DateToString(order.scheduledDeliveryTime)),
          host, true, QStringLiteral("orderScheduled")));
    body->addWidget(text(QStringLiteral("Toplam Tutar : ") + qs(money::text(order.amount)), host, true,
                         QStringLiteral("orderTotal")));
    body->addWidget(
        text(qs(orderDetail.paymentNote.value_or("")), host, false, QStringLiteral("orderPaymentNote")));
  }
  body->addStretch(1);
  scroll->setWidget(host);
  page->addWidget(scroll, 1);

  // The bottom bar in the theme's colour, labels always shown.
  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("newOrderBottomBar"));
  bottom->setAttribute(Qt::WA_StyledBackground);
  bottom->setStyleSheet(theme::bar(bottom->objectName(), palette::primary()));
  auto* row = new QHBoxLayout(bottom);
  item0_ = new QToolButton(bottom);
  item1_ = new QToolButton(bottom);
  for (QToolButton* b : {item0_, item1_}) {
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(b);
  }
  // counting_ still mirrors the order's record here, so it also picks the buttons: two answers for
  // an open order, one acknowledgement for an answered one.
  if (counting_) {
    item0_->setObjectName(QStringLiteral("orderReject"));
    item0_->setText(AppLocalizations::of(QStringLiteral("siparisi_ret_et")));
    // The glyphs tell the two apart; both read on the bar's colour.
    icons::set(item0_, Icon::Cancel, 28, palette::textOn(palette::primary()));
    item1_->setObjectName(QStringLiteral("orderConfirm"));
    item1_->setText(AppLocalizations::of(QStringLiteral("siparisi_onayla")));
    icons::set(item1_, Icon::Check, 28, palette::textOn(palette::primary()));
  } else {
    item0_->setObjectName(QStringLiteral("orderOk"));
    item0_->setText(AppLocalizations::of(QStringLiteral("tamam")));
    icons::set(item0_, Icon::Check, 28, palette::textOn(palette::primary()));
    // This button has neither text nor icon but keeps its handler; a tap closes the page like the
    // other button, because onItemTapped() tests the record before it looks at the index.
    item1_->setObjectName(QStringLiteral("orderEmptyItem"));
  }
  connect(item0_, &QToolButton::clicked, this, [this] { onItemTapped(0); });
  connect(item1_, &QToolButton::clicked, this, [this] { onItemTapped(1); });
  page->addWidget(bottom);

  // A change of the package orders may be this order's answer given on
  // another station: the page looks it up and ends when it was answered. The
  // page is the handler's context, so the handler ends when it closes.
  if (counting_)
    session().hub().on("ReceiveMessage", this, [this](const hub::HubArgs& args) { onHubMessage(args); });
}

// The pending tick captures `this`, so it must not outlive the page. After dispose() the id is 0
// and nothing is cancelled twice.
NewPackageOrderDetailState::~NewPackageOrderDetailState() {
  if (runner_ && tickTask_) runner_->cancel(tickTask_);
}

QSize NewPackageOrderDetailState::sizeHint() const {
  // The size it wants; the navigator fits it to a smaller screen, where the
  // order's lines scroll and the bottom bar stays in view.
  return {560, 640};
}

QString NewPackageOrderDetailState::countdownText() const {
  // Both conditions are needed. stopCountdown() clears counting_ as well, but leaves
  // isVendorConfirm empty, so a page answered here does not claim that the order was confirmed
  // automatically.
  if (!counting_ && orderDetail.checksVendor.isVendorConfirm.has_value())
    return QStringLiteral("Siparişiniz otomatik onaylanmıştır");
  return QStringLiteral("ONAY İÇİN KALAN SÜRE : ") + QString::number(remainingSeconds) +
         QStringLiteral("Sn.");
}

// ---- the countdown -----------------------------------------------------------------------

void NewPackageOrderDetailState::afterFirstFrame() {
  // An answered order never gets a runner, which is why the cancelling code tests runner_ first.
  // arm() does not test it and may be called only once it is set.
  if (!counting_) return;
  runner_ = &TaskRunner::instance();
  arm();
}

// Posts a single tick one second ahead. tick() arms the next one itself, so at most one is pending
// and tickTask_ is enough to cancel it.
void NewPackageOrderDetailState::arm() {
  // The countdown ends with the page: dispose() and the destructor cancel it.
  tickTask_ = runner_->post(std::chrono::seconds(1), [this] { tick(); });
}

void NewPackageOrderDetailState::tick() {
  // This task is already running, so its id is spent; clearing it keeps the later cancel calls
  // from using it.
  tickTask_ = 0;
  if (!counting_) return;
  // Tested before the decrement, so 0 stays in view for a second: from 1, the first tick shows 0
  // and the next one ends the count. All three ways out of this block return without arming again.
  if (remainingSeconds <= 0) {
    if (requesting_) {
      // A request of the user is under way: its answer decides.
      timedOut_ = true;
      return;
    }
    if (answering()) {
      timeUpWhileAnswering();
      return;
    }
    closeWith(true);  // no request: the platform confirms the order by itself
    return;
  }
  --remainingSeconds;
  countdown_->setText(countdownText());
  if (runner_) arm();
}

// Tells tick() whether the user has something open that must not simply vanish. A dialog already
// destroyed reads as null through its QPointer and does not count, nor does a closed one.
bool NewPackageOrderDetailState::answering() const {
  if (reasons_ && !reasons_->isClosed()) return true;
  for (const QPointer<Page>& d : dialogs_)
    if (d && !d->isClosed()) return true;
  return false;
}

void NewPackageOrderDetailState::closeDialogs() {
  // The list is swapped out before anything closes, so whatever a closing sets off can call own()
  // or closeDialogs() again without changing the vector being walked. The reasons dialog comes
  // last, after the questions and notices recorded in dialogs_.
  std::vector<QPointer<Page>> dialogs;
  dialogs.swap(dialogs_);
  if (reasons_) dialogs.push_back(reasons_);
  for (const QPointer<Page>& d : dialogs)
    if (d && !d->isClosed()) d->back();
}

void NewPackageOrderDetailState::timeUpWhileAnswering() {
  // The user was answering (a question, the reasons, a notice) when the time
  // ran out: the platform has confirmed the order by itself, and the page
  // says so before it closes, so that no answer is dropped silently.
  stopCountdown();
  // Cleared so that an endRequest() running later does not start the same notice a second time.
  timedOut_ = false;
  closeDialogs();
  ui::spawn(this, timeUpNotice(), "NewPackageOrderDetail.timeUp");
}

QCoro::Task<> NewPackageOrderDetailState::timeUpNotice() {
  busy_ = true;  // nothing more to answer
  if (item0_) item0_->setEnabled(false);
  if (item1_) item1_->setEnabled(false);
  co_await notice(l10n::text("siparis_otomatik_onaylandi"));
  closeWith(true);
}

// A request of the user ended without closing the page: when the time ran
// out meanwhile, the platform has confirmed the order.
bool NewPackageOrderDetailState::endRequest() {
  // A result of true tells the caller to leave at once, because the time-up notice has taken over
  // the page. If the count ends while a request is out and the request is then refused, the user
  // gets this notice instead of the refusal.
  requesting_ = false;
  if (!timedOut_) return false;
  timeUpWhileAnswering();
  return true;
}

// Clears counting_ along with the timer. tick(), onHubMessage() and checkAnswered() all test that
// flag, so the countdown and the lookups for answers given elsewhere go quiet together.
void NewPackageOrderDetailState::stopCountdown() {
  counting_ = false;
  if (runner_ && tickTask_) runner_->cancel(tickTask_);
  tickTask_ = 0;
}

void NewPackageOrderDetailState::dispose() {
  if (runner_ && tickTask_) runner_->cancel(tickTask_);
  tickTask_ = 0;
  // Dropped before the dialogs close, so a lookup still waiting in checkAnswered() finds it false
  // afterwards and does nothing.
  counting_ = false;
  // Every way of closing takes the order out of the announced ones.
  const std::string id = orderDetail.announcedKey();
  if (!id.empty()) std::erase(*session().editPackageReminder(), id);
  // The page's own dialogs go with it.
  closeDialogs();
}

// With withId the page finishes with the order's id as a qlonglong; without it, it goes back with
// no value. Several paths can reach this point after a wait, and the first test turns later calls
// into no-ops.
void NewPackageOrderDetailState::closeWith(bool withId) {
  if (isClosed()) return;
  if (withId)
    finish(QVariant::fromValue<qlonglong>(orderDetail.checksVendor.id));
  else
    back();
}

// Records a dialog so that answering() sees it and closeDialogs() can close it. Entries that are
// closed or gone are dropped first, which keeps the list from growing with every question.
void NewPackageOrderDetailState::own(Page* dialog) {
  if (!dialog) return;
  std::erase_if(dialogs_, [](const QPointer<Page>& p) { return !p || p->isClosed(); });
  dialogs_.push_back(dialog);
}

// ---- the bottom bar --------------------------------------------------------------------

void NewPackageOrderDetailState::onItemTapped(int index) {
  // For an order that came in already answered, both buttons just close the page, without a
  // result.
  if (orderDetail.checksVendor.isVendorConfirm.has_value()) {
    closeWith(false);
    return;
  }
  if (busy_) return;  // a question or a request of this page is under way
  ui::spawn(this, ask(index == 1), "NewPackageOrderDetail.ask");
}

QCoro::Task<> NewPackageOrderDetailState::ask(bool confirm) {
  const Checks& order = orderDetail.checksVendor;
  const QString head = QStringLiteral("Yeni ") + qs(order.vendorName) + QStringLiteral(" üzerinden gelen ") +
                       customerName(orderDetail);
  const QString question = confirm ? head + QStringLiteral(" siparişinizi onaylıyor musunuz?")
                                   : head + QStringLiteral(" siparişinizi ret ediyorsunuz emin misiniz?");
  busy_ = true;
  // A QCoro task starts running at the call, before it is awaited. The code relies on the dialog
  // being on top of the navigator by the next line: own() has to record it before the wait, or
  // closeDialogs() could not reach it when the time runs out.
  QCoro::Task<bool> asking = Dialogs::YesNoDialog(question, this);
  if (Navigator* nav = Navigator::of(this)) own(nav->top());
  const bool yes = co_await std::move(asking);
  // busy_ covers only the question here. The requests that follow in confirmation() and
  // cancelCarrierOrder() raise it again for themselves.
  busy_ = false;
  if (!yes) co_return;
  co_await confirmation(confirm);
}

// The message is taken by value, so it lives in the coroutine's frame. The notice is recorded like
// a question, so a count reaching its end while it is open leads to the time-up notice rather than
// a silent close.
QCoro::Task<> NewPackageOrderDetailState::notice(QString message) {
  QCoro::Task<> shown = Dialogs::messageDialog(std::move(message), DialogIcon::Warning, this);
  if (Navigator* nav = Navigator::of(this)) own(nav->top());
  co_await std::move(shown);
}

QCoro::Task<> NewPackageOrderDetailState::confirmation(bool confirm) {
  // Nothing is posted as a rejection yet: it needs a reason, so this way first fetches the list to
  // choose from.
  if (!confirm) {
    co_await cancelCarrierOrder();
    co_return;
  }
  couriers::OrderConfirmationParameter body;
  body.checksID = orderDetail.checksVendor.id;
  body.isConfirm = true;
  body.reason = "";
  busy_ = true;
  // From here a count that runs out only sets timedOut_ and stops ticking. The flag stays up
  // through the lookup after a refusal too, so the timer cannot close the page while either answer
  // is awaited.
  requesting_ = true;
  item1_->setEnabled(false);
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/order/OrderConfirmation", this);
  if (!r.ok()) {
    // Refused: an order answered meanwhile (on another station, or by the
    // platform) ends the page with what the office said.
    const std::optional<bool> answered = co_await answerOnRecord();
    busy_ = false;
    item1_->setEnabled(true);
    // The answer on record is dealt with before endRequest(): endAnswered() clears timedOut_, so
    // the user is told what became of the order and not given the time-up notice as well.
    if (answered) {
      co_await endAnswered(*answered, qs(r.firstMessage()));
      co_return;
    }
    if (endRequest()) co_return;
    co_await notice(qs(r.firstMessage()));  // the page stays and keeps counting
    co_return;
  }
  busy_ = false;
  item1_->setEnabled(true);
  // Cleared directly and not through endRequest(): the office has accepted the confirmation, so
  // time that ran out during the request no longer matters.
  requesting_ = false;
  // Confirmed: the count has nothing left to do.
  stopCountdown();
  co_await notice(QStringLiteral("Siparişiniz Onaylanmıştır"));
  closeWith(true);
}

// ---- rejection ---------------------------------------------------------------------------

QCoro::Task<> NewPackageOrderDetailState::cancelCarrierOrder() {
  const Checks& order = orderDetail.checksVendor;
  couriers::VendorOrderCancelReasonsParameter body;
  body.langID = session().user().user.languageID;
  body.vendorID = order.vendorID;
  body.orderStep = order.vendorDeliveryStatusID;
  body.checksID = 0;
  busy_ = true;
  requesting_ = true;
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/Carrier/VendorOrderCancelReasons", this);
  // Must be down before the reasons dialog opens, because reject() returns at once while busy_ is
  // set.
  busy_ = false;
  // If the time ran out while the reasons were being fetched, the time-up notice takes their place
  // and the dialog is not built.
  if (endRequest()) co_return;
  if (!r.result) {
    // No reasons to offer: a refusal says why, otherwise nothing opens.
    if (!r.ok()) co_await notice(qs(r.firstMessage()));
    co_return;
  }
  std::vector<couriers::VendorOrderCancelCategory> categories;
  try {
    categories = r.result.readList<couriers::VendorOrderCancelCategory>();
  } catch (const std::exception& e) {
    // A list that cannot be read is reported and no dialog opens; the count goes on and the user
    // can still answer.
    startup::reportError(std::string("cancel reasons not readable: ") + e.what(), "NewPackageOrderDetail");
    co_return;
  }
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;

  // Half the navigator each way, with a floor: 1024 × 768 gives 512 × 384, while a width of 600
  // gives 320 instead of 300.
  auto* dialog =
      new CancelReasonsDialog(QSize(std::max(320, nav->width() / 2), std::max(240, nav->height() / 2)));
  cancelPanels.clear();  // rebuilt at every rejection
  for (const couriers::VendorOrderCancelCategory& category : categories) {
    auto* header = new QPushButton(qs(category.name), dialog);
    header->setObjectName(QStringLiteral("cancelPanelHeader"));
    header->setFlat(true);
    header->setMinimumHeight(packageStyle::kTouch);
    icons::set(header, Icon::ArrowDown, packageStyle::kSmallIcon, packageStyle::kText);
    header->setStyleSheet(QStringLiteral(
        "QPushButton { text-align: left; font-size: 13pt; font-weight: normal; padding: 4px 8px;"
        " border: none; border-bottom: 1px solid rgba(0,0,0,40); }"));
    auto* panelBody = new QWidget(dialog);
    panelBody->setObjectName(QStringLiteral("cancelPanelBody"));
    panelBody->setAttribute(Qt::WA_StyledBackground);
    panelBody->setStyleSheet(QStringLiteral(
        "#cancelPanelBody { background: #2196F3; border-radius: 6px; }"
        " #cancelPanelBody QPushButton { color: white; background: transparent; text-align: left;"
        " font-size: 12pt; padding: 4px 12px; border: none;"
        " border-bottom: 1px solid rgba(255,255,255,90); }"
        " #cancelPanelBody QPushButton:pressed { background: rgba(0,0,0,40); }"
        " #cancelPanelBody QPushButton:disabled { color: rgba(255,255,255,140); }"));
    auto* buttons = new QVBoxLayout(panelBody);
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->setSpacing(0);
    for (const couriers::VendorOrderCancelReasons& reason : category.vendorOrderCancelReasons) {
      auto* b = new QPushButton(qs(reason.name), panelBody);
      b->setObjectName(QStringLiteral("cancelReasonButton"));
      b->setMinimumHeight(packageStyle::kTouch);
      // The handler owns a copy of the reason and hands reject() another, so the request does not
      // lean on the list of categories.
      connect(b, &QPushButton::clicked, this,
              [this, reason, b] { ui::spawn(this, reject(reason, b), "NewPackageOrderDetail.reject"); });
      buttons->addWidget(b);
    }
    panelBody->setVisible(false);
    // Taken before the push_back() below, so it is the position this panel is about to get. The
    // header's handler keeps that number, which is why cancelPanels has to start empty and keep
    // its order while the dialog is open.
    const std::size_t index = cancelPanels.size();
    connect(header, &QPushButton::clicked, this, [this, index] { togglePanel(index); });
    dialog->panels->addWidget(header);
    dialog->panels->addWidget(panelBody);
    cancelPanels.push_back(ExpendNewItem{false, qs(category.name), panelBody});
  }
  dialog->panels->addStretch(1);
  // Set before the push, since the await lasts until the dialog closes and answering(),
  // closeDialogs() and reject() need the pointer meanwhile. Afterwards the panels are cleared too,
  // because they refer to widgets of the closed dialog.
  reasons_ = dialog;
  co_await nav->push(this, dialog);  // a tap outside closes it without a request
  cancelPanels.clear();
  reasons_ = nullptr;
}

// Opening one panel closes the rest, and a tap on the open one closes it: with panel 0 open, a tap
// on 2 leaves only 2 open, and a second tap on 2 leaves none.
void NewPackageOrderDetailState::togglePanel(std::size_t index) {
  for (std::size_t i = 0; i < cancelPanels.size(); ++i) {
    ExpendNewItem& panel = cancelPanels[i];
    panel.isExpanded = i == index ? !panel.isExpanded : false;
    if (panel.body) panel.body->setVisible(panel.isExpanded);
  }
}

// The button arrives as a QPointer because it belongs to the reasons dialog, which can be closed
// and destroyed while the request is out; hence the test before each use.
QCoro::Task<> NewPackageOrderDetailState::reject(couriers::VendorOrderCancelReasons reason,
                                                 QPointer<QWidget> button) {
  if (busy_) co_return;
  couriers::OrderConfirmationParameter body;
  body.checksID = orderDetail.checksVendor.id;
  body.isConfirm = false;
  body.reason = reason.vendorCancelID;
  busy_ = true;
  requesting_ = true;
  // Only the tapped button is disabled; taps on the other reasons are turned away by busy_.
  if (button) button->setEnabled(false);
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/order/OrderConfirmation", this);
  if (!r.ok()) {
    const std::optional<bool> answered = co_await answerOnRecord();
    if (button) button->setEnabled(true);
    busy_ = false;
    // Same order as in confirmation(): an answer on record first, then time that ran out, and the
    // plain refusal last.
    if (answered) {
      co_await endAnswered(*answered, qs(r.firstMessage()));
      co_return;
    }
    if (endRequest()) co_return;
    co_await notice(qs(r.firstMessage()));  // the reasons dialog stays open
    co_return;
  }
  if (button) button->setEnabled(true);
  busy_ = false;
  requesting_ = false;
  stopCountdown();
  // The dialog lies above the page, so it goes first. The count is already stopped, so no tick can
  // start the time-up notice in between.
  if (reasons_) reasons_->back();
  closeWith(true);
}

// ---- answered elsewhere ------------------------------------------------------------------

QCoro::Task<std::optional<bool>> NewPackageOrderDetailState::answerOnRecord() {
  const std::int64_t id = orderDetail.checksVendor.id;
  // nullopt means that no answer is known. It also stands for an order without an id, a reply
  // without a result, a record of another order and an unreadable one, so callers carry on as if
  // the order were still open.
  if (id <= 0) co_return std::nullopt;
  VendorOrderDetailParameter body;
  body.checksID = id;
  ApiResult r = co_await RestApi().ownedBy(this).post(body.toJson(), "/api/order/GetVendorOrderDetail");
  if (!r.result) co_return std::nullopt;
  try {
    const VendorOrderDetail held = rec::read<VendorOrderDetail>(*r.result);
    const Checks& order = held.checksVendor;
    if (order.id != id) co_return std::nullopt;
    // A cancelled order was rejected; otherwise the platform's answer.
    if (order.vendorDeliveryStatusID == 6 || order.vendorDeliveryStatusID == 7) co_return false;
    // Reached only when the status is neither 6 nor 7, so a cancelled order counts as rejected
    // even if its record holds a confirmation. An empty value passes through as "not answered
    // yet".
    co_return order.isVendorConfirm;
  } catch (const std::exception& e) {
    startup::console(std::string("platform order: its record is not readable: ") + e.what());
  }
  co_return std::nullopt;
}

// Confirmed with 12 seconds left reads as confirmed on another station, confirmed at 0 as
// automatic; a rejection is put down to another station whatever the count says. Stopping the
// countdown leaves remainingSeconds as it was, so the text can be made afterwards.
QString NewPackageOrderDetailState::answeredText(bool confirmed) const {
  // Confirmed before the time ran out: a person did it on another station.
  if (confirmed && remainingSeconds <= 0) return l10n::text("siparis_otomatik_onaylandi");
  return l10n::text(confirmed ? "siparis_baska_istasyonda_onaylandi" : "siparis_baska_istasyonda_reddedildi");
}

QCoro::Task<> NewPackageOrderDetailState::endAnswered(bool confirmed, QString officeText) {
  // Nothing is left to answer: the count stops, the page's dialogs go, and
  // the page says what became of the order before it closes.
  requesting_ = false;
  // Cleared because the recorded answer settles the order; a timeout noted during the request must
  // not bring up its own notice later.
  timedOut_ = false;
  stopCountdown();
  closeDialogs();
  busy_ = true;
  if (item0_) item0_->setEnabled(false);
  if (item1_) item1_->setEnabled(false);
  // The text is made before the wait (no temporary lives across it).
  const QString what = answeredText(confirmed);
  QString text = what;
  // The office's words go above the page's own line, unless they are empty or say exactly the
  // same.
  if (!officeText.isEmpty() && officeText != what) text = officeText + QLatin1Char('\n') + what;
  co_await notice(std::move(text));
  closeWith(true);
}

void NewPackageOrderDetailState::onHubMessage(const hub::HubArgs& args) {
  MessagingData m;
  try {
    m = MessagingData::fromArguments(args);
  } catch (const std::exception&) {
    // A message that cannot be read is dropped without a word; it may have nothing to do with this
    // order.
    return;
  }
  // The message is not matched against this order. Any vendor status change asks for a check, and
  // the order's own record then decides.
  if (m.ProcessType == ProcessTypes::VendorStatus && counting_) answeredCheck_.request();
}

QCoro::Task<> NewPackageOrderDetailState::checkAnswered() {
  // Tested here to spare a needless lookup, and again after the wait, because a tick, a tap or a
  // closing may have changed the state in the meantime.
  if (!counting_ || requesting_) co_return;
  const std::optional<bool> answered = co_await answerOnRecord();
  // The page's own answer (under way or given meanwhile) speaks for itself.
  if (!answered || !counting_ || requesting_ || isClosed()) co_return;
  stopCountdown();
  closeDialogs();
  const QString what =
      answeredText(*answered) + QStringLiteral(" (") + customerName(orderDetail) + QLatin1Char(')');
  // Fetched while the page is still open, since the notice is shown on the navigator after the
  // page has gone. That is also why the text above names the customer: the order is no longer in
  // view.
  Navigator* nav = Navigator::of(this);
  closeWith(true);
  if (nav) snack::notice(nav, QStringLiteral("orderAnsweredElsewhere"), what);
}

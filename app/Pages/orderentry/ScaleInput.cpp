/*
 * Turns the text sent by a weighing scale into a net weight on an order page. In both input
 * classes start spawns a coroutine that picks a scale, asking the user if the choice is open, and
 * connects to it; text then arrives by signal at messageTeraziReceived, which reads a weight,
 * remembers it and passes it through applyNet. The product page's input ends once, marked by
 * closed_, while the wide screen's is restarted and compares generation numbers to drop late
 * results. The session's tare links the weights to the tare buttons, and showNotice reports
 * problems.
 */
#include "Pages/orderentry/ScaleInput.h"

#include <QBoxLayout>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <chrono>

#include "Data/ScaleChoice.h"
#include "Pages/orderentry/ChooseScale.h"
#include "Pages/orderentry/NewOrderExpanded.h"
#include "Pages/orderentry/NewOrderProduct.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "platform/Lifetime.h"
#include "platform/TaskRunner.h"
#include "platform/scale/ScaleLink.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/Dialogs.h"
#include "ui/Navigator.h"
#include "ui/Spawn.h"

namespace scaleui {

namespace {

// Decodes as UTF-8, which the Turkish letters in the header's constants need.
QString fixed(const char* text) {
  return QString::fromUtf8(text);
}

// Applies a weight read: the net weight goes to the page unless it is below
// 0, which is shown instead. Answers whether it was applied.
template <class Apply>
bool applyNet(QWidget* page, double reading, Apply apply) {
  // A reading of 0.2 with a tare of 0.5 gives a net of -0.3, which is announced and not applied. A
  // net of exactly 0 is applied.
  const double net = scale::netWeight(reading, session().tareWeight());
  if (net < 0) {
    showNotice(page, AppLocalizations::of("net_agirlik_sifirin_altinda") + QString::number(net),
               Icon::Warning);
    return false;
  }
  apply(net);
  return true;
}

}  // namespace

// The bar lives in the navigator's overlay layer, not in the page, and nothing is shown if the
// context is null or has no navigator or layer. A bar still present is found by its object name
// and reused, as are its labels, so the names set here and those searched for must stay the same.
void showNotice(QWidget* context, const QString& text, Icon icon) {
  Navigator* nav = context ? Navigator::of(context) : nullptr;
  if (!nav || !nav->overlayLayer()) return;
  QWidget* layer = nav->overlayLayer();
  auto* bar = layer->findChild<QWidget*>(QStringLiteral("scaleNotice"), Qt::FindDirectChildrenOnly);
  QLabel* iconLabel = nullptr;
  QLabel* label = nullptr;
  if (!bar) {
    bar = new QWidget(layer);
    bar->setObjectName(QStringLiteral("scaleNotice"));
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
    bar->setPalette(pal);
    auto* row = new QHBoxLayout(bar);
    iconLabel = new QLabel(bar);
    iconLabel->setObjectName(QStringLiteral("scaleNoticeIcon"));
    label = new QLabel(bar);
    label->setObjectName(QStringLiteral("scaleNoticeText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    row->addWidget(iconLabel);
    row->addWidget(label, 1);
  } else {
    iconLabel = bar->findChild<QLabel*>(QStringLiteral("scaleNoticeIcon"));
    label = bar->findChild<QLabel*>(QStringLiteral("scaleNoticeText"));
  }
  icons::set(iconLabel, icon, 32, QColor(0xFF, 0xC1, 0x07));
  iconLabel->setProperty("icon", static_cast<int>(icon));
  label->setText(text);
  const int w = layer->width();
  // The text wraps, so the height depends on the layer's width. A heightForWidth not above 0 means
  // there is no such height, and the size hint is used instead; 56 is the lower limit.
  const int h = std::max(56, bar->heightForWidth(w) > 0 ? bar->heightForWidth(w) : bar->sizeHint().height());
  bar->setGeometry(0, layer->height() - h, w, h);
  bar->show();
  bar->raise();
  // Each notice keeps the bar for its own 5 s.
  const int serial = bar->property("serial").toInt() + 1;
  // An unset serial reads as 0, so the first notice gets 1. If a second one comes 3 s later, the
  // serial is 2: the first timer finds a mismatch and leaves the bar, and the second removes it 8
  // s after it first appeared.
  bar->setProperty("serial", serial);
  // The layer can destroy the bar before the timer fires, so the callback must not hold a plain
  // pointer.
  QPointer<QWidget> guard(bar);
  TaskRunner::instance().post(std::chrono::milliseconds(kNoticeMs), [guard, serial] {
    if (guard && guard->property("serial").toInt() == serial) guard->deleteLater();
  });
}

// ---- the product page ------------------------------------------------------------

ProductScaleInput::ProductScaleInput(NewOrderProductState* page)
    : QObject(page), page_(page), link_(new scale::ScaleConnection(this)) {
  // The link is a child of this input and the input a child of the page, so destroying the page
  // ends both.
  setObjectName(QStringLiteral("productScaleInput"));
  connect(link_, &scale::ScaleConnection::textReceived, this, &ProductScaleInput::messageTeraziReceived);
}

ProductScaleInput::~ProductScaleInput() = default;

// Repeated calls answer the same object, because the search finds the child made earlier. The page
// owns it, so callers must not delete it.
ProductScaleInput* ProductScaleInput::of(NewOrderProductState* page) {
  if (!page) return nullptr;
  auto* input = page->findChild<ProductScaleInput*>(QString(), Qt::FindDirectChildrenOnly);
  return input ? input : new ProductScaleInput(page);
}

bool ProductScaleInput::connected() const {
  return link_->isConnected();
}

void ProductScaleInput::start() {
  if (closed_ || !page_) return;
  ui::spawn(this, run(), "ProductScaleInput.run");
}

// The flag is set before the link closes, so a frame delivered during the closing is already
// ignored.
void ProductScaleInput::close() {
  closed_ = true;
  link_->close();
}

// The input is an object of the page: its waits end with the page.
QCoro::Task<> ProductScaleInput::run() {
  // A copy, because the coroutine may wait for the user's answer below and still needs the same
  // list of scales.
  const Users user = session().user().user;
  const scalechoice::Choice choice = scalechoice::forProductPage(page_->model().product, user);
  Scale chosen = choice.scale;
  if (choice.kind == scalechoice::Kind::None) co_return;
  if (choice.kind == scalechoice::Kind::Ask) {
    QCoro::Task<std::optional<Scale>> asked = ChooseScale::open(page_.data(), user.scales);
    const std::optional<Scale> picked = co_await std::move(asked);
    // The page may have been closed while the question was open, so the flag is checked again
    // after the wait. An empty answer also connects nothing.
    if (closed_ || !picked) co_return;
    chosen = *picked;
  }
  co_await connectScale(chosen);
}

// Probes first and starts a bridge only if none answers. An empty result also covers an input
// closed during the wait, so the caller has to check closed_ before it goes on.
QCoro::Task<std::optional<std::string>> ProductScaleInput::startTeraziReader(QString serialPort) {
  QCoro::Task<bool> probe = scale::isTcpUp();
  const bool up = co_await ui::owned(this, std::move(probe));
  if (closed_) co_return std::nullopt;
  if (up) co_return std::nullopt;  // the bridge outlives the pages that started it
  std::optional<std::string> error = scale::startDetachedBridge(serialPort);
  if (error) co_return error;
  // The outcome of this second probe is not used, so an empty result after a start does not prove
  // that the bridge answers yet.
  QCoro::Task<bool> wait = scale::isTcpUp();
  co_await ui::owned(this, std::move(wait));  // the probe that follows gives the bridge its time
  co_return std::nullopt;
}

// The scale is taken by value because a coroutine keeps its own copy of such a parameter across
// waits, while a reference could outlive the object it names.
QCoro::Task<> ProductScaleInput::connectScale(Scale s) {
  QString host = QString::fromStdString(s.ipAddress);
  quint16 port = static_cast<quint16>(s.port);
  // For a serial scale, ipAddress holds the serial port given to the bridge. After a start without
  // error, host and port are switched to the local bridge, so both kinds of scale are read through
  // the same link.
  if (s.connectionTypeID == scalechoice::kSerial) {
    const std::optional<std::string> error = co_await startTeraziReader(host);
    if (closed_) co_return;
    if (error) {
      showNotice(page_, fixed(kConnectFailed) + QString::fromStdString(*error), Icon::Cable);
    } else {
      host = QStringLiteral("127.0.0.1");
      port = scale::bridgePort();
    }
  } else if (s.connectionTypeID != scalechoice::kNetwork) {
    co_return;
  }
  const scale::ScaleConnection::Result r = co_await link_->open(host, port);
  if (closed_) co_return;
  if (r == scale::ScaleConnection::Result::ProbeFailed)
    showNotice(page_, fixed(kConnectFailed), Icon::WifiOff);
}

// Sorts a frame by kind: a status text is shown to the user as it came, an ignored frame ends
// here, and anything else is parsed as a weight.
void ProductScaleInput::messageTeraziReceived(const QString& frame) {
  if (closed_ || !page_) return;
  buffer_ = frame;
  qInfo().noquote() << QStringLiteral("scale: ") + frame;
  const scale::Frame f = scale::classifyFrame(frame);
  if (f.kind == scale::FrameKind::Status) {
    showNotice(page_, frame, Icon::Cable);
    return;
  }
  if (f.kind == scale::FrameKind::Ignored) return;
  buffer_.clear();
  const std::optional<double> weight = scale::readProductPage(f.reading);
  if (!weight) {
    qInfo().noquote() << QStringLiteral("scale: no weight in \"%1\"").arg(f.reading);
    return;
  }
  // The reading is kept before the tare is subtracted, and even if the net weight is then refused,
  // because this is the value a press on the take-tare button stores.
  lastWeight_ = *weight;
  NewOrderProductState* page = page_.data();
  applyNet(page, *weight, [page](double net) { page->setWeighedQuantity(net); });
}

// ---- the wide screen -----------------------------------------------------------------

WideScaleInput::WideScaleInput(NewOrderExpandedState* page)
    : QObject(page),
      page_(page),
      link_(new scale::ScaleConnection(this)),
      bridge_(new scale::BridgeProcess(this)) {
  setObjectName(QStringLiteral("wideScaleInput"));
  // The signals carry no generation, so the handlers add the one in force on arrival. After stop
  // that is -1, and the text is dropped.
  connect(link_, &scale::ScaleConnection::textReceived, this,
          [this](const QString& text) { messageTeraziReceived(text, generation_); });
  connect(bridge_, &scale::BridgeProcess::lineReceived, this,
          [this](const QString& line) { messageTeraziReceived(line, generation_); });
}

WideScaleInput::~WideScaleInput() = default;

WideScaleInput* WideScaleInput::of(NewOrderExpandedState* page) {
  if (!page) return nullptr;
  auto* input = page->findChild<WideScaleInput*>(QString(), Qt::FindDirectChildrenOnly);
  return input ? input : new WideScaleInput(page);
}

bool WideScaleInput::connected() const {
  return link_->isConnected() || bridge_->running();
}

// An input started for set-up 4 stops being current as soon as the page reports 5, even before
// start runs again. The check against 0 keeps out -1, the mark of a stopped input, which would
// otherwise equal generation_ after a stop.
bool WideScaleInput::current(int generation) const {
  return page_ && generation >= 0 && generation == generation_ && page_->panelGeneration() == generation;
}

// Stopping first ends the earlier link and bridge and empties the buffer, so a half-received text
// cannot run into the new product's readings. The last weight is not reset.
void WideScaleInput::start() {
  stop();
  if (!page_) return;
  generation_ = page_->panelGeneration();
  ui::spawn(this, run(generation_), "WideScaleInput.run");
}

// The generation becomes invalid before anything is closed, so text arriving during the shutdown
// and a scale choice still waiting both fail the current check.
void WideScaleInput::stop() {
  generation_ = -1;
  link_->close();
  bridge_->stop();
  buffer_.clear();
}

QCoro::Task<> WideScaleInput::run(int generation) {
  Products* product = page_->selectedProduct();
  if (!product) co_return;
  const Users user = session().user().user;
  const scalechoice::Choice choice = scalechoice::forWideScreen(*product, user);
  if (choice.kind == scalechoice::Kind::None) co_return;
  Scale chosen = choice.scale;
  if (choice.kind == scalechoice::Kind::Ask) {
    QCoro::Task<std::optional<Scale>> asked = ChooseScale::open(page_.data(), user.scales);
    const std::optional<Scale> picked = co_await std::move(asked);
    // The panel may have moved on meanwhile: then nothing is connected.
    if (!current(generation) || !picked) co_return;
    chosen = *picked;
  }
  // Fetched again because the coroutine may have waited for an answer, after which the earlier
  // pointer can no longer be relied on.
  product = page_->selectedProduct();
  if (!product) co_return;
  product->scaledID = chosen.id;  // the line keeps its scale
  connectScale(chosen, generation);
}

void WideScaleInput::connectScale(const Scale& s, int generation) {
  // A serial scale needs no TCP link here: the bridge's output arrives through lineReceived, so
  // starting the program is all there is to do.
  if (s.connectionTypeID == scalechoice::kSerial) {
    const std::optional<std::string> error = bridge_->start(QString::fromStdString(s.ipAddress));
    if (error) showNotice(page_, fixed(kConnectFailed) + QString::fromStdString(*error), Icon::Cable);
    return;
  }
  if (s.connectionTypeID != scalechoice::kNetwork) return;
  const QString host = QString::fromStdString(s.ipAddress);
  const quint16 port = static_cast<quint16>(s.port);
  // The answer comes only while this input (and its page) lives.
  ui::spawn(this, link_->open(host, port), "WideScaleInput.connect",
            [this, generation](scale::ScaleConnection::Result r) {
              // Without this check, a connection that failed for an earlier product would raise
              // its notice while the next one is shown.
              if (!current(generation)) return;
              if (r == scale::ScaleConnection::Result::ProbeFailed)
                showNotice(page_, fixed(kConnectFailed), Icon::WifiOff);
            });
}

void WideScaleInput::messageTeraziReceived(const QString& text, int generation) {
  if (!current(generation)) return;  // an input of an earlier panel product
  // Text can arrive in pieces. An empty answer means there is no reading to take yet, and the next
  // piece continues from the same buffer.
  const std::optional<QString> reading = buffer_.append(text);
  if (!reading) return;
  const std::optional<double> weight = scale::readWideScreen(*reading);
  if (!weight) {
    qInfo().noquote() << QStringLiteral("scale: no weight in \"%1\"").arg(*reading);
    return;
  }
  lastWeight_ = *weight;
  // Has to come before applyNet: with a tare of 0.3 still set, an emptied scale reading 0 would
  // give a net of -0.3 and a notice instead of a quantity of 0.
  if (*weight == 0) session().setTareWeight(0);
  NewOrderExpandedState* page = page_.data();
  applyNet(page, *weight, [page](double net) { page->setWeighedQuantity(net); });
}

// ---- tare --------------------------------------------------------------------------------

std::vector<QWidget*> tareButtons(QWidget* page, std::function<double()> lastWeight, QWidget* parent) {
  QPointer<QWidget> owner(page);
  auto* reset = new QPushButton(fixed(kResetTare), parent);
  reset->setObjectName(QStringLiteral("tareReset"));
  reset->setMinimumHeight(theme::kMinTouch);
  reset->setStyleSheet(theme::filledButton(palette::kBlue));
  reset->setVisible(session().tareWeight() > 0);
  // The line above sets only the starting state; this connection follows later changes. With the
  // button as context, it ends when the button is destroyed.
  QObject::connect(&session(), &Session::tareWeightChanged, reset,
                   [reset] { reset->setVisible(session().tareWeight() > 0); });
  QObject::connect(reset, &QPushButton::clicked, reset, [owner] {
    if (!owner) return;
    // The coroutine lambda captures nothing and gets the page as a parameter, because parameters
    // are copied into the coroutine's frame while captures stay in the lambda object, which is
    // gone once this handler returns.
    auto ask = [](QPointer<QWidget> from) -> QCoro::Task<> {
      QCoro::Task<bool> question = Dialogs::YesNoDialog(fixed(kResetTareQuestion), from.data());
      const bool yes = co_await std::move(question);
      if (yes) session().setTareWeight(0);
    };
    ui::spawn(owner.data(), ask(owner), "scale.resetTare");
  });
  auto* take = new QPushButton(fixed(kTakeTare), parent);
  take->setObjectName(QStringLiteral("tareTake"));
  take->setMinimumHeight(theme::kMinTouch);
  take->setStyleSheet(theme::filledButton(palette::kBlue));
  // The weight is fetched at the press, not when the button is built. With a last reading of 0.3
  // the tare becomes 0.3, and a following reading of 1.5 counts as 1.2. An empty callback sets the
  // tare to 0.
  QObject::connect(take, &QPushButton::clicked, take, [lastWeight = std::move(lastWeight)] {
    session().setTareWeight(lastWeight ? lastWeight() : 0.0);
  });
  return {reset, take};
}

}  // namespace scaleui

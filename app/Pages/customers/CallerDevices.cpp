/*
 * Shows the company's caller-ID devices as cards and requests a test call for one of them.
 * get_cash_register() replaces devices_ only once an answer was accepted and read; redraw() then
 * turns the vector into keyed rows, whose cards getList() builds through the list's delegate. A
 * card's button holds just an index, which sendTest() looks up in devices_ again, so devices_ and
 * the rows have to change together. The page's width sets the direction of a card's details, both
 * when the card is made and on later resizes.
 */
#include "Pages/customers/CallerDevices.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>

#include "Data/CallerListRows.h"
#include "Data/CallerRules.h"
#include "Data/RestApi.h"
#include "Pages/customers/CallerRows.h"
#include "Pages/widgets/ReadAnswer.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

namespace {
// Below this width a card lists its model and serial number one under the
// other.
constexpr int kWide = 600;
// The name of a card's model and serial number layout.
constexpr const char* kDetails = "callerDeviceDetails";
}  // namespace

CallerDevicesState::CallerDevicesState(std::vector<CallerIdGroup> devices) : devices_(std::move(devices)) {
  setObjectName(QStringLiteral("callerDevices"));
  const scrolled::Frame frame = scrolled::barOverBody(this, QStringLiteral("callerDevicesBar"),
                                                      AppLocalizations::of("caller_id_bilgileri"));
  frame.bar->title()->setAlignment(Qt::AlignCenter);
  body_ = frame.body;
  body_->setObjectName(QStringLiteral("callerDevicesBody"));
  // The selector names the body, so the white background is not inherited by the cards and labels
  // inside it.
  body_->setStyleSheet(QStringLiteral("QWidget#callerDevicesBody { background:white; }"));
  cards_ = frame.rows;
  cards_->setContentsMargins(12, 12, 12, 12);
  cards_->setSpacing(12);
  // The cards get a layout of their own, so the list can add and remove rows without touching the
  // stretch behind it, which keeps a few cards at the top.
  auto* list = new QVBoxLayout;
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(12);
  cards_->addLayout(list);
  cards_->addStretch(1);
  // Has to exist before redraw(), which hands its rows to it. The delegate's lambda holds `this`,
  // which is fine because the list is a member of the page.
  list_ = std::make_unique<ui::list::KeyedRows<callers::DeviceRow>>(
      list, callerrows::scrollOf(body_),
      ui::list::Delegate<callers::DeviceRow>{
          [this](const callers::DeviceRow& r, QWidget* parent) { return getList(r, parent); }, {}});
  redraw();
}

void CallerDevicesState::afterFirstFrame() {
  ui::spawn(this, get_cash_register(), "CallerDevices.get_cash_register");
}

QCoro::Task<> CallerDevicesState::get_cash_register() {
  const std::string path = callers::devicesPath(session().user().user.companyID);
  ApiResult r = co_await RestApi().ownedBy(this).get(path);
  if (co_await answer::refused(r, this, DialogIcon::Info)) co_return;
  // Read into a local first: if the reading fails half way, devices_ and the cards stay as they
  // were. An accepted answer without a body leaves the local empty, and so clears the cards.
  std::vector<CallerIdGroup> list;
  if (!co_await answer::read(this, [&] {
        if (r.result) list = r.result.readList<CallerIdGroup>();
      }))
    co_return;
  devices_ = std::move(list);
  redraw();
}

void CallerDevicesState::redraw() {
  std::vector<ui::list::Row<callers::DeviceRow>> rows;
  // The key is taken before the row is moved from, as a braced list is evaluated from left to
  // right.
  for (callers::DeviceRow& r : callers::deviceRows(devices_))
    rows.push_back({callers::rowKey(r.index), std::move(r)});
  list_->setRows(std::move(rows));
  placeDetails();
}

QWidget* CallerDevicesState::getList(const callers::DeviceRow& device, QWidget* parent) {
  const int index = device.index;
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("callerDeviceCard_%1").arg(index));
  // The rule is bound to this card's name because QLabel derives from QFrame: a bare QFrame rule
  // would draw the border around the labels in the card as well.
  card->setStyleSheet(QStringLiteral("QFrame#callerDeviceCard_%1 { border:1px solid %2; border-radius:8px; }")
                          .arg(index)
                          .arg(palette::css(palette::kDivider)));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 8);
  auto* name = new QLabel(device.name, card);
  name->setObjectName(QStringLiteral("callerDeviceName_%1").arg(index));
  name->setTextFormat(Qt::PlainText);
  name->setStyleSheet(QStringLiteral("QLabel { background:%1; color:white; padding:8px;"
                                     " border-top-left-radius:8px; border-top-right-radius:8px; }")
                          .arg(palette::css(palette::kBlue)));
  column->addWidget(name);
  // Takes the direction that fits the page now. The object name is how placeDetails() finds this
  // layout again to turn it.
  auto* details = new QBoxLayout(direction());
  details->setObjectName(QString::fromLatin1(kDetails));
  details->setContentsMargins(8, 4, 8, 4);
  auto* model = new QLabel(AppLocalizations::of("model") + QStringLiteral(" : ") + device.typeName, card);
  model->setObjectName(QStringLiteral("callerDeviceModel_%1").arg(index));
  model->setTextFormat(Qt::PlainText);
  auto* serial =
      new QLabel(AppLocalizations::of("cihaz_seri_no") + QStringLiteral(" : ") + device.ncid, card);
  serial->setObjectName(QStringLiteral("callerDeviceSerial_%1").arg(index));
  serial->setTextFormat(Qt::PlainText);
  details->addWidget(model, 1);
  details->addWidget(serial, 1);
  column->addLayout(details);
  auto* test = new QPushButton(AppLocalizations::of("test_gonder"), card);
  test->setObjectName(QStringLiteral("callerDeviceTest_%1").arg(index));
  test->setIcon(icons::icon(Icon::Check, theme::kIcon, Qt::white));
  test->setStyleSheet(theme::filledButton(palette::kGreen));
  connect(test, &QPushButton::clicked, this,
          [this, index] { ui::spawn(this, sendTest(index), "CallerDevices.test"); });
  auto* buttonRow = new QHBoxLayout();
  buttonRow->setContentsMargins(8, 0, 8, 0);
  buttonRow->addWidget(test);
  buttonRow->addStretch(1);
  column->addLayout(buttonRow);
  return card;
}

// With kWide at 600, a page 600 wide puts the two side by side and one 599 wide stacks them.
QBoxLayout::Direction CallerDevicesState::direction() const {
  return width() >= kWide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
}

void CallerDevicesState::placeDetails() {
  const QBoxLayout::Direction d = direction();
  for (std::size_t i = 0; i < list_->size(); ++i) {
    QWidget* card = list_->rowAt(i);
    if (!card) continue;  // made later, in the direction of its time
    if (auto* details = card->findChild<QBoxLayout*>(QString::fromLatin1(kDetails))) details->setDirection(d);
  }
}

void CallerDevicesState::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  placeDetails();
}

QCoro::Task<> CallerDevicesState::sendTest(int index) {
  // The index comes from a drawn card and devices_ may be shorter by now. With three devices 0 to
  // 2 pass; -1 and 3 end here without a request.
  if (index < 0 || index >= static_cast<int>(devices_.size())) co_return;
  // A guarded pointer, because a reload during the request can delete the card and its button;
  // enabling it again is then skipped.
  QPointer<QPushButton> button = findChild<QPushButton*>(QStringLiteral("callerDeviceTest_%1").arg(index));
  if (button) button->setEnabled(false);  // one test at a time per device
  // The serial number is copied into the path before the wait, so a reload meanwhile does not
  // change which device is tested.
  const std::string path =
      callers::testCallPath(session().user().user.companyID, devices_[static_cast<std::size_t>(index)].ncid);
  ApiResult r = co_await RestApi().get(path, this);
  // Done before the outcome is looked at, so the button comes back after a failure too and does
  // not wait for the dialog to close.
  if (button) button->setEnabled(true);
  if (!r.ok()) {
    const QString text = QString::fromUtf8(callers::kTestFailed) + QString::fromStdString(r.firstMessage());
    co_await Dialogs::messageDialog(text, DialogIcon::Warning, this);
    co_return;
  }
  const QString text = QString::fromUtf8(callers::kTestSent);
  co_await Dialogs::messageDialog(text, DialogIcon::Success, this);
}

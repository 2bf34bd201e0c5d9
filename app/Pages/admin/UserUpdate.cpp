/*
 * Edits one Users record, user_, which is the single source for what the form shows. Typing and
 * taps write into user_, and redraw() copies it back into the widgets. The password and PIN are
 * the exception: they stay in their fields until body() merges them into a copy for saving. After
 * the first frame getuser() replaces the record of an existing user and callerid_devices() brings
 * the device switches. update_user() posts body() and closes the form only after a good answer.
 */
#include "Pages/admin/UserUpdate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>
#include <cmath>

#include "Data/RestApi.h"
#include "Data/SlipText.h"
#include "Pages/widgets/SnackBar.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

// Gives 36 characters, hyphens included, with the hex letters in upper case.
std::string freshGuid() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

// The copy counts in the order of the form.
std::int64_t Users::*const kCopies[] = {
    &Users::quickSaleOrderCopyQuantity,  &Users::deliveryOrderCopyQuantity,
    &Users::restaurantOrderCopyQuantity, &Users::quickSaleBillCopyQuantity,
    &Users::deliveryBillCopyQuantity,    &Users::restaurantBillCopyQuantity};
// Runs in step with kCopies: entry 3 here labels quickSaleBillCopyQuantity, entry 3 there. A
// change to one table needs the same change in the other, and in the loop that counts to 6 in the
// constructor.
const char* const kCopyLabels[] = {
    "Hızlı Sipariş Kopya Sayısı",          "Paket Satış Sipariş Kopya Sayısı",
    "Restoran Satış Sipariş Kopya Sayısı", "Hızlı Satış Adisyon Kopya Sayısı",
    "Paket Satış Adisyon Kopya Sayısı",    "Restoran Satış Adisyon Kopya Sayısı"};

// Selects the entry whose data is `value`, or none (a blank) when there is
// no such entry.
void selectData(QComboBox* box, qlonglong value) {
  QSignalBlocker block(box);
  // findData() gives -1 for an unknown value, and index -1 leaves the box without a selection. The
  // entries store their ids as qlonglong, the type of `value`, so like is compared with like.
  box->setCurrentIndex(box->findData(value));
}

}  // namespace

// The defaults are put into user_ first, then the widgets are built, and redraw() comes last
// because it uses every one of them.
UserUpdateState::UserUpdateState(Users user) : user_(std::move(user)) {
  setObjectName(QStringLiteral("userUpdatePage"));
  // 2 is the one entry the user type box offers, so a record without a type doesn't start with a
  // blank there.
  if (user_.userType == 0) user_.userType = 2;
  if (user_.id == 0) {
    user_.guid = freshGuid();
    user_.printerGUID = freshGuid();
    user_.status = 1;
    // front() on an empty vector is undefined, hence the check; without branches the record keeps
    // the branchID it came with.
    if (!session().user().branches.empty()) user_.branchID = session().user().branches.front().id;
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar =
      new AppBar(this, QStringLiteral("userUpdateBar"), AppLocalizations::of(QStringLiteral("kullancilar")));
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  column->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  body_ = new QWidget(scroll);
  body_->setStyleSheet(QStringLiteral("background: white;"));
  // body_ and form_ must exist before the first field(), switchRow() or combo() call, as these
  // helpers create their widgets in body_ and append them to form_. The order of the calls is the
  // order on the screen.
  form_ = new QVBoxLayout(body_);

  userName_ = field(QStringLiteral("userNameField"), QStringLiteral("Kullanıcı Adı"));
  name_ = field(QStringLiteral("nameField"), QStringLiteral("Ad"));
  surname_ = field(QStringLiteral("surnameField"), QStringLiteral("Soyad"));
  password_ = field(QStringLiteral("passwordField"), QStringLiteral("Şifre"), true);
  email_ = field(QStringLiteral("emailField"), QStringLiteral("Eposta"));
  discount_ = field(QStringLiteral("discountField"), QStringLiteral("İndirim %"));
  // textEdited is sent for the user's typing but not for setText(), so redraw() doesn't write back
  // into user_. The password field has no handler here; body() reads it.
  connect(userName_, &QLineEdit::textEdited, this,
          [this](const QString& t) { user_.userName = t.toStdString(); });
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) { user_.name = t.toStdString(); });
  connect(surname_, &QLineEdit::textEdited, this,
          [this](const QString& t) { user_.surname = t.toStdString(); });
  connect(email_, &QLineEdit::textEdited, this, [this](const QString& t) { user_.email = t.toStdString(); });
  connect(discount_, &QLineEdit::textEdited, this, [this](const QString& t) {
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (ok && std::isfinite(v)) user_.discountRate = v;
  });

  auto* heading = new QLabel(QStringLiteral("Caller ID Aygıtları"), body_);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  form_->addWidget(heading);
  auto* line = new QFrame(body_);
  line->setFrameShape(QFrame::HLine);
  form_->addWidget(line);
  // Keeps a place between the heading and the copy counts, because the devices arrive later;
  // redrawCallerIds() fills it.
  callerLayout_ = new QVBoxLayout();
  form_->addLayout(callerLayout_);

  for (int i = 0; i < 6; ++i) {
    QLineEdit* f = field(QStringLiteral("copy_%1").arg(i), QString::fromUtf8(kCopyLabels[i]));
    // Only a hint for on-screen keyboards. It doesn't stop other characters, so the handler below
    // still checks the number.
    f->setInputMethodHints(Qt::ImhDigitsOnly);
    copies_ << f;
    connect(f, &QLineEdit::textEdited, this, [this, i](const QString& t) {
      bool ok = false;
      const qlonglong v = t.trimmed().toLongLong(&ok);
      // The index picks the member through kCopies: field "copy_1" writes
      // deliveryOrderCopyQuantity. Empty or unreadable text leaves the earlier count.
      if (ok) user_.*kCopies[i] = v;
    });
  }

  role_ = combo(QStringLiteral("roleCombo"), QStringLiteral("Rol"));
  printer_ = combo(QStringLiteral("printerCombo"), QStringLiteral("Adisyon Yazıcısı"));
  userType_ = combo(QStringLiteral("userTypeCombo"), QStringLiteral("Kullanıcı Tipi"));
  branch_ = combo(QStringLiteral("branchCombo"), QStringLiteral("Şube"));
  language_ = combo(QStringLiteral("languageCombo"), QStringLiteral("Dil"));
  // activated is sent only when the user picks an entry, not when redraw() selects one. The id
  // must be read before redraw(), which clears and refills this very box.
  connect(role_, &QComboBox::activated, this, [this](int i) {
    user_.roleID = role_->itemData(i).toLongLong();
    redraw();
  });
  connect(printer_, &QComboBox::activated, this, [this](int i) {
    user_.billPrinterID = printer_->itemData(i).toLongLong();
    redraw();
  });
  // The picked index isn't used, as there is one entry. An existing user keeps the stored type,
  // and redraw() then puts the box back to it, which is a blank for a type other than 2.
  connect(userType_, &QComboBox::activated, this, [this](int) {
    if (user_.id < 1) user_.userType = 2;
    redraw();
  });
  connect(branch_, &QComboBox::activated, this, [this](int i) {
    user_.branchID = branch_->itemData(i).toLongLong();
    redraw();
  });
  connect(language_, &QComboBox::activated, this, [this](int i) {
    user_.languageID = language_->itemData(i).toLongLong();
    redraw();
  });

  notCloseTable_ = switchRow(QStringLiteral("notCloseTableSwitch"),
                             QStringLiteral("Restorant İcin Ödeme Tamamlandiginda Masayi Kapatamaz"));
  pinPad_ = switchRow(QStringLiteral("pinPadSwitch"), QStringLiteral("Pin Aktif Olsun"));
  pin_ = field(QStringLiteral("pinField"), QStringLiteral("Pin Kodu"), true);
  pin_->setInputMethodHints(Qt::ImhDigitsOnly);
  pinAutoLogout_ =
      switchRow(QStringLiteral("pinAutoLogoutSwitch"), QStringLiteral("Pin Pad Çikista Otomatik Kilitle"));
  active_ = switchRow(QStringLiteral("activeSwitch"), QStringLiteral("Kullanıcı Aktif"));
  carrier_ = switchRow(QStringLiteral("carrierSwitch"), QStringLiteral("Kurye Kullanıcısı"));
  location_ = switchRow(QStringLiteral("locationSwitch"), QStringLiteral("Konum İzni Zorunlu"));
  abolish_ = switchRow(QStringLiteral("abolishSwitch"),
                       QStringLiteral("Adisyon yazıcısı yönlendirmelerini devre dışı bırak"));
  wakelock_ = switchRow(QStringLiteral("wakelockSwitch"), QStringLiteral("Mobil Uygulamada Ekranı Açık Tut"));
  addressLast_ = switchRow(QStringLiteral("addressLastSwitch"), QStringLiteral("Siparişte Adresi Sonra Sor"));
  // Pairs each box with the flag it sets, so one handler serves all eight. active_ stands apart
  // below because status is a number and not a bool.
  const struct {
    QCheckBox* box;
    bool Users::*flag;
  } flags[] = {{notCloseTable_, &Users::isNotCloseTableRestaurantWhenPaymentIscomplete},
               {pinPad_, &Users::isActivePinPad},
               {pinAutoLogout_, &Users::isActivePinPadAutoLogout},
               {carrier_, &Users::isCarrier},
               {location_, &Users::isLocationRequired},
               {abolish_, &Users::isAbolishBillPrinterMapings},
               {wakelock_, &Users::isWakelock},
               {addressLast_, &Users::isEnterAddressLastStep}};
  for (const auto& f : flags) {
    // The table ends with the constructor while the handlers live on, so each handler takes its
    // own copy of the member pointer.
    auto flag = f.flag;
    // clicked isn't sent by setChecked(), so the redraw() inside can't start the handler again.
    connect(f.box, &QCheckBox::clicked, this, [this, flag](bool on) {
      user_.*flag = on;
      redraw();
    });
  }
  connect(active_, &QCheckBox::clicked, this, [this](bool on) {
    user_.status = on ? 1 : 0;
    redraw();
  });
  form_->addStretch(1);
  scroll->setWidget(body_);
  // Only the fields scroll; the bottom bar is added to the outer column and stays in view.
  column->addWidget(scroll, 1);

  auto* bottom = new BottomBar(this, QStringLiteral("userUpdateBottom"));
  cancel_ = bottom->item(Icon::Cancel, QStringLiteral("userCancel"),
                         displayUpper(AppLocalizations::of(QStringLiteral("iptal"))));
  save_ = bottom->item(Icon::Check, QStringLiteral("userSave"),
                       displayUpper(AppLocalizations::of(QStringLiteral("kaydet"))));
  bottom->row()->addWidget(cancel_, 1);
  bottom->row()->addWidget(save_, 1);
  connect(cancel_, &QToolButton::clicked, this, [this] {
    selectedIndex_ = 0;
    redraw();
    back();
  });
  // redraw() runs before the save to mark the button, and leaves the password and PIN fields
  // alone, so body() still finds what was typed.
  connect(save_, &QToolButton::clicked, this, [this] {
    selectedIndex_ = 1;
    redraw();
    ui::spawn(this, update_user(), "UserUpdate.save");
  });
  column->addWidget(bottom);
  // Shows the record as it was handed in. For a new user this is all there is, since getuser()
  // isn't called.
  redraw();
}

// Makes the field without any handler or text: the caller connects it and redraw() fills it,
// except for the two hidden ones.
QLineEdit* UserUpdateState::field(const QString& name, const QString& label, bool hidden) {
  auto* caption = new QLabel(label, body_);
  caption->setTextFormat(Qt::PlainText);
  auto* f = new QLineEdit(body_);
  f->setObjectName(name);
  f->setPlaceholderText(label);
  if (hidden) f->setEchoMode(QLineEdit::Password);
  form_->addWidget(caption);
  form_->addWidget(f);
  return f;
}

QCheckBox* UserUpdateState::switchRow(const QString& name, const QString& label) {
  auto* row = new QHBoxLayout();
  auto* caption = new QLabel(label, body_);
  caption->setTextFormat(Qt::PlainText);
  // Some captions are long; they wrap and take the spare width, so the box keeps its place at the
  // right.
  caption->setWordWrap(true);
  auto* box = new QCheckBox(body_);
  box->setObjectName(name);
  box->setStyleSheet(QStringLiteral(
      "QCheckBox::indicator { width: 44px; height: 44px; border: 2px solid #9E9E9E; border-radius: 8px; "
      "background: white; } QCheckBox::indicator:checked { background: #4CAF50; border-color: #388E3C; }"));
  row->addWidget(caption, 1);
  row->addWidget(box);
  form_->addLayout(row);
  return box;
}

// The box starts empty; redraw() fills it from the session lists and selects the record's value.
QComboBox* UserUpdateState::combo(const QString& name, const QString& label) {
  auto* caption = new QLabel(label, body_);
  caption->setTextFormat(Qt::PlainText);
  auto* box = new QComboBox(body_);
  box->setObjectName(name);
  form_->addWidget(caption);
  form_->addWidget(box);
  return box;
}

void UserUpdateState::afterFirstFrame() {
  // Id 0 has no stored record to ask for, but the devices are needed for a new user too.
  if (user_.id != 0) ui::spawn(this, getuser(), "UserUpdate.getuser");
  ui::spawn(this, callerid_devices(), "UserUpdate.callerIds");
}

rec::Json UserUpdateState::body() const {
  // The typed values go into a copy, so user_ keeps the stored ones: if a failed save is followed
  // by emptying the PIN field, the next save sends the stored PIN again.
  Users sent = user_;
  if (!password_->text().isEmpty()) sent.password = password_->text().toStdString();
  if (!pin_->text().isEmpty()) sent.pin = pin_->text().toStdString();
  return sent.toJson();
}

// The assignments of all devices share the one value callerID, so it is recomputed from its
// present content on each switch. redraw() then replaces the switch rows, including the one just
// clicked.
void UserUpdateState::setCallerId(std::int64_t deviceId, bool on) {
  user_.callerID =
      on ? CallerId::switchedOn(user_.callerID, deviceId) : CallerId::switchedOff(user_.callerID, deviceId);
  redraw();
}

QCoro::Task<> UserUpdateState::getuser() {
  ApiResult r = co_await RestApi().get("/api/Users/get?user_id=" + std::to_string(user_.id), this);
  if (!r.ok() || !r.result) co_return;
  try {
    // Replaces the whole record at once. If reading throws, nothing is assigned and the form goes
    // on with the record it was opened with.
    user_ = rec::read<Users>(*r.result);
  } catch (const std::exception&) {
    co_return;
  }
  redraw();
}

QCoro::Task<> UserUpdateState::callerid_devices() {
  ApiResult r = co_await RestApi().get("/api/Users/callerid_devices", this);
  if (!r.ok() || !r.result) co_return;
  try {
    callerIds_ = r.result.readList<CallerId>();
  } catch (const std::exception&) {
    co_return;
  }
  // Only the switches depend on callerIds_, so the rest of the form isn't touched. The order of
  // the two answers doesn't matter: if getuser() ends later, its redraw() sets the switches again
  // from the new callerID.
  redrawCallerIds();
}

QCoro::Task<> UserUpdateState::update_user() {
  // Covers callers other than the button, which is disabled during a save; without it a second
  // call would post the record twice.
  if (saving_) co_return;
  saving_ = true;
  save_->setEnabled(false);
  // body() is built before the wait begins, so edits made while the request runs aren't part of
  // this save.
  ApiResult r = co_await RestApi().post(body(), "/api/users/update", this);
  saving_ = false;
  // Enabled again before the answer is judged, so that after a failure the user can correct the
  // form and save once more.
  save_->setEnabled(true);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
    // The form stays open and keeps its fields, typed password and PIN included.
    co_return;
  }
  // Saved: the list comes back with a word that it went through.
  snack::notice(navigator(), QStringLiteral("userSavedNotice"), l10n::text("kullanici_kaydedildi"));
  // Comes last: the notice was given to the navigator and not to this page, which is now closing.
  finish();
}

void UserUpdateState::redrawCallerIds() {
  // Out of the page at once (searches by name see only the new rows),
  // deleted once the event that may come from one of them has ended.
  ui::clearLayout(callerLayout_, ui::Old::Detached);
  for (const CallerId& device : callerIds_) {
    auto* row = new QHBoxLayout();
    auto* caption =
        new QLabel(qs(device.name) + QStringLiteral(" cihazına ait telefon çağrılarını göster"), body_);
    caption->setTextFormat(Qt::PlainText);
    caption->setWordWrap(true);
    auto* box = new QCheckBox(body_);
    box->setObjectName(QStringLiteral("callerSwitch_%1").arg(device.id));
    box->setStyleSheet(QStringLiteral(
        "QCheckBox::indicator { width: 44px; height: 44px; border: 2px solid #9E9E9E; border-radius: 8px; "
        "background: white; } QCheckBox::indicator:checked { background: #4CAF50; border-color: #388E3C; }"));
    box->setChecked(CallerId::assigned(user_.callerID, device.id));
    // The handler outlives the loop, and `device` refers into callerIds_, which a new answer
    // replaces; so the id is copied.
    const std::int64_t id = device.id;
    connect(box, &QCheckBox::clicked, this, [this, id](bool on) { setCallerId(id, on); });
    row->addWidget(caption, 1);
    row->addWidget(box);
    callerLayout_->addLayout(row);
  }
}

// Copies user_ into the widgets and can be called at any time, as none of its changes trigger the
// handlers. The password and PIN fields are left out on purpose: touching them would wipe what was
// typed.
void UserUpdateState::redraw() {
  userName_->setText(qs(user_.userName));
  // The user name can be typed only for a new user; from id 1 on it is shown but fixed.
  userName_->setReadOnly(user_.id >= 1);
  name_->setText(qs(user_.name));
  surname_->setText(qs(user_.surname));
  email_->setText(qs(user_.email));
  discount_->setText(QString::fromStdString(slip::shortest(user_.discountRate)));
  for (int i = 0; i < copies_.size(); ++i) copies_[i]->setText(QString::number(user_.*kCopies[i]));

  {
    // Clearing and filling a box moves its current index; the blockers keep these moves silent
    // until the block ends.
    QSignalBlocker b1(role_), b2(printer_), b3(userType_), b4(branch_), b5(language_);
    role_->clear();
    for (const Role& r : session().roles())
      role_->addItem(qs(r.roleName), QVariant::fromValue<qlonglong>(r.id));
    printer_->clear();
    for (const Printer& p : session().printers())
      printer_->addItem(qs(p.name) + QStringLiteral(" / ") + qs(p.ipAddress),
                        QVariant::fromValue<qlonglong>(p.id));
    userType_->clear();
    // The type offered is fixed at 2. A record with another type shows a blank and keeps its
    // value.
    userType_->addItem(QStringLiteral("Mobil Kullanıcı"), QVariant::fromValue<qlonglong>(2));
    branch_->clear();
    for (const Branch& b : session().user().branches)
      branch_->addItem(qs(b.name), QVariant::fromValue<qlonglong>(b.id));
    language_->clear();
    for (const SystemType& l : session().languages())
      language_->addItem(qs(l.name), QVariant::fromValue<qlonglong>(l.id));
  }
  // Must follow the filling: the first entry added to an empty box becomes the current one, so
  // without this step the box would show that entry instead of the record's.
  selectData(role_, user_.roleID);
  selectData(printer_, user_.billPrinterID);
  selectData(userType_, user_.userType);
  selectData(branch_, user_.branchID);
  selectData(language_, user_.languageID);

  notCloseTable_->setChecked(user_.isNotCloseTableRestaurantWhenPaymentIscomplete);
  pinPad_->setChecked(user_.isActivePinPad);
  pinAutoLogout_->setChecked(user_.isActivePinPadAutoLogout);
  // Only status 1 counts as active; 0 and any other value leave the box empty.
  active_->setChecked(user_.status == 1);
  carrier_->setChecked(user_.isCarrier);
  location_->setChecked(user_.isLocationRequired);
  abolish_->setChecked(user_.isAbolishBillPrinterMapings);
  wakelock_->setChecked(user_.isWakelock);
  addressLast_->setChecked(user_.isEnterAddressLastStep);

  // The chosen action in bold, both in the colour that reads on the bar.
  const QColor fg = palette::textOn(palette::primary());
  auto look = [&fg](bool chosen) {
    return QStringLiteral("QToolButton { %1%2 }").arg(sheet::text(fg), chosen ? sheet::bold() : QString());
  };
  // selectedIndex_ starts at 0, so cancel is the bold one until save is tapped.
  cancel_->setStyleSheet(look(selectedIndex_ == 0));
  save_->setStyleSheet(look(selectedIndex_ == 1));
  // Part of every redraw, so that a changed callerID reaches the device switches as well.
  redrawCallerIds();
}

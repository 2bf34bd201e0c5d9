/*
 * Shows users_ as a list of rows and rebuilds them in redraw() once a load brings new data. After
 * the first frame three independent requests start: roles and printers go into the session, users
 * into users_. The row buttons carry an index into users_, which udateUserStatus() and openForm()
 * check before use. After an accepted status change or a closed form getuserApi() runs again, so
 * the rows show what the server answers and not a local guess.
 */
#include "Pages/admin/User.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Models/UserStatusUpdate.h"
#include "Pages/admin/UserUpdate.h"
#include "Pages/widgets/ReadAnswer.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace screens {

// list_ and listLayout_ must be set before redraw(), which builds its rows in them. Users handed
// in are therefore visible before any request is made.
UserState::UserState(std::vector<Users> users) : users_(std::move(users)) {
  setObjectName(QStringLiteral("usersPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar =
      new AppBar(this, QStringLiteral("usersBar"), AppLocalizations::of(QStringLiteral("kullancilar")));
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  QToolButton* add = bar->addAction(Icon::Add, QStringLiteral("usersNew"), QStringLiteral("YENİ KULLANICI"));
  add->setText(QStringLiteral("YENİ KULLANICI"));
  add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(add, &QToolButton::clicked, this, [this] { ui::spawn(this, openForm(std::nullopt), "Users.new"); });
  column->addWidget(bar);
  const scrolled::Body body = scrolled::addBody(column, this);
  list_ = body.widget;
  listLayout_ = body.rows;
  redraw();
}

// None of the three waits for another, so the answers may come in any order; each one redraws the
// page itself.
void UserState::afterFirstFrame() {
  ui::spawn(this, getroles(), "Users.roles");
  ui::spawn(this, getadisyonprinters(), "Users.printers");
  ui::spawn(this, getuserApi(), "Users.load");
}

// The separators stay even when a part is empty: "Ali", "Kaya" and "Merkez" give "ALİ KAYA /
// MERKEZ" in Turkish, and without a branch the title ends in " / ".
QString UserState::title(const Users& u) {
  return displayUpper(qs(u.name) + QStringLiteral(" ") + qs(u.surname) + QStringLiteral(" / ") +
                      qs(u.branchName));
}

// The order here numbers the chips in redraw(): the PinPad pair is the third, so its chip in row 0
// is "userChip_0_2". Values are returned unescaped.
std::vector<std::pair<QString, QString>> UserState::getProperties(const Users& u) {
  return {
      {QStringLiteral("Arayan Numara Hatları : "), qs(u.callerID)},
      {QStringLiteral("Cep : "), qs(u.gsm)},
      {QStringLiteral("PinPad : "), u.isActivePinPad ? QStringLiteral("Aktif") : QStringLiteral("Pasif")},
      {QStringLiteral("Pin : "), u.pin.empty() ? QString() : QString::fromUtf8(kPinMask)},
      {QStringLiteral("Yazdırma Sunucusu : "),
       u.isPrintServer ? QStringLiteral("Evet") : QStringLiteral("Hayır")},
      {QStringLiteral("Kurye : "), u.isCarrier ? QStringLiteral("Evet") : QStringLiteral("Hayır")},
  };
}

QCoro::Task<> UserState::getroles() {
  // Asked while the list holds no role beyond the placeholder; a failed or
  // empty answer leaves the list as it was, so the next opening asks again.
  if (session().roles().size() > 1) co_return;
  ApiResult r = co_await RestApi().get("/api/users/roles", this);
  if (!r.ok() || !r.result) co_return;
  std::vector<Role> loaded;
  try {
    loaded = r.result.readList<Role>();
  } catch (const std::exception&) {
    co_return;
  }
  if (loaded.empty()) co_return;
  // The placeholder counts in the size check above: one real role makes a list of two, which is
  // enough to stop the next request.
  loaded.push_back(Role::placeholder());
  session().setRoles(std::move(loaded));
  redraw();
}

QCoro::Task<> UserState::getadisyonprinters() {
  ApiResult r = co_await RestApi().get("/api/printer/printers", this);
  if (!r.ok() || !r.result) co_return;
  try {
    // An empty list is stored too, unlike the roles. If the answer can't be read, the exception
    // comes before setPrinters() and the session keeps its earlier printers.
    session().setPrinters(r.result.readList<Printer>());
  } catch (const std::exception&) {
    co_return;
  }
  redraw();
}

QCoro::Task<> UserState::getuserApi() {
  // Only the newest load may change the page. If load 1 is still waiting when load 2 starts,
  // loadSerial_ is 2 and the answer to load 1 is dropped, before its errors are looked at.
  const std::uint64_t serial = ++loadSerial_;
  ApiResult r = co_await RestApi().post(std::nullopt, "/api/users/getall", this);
  if (serial != loadSerial_) co_return;
  if (co_await answer::refused(r, this)) co_return;
  if (!r.result) co_return;
  // When reading throws, the assignment doesn't happen and users_ keeps the rows already shown.
  if (!co_await answer::read(this, [&] { users_ = r.result.readList<Users>(); })) co_return;
  redraw();
}

QCoro::Task<> UserState::udateUserStatus(int index) {
  // One flag serves the whole page: while a change is under way, a tap on any other row is dropped
  // as well.
  if (statusBusy_ || index < 0 || index >= static_cast<int>(users_.size())) co_return;
  userStatusUpdate body;
  // The id is copied into the body before the first wait, since a reload may replace users_ while
  // the request runs.
  body.userid = users_[index].id;
  body.status = users_[index].status == 1 ? 0 : 1;
  statusBusy_ = true;
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/users/updatestatus", this);
  // Cleared before the answer is judged, so a refused change doesn't leave the status buttons
  // dead.
  statusBusy_ = false;
  if (co_await answer::refused(r, this)) co_return;
  co_await getuserApi();
}

QCoro::Task<> UserState::openForm(std::optional<int> index) {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  if (formOpen_ || (index && (*index < 0 || *index >= static_cast<int>(users_.size())))) co_return;
  // The form gets a copy, so a reload that replaces users_ can't pull the record away from under
  // it.
  Users user = index ? users_[*index] : Users{};
  formOpen_ = true;  // a second tap opens no second form
  PageFuture closed = nav->push(this, new UserUpdate(std::move(user)));
  co_await closed;
  formOpen_ = false;
  // How the form was closed isn't asked, so a cancel reloads the list too.
  co_await getuserApi();
}

void UserState::redraw() {
  // The click that led here may come from one of these rows, so they are detached first instead of
  // being destroyed under their own signal.
  ui::clearLayout(listLayout_, ui::Old::Detached);
  for (int i = 0; i < static_cast<int>(users_.size()); ++i) {
    const Users& u = users_[i];
    // Lines stand only between rows: three users get two lines.
    if (i > 0) {
      auto* line = new QFrame(list_);
      line->setFrameShape(QFrame::HLine);
      listLayout_->addWidget(line);
    }
    auto* w = new QWidget(list_);
    w->setObjectName(QStringLiteral("userRow_%1").arg(i));
    auto* row = new QHBoxLayout(w);
    auto* edit = new QToolButton(w);
    edit->setObjectName(QStringLiteral("userEdit_%1").arg(i));
    icons::set(edit, Icon::Edit, theme::kIcon, palette::kText);
    edit->setAccessibleName(QStringLiteral("edit"));
    // The radius is half the minimum size, which makes the button round at that size: 48 would
    // give 24.
    edit->setStyleSheet(
        QStringLiteral("QToolButton { border-radius: %1px; min-width: %2px; min-height: %2px; "
                       "background: #E0E0E0; }")
            .arg(theme::kPrimaryTouch / 2)
            .arg(theme::kPrimaryTouch));
    connect(edit, &QToolButton::clicked, this, [this, i] { ui::spawn(this, openForm(i), "Users.edit"); });
    row->addWidget(edit);
    auto* middle = new QVBoxLayout();
    auto* titleLabel = new QLabel(title(u), w);
    titleLabel->setObjectName(QStringLiteral("userTitle_%1").arg(i));
    titleLabel->setTextFormat(Qt::PlainText);
    middle->addWidget(titleLabel);
    auto* chips = new QHBoxLayout();
    int k = 0;
    for (const auto& [label, value] : getProperties(u)) {
      auto* chip = new QLabel(w);
      chip->setObjectName(QStringLiteral("userChip_%1_%2").arg(i).arg(k++));
      chip->setTextFormat(Qt::RichText);
      // Rich text is needed for the green label, so both parts are escaped: "A<B" is shown as
      // typed. The two-argument arg() fills both places in one pass, so a "%2" inside a label
      // isn't replaced by the value.
      chip->setText(QStringLiteral("<span style='color:green'>%1</span>%2")
                        .arg(label.toHtmlEscaped(), value.toHtmlEscaped()));
      chip->setStyleSheet(
          QStringLiteral("QLabel { background: #E0E0E0; border-radius: 10px; padding: 4px 8px; }"));
      chips->addWidget(chip);
    }
    chips->addStretch(1);
    middle->addLayout(chips);
    row->addLayout(middle, 1);
    const bool active = u.status == 1;
    // The text names what a tap will do, the colour the present state: an active user has a green
    // button reading "Pasif Yap".
    auto* status = new QPushButton(active ? QStringLiteral("Pasif Yap") : QStringLiteral("Aktif Et"), w);
    status->setObjectName(QStringLiteral("userStatus_%1").arg(i));
    const Argb colour = active ? 0xFF4CAF50u : 0xFF9E9E9Eu;
    status->setStyleSheet(buttonStyle::button(colour, colour, 10, 10, 6, 6, 6));
    connect(status, &QPushButton::clicked, this,
            [this, i] { ui::spawn(this, udateUserStatus(i), "Users.status"); });
    row->addWidget(status);
    listLayout_->addWidget(w);
  }
  // Takes up the spare height, so a short list stays at the top.
  listLayout_->addStretch(1);
}

}  // namespace screens

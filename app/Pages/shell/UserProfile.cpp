#include "Pages/shell/UserProfile.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/RememberedUsers.h"
#include "Pages/shell/ChooseDualScreen.h"
#include "Session/DualScreen.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "platform/process/ProgramLauncher.h"
#include "platform/settings/SettingsStore.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

QCheckBox* makeSwitch(const QString& name, QWidget* parent) {
  auto* s = new QCheckBox(parent);
  s->setObjectName(name);
  s->setStyleSheet(QStringLiteral(
      "QCheckBox::indicator { width: 44px; height: 44px; border: 2px solid #9E9E9E; border-radius: 8px; "
      "background: white; } QCheckBox::indicator:checked { background: #4CAF50; border-color: #388E3C; }"));
  return s;
}

void storeBool(const char* key, bool value) {
  if (SettingsStore* s = SettingsStore::tryInstance()) s->setBool(key, value);
}

}  // namespace

UserProfileState::UserProfileState(std::vector<LoginRegisteredUser> registeredUsers)
    : registeredUsers_(std::move(registeredUsers)) {
  setObjectName(QStringLiteral("userProfilePage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new AppBar(this, QStringLiteral("userProfileBar"));
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  title_ = bar->title();
  title_->setAlignment(Qt::AlignCenter);
  column->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("userProfileBody"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setStyleSheet(
      QStringLiteral(
          "QScrollArea#userProfileBody { background: white; border-image: url(%1) 0 0 0 0 stretch stretch; }")
          .arg(AppLocalizations::assetRoot() + QStringLiteral("/images/contact_bg.jpg")));
  auto* inner = new QWidget(scroll);
  inner->setStyleSheet(QStringLiteral("background: transparent;"));
  auto* rows = new QVBoxLayout(inner);
  remember_ = makeSwitch(QStringLiteral("rememberSwitch"), inner);
  dualScreen_ = makeSwitch(QStringLiteral("dualScreenSwitch"), inner);
  expanded_ = makeSwitch(QStringLiteral("expandedScreenSwitch"), inner);
  QWidget* switches[] = {remember_, dualScreen_, expanded_};
  for (int i = 0; i < 8; ++i) {
    if (i > 0) {
      auto* line = new QFrame(inner);
      line->setFrameShape(QFrame::HLine);
      line->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
      rows->addWidget(line);
    }
    auto* row = new QHBoxLayout();
    auto* label = new QLabel(inner);
    label->setObjectName(QStringLiteral("profileLabel_%1").arg(i));
    label->setTextFormat(Qt::PlainText);
    labels_ << label;
    row->addWidget(label, 1);
    if (i < 5) {
      auto* value = new QLabel(inner);
      value->setObjectName(QStringLiteral("profileValue_%1").arg(i));
      value->setTextFormat(Qt::PlainText);
      values_ << value;
      row->addWidget(value, 1);
    } else {
      auto* holder = new QHBoxLayout();
      holder->addWidget(switches[i - 5]);
      holder->addStretch(1);
      row->addLayout(holder, 1);
    }
    rows->addLayout(row);
  }
  rows->addStretch(1);
  scroll->setWidget(inner);
  column->addWidget(scroll, 1);

  connect(remember_, &QCheckBox::clicked, this, [this](bool on) {
    if (on)
      addrecorder_users();
    else
      removerecorder_users();
  });
  connect(dualScreen_, &QCheckBox::clicked, this,
          [this](bool on) { ui::spawn(this, setisActiveDualScreen(on), "UserProfile.dualScreen"); });
  connect(expanded_, &QCheckBox::clicked, this, [this](bool on) { setisActiveExpandedOrderScreen(on); });
  redraw();
}

void UserProfileState::afterFirstFrame() {
  get_reminder_users();
}

void UserProfileState::retranslate() {
  redraw();
}

void UserProfileState::redraw() {
  title_->setText(l10n::text("kullanici_bilgileri"));
  const Users& u = session().user().user;
  const QString labelTexts[] = {l10n::text("name_surname"),     l10n::text("kullanici_adi"),
                                l10n::text("eposta_adresi"),    l10n::text("sube"),
                                l10n::text("yazici_sunucusu"),  QStringLiteral("Tanımlı Kullanıcı"),
                                QStringLiteral("İkinci Ekran"), QStringLiteral("Siparişte Geniş Ekran")};
  for (int i = 0; i < labels_.size(); ++i) labels_[i]->setText(labelTexts[i]);
  values_[0]->setText((qs(u.name) + QLatin1Char(' ') + qs(u.surname)).trimmed());
  values_[1]->setText(qs(u.userName));
  values_[2]->setText(qs(u.email));
  values_[3]->setText(qs(u.branchName));
  values_[4]->setText(u.isPrintServer ? l10n::text("evet") : l10n::text("hayir"));
  const SettingsStore* store = SettingsStore::tryInstance();
  const std::optional<std::string> typed = store ? remembered::sessionPassword(*store) : std::nullopt;
  remember_->setChecked(typed && remembered::isRemembered(registeredUsers_, u, *typed));
  dualScreen_->setChecked(session().isActiveDualScreen());
  dualScreen_->setEnabled(!settingUp_);
  expanded_->setChecked(session().isActiveExpandedOrderScreen());
}

void UserProfileState::get_reminder_users() {
  if (SettingsStore* s = SettingsStore::tryInstance()) {
    const auto text = s->getString(remembered::kKey);
    if (text && !text->empty())
      if (auto list = remembered::parse(text)) registeredUsers_ = std::move(*list);
  }
  redraw();
}

void UserProfileState::addrecorder_users() {
  SettingsStore* s = SettingsStore::tryInstance();
  std::optional<std::vector<LoginRegisteredUser>> list = s ? remembered::load(*s) : std::nullopt;
  // The password typed at this session's login, from the sealed store: without
  // it an entry could not log in, and none is written.
  const std::optional<std::string> typed = s ? remembered::sessionPassword(*s) : std::nullopt;
  if (list && typed) {
    const LoginRegisteredUser entry = remembered::entryFor(
        session().user().user, session().user().company.name, session().user().branch.name, *typed);
    remembered::store(*s, remembered::added(std::move(*list), entry, session().user().company.name));
  }
  get_reminder_users();
}

void UserProfileState::removerecorder_users() {
  SettingsStore* s = SettingsStore::tryInstance();
  std::optional<std::vector<LoginRegisteredUser>> list = s ? remembered::load(*s) : std::nullopt;
  if (list)
    remembered::store(*s, remembered::removed(std::move(*list), session().user().user.userName,
                                              std::to_string(session().user().user.companyID)));
  get_reminder_users();
}

QCoro::Task<> UserProfileState::setisActiveDualScreen(bool on) {
  if (!on) {
    storeBool("isActiveDualScreen", false);
    session().setIsActiveDualScreen(false);
    Utulity::dualscreen_slider_exit();
    redraw();
    co_return;
  }
  Navigator* nav = Navigator::of(this);
  if (settingUp_ || !nav) {
    redraw();
    co_return;
  }
  // The set-up run lists the displays; a program that does not end in time
  // is stopped and nothing further happens. The screen keeps working while
  // it runs; the switch waits, disabled.
  LaunchRequest request{ProgramLauncher::resolve(QString::fromLatin1(Utulity::kDualScreenProgram)),
                        {},
                        QDir::currentPath(),
                        LaunchMode::Attached};
  settingUp_ = true;
  redraw();
  std::optional<RunResult> run;
  const bool found = !request.program.isEmpty() && ProgramLauncher::instance().exists(request.program);
  if (found) {
    QCoro::Task<std::optional<RunResult>> running =
        ProgramLauncher::instance().runLater(std::move(request), kDualScreenSetupMs);
    // The program runs to its end; the page's wait for it ends with the page.
    run = co_await ui::owned(this, std::move(running));
  }
  if (!run) {
    qInfo().noquote() << "dual screen: the set-up run did not end";
    settingUp_ = false;
    redraw();
    // The switch falls back to off: the user learns why.
    co_await Dialogs::messageDialog(
        l10n::text(found ? "ikinci_ekran_programi_yanit_vermedi" : "ikinci_ekran_programi_yok"),
        DialogIcon::Info, this);
    co_return;
  }
  nav = Navigator::of(this);
  if (!nav) {
    settingUp_ = false;
    redraw();
    co_return;
  }
  PageFuture picked = nav->push(this, new ChooseDualScreen());
  redraw();
  const std::optional<QVariant> answer = co_await picked;
  settingUp_ = false;
  if (answer && answer->canConvert<QString>()) {
    const std::string display = answer->toString().toStdString();
    session().setIsActiveDualScreen(true);
    storeBool("isActiveDualScreen", true);
    if (SettingsStore* s = SettingsStore::tryInstance()) s->setString("DualScreenDisplay", display);
    ui::spawn(this, Utulity::dualscreen_slider_load(display, this), "UserProfile.sliderLoad");
  } else {
    session().setIsActiveDualScreen(false);
    Utulity::dualscreen_slider_exit();
    storeBool("isActiveDualScreen", false);
  }
  redraw();
}

void UserProfileState::setisActiveExpandedOrderScreen(bool on) {
  storeBool("isActiveExpandedOrderScreen", on);
  session().setIsActiveExpandedOrderScreen(on);
  redraw();
}

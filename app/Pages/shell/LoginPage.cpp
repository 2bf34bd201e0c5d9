#include "Pages/shell/LoginPage.h"

#include <qcoro/qcorosignal.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QToolButton>
#include <functional>

#include "CashRegister/StartReconciliation.h"
#include "Data/RestApi.h"
#include "Data/User.h"
#include "LoadingScreen.h"
#include "Models/AuthenticatedUser.h"
#include "Models/Print/Printer.h"
#include "Pages/shell/LoginIcons.h"
#include "Pages/shell/ShellRoutes.h"
#include "Pages/shell/StartSummary.h"
#include "Pages/shell/show_record_member.h"
#include "Session/CatalogueCache.h"
#include "Session/DualScreen.h"
#include "Session/Login.h"
#include "Session/Session.h"
#include "Session/SideProgramConfig.h"
#include "Session/SignalR.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "platform/settings/SettingsStore.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Navigator.h"
#include "ui/Spawn.h"

namespace {

// The width from which the two blocks stand side by side (the medium
// breakpoint of the page's grid).
constexpr int kMediumWidth = 768;
constexpr int kFormWidth = 250;
constexpr double kBaseTextSize = 12;

// A field whose hint is the text of `hintKey`.
QLineEdit* field(QWidget* parent, const char* name, const QString& hintKey, loginicons::Kind icon) {
  auto* f = new QLineEdit(parent);
  f->setObjectName(QString::fromLatin1(name));
  l10n::bind(f, hintKey, l10n::Role::Placeholder);
  f->setMinimumHeight(40);
  // The icon sits in a row of the field's own, centred on its height, and
  // the text starts after it.
  constexpr int kIcon = 22;
  auto* mark = new QLabel(f);
  mark->setObjectName(QString::fromLatin1(name) + QStringLiteral("Icon"));
  mark->setPixmap(icons::pixmap(loginicons::glyphOf(icon), kIcon, QColor(LoginPageState::kAccent)));
  mark->setAttribute(Qt::WA_TransparentForMouseEvents);
  mark->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
  auto* row = new QHBoxLayout(f);
  row->setContentsMargins(8, 0, 0, 0);
  row->addWidget(mark, 0, Qt::AlignLeft | Qt::AlignVCenter);
  row->addStretch(1);
  f->setTextMargins(kIcon + 8, 0, 0, 0);
  return f;
}

}  // namespace

LoginPageState::LoginPageState(bool enabled, bool afterLogout)
    : enabled_(enabled), afterLogout_(afterLogout) {
  setObjectName(QStringLiteral("loginPage"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #BDBDBD; border-radius: 6px; padding: 4px;"
                               " selection-background-color: %1; }"
                               "QLineEdit:focus { border: 2px solid %1; }")
                    .arg(QLatin1String(kAccent)));

  blocks_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
  blocks_->setContentsMargins(24, 24, 24, 24);

  // The app icon.
  auto* iconBlock = new QWidget(this);
  auto* iconColumn = new QVBoxLayout(iconBlock);
  icon_ = new QSvgWidget(AppLocalizations::assetRoot() + QStringLiteral("/svg/AppIcon.svg"), iconBlock);
  icon_->setObjectName(QStringLiteral("appIcon"));
  iconColumn->addWidget(icon_, 0, Qt::AlignCenter);

  // The form.
  auto* formBlock = new QWidget(this);
  auto* formOuter = new QVBoxLayout(formBlock);
  auto* form = new QWidget(formBlock);
  form->setFixedWidth(kFormWidth);
  formOuter->addWidget(form, 0, Qt::AlignCenter);
  auto* column = new QVBoxLayout(form);
  column->setSpacing(10);

  auto* title = new QLabel(QStringLiteral("Kestrun POS"), form);
  title->setObjectName(QStringLiteral("loginTitle"));
  QFont tf = title->font();
  tf.setPointSizeF(kBaseTextSize + 13);
  tf.setWeight(QFont::Light);
  title->setFont(tf);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);

  auto* registeredRow = new QHBoxLayout();
  auto* registeredLabel = new QLabel(form);
  registeredLabel->setObjectName(QStringLiteral("registeredUsersLabel"));
  registeredLabel->setTextFormat(Qt::PlainText);
  l10n::bind(registeredLabel, QStringLiteral("tanimli_kullanici"));
  registeredButton_ = new QToolButton(form);
  registeredButton_->setObjectName(QStringLiteral("registeredUsersButton"));
  registeredButton_->setIcon(loginicons::icon(loginicons::Kind::UserGroup, QColor(kAccent), 90));
  registeredButton_->setIconSize(QSize(45, 45));
  registeredButton_->setAutoRaise(true);
  registeredRow->addWidget(registeredLabel, 1);
  registeredRow->addWidget(registeredButton_);
  column->addLayout(registeredRow);

  company_ = field(form, "companyField", QStringLiteral("firma_kodu"), loginicons::Kind::Company);
  company_->setInputMethodHints(Qt::ImhDigitsOnly);
  userName_ = field(form, "userNameField", QStringLiteral("kullanici_adi"), loginicons::Kind::User);
  password_ = field(form, "passwordField", QStringLiteral("sifre"), loginicons::Kind::Lock);
  password_->setEchoMode(QLineEdit::Password);
  password_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  column->addWidget(company_);
  column->addWidget(userName_);
  column->addWidget(password_);

  auto* autoRow = new QHBoxLayout();
  auto* autoLabel = new QLabel(form);
  autoLabel->setObjectName(QStringLiteral("autoLoginLabel"));
  autoLabel->setTextFormat(Qt::PlainText);
  l10n::bind(autoLabel, QStringLiteral("otomatik_giris"));
  autoLoginSwitch_ = new QCheckBox(form);
  autoLoginSwitch_->setObjectName(QStringLiteral("autoLoginSwitch"));
  // The whole touch target toggles it.
  autoLoginSwitch_->setStyleSheet(sheet::checkIndicator(theme::kMinTouch));
  autoLoginSwitch_->setChecked(session().autoLogin());
  autoRow->addWidget(autoLabel, 1);
  autoRow->addWidget(autoLoginSwitch_);
  column->addLayout(autoRow);

  loginButton_ = new QPushButton(form);
  loginButton_->setObjectName(QStringLiteral("loginButton"));
  l10n::bind(loginButton_, QStringLiteral("giris"), l10n::Role::UpperText);
  loginButton_->setMinimumHeight(44);
  loginButton_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                                             " border-radius: 22px; font-weight: bold; }"
                                             "QPushButton:disabled { background-color: #B39DDB; }")
                                  .arg(QLatin1String(kAccent)));
  column->addWidget(loginButton_);

  blocks_->addWidget(iconBlock, 1);
  blocks_->addWidget(formBlock, 1);

  // The switch changes the session flag at once; the stored value follows
  // only with the next successful login.
  connect(autoLoginSwitch_, &QCheckBox::toggled, this, [](bool on) { session().setAutoLogin(on); });
  connect(loginButton_, &QPushButton::clicked, this, [this] {
    if (!enabled_ || loading_) return;
    ui::spawn(this, Logining(), "LoginPage.Logining");
  });
  connect(registeredButton_, &QToolButton::clicked, this,
          [this] { ui::spawn(this, openRegisteredUsers(), "LoginPage.registeredUsers"); });
  relayout();
}

bool LoginPageState::sideBySide() const {
  return blocks_->direction() == QBoxLayout::LeftToRight;
}

void LoginPageState::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  relayout();
}

void LoginPageState::relayout() {
  const int w = width();
  blocks_->setDirection(w >= kMediumWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  // The icon is as wide as the window divided by 3.5, in the SVG's proportions.
  const int iconWidth = std::max(1, static_cast<int>(w / 3.5));
  QSize natural = icon_->renderer()->defaultSize();
  const int iconHeight = natural.width() > 0 ? iconWidth * natural.height() / natural.width() : iconWidth;
  icon_->setFixedSize(iconWidth, iconHeight);
}

std::optional<int> LoginPageState::companyIdOf(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0;
  bool ok = false;
  const std::int64_t id = t.toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return id;
}

void LoginPageState::afterFirstFrame() {
  readRegisteredUsers();
  ui::spawn(this, ReadKey(), "LoginPage.ReadKey");
}

void LoginPageState::readRegisteredUsers() {
  SettingsStore* store = SettingsStore::tryInstance();
  if (!store) return;
  registeredUsers_ = LoginRegisteredUser::readStored(store->getString("registered_user"));
}

QCoro::Task<> LoginPageState::ReadKey() {
  SettingsStore* store = SettingsStore::tryInstance();
  if (!store) co_return;
  if (store->containsKey("password") && store->getString("password")) {
    company_->setText(QString::fromStdString(store->getString("companyid").value_or("")));
    password_->setText(QString::fromStdString(store->getString("password").value_or("")));
    userName_->setText(QString::fromStdString(store->getString("username").value_or("")));
    session().setDualScreenDisplay(store->getString("DualScreenDisplay").value_or(""));
    session().setIsActiveDualScreen(store->getBool("isActiveDualScreen").value_or(false));
    session().setIsActiveExpandedOrderScreen(store->getBool("isActiveExpandedOrderScreen").value_or(false));
    session().setAutoLogin(store->getBool("auto_login").value_or(true));
    QSignalBlocker quiet(autoLoginSwitch_);
    autoLoginSwitch_->setChecked(session().autoLogin());
  }
  if (!afterLogout_ && !company_->text().isEmpty() && !password_->text().isEmpty() &&
      !userName_->text().isEmpty() && session().autoLogin() && enabled_ && !loading_) {
    ui::spawn(this, Logining(), "LoginPage.Logining");
  }
}

QCoro::Task<> LoginPageState::Logining() {
  LoadingScreen::instance().showOver(this);
  enabled_ = false;
  loginButton_->setEnabled(false);
  login::beginLogin();
  LoadingScreen::instance().hide();

  const std::optional<int> companyId = companyIdOf(company_->text());
  if (!companyId) {
    enabled_ = true;
    loginButton_->setEnabled(true);
    co_await Dialogs::messageDialog(AppLocalizations::of("firma_kodu_gecersiz"), DialogIcon::Warning, this);
    co_return;
  }
  login::Form form;
  form.userName = userName_->text().toStdString();
  form.password = password_->text().toStdString();
  form.companyText = company_->text().toStdString();
  form.companyId = *companyId;

  QCoro::Task<std::optional<std::string>> loggingIn = login::logIn(std::move(form), this);
  std::optional<std::string> refused = co_await std::move(loggingIn);
  enabled_ = true;
  if (refused) {
    LoadingScreen::instance().hide();
    loginButton_->setEnabled(true);
    co_await Dialogs::messageDialog(QString::fromStdString(*refused), DialogIcon::Warning, this);
    co_return;
  }
  LoadingScreen::instance().showOver(this);
  LoadingScreen::instance().hide();
  loading_ = true;
  co_await DataLoad();
  loading_ = false;
  loginButton_->setEnabled(true);
}

QCoro::Task<> LoginPageState::DataLoad() {
  // The catalogue is the session's: it loads to its end, the page's wait for
  // it ends with the page.
  QCoro::Task<void> catalogue = login::loadCatalogue(this);
  co_await ui::owned(this, std::move(catalogue));

  changeLanguage();
  // The arguments are made before the co_await expression (GCC destroys
  // temporaries made inside it twice).
  login::Runner run = [](QCoro::Task<void> task, const char* where) {
    app::runReported(std::move(task), where);
  };
  co_await login::startServices(this, std::move(run));
  // What a device took before the program last ended and the office lacks
  // is settled now, before anyone pays again.
  // What it settled is shown to the cashier over the page after the login.
  app::runReported(shell::settleAndShow(QPointer<Navigator>(navigator())), "LoginPage.reconcile");

  Navigator* nav = navigator();
  if (!nav) co_return;
  // A message that the load showed (a catalogue failure) is read before the
  // Home page comes over it.
  auto changed = [](Navigator* n) -> QCoro::Task<void> { co_await qCoro(n, &Navigator::pagesChanged); };
  while (nav->top() && nav->top() != this && nav->top()->kind() == Page::Kind::Dialog) {
    QCoro::Task<void> next = changed(nav);
    co_await ui::owned(this, std::move(next));
  }
  Page* home = wing::ShellRoutes::current().homePage();
  // The Home page takes the place of the login page (and of any page left
  // under it): a back action cannot return to it, and no screen of an
  // earlier session stays behind the new one.
  nav->pushAndRemoveAll(home);
}

void LoginPageState::changeLanguage() {
  const QString code = QString::fromStdString(session().user().user.langCode);
  QString error;
  if (code.isEmpty() || !AppLocalizations::instance().load(code, &error)) {
    if (!code.isEmpty()) qWarning().noquote() << "language not loaded:" << error;
    return;
  }
  // The load redraws every open page of the navigator in the new language
  // (Navigator::retranslatePages); pages made from now on start in it.
}

QCoro::Task<> LoginPageState::openRegisteredUsers() {
  if (registeredUsers_.empty()) {
    co_await Dialogs::messageDialog(AppLocalizations::of("tanimli_kullanici_yok"), DialogIcon::Info, this);
    co_return;
  }
  Navigator* nav = navigator();
  if (!nav) co_return;
  std::optional<QVariant> answer = co_await nav->push(this, new show_record_member(registeredUsers_));
  if (!answer || !answer->isValid()) co_return;
  bool ok = false;
  const std::int64_t id = answer->toInt(&ok);
  if (!ok || id < 0 || id >= static_cast<int>(registeredUsers_.size())) co_return;
  const LoginRegisteredUser u = registeredUsers_[static_cast<std::size_t>(id)];
  userName_->setText(QString::fromStdString(u.user_name));
  password_->setText(QString::fromStdString(u.plainPassword()));
  company_->setText(QString::fromStdString(u.companyid));
  // An entry without a password (one written before passwords were kept)
  // fills the form and waits for the password; any other logs in at once.
  if (password_->text().isEmpty()) {
    password_->setFocus();
    co_return;
  }
  if (enabled_ && !loading_) co_await Logining();
}

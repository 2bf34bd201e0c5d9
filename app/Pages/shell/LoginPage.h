// The first screen of the app: company code, user name and password, the
// auto-login switch and the remembered-users list (picking an entry logs in
// with it; an entry without a password only fills the form). It fills its fields from
// the settings store, logs in by itself when that is allowed, turns a clean
// answer into the session and the stored settings, runs the post-login load
// and then gives its place to the Home page.
//
//   Navigator::of(this)->pushAndRemoveAll(new LoginPage(true, /*afterLogout=*/true));
//
// Flags: `enabled` is false while a login runs (the button does nothing
// then); `afterLogout` true means the page never logs in by itself.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>

#include <coroutine>
#endif
#include <optional>
#include <string>
#include <vector>

#include "Models/ApiResult.h"
#include "Models/LoginRegisteredUser.h"
#include "ui/Navigator.h"

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSvgWidget;
class QToolButton;

class LoginPageState final : public Page {
  Q_OBJECT
 public:
  static constexpr const char* kAccent = "#6F35A5";

  explicit LoginPageState(bool enabled = true, bool afterLogout = false);

  bool enabled() const { return enabled_; }
  bool afterLogout() const { return afterLogout_; }
  const std::vector<LoginRegisteredUser>& registeredUsers() const { return registeredUsers_; }

  QLineEdit* companyField() const { return company_; }
  QLineEdit* userNameField() const { return userName_; }
  QLineEdit* passwordField() const { return password_; }
  QCheckBox* autoLoginSwitch() const { return autoLoginSwitch_; }
  QPushButton* loginButton() const { return loginButton_; }
  QToolButton* registeredUsersButton() const { return registeredButton_; }
  // Whether the two blocks stand side by side (medium and larger windows).
  bool sideBySide() const;

  // The steps of the page, in the order the page runs them.
  QCoro::Task<> ReadKey();
  QCoro::Task<> Logining();
  QCoro::Task<> DataLoad();
  void changeLanguage();

  // The company id of a company field's text: 0 for an empty text, nullopt
  // when it is not a whole number.
  static std::optional<int> companyIdOf(const QString& text);

 protected:
  void afterFirstFrame() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void readRegisteredUsers();
  QCoro::Task<> openRegisteredUsers();
  void relayout();

  bool enabled_ = true;
  bool afterLogout_ = false;
  bool loading_ = false;  // the post-login load runs: the button stays inactive
  std::vector<LoginRegisteredUser> registeredUsers_;

  QBoxLayout* blocks_ = nullptr;
  QSvgWidget* icon_ = nullptr;
  QLineEdit* company_ = nullptr;
  QLineEdit* userName_ = nullptr;
  QLineEdit* password_ = nullptr;
  QCheckBox* autoLoginSwitch_ = nullptr;
  QPushButton* loginButton_ = nullptr;
  QToolButton* registeredButton_ = nullptr;
};

using LoginPage = LoginPageState;

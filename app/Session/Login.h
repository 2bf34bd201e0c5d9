// Login, the load after it and logout, without a screen. The login page runs
// them in this order and shows what they answer:
//
//   login::beginLogin();
//   std::optional<std::string> refused = co_await login::logIn(form, this);
//   if (refused) { show *refused; return; }
//   co_await login::loadCatalogue(this);
//   ... the page loads the user's language ...
//   co_await login::startServices(this, app::runReported, [this] { return mounted(); });
//
// Tasks that are started and not waited for (the customer display's slides,
// the caller-id settings, the hub start, the print of queued jobs) go to the
// given runner, which reports what escapes them.
#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace login {

// What the login form holds.
struct Form {
  std::string userName;
  std::string password;
  std::string companyText;  // as typed, kept in the settings store
  std::int64_t companyId = 0;
};

// The start of every login try, before the form is checked: the catalogue
// (products and categories) is emptied and the login text sizes are set.
void beginLogin();

// Posts the form to the back office. On a clean answer
// that holds a session id, the session takes the user and its id as the
// credential, and the settings store keeps "user_credentials", "password",
// "companyid", "username", "auto_login" and "is_courier": nullopt. Otherwise
// the message to show: the back office's first message, or the generic error
// text when the answer holds no usable session (the credential is emptied).
QCoro::Task<std::optional<std::string>> logIn(Form form, QObject* context);

// The first half of the load: the users of the PIN pad (when the user has
// it) and the catalogue.
QCoro::Task<void> loadCatalogue(QObject* context);

using Runner = std::function<void(QCoro::Task<void>, const char*)>;

// The second half: the slides of the customer display, the caller-id
// settings and the hub start are started on `run`; on a print-server
// terminal a new print service is made and the queued print jobs are
// fetched and, while `wanted` says so, handed to it.
QCoro::Task<void> startServices(QObject* context, Runner run, std::function<bool()> wanted = {});

// The session part of a logout (Session::endSession).
QCoro::Task<void> logOut();

}  // namespace login

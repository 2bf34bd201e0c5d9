// The login request: the one call that authenticates a user against the back
// office. It checks the two required inputs, posts the login form to
// "/api/Auth/Authenticate" and hands back the answer as an ApiResult.
//
//   ApiResult r = co_await User::Login(userName, password, companyId, this);
//   if (r.ok()) { AuthenticatedUser session = rec::read<AuthenticatedUser>(*r.result); ... }
//
// - An empty user name or password is answered at once, user name first, with
//   no request and no overlay ("Kullanıcı adı giriniz", "Kullanıcı şifrenizi
//   giriniz").
// - The form (UTF-8, application/x-www-form-urlencoded) carries UserName,
//   Password, CompanyID, VersionNumber and DeviceTypeID, in that order. It goes
//   out by itself, not through RestApi: no "Authorization" header and no JSON
//   headers; the server's certificate is verified against the system's store.
// - Whatever the status, a body that is a JSON object becomes the result as it
//   stands (a refusal arrives this way, with its own validation messages);
//   anything else is "Bir Hata oluştu lütfen tekrar deneyiniz".
// - While the request runs `userCredentials` holds the interim credential
//   (Base64 of "<user>:<password>:<company>:1"). When the answer is a refusal
//   or a failure it is emptied again, so no password-derived value outlives
//   the request; a clean answer leaves it for the caller, which puts the
//   session id in its place.
// - The loading overlay is shown over `context` while the request runs.
#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QObject>
#include <cstdint>
#include <string>

#include "Models/ApiResult.h"

class User {
 public:
  static constexpr const char* kVersionNumber = "1.2.38";
  static constexpr const char* kDeviceTypeId = "3";
  static constexpr const char* kPath = "/api/Auth/Authenticate";
  static constexpr const char* kNoUserName = "Kullanıcı adı giriniz";
  static constexpr const char* kNoPassword = "Kullanıcı şifrenizi giriniz";

  // Completes with the answer and never with an error.
  static QCoro::Task<ApiResult> Login(std::string userName, std::string password, std::int64_t companyId,
                                      QObject* context = nullptr);

  // Base64 (with padding) of "<user>:<password>:<company>:1" in UTF-8.
  static std::string interimCredential(const std::string& userName, const std::string& password,
                                       std::int64_t companyId);
  // The login form's body.
  static QByteArray loginForm(const std::string& userName, const std::string& password,
                              std::int64_t companyId);
};

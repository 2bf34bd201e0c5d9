/*
 * Logs a user in by posting a form and turning the outcome into an ApiResult. Login stores the
 * interim credential in the shared BackOfficeAccess, then shows the overlay, awaits the reply,
 * hides the overlay and finally drops the credential if the result is not ok. Both early refusals
 * return before any of that shared state is touched.
 */
#include "Data/User.h"

#include <qcoro/qcoronetworkreply.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>
#include <memory>

#include "Data/BackOfficeAccess.h"
#include "Data/LoadingOverlayHook.h"
#include "Data/MyHttpOverrides.h"
#include "Data/RestApi.h"

namespace {

// Deletion waits for the event loop, because the coroutine can resume from inside the reply's own
// finished signal, where deleting the sender directly would crash.
struct LaterDeleter {
  void operator()(QObject* o) const {
    if (o) o->deleteLater();
  }
};

// Percent-encodes a form value the way HTML forms do (UTF-8, blanks as "+").
QByteArray formValue(const std::string& text) {
  // Blanks are left out of the encoding so the next step can swap them, while a typed plus is
  // already %2B: "a b+c" becomes "a+b%2Bc".
  QByteArray v = QByteArray::fromStdString(text).toPercentEncoding(" ");
  v.replace(' ', '+');
  return v;
}

}  // namespace

std::string User::interimCredential(const std::string& userName, const std::string& password,
                                    std::int64_t companyId) {
  const std::string plain = userName + ":" + password + ":" + std::to_string(companyId) + ":1";
  return QByteArray::fromStdString(plain).toBase64().toStdString();
}

QByteArray User::loginForm(const std::string& userName, const std::string& password, std::int64_t companyId) {
  const std::pair<const char*, std::string> fields[] = {
      {"UserName", userName},
      {"Password", password},
      {"CompanyID", std::to_string(companyId)},
      {"VersionNumber", kVersionNumber},
      {"DeviceTypeID", kDeviceTypeId},
  };
  QByteArray body;
  for (const auto& [key, value] : fields) {
    if (!body.isEmpty()) body += '&';
    body += key;
    body += '=';
    body += formValue(value);
  }
  return body;
}

// The strings are taken by value so that the coroutine keeps its own copies while suspended;
// `context` is used only before the first suspension.
QCoro::Task<ApiResult> User::Login(std::string userName, std::string password, std::int64_t companyId,
                                   QObject* context) {
  if (userName.empty()) co_return ApiResult::failure(kNoUserName);
  if (password.empty()) co_return ApiResult::failure(kNoPassword);

  BackOfficeAccess::current().setUserCredentials(interimCredential(userName, password, companyId));
  const QByteArray form = loginForm(userName, password, companyId);

  loading::show(context);
  ApiResult result;
  {
    const MyHttpOverrides& http = MyHttpOverrides::current();
    QNetworkAccessManager* client = MyHttpOverrides::sharedClient();  // the program's one client
    QNetworkRequest request{QUrl(QString::fromStdString(BackOfficeAccess::current().apiBaseUrl() + kPath))};
    http.prepare(request);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    std::unique_ptr<QNetworkReply, LaterDeleter> reply(client->post(request, form));
    co_await reply.get();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
      // No answer at all (no connection, a failed TLS handshake).
      result = ApiResult::failure(RestApi::kErrorText);
    } else {
      // Catching here matters because hide() and the credential clean-up below are plain
      // statements that an escaping exception would skip.
      try {
        // The status is not looked at: a JSON object is the answer as it stands.
        result = ApiResult::parse(reply->readAll().toStdString());
      } catch (const std::exception&) {
        result = ApiResult::failure(RestApi::kErrorText);
      }
    }
  }
  loading::hide();
  if (!result.ok()) BackOfficeAccess::current().clearUserCredentials();
  co_return result;
}

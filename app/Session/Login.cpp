#include "Session/Login.h"

#include <QDebug>
#include <QPointer>

#include "Data/RestApi.h"
#include "Data/User.h"
#include "Session/CatalogueCache.h"
#include "Session/DualScreen.h"
#include "Session/Session.h"
#include "Session/SideProgramConfig.h"
#include "Session/SignalR.h"
#include "Session/Startup.h"
#include "platform/settings/SettingsStore.h"

namespace login {

void beginLogin() {
  session().setProducts({});
  session().setCategories({});
  session().applyLoginFontSizes();
}

QCoro::Task<std::optional<std::string>> logIn(Form form, QObject* context) {
  ApiResult result = co_await User::Login(form.userName, form.password, form.companyId, context);
  if (!result.ok()) co_return result.firstMessage();

  std::optional<AuthenticatedUser> loggedIn;
  try {
    if (!result.result) throw std::runtime_error("the answer has no result");
    loggedIn = rec::read<AuthenticatedUser>(*result.result);
    if (!loggedIn->sessionid || loggedIn->sessionid->empty())
      throw std::runtime_error("the answer has no session id");
  } catch (const std::exception& e) {
    // A clean answer that holds no usable session: the login failed.
    qWarning().noquote() << "login answer not usable:" << e.what();
    loggedIn.reset();
  }
  if (!loggedIn) {
    session().editUserCredentials()->clear();
    co_return std::string(RestApi::kErrorText);
  }
  const std::string sessionId = *loggedIn->sessionid;
  session().setUser(std::move(*loggedIn));
  session().setUserCredentials(sessionId);

  if (SettingsStore* store = SettingsStore::tryInstance()) {
    store->setString("user_credentials", session().userCredentials());
    store->setString("password", form.password);
    store->setString("companyid", form.companyText);
    store->setString("username", form.userName);
    store->setBool("auto_login", session().autoLogin());
    store->setBool("is_courier", session().user().user.isCarrier);
  }
  co_return std::nullopt;
}

QCoro::Task<void> loadCatalogue(QObject* context) {
  if (session().user().user.isActivePinPad) session().setServantUsers(session().user().servantUsers);
  co_await Utulity::loadProducts(context);
}

QCoro::Task<void> startServices(QObject* context, Runner run, std::function<bool()> wanted) {
  QPointer<QObject> guard(context);
  const bool hadContext = context != nullptr;
  auto stillWanted = [&] { return (!hadContext || guard) && (!wanted || wanted()); };

  run(Utulity::dualscreen_slider_load(session().dualScreenDisplay(), nullptr), "DataLoad.dualscreen");
  run(Utulity::get_windows_service_config_callerid(), "DataLoad.callerid");
  SignalR& hub = session().hubClient() ? *session().hubClient() : SignalR::instance();
  run(hub.CreateConnection(session().user().user.guid, context), "DataLoad.hub");

  if (!session().user().user.isPrintServer) co_return;
  session().setPrinterService(StationPrinting::make());
  ApiResult jobs = co_await RestApi().post(std::nullopt, "/api/printer/jobs", context);
  if (!stillWanted() || !jobs.result) co_return;
  // The service reads the list record by record and reports what it cannot read.
  std::shared_ptr<StationPrinting> service = session().printerService();
  if (service) run(service->printjobs(std::move(jobs)), "LoginPage.printjobs");
}

QCoro::Task<void> logOut() {
  co_await session().endSession();
}

}  // namespace login

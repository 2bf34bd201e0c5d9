/*
 * Fills a tile menu from a fixed table and carries out the work behind its update tile. The page
 * tiles ask a route interface for a page and push it on top of the menu. The update tile runs
 * checkVersion, which fetches a version, compares it and, after a yes, hands over to runUpdater.
 * From there the process either ends or stays on the menu with a warning.
 */
#include "Pages/shell/Settings.h"

#include <QDebug>
#include <QPointer>

#include "Auth/PermissionControl.h"
#include "Data/RestApi.h"
#include "Models/Checks.h"
#include "Pages/admin/AdminRoutes.h"
#include "Pages/cashier/CashierRoutes.h"
#include "Pages/customers/CustomersRoutes.h"
#include "Pages/day/DayRoutes.h"
#include "Pages/shell/BaseScreen.h"
#include "Pages/shell/ShellRoutes.h"
#include "Session/AppHelpers.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "platform/process/ProgramLauncher.h"
#include "ui/Dialogs.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

// Each row holds the text key, the menu id (std::nullopt for the ungated tile), the icon, the
// colour and the tap action. The actions call current() at the tap, not while the menu is built,
// so routes installed in between are the ones used.
SettingsState::SettingsState()
    : TileMenu(
          QStringLiteral("ayarlar"), QStringLiteral("-"),
          {
              {QStringLiteral("hesap_ayarlari"), MenuId::AccountSettings, Icon::Person,
               QStringLiteral("#00BCD4"),
               [](TileMenu* m) { m->pushPage(wing::ShellRoutes::current().accountSettingsPage()); }},
              {QStringLiteral("yazici_bul"), MenuId::PrinterFinder, Icon::Print, QStringLiteral("#FF9800"),
               [](TileMenu* m) { m->pushPage(wing::AdminRoutes::current().printerScannerPage()); }},
              {QStringLiteral("yazar_kasa"), MenuId::CashRegister, Icon::PointOfSale,
               QStringLiteral("#4A148C"),
               [](TileMenu* m) { m->pushPage(wing::CashierRoutes::current().cashRegisterPage()); }},
              {QStringLiteral("terazi_ayarlari"), MenuId::ScaleSettings, Icon::Scale,
               QStringLiteral("#4CAF50"),
               [](TileMenu* m) { m->pushPage(wing::AdminRoutes::current().scaleDevicePage()); }},
              {QStringLiteral("caller_id_ayarlari"), MenuId::CallerIdSettings, Icon::Phone,
               QStringLiteral("#FFC107"),
               [](TileMenu* m) { m->pushPage(wing::CustomersRoutes::current().callerDevicesPage()); }},
              {QStringLiteral("kullancilar"), MenuId::Users, Icon::Group, QStringLiteral("#F44336"),
               [](TileMenu* m) { m->pushPage(wing::AdminRoutes::current().usersPage()); }},
              {QStringLiteral("urunler"), MenuId::Products, Icon::RestaurantMenu, QStringLiteral("#607D8B"),
               [](TileMenu* m) { m->pushPage(wing::AdminRoutes::current().productsPage()); }},
              {QStringLiteral("guncelle"), std::nullopt, Icon::Sync, QStringLiteral("#2E7D32"),
               [](TileMenu* m) {
                 // The cast holds because this table is built only in SettingsState's own
                 // constructor, so the menu passed in is that object.
                 auto* s = static_cast<SettingsState*>(m);
                 ui::spawn(s, s->checkVersion(), "Settings.checkVersion");
               }},
              {QStringLiteral("gun_bolme"), MenuId::DivideDay, Icon::SwapHoriz, QStringLiteral("#FF5722"),
               [](TileMenu* m) { m->pushPage(wing::DayRoutes::current().divideDayPage()); }},
          }) {
  setObjectName(QStringLiteral("settingsMenu"));
}

QCoro::Task<> SettingsState::checkVersion() {
  RestApi api;
  ApiResult r = co_await api.get("/api/version/get?devicetypeid=3", this);
  // A request without a result becomes an empty string, which the isVersion test below turns away.
  QString version = qs(r.result.value_or(std::string()));
  // Quotes go before the trim so that blanks inside them go too: a body of "\" 1.2.3 \"" ends as
  // 1.2.3.
  version.remove(QLatin1Char('"'));
  version = version.trimmed();
  // An empty or unreadable answer ends the check without a word.
  if (!BaseScreen::isVersion(version.toStdString())) co_return;
  if (!BaseScreen::isNewerVersion(version.toStdString())) {
    co_await Dialogs::messageDialog(QStringLiteral("Uygulamanız güncel."), DialogIcon::Info, this);
    co_return;
  }
  const bool yes = co_await Dialogs::YesNoDialog(
      QStringLiteral("Yeni versiyon") + version + QStringLiteral(" hazır güncellemek ister misiniz?"), this);
  if (!yes) co_return;
  co_await runUpdater();
}

QCoro::Task<> SettingsState::runUpdater() {
  LaunchRequest request;
  request.program = ProgramLauncher::resolve(QString::fromLatin1(kUpdater));
  // Detached, because the updater has to outlive this process, which exits right after the start.
  request.mode = LaunchMode::Detached;
  // No value means the updater was started. An empty resolved path becomes an error here without
  // start() being called.
  const std::optional<std::string> error = request.program.isEmpty()
                                               ? std::optional<std::string>("no program")
                                               : ProgramLauncher::instance().start(request);
  if (error) {
    // The technical reason goes to the log only; the user sees the translated message.
    qInfo().noquote() << QStringLiteral("updater: ") + qs(*error);
    co_await Dialogs::messageDialog(AppLocalizations::of(QStringLiteral("guncelleyici_baslatilamadi")),
                                    DialogIcon::Warning, this);
    co_return;
  }
  Utulity::exitProcess(0);  // the updater replaces the app's files
}

// "tray_manager": the system-tray icon with its tooltip and menu. Clicks on
// the icon and on menu items reach the app as events; the app decides what
// they do (bring the window back, open the menu, end the program).
#include <QAction>
#include <QCursor>
#include <QFileInfo>
#include <QIcon>
#include <QJsonArray>
#include <QMenu>
#include <QSystemTrayIcon>

#include "Plugins.h"

namespace {

// Turns method calls on this channel into one tray icon and one popup menu, and sends clicks on
// either back as events. HandleMethodCall is the way in; Icon makes the icon on first need,
// BuildMenu replaces the whole menu, and Destroy drops both, after which later calls start afresh.
// The menu is not attached to the icon, so a right click only sends an event and the menu appears
// when the app answers with popUpContextMenu.
constexpr auto kChannel = "tray_manager";

class TrayManagerPlugin : public Plugin {
 public:
  TrayManagerPlugin(PluginRegistrar registrar, PluginEnvironment environment)
      : registrar_(registrar), environment_(std::move(environment)) {}
  // Destroy may already have run through the "destroy" call; a second run finds both pointers null
  // and does nothing.
  ~TrayManagerPlugin() override { Destroy(); }

  void HandleMethodCall(const MethodCall& call, MethodResult result) override {
    const QString& m = call.method;
    if (m == QLatin1String("setIcon")) {
      const QString path = AssetPath(environment_, call.Argument(QStringLiteral("iconPath")).toString());
      // Checked before Icon() is called, so a bad path neither creates an icon nor changes the one
      // on display.
      if (path.isEmpty() || !QFileInfo(path).isFile()) {
        result.Error(QStringLiteral("not_found"), QStringLiteral("no such icon among the app's assets"));
        return;
      }
      Icon()->setIcon(QIcon(path));
      Icon()->show();
      result.Success();
    } else if (m == QLatin1String("setToolTip")) {
      // May create the icon but does not show it; until setIcon succeeds, isAvailable still
      // answers false.
      Icon()->setToolTip(call.Argument(QStringLiteral("toolTip")).toString());
      result.Success();
    } else if (m == QLatin1String("setContextMenu")) {
      const QJsonValue items = call.Argument(QStringLiteral("items"));
      if (!items.isArray()) {
        result.Error(QStringLiteral("bad_arguments"), QStringLiteral("items must be a list"));
        return;
      }
      BuildMenu(items.toArray());
      result.Success();
    } else if (m == QLatin1String("popUpContextMenu")) {
      // popup returns at once, so the call ends while the menu is open and the choice arrives
      // later as a menuItemClick event. With no menu set this succeeds without showing anything.
      if (menu_) menu_->popup(QCursor::pos());
      result.Success();
    } else if (m == QLatin1String("destroy")) {
      Destroy();
      result.Success();
    } else if (m == QLatin1String("isAvailable")) {
      // Whether the desktop has a system tray that shows our icon: only then
      // can a hidden window be brought back.
      result.Success(QSystemTrayIcon::isSystemTrayAvailable() && icon_ && icon_->isVisible());
    } else if (m == QLatin1String("getToolTip")) {
      result.Success(icon_ ? icon_->toolTip() : QString());
    } else if (m == QLatin1String("getMenuItems")) {
      QJsonArray list;
      // Reads the state back from the live actions, in the form BuildMenu accepts; without a menu
      // the list is empty.
      if (menu_)
        for (QAction* a : menu_->actions())
          list.append(a->isSeparator() ? QJsonObject{{"type", "separator"}}
                                       : QJsonObject{{"key", a->data().toString()},
                                                     {"label", a->text()},
                                                     {"disabled", !a->isEnabled()}});
      result.Success(list);
    } else {
      result.NotImplemented();
    }
  }

  QMenu* Menu() const { return menu_.get(); }

 private:
  QSystemTrayIcon* Icon() {
    if (!icon_) {
      icon_ = std::make_unique<QSystemTrayIcon>();
      // The lambda holds this, which is sound because the plugin owns the icon and the connection
      // ends with it.
      QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                       [this](QSystemTrayIcon::ActivationReason reason) {
                         switch (reason) {
                           case QSystemTrayIcon::Context:
                             Send(QJsonObject{{"event", "trayIconRightMouseDown"}});
                             break;
                           case QSystemTrayIcon::DoubleClick:
                             Send(QJsonObject{{"event", "trayIconMouseDoubleClick"}});
                             break;
                           // Every reason other than Context and DoubleClick lands here, so a
                           // middle click is reported like a plain one.
                           default:
                             Send(QJsonObject{{"event", "trayIconMouseDown"}});
                             break;
                         }
                       });
    }
    return icon_.get();
  }

  void BuildMenu(const QJsonArray& items) {
    // Assigning the new menu deletes the previous one with its actions and their connections, so
    // no old item can fire afterwards.
    menu_ = std::make_unique<QMenu>();
    for (const QJsonValue& v : items) {
      const QJsonObject item = v.toObject();
      if (item.value(QStringLiteral("type")).toString() == QLatin1String("separator")) {
        menu_->addSeparator();
        continue;
      }
      const QString key = item.value(QStringLiteral("key")).toString();
      QAction* action = menu_->addAction(item.value(QStringLiteral("label")).toString());
      action->setData(key);
      action->setEnabled(!item.value(QStringLiteral("disabled")).toBool(false));
      // key is captured by value because the click comes long after this loop's variables are
      // gone.
      QObject::connect(action, &QAction::triggered, [this, key] {
        Send(QJsonObject{{"event", "menuItemClick"}, {"key", key}});
      });
    }
  }

  void Destroy() {
    if (icon_) icon_->hide();
    icon_.reset();
    menu_.reset();
  }

  void Send(const QJsonObject& event) const { registrar_.SendEvent(kChannel, event); }

  PluginRegistrar registrar_;
  PluginEnvironment environment_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  std::unique_ptr<QMenu> menu_;
};

}  // namespace

void TrayManagerPluginRegister(PluginRegistrar registrar, const PluginEnvironment& environment) {
  auto plugin = std::make_unique<TrayManagerPlugin>(registrar, environment);
  // The raw pointer is taken before the move below, which leaves plugin null.
  registrar.SetMethodHandler(kChannel, plugin.get());
  registrar.AddPlugin(std::move(plugin));
}

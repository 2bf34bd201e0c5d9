#include "MyApp.h"

#include <QLocale>
#include <QPalette>
#include <QVBoxLayout>

#include "LoadingScreen.h"
#include "Pages/admin/AdminRoutesImpl.h"
#include "Pages/cashier/CashierRoutesImpl.h"
#include "Pages/customers/CustomersRoutesImpl.h"
#include "Pages/day/DayRoutesImpl.h"
#include "Pages/delivery/DeliveryRoutesImpl.h"
#include "Pages/floor/FloorRoutesImpl.h"
#include "Pages/kitchen/KitchenRoutesImpl.h"
#include "Pages/messages/MessagesRoutesImpl.h"
#include "Pages/order/OrderRoutesImpl.h"
#include "Pages/orderentry/OrderEntryRoutesImpl.h"
#include "Pages/reports/ReportsRoutesImpl.h"
#include "Pages/shell/LoginPage.h"
#include "Pages/shell/ShellRoutesImpl.h"
#include "Pages/stock/StockRoutesImpl.h"
#include "Pages/till/TillRoutesImpl.h"
#include "Session/CatalogueCache.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "style/Theme.h"
#include "ui/Dialogs.h"
#include "ui/Navigator.h"

namespace {

MyApp* g_root = nullptr;

DialogIcon dialogIcon(Utulity::MessageIcon icon) {
  switch (icon) {
    case Utulity::MessageIcon::Warning:
      return DialogIcon::Warning;
    case Utulity::MessageIcon::Information:
      return DialogIcon::Info;
    case Utulity::MessageIcon::Error:
      break;
  }
  return DialogIcon::Error;
}

// The widget a message of the core's helpers is shown over: the given
// context when it is a widget on a page stack, else the root's top page.
QWidget* dialogContext(QObject* context) {
  if (auto* w = qobject_cast<QWidget*>(context); w && Navigator::of(w)) return w;
  if (MyApp* root = MyApp::instance()) return root->navigator()->top();
  return nullptr;
}

}  // namespace

// The app's routes of every wing (the hops into its screens), installed for
// the root's life.
struct InstalledRoutes {
  wing::ShellRoutesImpl shell;
  wing::FloorRoutesImpl floor;
  wing::OrderRoutesImpl order;
  wing::OrderEntryRoutesImpl orderEntry;
  wing::CashierRoutesImpl cashier;
  wing::BatchEndOfDayImpl endOfDay;
  wing::TillRoutesImpl till;
  wing::DayRoutesImpl day;
  wing::DeliveryRoutesImpl delivery;
  wing::CustomersRoutesImpl customers;
  wing::KitchenRoutesImpl kitchen;
  wing::ReportsRoutesImpl reports;
  wing::AdminRoutesImpl admin;
  wing::MessagesRoutesImpl messages;
  wing::StockRoutesImpl stock;

  void install(bool on) {
    wing::ShellRoutes::setApp(on ? &shell : nullptr);
    wing::FloorRoutes::setApp(on ? &floor : nullptr);
    wing::OrderRoutes::setApp(on ? &order : nullptr);
    wing::OrderEntryRoutes::setApp(on ? &orderEntry : nullptr);
    wing::CashierRoutes::setApp(on ? &cashier : nullptr);
    wing::BatchEndOfDay::setApp(on ? &endOfDay : nullptr);
    wing::TillRoutes::setApp(on ? &till : nullptr);
    wing::DayRoutes::setApp(on ? &day : nullptr);
    wing::DeliveryRoutes::setApp(on ? &delivery : nullptr);
    wing::CustomersRoutes::setApp(on ? &customers : nullptr);
    wing::KitchenRoutes::setApp(on ? &kitchen : nullptr);
    wing::ReportsRoutes::setApp(on ? &reports : nullptr);
    wing::AdminRoutes::setApp(on ? &admin : nullptr);
    wing::MessagesRoutes::setApp(on ? &messages : nullptr);
    wing::StockRoutes::setApp(on ? &stock : nullptr);
  }
};

MyApp::MyApp(QWidget* parent) : QWidget(parent), routes_(std::make_unique<InstalledRoutes>()) {
  g_root = this;
  routes_->install(true);
  setObjectName(QStringLiteral("KestrunRootView"));
  setWindowTitle(QString::fromUtf8(kTitle));
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  navigator_ = new Navigator(this);
  layout->addWidget(navigator_);
  LoadingScreen::instance();  // installs the REST client's overlay
  Utulity::setErrorReporter([](const std::string& message, QObject* context, Utulity::MessageIcon icon) {
    if (QWidget* w = dialogContext(context))
      app::runReported(Dialogs::messageDialog(QString::fromStdString(message), dialogIcon(icon), w),
                       "errorReporter");
  });
  // The print server's label printing: the back office's refusal is shown
  // over the page that started the hub connection, or over the top page once
  // that one is gone (the login page is by then).
  SignalR::instance().setLabelMessageSink([](QObject* context, const std::string& text) {
    if (QWidget* w = dialogContext(context))
      app::runReported(Dialogs::messageDialog(QString::fromStdString(text), DialogIcon::Info, w),
                       "labelMessage");
  });
}

MyApp::~MyApp() {
  if (g_root == this) {
    g_root = nullptr;
    routes_->install(false);
    Utulity::setErrorReporter({});
    SignalR::instance().setLabelMessageSink({});
  }
}

MyApp* MyApp::instance() {
  return g_root;
}

void MyApp::build() {
  startup::fillRootLists();

  // The locale is fixed; the toolkit asks for it and the rule gives it back.
  locale_ = localeResolution(startup::LocaleId{"tr", "TR"}, startup::supportedLocales());
  QLocale qlocale(QString::fromStdString(locale_.name()));
  setLocale(qlocale);
  if (AppLocalizationsDelegate::isSupported(QString::fromStdString(locale_.name())) &&
      AppLocalizations::of("giris").endsWith(QStringLiteral(" not found"))) {
    AppLocalizationsDelegate::load(QString::fromStdString(locale_.name()));
  }
  applyTheme();
  theme::apply(this);  // touch sizes for every page

  navigator_->pushAndRemoveAll(new LoginPage(/*enabled=*/true, /*afterLogout=*/false));
}

void MyApp::applyTheme() {
  QPalette pal = palette();
  const QColor primary(QString::fromStdString(session().user().theme.primaryColor));
  if (primary.isValid()) {
    pal.setColor(QPalette::Highlight, primary);
    pal.setColor(QPalette::Link, primary);
  }
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
}

// screens [--check] WxH OUTDIR: the whole program against an in-process fake
// back office with the demo restaurant, walked as a user walks it (the login
// page, the PIN pad, then every stop of tour_stops.h reached from the Home
// page by its own taps), a picture of each stop written to OUTDIR/<name>.png
// at that window size, offscreen, and OUTDIR/pages.txt naming the page class
// each picture shows. Each reached stop is audited as a touch user meets it
// (TouchAudit.h: targets under 44 px, cut-off text, missing glyphs, no app
// bar, primary actions out of view), its findings written to
// OUTDIR/findings.txt. With --check it fails when a stop is not reached, a
// stop has a finding or a page class under app/Pages has no picture.
// scripts/screens.sh builds and runs it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QUrlQuery>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>

#include "CashRegister/cash_register_api.h"
#include "FakeBackOffice.h"
#include "FakeBridge.h"
#include "FakePrinter.h"
#include "FakeScale.h"
#include "MyApp.h"
#include "NavigationTour.h"
#include "ProgramStandIns.h"
#include "Services/MobileServices.h"
#include "Session/Session.h"
#include "Session/SideProgramConfig.h"
#include "Session/SignalR.h"
#include "demo_routes.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "platform/process/ProgramLauncher.h"
#include "platform/settings/SettingsStore.h"
#include "tour_audit.h"
#include "tour_stops.h"
#include "ui/Navigator.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  const bool check = args.removeAll(QStringLiteral("--check")) > 0;
  const bool names = qEnvironmentVariableIsSet("KESTRUN_TOUR_NAMES");
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: screens [--check] WIDTHxHEIGHT OUTDIR\n");
    return 2;
  }
  const QStringList wh = args[0].split(QLatin1Char('x'));
  const int width = wh.value(0).toInt(), height = wh.value(1).toInt();
  if (width < 200 || height < 200) {
    std::fprintf(stderr, "screens: bad size %s\n", qPrintable(args[0]));
    return 2;
  }
  const QString out = QDir(args[1]).absolutePath();
  QDir().mkpath(out);

  // The program's own folders: settings, working folder (catalogue cache)
  // and program folder. The register's bridge program in it is a stand-in
  // that ends at once: the fake bridge below answers for it.
  // The customer display's set-up program is a stand-in too: it lists two
  // displays and ends.
  uitest::ProgramFolders folders;
  if (!folders.install() || !uitest::installDualScreenSetUpStandIn(QStringLiteral("DISPLAY1,DISPLAY2")))
    return 1;

  TaskRunner runner;
  TaskRunner::setInstance(&runner);
  auto driver = std::make_unique<QtTaskDriver>(runner);
  AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));

  FakeBackOffice office;
  // The demo's recording printers, on ports the system gives: the seed's
  // printers point at them before the routes take their copies, so that the
  // prints of the tour (the user's own printer included) are received.
  fakeprinter::FakePrinter billPrinter;
  fakeprinter::FakePrinter kitchenPrinter;
  if (!billPrinter.listen(0) || !kitchenPrinter.listen(0)) {
    std::fprintf(stderr, "screens: the recording printers did not start\n");
    return 1;
  }
  if (office.seed().printers.is_array()) {
    int i = 0;
    for (rec::Json& p : office.seed().printers)
      p["ipAddress"] = "127.0.0.1:" + std::to_string(i++ == 0 ? billPrinter.port() : kitchenPrinter.port());
  }
  addDemoRoutes(office, true);
  if (!office.start()) {
    std::fprintf(stderr, "screens: the fake back office did not start\n");
    return 1;
  }
  // The demo's devices, on ports the system gives: the register's bridge
  // and the network scale the demo's waiter holds.
  FakeBridge bridge;
  FakeScale scale;
  if (!bridge.start() || !scale.start()) {
    std::fprintf(stderr, "screens: the bridge or the scale did not start\n");
    return 1;
  }
  cash_register_api::setPort(bridge.port());
  scale.setGreeting("  1.250 kg\n");
  for (SeedUser& u : office.seed().users)
    for (rec::Json& s : u.user["scales"]) s["port"] = scale.port();
  session().setApiBaseUrl(office.url().toStdString());
  qputenv("KESTRUN_HUB_URL", office.hubUrl().toUtf8());
  session().setHubClient(&SignalR::instance());

  auto root = std::make_unique<MyApp>();
  root->resize(width, height);
  root->build();
  root->show();
  navtour::Walker w(root->navigator());
  // A call rung as scripts/ring.sh rings it.
  QNetworkAccessManager net;
  w.ring = [&](const QString& number) {
    QUrl url(office.url() + QStringLiteral("/demo/ring"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("number"), number);
    url.setQuery(q);
    QNetworkReply* reply = net.post(QNetworkRequest(url), QByteArray());
    (void)QTest::qWaitFor([reply] { return reply->isFinished(); }, navtour::kWaitMs);
    reply->deleteLater();
  };

  // The kitchen's "ready" on its first order, as the kitchen display sends
  // it with the kitchen user's session.
  // One request to the back office with the session `sid`: its answer, or
  // none when it failed or was no record.
  auto exchange = [&](const QString& sid, const QByteArray& verb, const QString& path,
                      const QByteArray& json = QByteArray("{}")) -> std::optional<rec::Json> {
    QNetworkRequest request(QUrl(office.url() + path));
    request.setRawHeader("Authorization", "basic " + sid.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = net.sendCustomRequest(request, verb, json);
    const bool finished = QTest::qWaitFor([reply] { return reply->isFinished(); }, navtour::kWaitMs);
    const QByteArray body = finished ? reply->readAll() : QByteArray();
    const bool good = finished && reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    if (!good) return std::nullopt;
    try {
      return rec::Json::parse(body.toStdString());
    } catch (const std::exception&) {
      return std::nullopt;
    }
  };
  w.kitchenReady = [&]() -> bool {
    const QString sid = office.openSession(QStringLiteral("mutfak"), QStringLiteral("1234"), 1);
    if (sid.isEmpty()) return false;
    const auto display = exchange(sid, "GET", QStringLiteral("/api/kitchendisplay/gets"));
    if (!display || !(*display)["result"].is_object()) return false;
    const rec::Json checks = (*display)["result"].value("checks", rec::Json::array());
    if (!checks.is_array() || checks.empty()) return false;
    const long long id = checks[0].value("id", 0LL);
    const auto marked =
        exchange(sid, "PUT", QStringLiteral("/api/kitchendisplay/update_orderstatus/%1").arg(id));
    office.closeSession(sid);
    return marked && (*marked).value("result", rec::Json()) == rec::Json(true);
  };

  // A new platform order, as the demo's command sends it.
  w.platformOrder = [&]() -> bool {
    QNetworkReply* reply =
        net.post(QNetworkRequest(QUrl(office.url() + QStringLiteral("/demo/platform-order"))), QByteArray());
    const bool finished = QTest::qWaitFor([reply] { return reply->isFinished(); }, navtour::kWaitMs);
    const bool good = finished && reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    return good;
  };

  // A demo switch of the back office turned on or off; false when refused.
  auto demoSwitch = [&](const QString& path, bool on) -> bool {
    QUrl url(office.url() + path);
    url.setQuery(on ? QStringLiteral("on=1") : QStringLiteral("on=0"));
    QNetworkReply* reply = net.post(QNetworkRequest(url), QByteArray());
    const bool finished = QTest::qWaitFor([reply] { return reply->isFinished(); }, navtour::kWaitMs);
    const bool good = finished && reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    return good;
  };

  // The value of a stop's push: "pending" names the first till transaction
  // that waits for an approval at the back office (as the back office's
  // push names it), anything else is the value itself.
  auto pushValue = [&](const QString& value) -> QString {
    if (value != QLatin1String("pending")) return value;
    const QString sid = office.openSession(QStringLiteral("admin"), QStringLiteral("1234"), 1);
    if (sid.isEmpty()) return {};
    const auto pending = exchange(sid, "POST", QStringLiteral("/api/CaseTransaction/gets"),
                                  QByteArray(R"({"transactionTypeID":0,"isApprove":0})"));
    office.closeSession(sid);
    if (!pending || !(*pending)["result"].is_array() || (*pending)["result"].empty()) return {};
    return QString::number((*pending)["result"][0].value("id", 0LL));
  };

  QFile list(QDir(out).filePath(QStringLiteral("pages.txt")));
  if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "screens: cannot write %s\n", qPrintable(list.fileName()));
    return 1;
  }
  QTextStream pages(&list);
  QFile findingsFile(QDir(out).filePath(QStringLiteral("findings.txt")));
  if (!findingsFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "screens: cannot write %s\n", qPrintable(findingsFile.fileName()));
    return 1;
  }
  QTextStream findings(&findingsFile);
  std::set<QString> pictured;
  QStringList missed;
  int found = 0;
  // The touch audit of the stop on top, "<stop> <WxH>|<rule>|<widget>".
  auto auditStop = [&](const QString& name, const QString& cls) {
    const QStringList seen = audit::findings(root.get(), w.top(), navtour::primaryOf(name),
                                             navtour::showsAppBar(cls), QSize(width, height));
    for (const QString& f : seen) {
      const QString line = QStringLiteral("%1 %2x%3|%4").arg(name).arg(width).arg(height).arg(f);
      findings << line << '\n';
      std::fprintf(stderr, "screens: touch audit: %s\n", qPrintable(line));
    }
    findings.flush();
    found += static_cast<int>(seen.size());
  };
  int written = 0;
  auto picture = [&](const QString& name, bool reached) {
    w.settle();
    const QString cls = w.topClass();
    const QString file = QDir(out).filePath(name + QStringLiteral(".png"));
    if (!root->grab().save(file)) {
      std::fprintf(stderr, "screens: cannot write %s\n", qPrintable(file));
      missed << name;
      return;
    }
    ++written;
    pages << name << ' ' << cls << (reached ? "" : " not-reached") << '\n';
    pages.flush();
    if (reached) {
      pictured.insert(cls);
      auditStop(name, cls);
      std::printf("%s %s\n", qPrintable(file), qPrintable(cls));
    } else {
      missed << name;
      QString said;
      if (w.top() && w.top()->objectName() == QLatin1String("dialogPage"))
        if (auto* text = w.top()->findChild<QLabel*>(QStringLiteral("dialogText"))) said = text->text();
      std::fprintf(stderr, "screens: %s not reached: %s %s\n", qPrintable(name), qPrintable(w.failure()),
                   qPrintable(said));
    }
    if (names) std::printf("  shown: %s\n", qPrintable(w.shownNames().join(QLatin1Char(' '))));
    std::fflush(stdout);
  };

  // The login page and the PIN pad the administrator meets after it.
  picture(QStringLiteral("login"), w.until(QStringLiteral("LoginPageState")));
  const bool in = w.login(QStringLiteral("1"), QStringLiteral("admin"), QStringLiteral("1234"));
  picture(QStringLiteral("pin-pad"), in && w.until(QStringLiteral("PinPad"), 20000));

  // KESTRUN_TOUR_ONLY: a regular expression of the stops to walk (writing a stop).
  const QRegularExpression only(qEnvironmentVariable("KESTRUN_TOUR_ONLY", QStringLiteral(".")));
  // The demo user the program is logged in as ("user/password"); a stop of
  // another user starts the program again (a station of its own) and logs
  // in as that user.
  QString current = QStringLiteral("admin/1234");
  std::vector<std::unique_ptr<QTemporaryDir>> stations;
  for (const navtour::Stop& stop : navtour::stops()) {
    if (!only.match(stop.name).hasMatch()) continue;
    const QString want = stop.asUser.isEmpty() ? QStringLiteral("admin/1234") : stop.asUser;
    bool ready = true;
    const bool switched = !stop.demoSwitch.isEmpty() && demoSwitch(stop.demoSwitch, true);
    if (!stop.demoSwitch.isEmpty() && !switched)
      std::fprintf(stderr, "screens: the demo switch %s was refused\n", qPrintable(stop.demoSwitch));
    if (want != current || !stop.push.isEmpty() || !stop.demoSwitch.isEmpty()) {
      root.reset();
      auto ended = std::make_shared<bool>(false);
      [](std::shared_ptr<bool> done) -> QCoro::Task<> {
        co_await session().endSession();
        *done = true;
      }(ended);
      (void)QTest::qWaitFor([ended] { return *ended; }, navtour::kWaitMs);
      // A station of its own: its own settings (no remembered login).
      stations.push_back(std::make_unique<QTemporaryDir>());
      SettingsStore::setFolder(stations.back()->path());
      if (!stop.push.isEmpty()) {
        // The phone's push, handed to the app's own entry point for it.
        RemoteMessage message;
        message.data = rec::Json{{"apns-priority", "10"},
                                 {"screen", stop.push.section(QLatin1Char(':'), 0, 0).toStdString()},
                                 {"value", pushValue(stop.push.section(QLatin1Char(':'), 1)).toStdString()}};
        PushNotificationsManager::_firebaseMessagingBackgroundHandler(message);
      }
      root = std::make_unique<MyApp>();
      root->resize(width, height);
      root->build();
      root->show();
      auto kitchenReady = w.kitchenReady;
      auto platformOrder = w.platformOrder;
      w = navtour::Walker(root->navigator(), w.ring);
      w.kitchenReady = kitchenReady;
      w.platformOrder = platformOrder;
      w.pin = want.startsWith(QLatin1String("garson2/"))   ? QStringLiteral("2222")
              : want.startsWith(QLatin1String("garson1/")) ? QStringLiteral("1111")
                                                           : QStringLiteral("0000");
      ready = w.login(QStringLiteral("1"), want.section(QLatin1Char('/'), 0, 0),
                      want.section(QLatin1Char('/'), 1));
      current = want;
    } else {
      ready = w.home();
    }
    if (!ready)
      std::fprintf(stderr, "screens: cannot start %s as %s: %s\n", qPrintable(stop.name), qPrintable(want),
                   qPrintable(w.failure()));
    const bool reached = ready && switched == !stop.demoSwitch.isEmpty() && stop.go(w);
    picture(stop.name, reached);
    // Off again, and the next stop on a station that logged in without it.
    if (!stop.demoSwitch.isEmpty()) {
      if (!demoSwitch(stop.demoSwitch, false))
        std::fprintf(stderr, "screens: the demo switch %s did not go off\n", qPrintable(stop.demoSwitch));
      current.clear();
    }
  }

  int failed = 0;
  if (check) {
    const auto classes = navtour::pageClasses(QStringLiteral(KESTRUN_SOURCE_DIR "/app/Pages"));
    const QStringList left = navtour::unshown(classes, pictured);
    const std::map<QString, QString> waiting = navtour::notReachedYet();
    int unexplained = 0;
    for (const QString& c : left) {
      if (waiting.count(c)) continue;
      std::fprintf(stderr, "screens: no picture shows the page class %s\n", qPrintable(c));
      ++unexplained;
    }
    // A page the tour reaches now leaves the list of those it does not.
    int stale = 0;
    for (const auto& [c, why] : waiting)
      if (!left.contains(c)) {
        std::fprintf(stderr, "screens: %s has a picture now: take it off notReachedYet()\n", qPrintable(c));
        ++stale;
      }
    for (const QString& m : missed)
      std::fprintf(stderr, "screens: the stop %s was not reached\n", qPrintable(m));
    std::fprintf(stderr,
                 "screens: %zu page classes, %lld with no picture (%zu of them not reached yet, as listed), "
                 "%lld stops not reached, %d touch-audit findings\n",
                 classes.size(), static_cast<long long>(left.size()), waiting.size(),
                 static_cast<long long>(missed.size()), found);
    failed = unexplained + stale + missed.size() + found;
  }
  root.reset();
  SettingsStore::setFolder({});
  ProgramLauncher::setProgramFolder({});
  driver.reset();
  TaskRunner::setInstance(nullptr);
  if (written == 0) return 1;
  return failed ? 1 : 0;
}

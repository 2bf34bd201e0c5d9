// screens [--check] WxH OUTDIR: the whole program against an in-process fake
// back office with the demo restaurant, walked as a user walks it (the login
// page, the PIN pad, then every stop of tour_stops.h reached from the Home
// page by its own taps), a picture of each stop written to OUTDIR/<name>.png
// at that window size, offscreen, and OUTDIR/pages.txt naming the page class
// each picture shows. With --check it fails when a stop is not reached or a
// page class under app/Pages has no picture. scripts/screens.sh builds and
// runs it.
#include <cstdio>
#include <memory>
#include <set>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "FakeBackOffice.h"
#include "MyApp.h"
#include "NavigationTour.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "demo_routes.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "platform/settings/SettingsStore.h"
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

  // The program's own folders: settings and working folder (catalogue cache).
  QTemporaryDir settingsDir, workDir;
  if (!settingsDir.isValid() || !workDir.isValid()) return 1;
  SettingsStore::setFolder(settingsDir.path());
  QDir::setCurrent(workDir.path());

  TaskRunner runner;
  TaskRunner::setInstance(&runner);
  auto driver = std::make_unique<QtTaskDriver>(runner);
  AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));

  FakeBackOffice office;
  addDemoRoutes(office, true);
  if (!office.start()) {
    std::fprintf(stderr, "screens: the fake back office did not start\n");
    return 1;
  }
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

  QFile list(QDir(out).filePath(QStringLiteral("pages.txt")));
  if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "screens: cannot write %s\n", qPrintable(list.fileName()));
    return 1;
  }
  QTextStream pages(&list);
  std::set<QString> pictured;
  QStringList missed;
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
  // another user logs out through the Home page's exit tile and in again.
  QString current = QStringLiteral("admin/1234");
  for (const navtour::Stop& stop : navtour::stops()) {
    if (!only.match(stop.name).hasMatch()) continue;
    const QString want = stop.asUser.isEmpty() ? QStringLiteral("admin/1234") : stop.asUser;
    bool ready = true;
    if (want != current) {
      ready = w.home() && w.tap(QStringLiteral("homeTile_cikis"));
      if (ready && w.shown<QAbstractButton>(QStringLiteral("dialogYes"))) ready = w.tap(QStringLiteral("dialogYes"));
      ready = ready && w.login(QStringLiteral("1"), want.section(QLatin1Char('/'), 0, 0), want.section(QLatin1Char('/'), 1));
      current = want;
    } else if (stop.asUser.isEmpty()) {
      ready = w.home();
    }
    if (!ready)
      std::fprintf(stderr, "screens: cannot start %s as %s: %s\n", qPrintable(stop.name), qPrintable(want),
                   qPrintable(w.failure()));
    const bool reached = ready && stop.go(w);
    picture(stop.name, reached);
  }

  int failed = 0;
  if (check) {
    const auto classes = navtour::pageClasses(QStringLiteral(KESTRUN_SOURCE_DIR "/app/Pages"));
    const QStringList left = navtour::unshown(classes, pictured);
    for (const QString& c : left) std::fprintf(stderr, "screens: no picture shows the page class %s\n", qPrintable(c));
    for (const QString& m : missed) std::fprintf(stderr, "screens: the stop %s was not reached\n", qPrintable(m));
    std::fprintf(stderr, "screens: %zu page classes, %lld without a picture, %lld stops not reached\n",
                 classes.size(), static_cast<long long>(left.size()), static_cast<long long>(missed.size()));
    failed = left.size() + missed.size();
  }
  root.reset();
  driver.reset();
  TaskRunner::setInstance(nullptr);
  if (written == 0) return 1;
  return failed ? 1 : 0;
}

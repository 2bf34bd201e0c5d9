// screens WxH OUTDIR: renders every screen of the tour (ScreenTour.h) to
// OUTDIR/<name>.png at that window size, offscreen, against an in-process
// fake back office with the demo restaurant. scripts/screens.sh builds and
// runs it.
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QTest>

#include "FakeBackOffice.h"
#include "ScreenTour.h"
#include "Session/Session.h"
#include "demo_routes.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "style/Theme.h"
#include "ui/Navigator.h"

namespace {

// Lets the page load what it asks the back office for and lay itself out.
void settle() {
  for (int i = 0; i < 5; ++i) {
    auto ran = std::make_shared<bool>(false);
    TaskRunner::instance().post([ran] { *ran = true; });
    if (!QTest::qWaitFor([ran] { return *ran; }, 5000))
      qWarning("settle: the task runner did not run within 5 s");
    QTest::qWait(150);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: screens WIDTHxHEIGHT OUTDIR\n");
    return 2;
  }
  const QStringList wh = QString::fromLocal8Bit(argv[1]).split(QLatin1Char('x'));
  const int width = wh.value(0).toInt(), height = wh.value(1).toInt();
  if (width < 200 || height < 200) {
    std::fprintf(stderr, "screens: bad size %s\n", argv[1]);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(out);

  TaskRunner runner;
  TaskRunner::setInstance(&runner);
  QtTaskDriver driver(runner);
  AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
  AppLocalizations::instance().load(QStringLiteral("tr"));

  FakeBackOffice office;
  addDemoRoutes(office, true);
  if (!office.start()) {
    std::fprintf(stderr, "screens: the fake back office did not start\n");
    return 1;
  }
  session().setApiBaseUrl(office.url().toStdString());
  session().setUserCredentials(office.openSession("admin", "1234", 1).toStdString());
  // The demo user as the screens show them: names in the user's language.
  AuthenticatedUser user;
  user.user.name = "Ayşe";
  user.user.surname = "Yılmaz";
  user.user.languageID = 1;
  session().setUser(user);
  if (!tour::loadCatalogue()) std::fprintf(stderr, "screens: the demo catalogue did not load\n");

  int written = 0;
  for (const tour::Stop& stop : tour::stops()) {
    auto nav = std::make_unique<Navigator>();
    theme::apply(nav.get());
    nav->resize(width, height);
    nav->show();
    nav->push(new Page);
    if (stop.office) stop.office(office);
    Page* page = stop.make();
    nav->push(page);
    settle();
    if (stop.act) {
      stop.act(page);
      settle();
    }
    if (stop.over) {
      nav->push(stop.over(page));
      settle();
    }
    const QString file = QDir(out).filePath(stop.name + QStringLiteral(".png"));
    if (nav->grab().save(file)) {
      ++written;
      std::printf("%s\n", qPrintable(file));
    } else {
      std::fprintf(stderr, "screens: cannot write %s\n", qPrintable(file));
    }
    nav.reset();
    office.clearScripts();
    QTest::qWait(50);
  }
  TaskRunner::setInstance(nullptr);
  return written > 0 ? 0 : 1;
}

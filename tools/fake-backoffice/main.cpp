// fake-backoffice --port N [--hub-port M] [--seed DIR]
// Serves the fake back office with the demo restaurant on 127.0.0.1 until
// stopped. Log in with company code 1, user "admin", password "1234".
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "FakeBackOffice.h"
#include "demo_routes.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("fake-backoffice");

  QCommandLineParser cli;
  cli.setApplicationDescription("Fake back office (REST and hub) for tests and the demo run, on 127.0.0.1.");
  cli.addHelpOption();
  QCommandLineOption portOpt("port", "REST port (0: any free port).", "N", "5080");
  QCommandLineOption hubPortOpt("hub-port", "Hub port (0: any free port).", "M", "0");
  QCommandLineOption seedOpt("seed", "Seed folder.", "DIR", FakeBackOffice::defaultSeedDir());
  cli.addOptions({portOpt, hubPortOpt, seedOpt});
  cli.process(app);

  bool ok = false, hubOk = false;
  const uint port = cli.value(portOpt).toUInt(&ok);
  const uint hubPort = cli.value(hubPortOpt).toUInt(&hubOk);
  if (!ok || !hubOk || port > 65535 || hubPort > 65535) {
    std::fprintf(stderr, "fake-backoffice: bad --port or --hub-port\n");
    return 2;
  }
  try {
    FakeBackOffice office(cli.value(seedOpt));
    addDemoRoutes(office, true);
    office.prepareCatalogue();  // the seed's catalogue does not change while the program runs
    if (!office.start(quint16(port), quint16(hubPort))) {
      std::fprintf(stderr, "fake-backoffice: cannot listen on 127.0.0.1:%u and :%u\n", port, hubPort);
      return 1;
    }
    std::printf("fake back office on %s, hub on %s (seed %s)\n", qPrintable(office.url()),
                qPrintable(office.hubUrl()), qPrintable(cli.value(seedOpt)));
    std::printf("log in with company code %d, user \"admin\", password \"1234\"\n",
                office.seed().companyId());
    std::fflush(stdout);
    return app.exec();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fake-backoffice: %s\n", e.what());
    return 1;
  }
}

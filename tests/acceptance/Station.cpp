// The station program of the restaurant-day suite (see Station.h).
#include "Station.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <iostream>
#include <string>

#include "CashRegister/cash_register_api.h"
#include "EscPosReader.h"
#include "Pages/shell/Home.h"
#include "ProgramStandIns.h"
#include "Services/MobileServices.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "platform/settings/SettingsStore.h"

namespace day {

namespace {

// Looks at the words after the program name and takes the one behind the first match. A key that
// is absent, or stands last without a value, gives an empty string, which toInt() later reads as
// 0, so a number option left out changes nothing.
QString argument(int argc, char** argv, const char* key) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == key) return QString::fromLocal8Bit(argv[i + 1]);
  return {};
}

// dump() without an indent keeps the answer on one line, the unit StationProcess::readAnswer
// parses. std::endl also flushes; in a pipe the text could otherwise stay buffered while the other
// side waits.
void reply(const rec::Json& answer) {
  std::cout << answer.dump() << std::endl;
}

rec::Json textsOf(const QStringList& texts) {
  rec::Json out = rec::Json::array();
  for (const QString& t : texts) out.push_back(t.toStdString());
  return out;
}

// Runs one command to its end. A wait or click spins the event loop inside this call, so the
// caller must keep further input out meanwhile.
rec::Json answer(AppDriver& app, const rec::Json& command) {
  const std::string cmd = command.value("cmd", std::string());
  const QString name = QString::fromStdString(command.value("name", std::string()));
  if (cmd == "wait") {
    const int count = command.value("count", 1);
    const QString contains = QString::fromStdString(command.value("contains", std::string()));
    const QString absent = QString::fromStdString(command.value("absent", std::string()));
    QStringList seen;
    // Each poll reads the widgets afresh into `seen`, so a wait that times out still reports its
    // last reading. `contains` and `absent` are tested on all texts joined by newlines: with "Tea"
    // and "Cola" shown, count 2 and contains "Cola" pass, while absent "Tea" fails.
    const bool ok = QTest::qWaitFor(
        [&] {
          seen = app.texts(name);
          const QString all = seen.join(QLatin1Char('\n'));
          return seen.size() >= count && (contains.isEmpty() || all.contains(contains)) &&
                 (absent.isEmpty() || !all.contains(absent));
        },
        command.value("ms", uitest::kWaitMs));
    return rec::Json{{"ok", ok}, {"texts", textsOf(seen)}, {"top", app.topName().toStdString()}};
  }
  // The presence of "in" picks this form, and an "index" sent along is then ignored. "ok" says
  // that the button was pressed, not that the press had its effect.
  if (cmd == "click" && command.contains("in"))
    return rec::Json{{"ok", app.clickIn(name, QString::fromStdString(command.value("in", std::string())),
                                        QString::fromStdString(command.value("containing", std::string())))}};
  if (cmd == "click") return rec::Json{{"ok", app.click(name, command.value("index", 0))}};
  if (cmd == "top") return rec::Json{{"ok", true}, {"top", app.topName().toStdString()}};
  return rec::Json{{"ok", false}, {"error", "unknown command " + cmd}};
}

}  // namespace

Slip decode(const QByteArray& bytes) {
  Slip s;
  const auto reading = fakeprinter::readEscPos(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  for (const std::string& l : fakeprinter::renderLines(reading)) s.lines << QString::fromLatin1(l.c_str());
  return s;
}

// The last cut must start within the final three bytes: in 100 bytes at 97 or later. Text after a
// cut makes the slip unfinished again, and empty data has no cut.
bool endsWithCut(const QByteArray& bytes) {
  const qsizetype at = bytes.lastIndexOf(QByteArray("\x1dV", 2));
  return at >= 0 && at >= bytes.size() - 3;
}

// Connections still being written are left out, so the count can grow between two calls.
std::vector<Slip> slipsOn(const fakeprinter::FakePrinter& p) {
  std::vector<Slip> out;
  for (const auto& c : p.connections())
    if (!c.data.isEmpty() && (c.closed || endsWithCut(c.data))) out.push_back(decode(c.data));
  return out;
}

// `after` counts slips as slipsOn lists them, so take it from there before printing. With 5 slips
// and `after` 2, indexes 4, 3 and 2 are tried; an `after` of 5 or more finds nothing.
std::optional<Slip> lastSlipWith(const fakeprinter::FakePrinter& p, const QString& marker,
                                 std::size_t after) {
  const std::vector<Slip> all = slipsOn(p);
  for (std::size_t i = all.size(); i > after; --i)
    if (all[i - 1].has(marker)) return all[i - 1];
  return std::nullopt;
}

rec::Json askOffice(FakeBackOffice& office, const QString& sid, const QString& path, const rec::Json& body) {
  QNetworkAccessManager net;
  QNetworkRequest request(QUrl(office.url() + path));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  request.setRawHeader("Authorization", "basic " + sid.toUtf8());
  std::unique_ptr<QNetworkReply> reply(net.post(request, QByteArray::fromStdString(body.dump())));
  // Waiting here runs the event loop, which lets an office living in this process serve the
  // request.
  if (!QTest::qWaitFor([&] { return reply->isFinished(); }, uitest::kWaitMs)) return rec::Json();
  // Parsing without exceptions turns a malformed body into a value that is not an object, so the
  // next check catches it.
  const rec::Json answer = rec::Json::parse(reply->readAll().toStdString(), nullptr, false);
  if (!answer.is_object() || !answer.contains("result")) return rec::Json();
  const rec::Json& result = answer["result"];
  return result.is_string() ? rec::Json::parse(result.get<std::string>(), nullptr, false) : result;
}

// Relies on the seed's order: entry 0 is the bill printer, entry 1 the kitchen printer.
void movePrinters(FakeBackOffice& office, quint16 billPort, quint16 kitchenPort) {
  office.seed().printers[0]["ipAddress"] = "127.0.0.1:" + std::to_string(billPort);
  office.seed().printers[1]["ipAddress"] = "127.0.0.1:" + std::to_string(kitchenPort);
}

bool loadApp() {
  AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
  if (!AppLocalizations::instance().load("tr")) return false;
  session().setHubClient(&SignalR::instance());
  return true;
}

std::unique_ptr<MyApp> openWindow(int width, int height) {
  auto root = std::make_unique<MyApp>();
  root->resize(width, height);
  root->build();
  root->show();
  return root;
}

// Exit codes tell how far the start came: 2 folders, 3 texts, 4 login page, 5 login, 6 splash
// page.
int runStation(int argc, char** argv) {
  const QString user = argument(argc, argv, "--station");
  const QString password = argument(argc, argv, "--password");
  uitest::ProgramFolders folders;
  if (!folders.install()) return 2;
  TaskRunner runner;
  TaskRunner::setInstance(&runner);
  auto driver = std::make_unique<QtTaskDriver>(runner);
  if (!loadApp()) return 3;
  session().setApiBaseUrl(argument(argc, argv, "--api").toStdString());
  qputenv("KESTRUN_HUB_URL", argument(argc, argv, "--hub").toUtf8());
  // The fiscal register's bridge of this terminal (a fake of the suite), and
  // how long the register's quick steps may take.
  if (const int port = argument(argc, argv, "--bridge-port").toInt(); port > 0)
    cash_register_api::setPort(static_cast<quint16>(port));
  if (const int ms = argument(argc, argv, "--bridge-quick-ms").toInt(); ms > 0)
    cash_register_api::setQuickTimeout(std::chrono::milliseconds(ms));
  if (const QString push = argument(argc, argv, "--push"); !push.isEmpty()) {
    RemoteMessage message;
    // Splits at the first colon only: "CaseTransactionRequestConfirmation:12" gives that screen
    // and value "12", and "a:b:c" gives value "b:c".
    message.data = rec::Json{{"apns-priority", "10"},
                             {"screen", push.section(QLatin1Char(':'), 0, 0).toStdString()},
                             {"value", push.section(QLatin1Char(':'), 1).toStdString()}};
    PushNotificationsManager::_firebaseMessagingBackgroundHandler(message);
  }

  // The block ends the window's driver and the input notifier before the task driver and runner
  // are taken down.
  int code = 0;
  {
    auto root = openWindow(1280, 800);
    AppDriver app(root.get());
    // True here means only that the login button was pressed; whether the user got in shows in the
    // settle that follows.
    if (!app.login(user, password)) {
      qWarning().noquote() << "station" << user << ": no login page";
      return 4;
    }
    // The station is in use once its first page after the login has run its
    // start-up (a station screen of the kitchen or the board takes over).
    if (!app.settle([](Page* p) { return !dynamic_cast<LoginPage*>(p); })) {
      qWarning().noquote() << "station" << user << ": not logged in";
      return 5;
    }
    // The register holder is greeted by the splash page once; a tap on it
    // leads on to Home, as it does for a person.
    if (Page* splash = app.top(); splash && splash->objectName() == QLatin1String("splashPage")) {
      QTest::mouseClick(splash, Qt::LeftButton);
      if (!app.settle([](Page* p) { return p->objectName() != QLatin1String("splashPage"); })) {
        qWarning().noquote() << "station" << user << ": the splash page stayed";
        return 6;
      }
    }
    // This unasked first line is what startStation waits for, so it must precede every command's
    // answer.
    reply(rec::Json{{"ok", true}, {"station", user.toStdString()}, {"top", app.topName().toStdString()}});

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
      // Answering runs nested event loops. With the notifier on, another line could start a second
      // command inside the first.
      input.setEnabled(false);
      std::string line;
      // End of input is the order to quit. The notifier stays off, as a closed pipe would keep
      // reporting itself readable.
      if (!std::getline(std::cin, line)) {
        QCoreApplication::exit(0);
        return;
      }
      const rec::Json command = rec::Json::parse(line, nullptr, false);
      reply(command.is_object() ? answer(app, command) : rec::Json{{"ok", false}, {"error", "not JSON"}});
      input.setEnabled(true);
    });
    code = QCoreApplication::exec();
    // The logout is given its time; the station ends either way.
    static_cast<void>(uitest::AppBench::endSession());
    // The AppDriver still holds the plain window pointer, so nothing may go through it from here
    // on.
    root.reset();
  }
  // The driver was built on the runner and goes first; the global pointer is cleared because the
  // runner is a local that dies on return.
  driver.reset();
  TaskRunner::setInstance(nullptr);
  return code;
}

}  // namespace day

// A stand-in for the serial-scale bridge "KestrunPos.Scale.exe" (test tool).
// It writes how it was started to the file named by FAKE_SCALE_RECORD (one
// line each: "pid <n>", "cwd <dir>", then "arg <a>" per argument), then
//   - prints the lines of FAKE_SCALE_LINES ("|" between lines) to standard
//     output, again every FAKE_SCALE_REPEAT_MS when that is set;
//   - serves FAKE_SCALE_FRAMES ("|" between frames) to every client of
//     127.0.0.1:FAKE_SCALE_SERVE_PORT when that is set, one frame every
//     100 ms.
// It ends by itself after FAKE_SCALE_LIFETIME_MS (default 20000).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <cstdio>

#include "FakeScale.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString record = qEnvironmentVariable("FAKE_SCALE_RECORD");
  if (!record.isEmpty()) {
    QFile f(record);
    if (f.open(QIODevice::Append | QIODevice::Text)) {
      QByteArray text = "pid " + QByteArray::number(QCoreApplication::applicationPid()) + "\n";
      text += "cwd " + QDir::currentPath().toUtf8() + "\n";
      const QStringList args = QCoreApplication::arguments();
      for (int i = 1; i < args.size(); ++i) text += "arg " + args[i].toUtf8() + "\n";
      text += "end\n";
      f.write(text);
    }
  }
  const QStringList lines =
      qEnvironmentVariable("FAKE_SCALE_LINES").split(QLatin1Char('|'), Qt::SkipEmptyParts);
  auto print = [lines] {
    for (const QString& l : lines) std::printf("%s\n", l.toUtf8().constData());
    std::fflush(stdout);
  };
  if (!lines.isEmpty()) {
    QTimer::singleShot(0, print);
    const int repeat = qEnvironmentVariableIntValue("FAKE_SCALE_REPEAT_MS");
    if (repeat > 0) {
      auto* t = new QTimer(&app);
      QObject::connect(t, &QTimer::timeout, print);
      t->start(repeat);
    }
  }
  FakeScale server;
  const int servePort = qEnvironmentVariableIntValue("FAKE_SCALE_SERVE_PORT");
  if (servePort > 0) {
    if (!server.start(static_cast<quint16>(servePort))) return 2;
    const QStringList frames =
        qEnvironmentVariable("FAKE_SCALE_FRAMES").split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (!frames.isEmpty()) {
      auto* t = new QTimer(&app);
      auto next = std::make_shared<int>(0);
      QObject::connect(t, &QTimer::timeout, [&server, frames, next] {
        server.send(frames[*next % frames.size()].toUtf8());
        ++*next;
      });
      t->start(100);
    }
  }
  bool ok = false;
  int lifetime = qEnvironmentVariableIntValue("FAKE_SCALE_LIFETIME_MS", &ok);
  if (!ok || lifetime <= 0) lifetime = 20000;
  QTimer::singleShot(lifetime, &app, &QCoreApplication::quit);
  return app.exec();
}

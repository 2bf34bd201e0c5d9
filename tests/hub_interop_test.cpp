// An independent client of the hub protocol (the official JavaScript client,
// run by Node) connects to the fake hub and receives a pushed message: proof
// that the fake hub speaks the real protocol, and so that the tests of our
// own client against it mean something. Node and the client package are part
// of the set-up (scripts/setup.sh --tests); when they are missing the test fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "FakeHub.h"
#include "hub_test_util.h"
#include "platform/hub/HubProtocol.h"

namespace {

const QString kInteropDir = QStringLiteral(KESTRUN_SOURCE_DIR "/tests/interop");

QString findNode() {
  for (const char* name : {"node", "nodejs"}) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty()) return path;
  }
  return {};
}

}  // namespace

TEST(HubInterop, TheOfficialClientConnectsAndReceivesAPushedMessage) {
  hubtest::qtApp();
  const QString node = findNode();
  ASSERT_FALSE(node.isEmpty()) << "node is not installed; run scripts/setup.sh --tests";
  ASSERT_TRUE(QFileInfo::exists(kInteropDir + "/node_modules/@microsoft/signalr/package.json"))
      << "the hub client package is not installed; run scripts/setup.sh --tests (npm ci --prefix "
         "tests/interop)";

  FakeHub fake;
  ASSERT_TRUE(fake.listen());

  QProcess proc;
  proc.setWorkingDirectory(kInteropDir);
  proc.setProcessChannelMode(QProcess::MergedChannels);
  proc.start(node, {kInteropDir + "/hub-client.mjs", fake.hubUrl("interop-user")});
  ASSERT_TRUE(proc.waitForStarted(10000)) << proc.errorString().toStdString();

  QByteArray out;
  auto readOut = [&] { out += proc.readAll(); };
  QObject::connect(&proc, &QProcess::readyRead, readOut);
  const bool connected =
      hubtest::pumpUntil([&] { return out.contains("connected ") || proc.state() == QProcess::NotRunning; },
                         std::chrono::seconds(20));
  readOut();
  ASSERT_TRUE(connected && out.contains("connected ")) << out.toStdString();
  ASSERT_TRUE(hubtest::pumpUntil([&] { return fake.openCount("interop-user") == 1; }));

  // The id the client got from the negotiate step is the fake's.
  const auto clients = fake.clients();
  ASSERT_EQ(clients.size(), 1u);
  EXPECT_TRUE(out.contains("connected " + clients[0].connectionId.toUtf8())) << out.toStdString();
  const auto upgrades = fake.requests("upgrade");
  ASSERT_EQ(upgrades.size(), 1u);
  EXPECT_EQ(upgrades[0].query("id"), clients[0].token);
  EXPECT_EQ(fake.requests("negotiate").at(0).query("negotiateVersion"), "1");

  const std::string body = R"({"ProcessType":2,"Values":"Bahçe 3"})";
  ASSERT_EQ(fake.pushText("ReceiveMessage", body, QString("interop-user")), 1);
  const bool finished =
      hubtest::pumpUntil([&] { return proc.state() == QProcess::NotRunning; }, std::chrono::seconds(20));
  readOut();
  if (!finished) {
    proc.kill();
    proc.waitForFinished(2000);
  }
  ASSERT_TRUE(finished) << out.toStdString();
  EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(proc.exitCode(), 0) << out.toStdString();
  // The client got the one argument, the JSON text, unchanged.
  const std::string expected = "received " + rec::Json::array({body}).dump();
  EXPECT_TRUE(out.contains(QByteArray::fromStdString(expected))) << out.toStdString();
  // Its stop sent the protocol's close message, the same one our client
  // sends, and closed the socket; the hub forgot the connection.
  EXPECT_TRUE(hubtest::pumpUntil([&] { return fake.openCount() == 0; }));
  ASSERT_FALSE(fake.received().empty()) << out.toStdString();
  std::string ours = hub::encodeClientClose();
  ours.pop_back();  // the record separator
  EXPECT_EQ(rec::Json::parse(fake.received().back().text), rec::Json::parse(ours));
  EXPECT_TRUE(hubtest::pumpUntil([&] { return fake.knownConnections() == 0; }));
}

// A flood of hub messages against one page's coalesced reload, through the
// fake back office's hub (2,000 messages unless told; the held answer's delay
// must outlast their handling, 8 s unless `held` sets one):
//
//   QString why = hubflood::foldsIntoOneRun(*office_, "/api/kitchendisplay/gets", held,
//                                           page->hubReloads(), [&] { kitchen_->pushKitchen(16); });
//   QVERIFY2(why.isEmpty(), qPrintable(why));
//
// While the reload's answer to `path` is held back (`held`, its delay), the
// messages arrive and every one of them is handled; the back office sees the
// one request in flight and no other, one run waits, and the program holds
// no request per message; `during`, when given, uses the page meanwhile
// (answers "" or what went wrong). Then the held answer comes, the one waiting run
// goes, and nothing more. Answers "" or what went wrong.
#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>
#include <QtTest/QTest>
#include <chrono>
#include <functional>

#include "Data/MyHttpOverrides.h"
#include "FakeBackOffice.h"
#include "ui/Coalesce.h"

namespace hubflood {

// Requests of the program's client that are alive (in flight or not yet freed).
inline int liveReplies() {
  return static_cast<int>(MyHttpOverrides::sharedClient()->findChildren<QNetworkReply*>().size());
}

inline QString foldsIntoOneRun(FakeBackOffice& office, const QString& path, FakeReply held,
                               const ui::Coalescer& reload, const std::function<void()>& push,
                               int messages = 2000, const std::function<QString()>& during = {}) {
  if (!QTest::qWaitFor([&] { return !reload.running(); }, 10000))
    return QStringLiteral("the first load never ended");
  const std::size_t sent = office.requestsTo(path).size();
  const std::uint64_t asked = reload.requests();
  const std::uint64_t runs = reload.runs();
  if (held.delay.count() == 0) held.delay = std::chrono::seconds(8);
  office.script(path, held);
  for (int i = 0; i < messages; ++i) push();
  // Every message is handled while the first answer is still held back.
  if (!QTest::qWaitFor([&] { return reload.requests() == asked + std::uint64_t(messages); }, 60000))
    return QStringLiteral("%1 of %2 messages handled").arg(reload.requests() - asked).arg(messages);
  if (!QTest::qWaitFor([&] { return office.requestsTo(path).size() >= sent + 1; }, 10000))
    return QStringLiteral("no reload reached the back office");
  if (office.requestsTo(path).size() != sent + 1)
    return QStringLiteral("%1 reloads reached the back office during the flood, 1 expected")
        .arg(office.requestsTo(path).size() - sent);
  if (!reload.running() || !reload.queued())
    return QStringLiteral("the held load ended before the flood was handled, or no run waits after it");
  if (liveReplies() > 2) return QStringLiteral("%1 requests alive during the flood").arg(liveReplies());
  if (during) {
    const QString why = during();  // the page is used while the load is held back
    if (!why.isEmpty()) return why;
    if (!reload.running()) return QStringLiteral("the held load ended before the page was used");
  }
  // The held answer, the one waiting run, and nothing more.
  if (!QTest::qWaitFor([&] { return !reload.running(); }, 30000))
    return QStringLiteral("the reloads never ended");
  if (office.requestsTo(path).size() != sent + 2)
    return QStringLiteral("%1 reloads after the flood, 2 expected")
        .arg(office.requestsTo(path).size() - sent);
  if (reload.runs() != runs + 2) return QStringLiteral("%1 runs, 2 expected").arg(reload.runs() - runs);
  return {};
}

}  // namespace hubflood

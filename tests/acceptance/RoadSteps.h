// The acceptance roads' steps: every failure names the road and the step it
// was met at ("road N, step S: waited for WHAT").
//
//   ROAD("3 a package order");
//   STEP("send");
//   PRESS("sendOrder");
//   WAIT_FOR(app().topName() == "Order", "the Order page");
#pragma once

#include <QString>
#include <QtTest>

#include "UiTestUtil.h"

namespace {

QString g_road;
QString g_step;

QString where() {
  return QStringLiteral("road %1, step %2: ").arg(g_road, g_step);
}

}  // namespace

#define ROAD(n) g_road = QStringLiteral(n)
#define STEP(s) g_step = QStringLiteral(s)
// Waits (bounded) for `cond`; fails with "road N, step S: waited for WHAT".
#define WAIT_FOR(cond, what)                                                 \
  do {                                                                       \
    if (!QTest::qWaitFor([&]() -> bool { return (cond); }, uitest::kWaitMs)) \
      QFAIL(qPrintable(where() + QStringLiteral("waited for ") + (what)));   \
  } while (0)
#define CHECK(cond, what)                             \
  do {                                                \
    if (!(cond)) QFAIL(qPrintable(where() + (what))); \
  } while (0)
// Presses the button of object name `name` on the driven station (`app()`).
#define PRESS(name)                        \
  CHECK(app().click(QStringLiteral(name)), \
        QStringLiteral("no button " name " to press on ") + app().topName())

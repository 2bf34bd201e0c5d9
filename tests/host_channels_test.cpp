// Named channels between the app and the host's plug-ins, through the engine
// interface exactly as the host uses it.
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <string>
#include <vector>

#include "kestrun_engine.h"
#include "platform/TaskRunner.h"
#include "platform/channels/Channels.h"
#include "platform/channels/Engine.h"

namespace {

// Sets up both sides of a channel: the engine is reached through its function table, as a host
// would do, while the app side uses Channels. Work queued for the app waits in a runner driven by
// a manual clock, so a test decides with runDue() when answers and events arrive and can check the
// state before that.
struct ChannelFixture : ::testing::Test {
  // Declared before the runner because members are initialised in declaration order and the runner
  // is built from this clock.
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  TaskRunner runner{clock};
  const KestrunEngineApi* api = nullptr;
  KestrunEngine* engine = nullptr;

  void SetUp() override {
    // Installed before the engine is created, so that whatever the engine and Channels post lands
    // in this fixture's runner.
    TaskRunner::setInstance(&runner);
    api = engineApi(EngineViewHooks{});
    KestrunProject project{"data/assets", "data/icudtl.dat", "data/app.so", "/opt/kestrun"};
    engine = api->create(&project, nullptr, 100, 100);
    ASSERT_NE(engine, nullptr);
  }
  void TearDown() override {
    // Tests that release the engine themselves swap the pointer for null, which keeps it from
    // being released twice here.
    if (engine) api->release(engine);
    // The runner is a member and dies with the fixture, so the global pointer to it must be
    // cleared first.
    TaskRunner::setInstance(nullptr);
  }
  KestrunRegistrar* registrar(const char* name = "TestPlugin") { return api->registrar_for(engine, name); }
};

// A plug-in handler that answers from a table of method → behaviour.
struct EchoPlugin {
  const KestrunEngineApi* api;
  std::vector<std::string> calls;
  // Set by the "later" method, which returns without answering; the test then owes the reply.
  KestrunReply* held = nullptr;  // for answers given later

  // Static because the interface takes a plain function pointer; the object comes back through the
  // user pointer given at registration. Each branch either answers the reply once or keeps it in
  // held.
  static void Handle(void* user, const char* method, const char* args, KestrunReply* reply) {
    auto* self = static_cast<EchoPlugin*>(user);
    // Copied into a string so that the comparisons below look at the text and not at pointers.
    const std::string m = method;
    self->calls.push_back(m + " " + args);
    if (m == "echo")
      self->api->reply_success(reply, args);
    else if (m == "fail")
      self->api->reply_error(reply, "bad", "it failed", "{\"why\":1}");
    else if (m == "later")
      self->held = reply;
    else
      self->api->reply_not_implemented(reply);
  }
};

TEST_F(ChannelFixture, CallsReachThePluginAndAnswersComeBackThroughTheTaskRunner) {
  EchoPlugin plugin{api, {}, nullptr};
  api->registrar_set_method_handler(registrar(), "echo_channel", EchoPlugin::Handle, &plugin);

  struct Case {
    std::string method;
    ChannelResult::Kind kind;
    rec::Json value;
    std::string code;
  };
  const std::vector<Case> cases = {
      {"echo", ChannelResult::Kind::Success, rec::Json{{"n", 1}, {"s", "ş"}}, ""},
      {"fail", ChannelResult::Kind::Error, nullptr, "bad"},
      {"unknown", ChannelResult::Kind::NotImplemented, nullptr, "not_implemented"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // New in every round, so an answer from the previous case cannot pass for this one.
    std::optional<ChannelResult> got;
    Channels::invoke("echo_channel", c.method, {{"n", 1}, {"s", "ş"}},
                     [&](ChannelResult r) { got = std::move(r); });
    // Never inside the plug-in's own call: only when the app's runner runs.
    EXPECT_FALSE(got.has_value());
    runner.runDue();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, c.kind);
    if (c.kind == ChannelResult::Kind::Success)
      EXPECT_EQ(got->value, c.value);
    else
      EXPECT_EQ(got->error.code, c.code);
  }
  // The plug-in receives the arguments as compact JSON text, with "ş" left as it is and not
  // escaped.
  EXPECT_EQ(plugin.calls.front(), "echo {\"n\":1,\"s\":\"ş\"}");
}

TEST_F(ChannelFixture, ErrorsCarryTheirMessageAndDetails) {
  EchoPlugin plugin{api, {}, nullptr};
  api->registrar_set_method_handler(registrar(), "c", EchoPlugin::Handle, &plugin);
  std::optional<ChannelResult> got;
  Channels::invoke("c", "fail", nullptr, [&](ChannelResult r) { got = std::move(r); });
  runner.runDue();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->error.message, "it failed");
  // The plug-in passed the details as text; they arrive parsed, as an object with the number 1
  // under "why".
  EXPECT_EQ(got->error.details, (rec::Json{{"why", 1}}));
}

TEST_F(ChannelFixture, AChannelNobodyAnswersFailsWithoutCallingAnything) {
  std::optional<ChannelResult> got;
  Channels::invoke("nobody", "x", nullptr, [&](ChannelResult r) { got = std::move(r); });
  // Even this failure is delivered through the runner, so a caller sees the same order whether or
  // not the channel exists.
  runner.runDue();
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok());
  EXPECT_EQ(got->error.code, "channel_not_found");
}

TEST_F(ChannelFixture, ALaterAnswerArrivesAndOneAfterTheEngineWentIsDropped) {
  EchoPlugin plugin{api, {}, nullptr};
  api->registrar_set_method_handler(registrar(), "c", EchoPlugin::Handle, &plugin);
  int answers = 0;
  Channels::invoke("c", "later", nullptr, [&](ChannelResult) { ++answers; });
  ASSERT_NE(plugin.held, nullptr);
  // Clearing held here lets the same check after the second call prove that a new reply has
  // arrived.
  api->reply_success(std::exchange(plugin.held, nullptr), "true");
  runner.runDue();
  EXPECT_EQ(answers, 1);

  Channels::invoke("c", "later", nullptr, [&](ChannelResult) { ++answers; });
  ASSERT_NE(plugin.held, nullptr);
  api->release(std::exchange(engine, nullptr));
  // The reply must still be a valid object after the engine is gone, because a plug-in may hold it
  // for any length of time.
  api->reply_success(plugin.held, "true");  // must neither crash nor answer
  runner.runDue();
  EXPECT_EQ(answers, 1);
}

TEST_F(ChannelFixture, EventsReachEverySubscriberOfTheirChannelOnly) {
  std::vector<std::string> seen;
  Channels::SubscriptionId a =
      Channels::subscribe("tray", [&](const rec::Json& e) { seen.push_back("a " + e.dump()); });
  Channels::subscribe("tray", [&](const rec::Json& e) {
    seen.push_back("b " + e.dump());
    // Both subscribers get the first event, since "a" has run by the time "b" removes it. The list
    // must survive being changed during delivery, and the second event then reaches "b" alone.
    Channels::unsubscribe(a);  // leaving while the event is delivered
  });
  Channels::subscribe("window", [&](const rec::Json& e) { seen.push_back("w " + e.dump()); });

  api->registrar_send_event(registrar(), "tray", "{\"event\":\"menuItemClick\",\"key\":\"exit\"}");
  api->registrar_send_event(registrar(), "tray", "not json");  // dropped
  // Sending only queues the event; subscribers run in runDue().
  EXPECT_TRUE(seen.empty());
  runner.runDue();
  EXPECT_EQ(seen, (std::vector<std::string>{"a {\"event\":\"menuItemClick\",\"key\":\"exit\"}",
                                            "b {\"event\":\"menuItemClick\",\"key\":\"exit\"}"}));
  seen.clear();
  api->registrar_send_event(registrar(), "tray", "{\"event\":\"x\"}");
  runner.runDue();
  EXPECT_EQ(seen, (std::vector<std::string>{"b {\"event\":\"x\"}"}));
}

TEST_F(ChannelFixture, EventsPendingWhenTheEngineIsReleasedAreDropped) {
  int seen = 0;
  Channels::subscribe("tray", [&](const rec::Json&) { ++seen; });
  // An empty object is valid JSON, so only the release below can be what stops this event.
  api->registrar_send_event(registrar(), "tray", "{}");
  api->release(std::exchange(engine, nullptr));
  runner.runDue();
  EXPECT_EQ(seen, 0);
  // And without an engine, calls fail cleanly.
  std::optional<ChannelResult> got;
  Channels::invoke("tray", "setToolTip", nullptr, [&](ChannelResult r) { got = std::move(r); });
  runner.runDue();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->error.code, "channel_not_found");
  // With no engine there is nothing to subscribe to, and the returned id is 0.
  EXPECT_EQ(Channels::subscribe("tray", [](const rec::Json&) {}), 0u);
}

TEST_F(ChannelFixture, WindowEventsGoToDelegatesInOrderUntilOneConsumes) {
  struct Delegate {
    std::string name;
    bool consume;
    std::vector<std::string>* log;
    static int32_t Offer(void* user, const KestrunWindowEvent* e, int64_t* result) {
      auto* d = static_cast<Delegate*>(user);
      d->log->push_back(d->name + " " + std::to_string(e->type));
      // Returning 0 passes the event to the next delegate; 1 ends the round, and the result
      // written before it goes back to the host.
      if (!d->consume) return 0;
      *result = 42;
      return 1;
    }
  };
  std::vector<std::string> log;
  Delegate first{"first", false, &log}, second{"second", true, &log}, third{"third", true, &log};
  api->registrar_add_window_delegate(registrar("A"), Delegate::Offer, &first);
  // Delegates from different registrars share one list in the order they were added. The id is
  // kept to remove this one later.
  const int32_t id = api->registrar_add_window_delegate(registrar("B"), Delegate::Offer, &second);
  api->registrar_add_window_delegate(registrar("C"), Delegate::Offer, &third);

  KestrunWindowEvent close{KESTRUN_WINDOW_CLOSE, 0, 0};
  int64_t result = 0;
  EXPECT_EQ(api->offer_window_event(engine, &close, &result), 1);
  EXPECT_EQ(result, 42);
  EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second 1"}));

  log.clear();
  api->registrar_remove_window_delegate(registrar("B"), id);
  EXPECT_EQ(api->offer_window_event(engine, &close, &result), 1);
  // With "second" gone, the event moves on from "first" to "third", which consumes it.
  EXPECT_EQ(log, (std::vector<std::string>{"first 1", "third 1"}));
}

TEST_F(ChannelFixture, PluginsAreDestroyedLastAddedFirstOnRelease) {
  // The destroy callback must be a plain function pointer, so its lambda can capture nothing and
  // reaches the list through this static.
  static std::vector<int>* order = nullptr;
  std::vector<int> destroyed;
  order = &destroyed;
  static int ids[3] = {1, 2, 3};
  for (int& i : ids)
    api->registrar_add_plugin(registrar(), &i, [](void* p) { order->push_back(*static_cast<int*>(p)); });
  api->release(std::exchange(engine, nullptr));
  // Release destroys the plug-ins before it returns, so no runDue() is needed.
  EXPECT_EQ(destroyed, (std::vector<int>{3, 2, 1}));
}

TEST_F(ChannelFixture, TheEngineServicesTheAppsTaskRunner) {
  int ran = 0;
  runner.post(std::chrono::milliseconds(16), [&] { ++ran; });
  // Nothing is due yet, so the return value is the wait until the next task in nanoseconds: 16 ms
  // gives 16,000,000.
  EXPECT_EQ(api->process_pending_tasks(engine),
            std::chrono::nanoseconds(std::chrono::milliseconds(16)).count());
  clock->advance(std::chrono::milliseconds(16));
  // After the clock moves 16 ms the task is due and runs inside this call, leaving nothing queued.
  EXPECT_EQ(api->process_pending_tasks(engine), KESTRUN_NO_TASK);
  EXPECT_EQ(ran, 1);
}

QCoro::Task<void> AwaitEcho(std::optional<ChannelResult>* out) {
  rec::Json args;
  args["v"] = true;
  *out = co_await Channels::call("c", "echo", std::move(args));
}

TEST_F(ChannelFixture, CallCanBeAwaited) {
  EchoPlugin plugin{api, {}, nullptr};
  api->registrar_set_method_handler(registrar(), "c", EchoPlugin::Handle, &plugin);
  std::optional<ChannelResult> got;
  // A QCoro task starts at once, so the call reaches the plug-in on this line and the coroutine
  // then waits. runDue() delivers the answer and resumes it, which fills got.
  auto task = AwaitEcho(&got);
  EXPECT_FALSE(got);
  runner.runDue();
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok());
  EXPECT_EQ(got->value, (rec::Json{{"v", true}}));
}

TEST(EngineInterface, OnlyTheVersionItSpeaksIsOffered) {
  const KestrunEngineApi* api = engineApi(EngineViewHooks{});
  EXPECT_EQ(api->abi_version, KESTRUN_ENGINE_ABI_VERSION);
  EXPECT_EQ(api->struct_size, sizeof(KestrunEngineApi));
}

}  // namespace

// The installed routes of a wing: the innermost scope's, else the app's,
// else the wing's own default; scopes nest and may end out of order.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/RouteSlot.h"

namespace {

class Hops : public ui::RouteSlot<Hops> {
 public:
  virtual ~Hops() = default;
  virtual std::string who() = 0;
};

class Named : public Hops {
 public:
  explicit Named(std::string name) : name_(std::move(name)) {}
  std::string who() override { return name_; }

 private:
  std::string name_;
};

}  // namespace

template <>
Hops& ui::RouteSlot<Hops>::processDefault() {
  static Named routes("default");
  return routes;
}

TEST(RouteSlot, TheDefaultAnswersWithoutAppOrScope) {
  EXPECT_EQ(Hops::current().who(), "default");
}

TEST(RouteSlot, TheAppsRoutesAnswerWhileInstalled) {
  Named app("app");
  Hops::setApp(&app);
  EXPECT_EQ(Hops::current().who(), "app");
  Hops::setApp(nullptr);
  EXPECT_EQ(Hops::current().who(), "default");
}

TEST(RouteSlot, TheInnermostScopeWinsOverTheApp) {
  Named app("app"), outer("outer"), inner("inner");
  Hops::setApp(&app);
  {
    Hops::Scope a(outer);
    EXPECT_EQ(Hops::current().who(), "outer");
    {
      Hops::Scope b(inner);
      EXPECT_EQ(Hops::current().who(), "inner");
    }
    EXPECT_EQ(Hops::current().who(), "outer");
  }
  EXPECT_EQ(Hops::current().who(), "app");
  Hops::setApp(nullptr);
}

TEST(RouteSlot, AScopeThatEndsOutOfOrderLeavesTheOthers) {
  Named first("first"), second("second");
  auto a = std::make_unique<Hops::Scope>(first);
  auto b = std::make_unique<Hops::Scope>(second);
  a.reset();  // the outer one ends first
  EXPECT_EQ(Hops::current().who(), "second");
  b.reset();
  EXPECT_EQ(Hops::current().who(), "default");
}

TEST(RouteSlot, TheSameRoutesInTwoScopesEndOneAtATime) {
  Named twice("twice"), other("other");
  Hops::Scope a(twice);
  auto b = std::make_unique<Hops::Scope>(other);
  auto c = std::make_unique<Hops::Scope>(twice);
  c.reset();  // its own (the innermost) entry goes, not a's
  EXPECT_EQ(Hops::current().who(), "other");
  b.reset();
  EXPECT_EQ(Hops::current().who(), "twice");
}

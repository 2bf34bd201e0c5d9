// The installed implementation of one wing's routes (the hops into a group of
// screens), written once for every wing:
//
//   class FloorRoutes : public ui::RouteSlot<FloorRoutes> { ... };
//   FloorRoutes::current().openPos(this);
//
// current() is the innermost Scope's routes, else the app's (MyApp installs
// one of each with setApp), else the wing's own default for the process (the
// real screens; for screen tests without a MyApp). A test puts its fake in
// front of the current one for a scope, for only the wings it drives:
//
//   RecordingFloorRoutes floor;            // real screens for the rest
//   FloorRoutes::Scope scope(floor);
//
// Each wing names its default in its routes header and defines it beside its
// implementation:
//
//   template <> FloorRoutes& ui::RouteSlot<FloorRoutes>::processDefault();
#pragma once

#include <vector>

namespace ui {

template <class Routes>
class RouteSlot {
 public:
  static Routes& current() {
    std::vector<Routes*>& v = scopes();
    if (!v.empty()) return *v.back();
    if (Routes* a = app()) return *a;
    return processDefault();
  }
  // The app's routes (MyApp's, while it exists); nullptr clears them.
  static void setApp(Routes* routes) { app() = routes; }

  // Puts `routes` in front of the current ones while it lives (scopes nest;
  // a scope removes its own entry, so scopes that end out of order leave the
  // others in place).
  class Scope {
   public:
    explicit Scope(Routes& routes) : routes_(&routes) { scopes().push_back(routes_); }
    ~Scope() {
      std::vector<Routes*>& v = scopes();
      for (auto it = v.end(); it != v.begin();) {
        --it;
        if (*it == routes_) {
          v.erase(it);
          break;
        }
      }
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Routes* routes_;
  };

 protected:
  RouteSlot() = default;
  ~RouteSlot() = default;

 private:
  static std::vector<Routes*>& scopes() {
    static std::vector<Routes*> v;
    return v;
  }
  static Routes*& app() {
    static Routes* a = nullptr;
    return a;
  }
  // The wing's real routes, made on first use.
  static Routes& processDefault();
};

}  // namespace ui

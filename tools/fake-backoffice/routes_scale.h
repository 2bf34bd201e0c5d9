// Routes of the weighing scales of the company:
//   GET "/api/scale/gets"                              `scales`, in the stored order
//   GET "/api/scale/update_user_default_scale?scaleID=" the session user's default scale (0:
//                                                      none); a scale the office does not
//                                                      know is refused, and `refusal`, when
//                                                      set, refuses every change
//
//   ScaleRoutes& scales = addScaleRoutes(office);
//   scales.seedDemo();                       // two demo scales
//   scales.refusal = "Yetkiniz yok";         // the next changes are refused
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "FakeBackOffice.h"

struct ScaleRoutes {
  rec::Json scales = rec::Json::array();
  std::map<int, std::int64_t> defaults;  // user id -> default scale id, as accepted
  std::optional<std::string> refusal;

  // A network scale and a serial one.
  void seedDemo();
};

// Adds the routes to `office`; the returned state lives as long as the office.
ScaleRoutes& addScaleRoutes(FakeBackOffice& office);

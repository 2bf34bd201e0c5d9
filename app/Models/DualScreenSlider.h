// One slide of the branch's slide show on the dual screen.
#pragma once

#include <string>

#include "platform/json/Record.h"

struct DualScreenSlider {
  std::string fileName;  // a slide picture the dual-screen program knows

  rec::Json toJson() const;
};

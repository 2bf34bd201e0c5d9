#include "Models/DualScreenSlider.h"

rec::Json DualScreenSlider::toJson() const {
  rec::Json j;
  j["fileName"] = fileName;
  return j;
}

#include "Models/DualScreenTemplate.h"

rec::Json DualScreenTemplate::toJson() const {
  rec::Json j;
  j["template"] = template_;
  j["data"] = data;
  return j;
}

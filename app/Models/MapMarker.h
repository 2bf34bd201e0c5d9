// One customer position on the delivery map: the marker's label and where it
// stands, in degrees.
#pragma once

#include <string>

struct MapMarker {
  std::string title;
  double latitude = 0;
  double longitude = 0;
};

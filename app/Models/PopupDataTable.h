// A titled table that the back office pushes to the kitchen display.
#pragma once

#include <string>

#include "platform/json/Record.h"

struct PopupDataTable {
  std::string title;
  // The rows as they came: usually a JSON text holding an array of objects
  // whose first object's keys name the columns. Starts as the empty text.
  rec::Json data = "";

  // "title" must be a text when present; "data" is kept whatever its type.
  static PopupDataTable fromJson(rec::Element e);
};

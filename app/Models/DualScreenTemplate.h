// The body of every update sent to the customer-facing dual screen.
#pragma once

#include <string>
#include <vector>

#include "platform/json/Record.h"

struct DualScreenTemplate {
  std::string template_;  // "Slider", "NewOrder" or "Exit" (key "template")
  std::string data;       // the items in the item-list text form below

  // {"template": ..., "data": ...}: exactly these two texts, in this order.
  rec::Json toJson() const;

  // The item-list text: "[" then every item's compact JSON followed by a
  // comma, then "]". The last item keeps its comma too, as the dual-screen
  // program expects; no items give "[]".
  template <class T>
  static std::string itemList(const std::vector<T>& items) {
    std::string out = "[";
    for (const T& item : items) {
      out += rec::dump(item.toJson());
      out += ',';
    }
    out += ']';
    return out;
  }
};

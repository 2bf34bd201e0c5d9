#include "CashRegister/Pavo/models/response/BaseResponse.h"

#include <simdjson.h>

namespace pavo {

namespace {
[[noreturn]] void bad(const std::string& key, const std::string& reason) {
  throw rec::ReadError("BaseResponse." + key, reason);
}
}  // namespace

Envelope Envelope::read(const std::optional<rec::Json>& extras) {
  Envelope env;
  if (!extras || !extras->is_object() || extras->empty()) {
    env.answered = false;
    env.errorCode = BaseResponse<int>::kNoAnswerCode;
    env.message = BaseResponse<int>::kNoAnswerText;
    return env;
  }
  const rec::Json& x = *extras;
  if (auto it = x.find("ErrorCode"); it != x.end() && !it->is_null()) {
    if (!it->is_number_integer()) bad("ErrorCode", "expected integer");
    env.errorCode = it->get<int>();
  }
  if (auto it = x.find("Message"); it != x.end() && !it->is_null()) {
    if (!it->is_string()) bad("Message", "expected text");
    env.message = it->get<std::string>();
  }
  if (auto it = x.find("HasError"); it != x.end() && !it->is_null()) {
    if (!it->is_boolean()) bad("HasError", "expected boolean");
  }
  if (auto it = x.find("Data"); it != x.end() && !it->is_null()) {
    if (!it->is_string()) bad("Data", "expected text");
    const std::string& text = it->get_ref<const std::string&>();
    if (text != "null") {
      rec::Document doc(text);
      if (!doc.root().is_object()) bad("Data", "expected a JSON object");
      env.dataText = text;
    }
  }
  return env;
}

}  // namespace pavo

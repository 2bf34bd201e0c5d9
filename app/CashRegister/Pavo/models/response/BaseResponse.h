// The result envelope of the terminal's payment application: the extras of a
// result intent. "ErrorCode" -1 is success; "Data" is a JSON text holding the
// operation's result object, read by the data model's fromJson.
//
//   auto r = BaseResponse<turmob_result_data>::fromExtras(intent.extras);
//   if (r.ok()) use(r.data);
//
// A result intent without extras (or with an empty extras map) carries no
// answer at all: it reads as a failure (kNoAnswerCode, kNoAnswerText), never
// as a success, so that nothing is taken as paid that the terminal did not
// confirm.
#pragma once

#include <optional>
#include <string>

#include "platform/json/Record.h"

namespace pavo {
// Reads the envelope's keys; throws rec::ReadError when a key holds another
// kind or "Data" is not a JSON object. `data` receives the object's text
// ("{}" when absent, null or "null").
struct Envelope {
  int errorCode = -1;
  std::string message;
  std::string dataText = "{}";
  bool answered = true;

  static Envelope read(const std::optional<rec::Json>& extras);
};
}  // namespace pavo

template <class T>
struct BaseResponse {
  // The code of a result that carried no extras (the terminal never uses it).
  static constexpr int kNoAnswerCode = -2;
  static constexpr const char* kNoAnswerText = "Ödeme cihazından yanıt alınamadı.";

  int ErrorCode = -1;
  std::string Message;
  T Data{};

  bool ok() const { return ErrorCode == -1; }

  static BaseResponse fromExtras(const std::optional<rec::Json>& extras) {
    pavo::Envelope env = pavo::Envelope::read(extras);
    BaseResponse r;
    r.ErrorCode = env.errorCode;
    r.Message = env.message;
    rec::Document doc(env.dataText);
    r.Data = T::fromJson(doc.root());
    return r;
  }
};

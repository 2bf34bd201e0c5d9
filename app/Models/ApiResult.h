// The envelope of every back-office answer and of every failure that the REST
// client reports: a non-empty `valid` list means failure, and pages show the
// first message's `value`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Record.h"

// One validation message.
struct Valid {
  std::string key;
  std::string value;
  std::string code;

  static Valid fromJson(rec::Element e);
  rec::Json toJson() const;
};

struct ApiResult {
  // The answer's "result" as JSON text in the answer's own order (an object or
  // list as its text, a string with its double quotes, a number or boolean in
  // its JSON form); absent when missing, null or the empty text. Callers
  // decode it again (rec::read / rec::readList / rec::Document), and the
  // catalogue writes it to its cache as it stands.
  std::optional<std::string> result;
  std::vector<Valid> valid;
  std::int64_t id = 0;
  std::int64_t recordCount = 0;
  int status = 0;

  static ApiResult fromJson(rec::Element e);
  // Parses an answer's body (UTF-8) and reads it; throws rec::ReadError.
  static ApiResult parse(std::string_view body);
  rec::Json toJson() const;

  // The envelope that the client builds for a failure: one message with
  // empty key and code, no result, id and recordCount 0.
  static ApiResult failure(std::string value, int status = 0);

  bool ok() const { return valid.empty(); }
  // The text a page shows for a failure ("" when there is none).
  const std::string& firstMessage() const;
  // `result` as a string value without its double quotes ("1.2.40" for the
  // result text "\"1.2.40\""); nullopt when there is no result or it is not a
  // JSON string.
  std::optional<std::string> resultString() const;
};

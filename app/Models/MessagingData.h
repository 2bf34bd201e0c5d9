// The body of every hub message: the back office sends it as one argument, a
// JSON text, with the hub methods "ReceiveMessage", "KitchenDisplay" and
// "SequenceMatic". Every handler decodes it itself with fromArguments.
#pragma once

#include <optional>
#include <string>

#include "Enums/ProcessTypes.h"
#include "platform/hub/HubProtocol.h"
#include "platform/json/Record.h"

struct MessagingData {
  std::optional<std::string> UserGUID;
  std::optional<std::string> CompanyGUID;
  ProcessTypes ProcessType = ProcessTypes::Undefined;
  std::optional<std::string> ProcessValue;
  // The payload: a JSON text or a plain text, by process type.
  std::optional<std::string> Values;
  int sound_id = 2;

  // Reads "UserGUID", "CompanyGUID", "ProcessType" (a required integer; a
  // number that names no kind gives Undefined), "ProcessValue", "Values" and
  // "sound_id" (when present) in this order. A reading error (a missing or
  // non-integer "ProcessType", a value of the wrong type) is written to the
  // console and ends the reading: the fields read before it keep their
  // values, the rest their defaults, and the record is still returned.
  // Throws rec::ReadError only when `e` is not an object.
  static MessagingData fromJson(rec::Element e);
  // "UserGUID", "CompanyGUID", "ProcessType" (the number), "ProcessValue",
  // "Values", "sound_id".
  rec::Json toJson() const;

  // The decoding every hub handler shares: the display form of the argument
  // list (hub::argumentText), cut from its first "{" up to, not including,
  // its last "]" when it holds a "[", read as a JSON object and then by
  // fromJson. Throws rec::ReadError when the cut text is not a JSON object
  // (an object sent as such rather than as a JSON text, several arguments,
  // no argument).
  static MessagingData fromArguments(const hub::HubArgs& args);
  // The cut text alone (what fromArguments parses); throws rec::ReadError
  // when there is no "{" before the last "]".
  static std::string cutArguments(const std::string& argumentText);
};

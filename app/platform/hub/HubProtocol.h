// The JSON hub protocol (version 1) as the back office's real-time hub speaks
// it over WebSockets: every message is one JSON object followed by the record
// separator 0x1E; a text frame may carry several messages.
//
//   handshake   {"protocol":"json","version":1}␞   answered by {}␞ or {"error":"…"}␞
//   invocation  {"type":1,"target":"ReceiveMessage","arguments":[…]}␞
//               (with "invocationId":"…" when the server waits for a result)
//   completion  {"type":3,"invocationId":"…"}␞ or with "error":"…"
//   ping        {"type":6}␞
//   close       {"type":7,"error":"…","allowReconnect":true}␞ (server)
//               {"type":7}␞ (client, before it closes the socket)
//
// Nothing here touches a socket; the connection and the fake hub of the tests
// both frame and parse through these functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Record.h"

namespace hub {

inline constexpr char kRecordSeparator = '\x1e';

// The arguments of one invocation, as owned JSON values in the order sent.
using HubArgs = std::vector<rec::Json>;

enum class MessageType {
  Invocation = 1,
  StreamItem = 2,
  Completion = 3,
  StreamInvocation = 4,
  CancelInvocation = 5,
  Ping = 6,
  Close = 7,
  Ack = 8,
  Sequence = 9,
};

struct HubMessage {
  int type = 0;
  std::string target;                       // invocations
  HubArgs arguments;                        // invocations
  std::optional<std::string> invocationId;  // invocations that wait for a completion
  std::optional<std::string> error;         // close messages
  bool allowReconnect = false;              // close messages
};

// Splits buffered text into complete records. Complete records are removed
// from `buffer` and returned without their separators; an incomplete tail
// stays in `buffer` for the next frame.
std::vector<std::string> splitRecords(std::string& buffer);

// Parses one record. Throws rec::ReadError when it is not a JSON object with
// an integer "type", or when an invocation lacks its target or arguments.
HubMessage parseMessage(std::string_view record);

// The handshake request of the JSON protocol, separator included.
std::string handshakeRequest();
// Reads the server's handshake answer; returns the error it names, if any.
// Throws rec::ReadError when the answer is not a JSON object.
std::optional<std::string> parseHandshakeResponse(std::string_view record);

// Encoders, separator included.
std::string encodePing();
std::string encodeInvocation(std::string_view target, const HubArgs& args,
                             const std::optional<std::string>& invocationId = std::nullopt);
// A completion without a result, or an error completion.
std::string encodeCompletion(const std::string& invocationId, const std::optional<std::string>& error);
// The server's close message.
std::string encodeClose(const std::optional<std::string>& error, bool allowReconnect);
// The client's close message: {"type":7}.
std::string encodeClientClose();

// The display form of an argument list that every message handler starts
// from: "[" + the arguments joined by ", " + "]", where a text argument shows
// its characters without quotes, an object shows as {key: value, …}, a list as
// […], and null, numbers and booleans in their JSON form. A JSON text sent as
// the only argument therefore shows as "[" + that JSON + "]", while an object
// sent as such does not show as JSON.
std::string argumentText(const HubArgs& args);

}  // namespace hub

/*
 * Converts hub traffic between text and values. splitRecords() cuts received text into records,
 * the parse functions read one record each, and the encode functions build JSON that ends with the
 * separator. Nothing is kept between calls; an unfinished record stays in the caller's buffer.
 * argumentText() stands apart and renders arguments for reading, not for sending.
 */
#include "platform/hub/HubProtocol.h"

namespace hub {

// With '|' for the separator, "a||b|c" returns "a" and "b" and leaves "c" in the buffer; the empty
// record is skipped.
std::vector<std::string> splitRecords(std::string& buffer) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = buffer.find(kRecordSeparator, start);
    if (end == std::string::npos) break;
    if (end > start) out.emplace_back(buffer, start, end - start);
    start = end + 1;
  }
  // Erased once at the end, so the remaining text is moved a single time however many records
  // there were.
  buffer.erase(0, start);
  return out;
}

HubMessage parseMessage(std::string_view record) {
  rec::Document doc(record);
  rec::Reader r(doc.root(), "HubMessage");
  HubMessage m;
  r.req("type", m.type);
  // Types other than invocation and close come back with just the type set.
  if (m.type == int(MessageType::Invocation)) {
    r.req("target", m.target);
    r.nul("invocationId", m.invocationId);
    auto args = r.get("arguments");
    if (!args) r.fail("arguments", "missing");
    simdjson::dom::array arr;
    if (args->get_array().get(arr) != simdjson::SUCCESS)
      r.fail("arguments", std::string("expected list, got ") + rec::typeName(*args));
    for (rec::Element e : arr) m.arguments.push_back(rec::toOrdered(e));
  } else if (m.type == int(MessageType::Close)) {
    std::optional<std::string> error;
    r.nul("error", error);
    // An empty error text counts as none, so the caller sees a plain close.
    if (error && !error->empty()) m.error = std::move(error);
    r.opt("allowReconnect", m.allowReconnect);
  }
  return m;
}

std::string handshakeRequest() {
  std::string s = R"({"protocol":"json","version":1})";
  s.push_back(kRecordSeparator);
  return s;
}

// No value means the server accepted the handshake.
std::optional<std::string> parseHandshakeResponse(std::string_view record) {
  rec::Document doc(record);
  rec::Reader r(doc.root(), "HandshakeResponse");
  std::optional<std::string> error;
  r.nul("error", error);
  return error;
}

namespace {
std::string framed(const rec::Json& j) {
  std::string s = j.dump();
  s.push_back(kRecordSeparator);
  return s;
}

// Recurses through lists and objects. Strings appear without quotes or escapes, so the result
// cannot be parsed back as JSON.
void appendDisplay(std::string& out, const rec::Json& v) {
  switch (v.type()) {
    case rec::Json::value_t::string:
      out += v.get_ref<const std::string&>();
      break;
    case rec::Json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ", ";
        first = false;
        out += it.key();
        out += ": ";
        appendDisplay(out, it.value());
      }
      out += '}';
      break;
    }
    case rec::Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& e : v) {
        if (!first) out += ", ";
        first = false;
        appendDisplay(out, e);
      }
      out += ']';
      break;
    }
    default:
      out += v.dump();
      break;
  }
}
}  // namespace

std::string encodePing() {
  return framed(rec::Json{{"type", int(MessageType::Ping)}});
}

std::string encodeInvocation(std::string_view target, const HubArgs& args,
                             const std::optional<std::string>& invocationId) {
  rec::Json j;
  j["type"] = int(MessageType::Invocation);
  if (invocationId) j["invocationId"] = *invocationId;
  j["target"] = std::string(target);
  // Set even without arguments, so the message carries an empty list, which parseMessage()
  // requires.
  j["arguments"] = rec::Json::array();
  for (const auto& a : args) j["arguments"].push_back(a);
  return framed(j);
}

std::string encodeCompletion(const std::string& invocationId, const std::optional<std::string>& error) {
  rec::Json j;
  j["type"] = int(MessageType::Completion);
  j["invocationId"] = invocationId;
  // Without an error the completion carries only type and id, and no result.
  if (error) j["error"] = *error;
  return framed(j);
}

std::string encodeClientClose() {
  return framed(rec::Json{{"type", int(MessageType::Close)}});
}

std::string encodeClose(const std::optional<std::string>& error, bool allowReconnect) {
  rec::Json j;
  j["type"] = int(MessageType::Close);
  if (error) j["error"] = *error;
  j["allowReconnect"] = allowReconnect;
  return framed(j);
}

// The arguments "a", 5 and {"k": true} give [a, 5, {k: true}]; no arguments give [].
std::string argumentText(const HubArgs& args) {
  std::string out = "[";
  bool first = true;
  for (const auto& a : args) {
    if (!first) out += ", ";
    first = false;
    appendDisplay(out, a);
  }
  out += ']';
  return out;
}

}  // namespace hub

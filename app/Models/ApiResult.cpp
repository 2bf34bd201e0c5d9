#include "Models/ApiResult.h"

#include <stdexcept>

struct ParsedBody {
  explicit ParsedBody(std::string&& text) : body(std::move(text)) {
    // Room for the parser's padding, so that it reads the body where it lies.
    body.reserve(body.size() + simdjson::SIMDJSON_PADDING);
    doc.emplace(std::string_view(body), body.capacity());
  }
  std::string body;
  std::optional<rec::Document> doc;
};

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skipSpace(std::string_view t, std::size_t i) {
  while (i < t.size() && space(t[i])) ++i;
  return i;
}

// Past the string that starts at i (its opening quote).
std::size_t skipString(std::string_view t, std::size_t i) {
  for (++i; i < t.size(); ++i) {
    if (t[i] == '\\') ++i;
    else if (t[i] == '"') return i + 1;
  }
  throw std::out_of_range("string");
}

// Past the value that starts at i.
std::size_t skipValue(std::string_view t, std::size_t i) {
  int depth = 0;
  while (i < t.size()) {
    const char c = t[i];
    if (c == '"') {
      i = skipString(t, i);
      if (depth == 0) return i;
      continue;
    }
    if (c == '[' || c == '{') ++depth;
    else if (c == ']' || c == '}') {
      if (--depth == 0) return i + 1;
      if (depth < 0) return i;
    } else if (depth == 0 && (c == ',' || space(c))) {
      return i;
    }
    ++i;
  }
  return i;
}

// Whether the quote at i is escaped (an odd run of backslashes before it).
bool escapedQuote(std::string_view t, std::size_t i) {
  std::size_t n = 0;
  while (i > n && t[i - 1 - n] == '\\') ++n;
  return n % 2 == 1;
}

// The bytes of member `index` (of `count`) of the top-level object in
// `body`, found by walking over the members before and after it: the
// parse already proved the text well formed, and the members besides the
// result are small. Throws when the text is not laid out as expected.
std::string_view memberBytes(std::string_view body, std::size_t index, std::size_t count) {
  std::size_t i = 0;
  if (body.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  i = skipSpace(body, i);
  if (i >= body.size() || body[i] != '{') throw std::out_of_range("object");
  ++i;
  for (std::size_t m = 0;; ++m) {
    i = skipSpace(body, i);
    if (i >= body.size() || body[i] != '"') throw std::out_of_range("key");
    i = skipSpace(body, skipString(body, i));
    if (i >= body.size() || body[i] != ':') throw std::out_of_range("colon");
    i = skipSpace(body, i + 1);
    if (m == index) break;
    i = skipSpace(body, skipValue(body, i));
    if (i >= body.size() || body[i] != ',') throw std::out_of_range("comma");
    ++i;
  }
  const std::size_t start = i;
  // From the end: past the closing brace and the members after this one.
  std::size_t j = body.size();
  while (j > start && space(body[j - 1])) --j;
  if (j <= start || body[j - 1] != '}') throw std::out_of_range("end");
  --j;
  std::size_t after = count - 1 - index;
  int depth = 0;
  while (after > 0) {
    if (j <= start) throw std::out_of_range("members after");
    const char c = body[--j];
    if (c == '"') {
      // Back to the opening quote of this string.
      do {
        if (j <= start) throw std::out_of_range("string");
        --j;
      } while (body[j] != '"' || escapedQuote(body, j));
    } else if (c == ']' || c == '}') {
      ++depth;
    } else if (c == '[' || c == '{') {
      --depth;
    } else if (c == ',' && depth == 0) {
      --after;
    }
  }
  while (j > start && space(body[j - 1])) --j;
  return body.substr(start, j - start);
}

bool startsLike(std::string_view raw, rec::Element e) {
  if (raw.empty()) return false;
  using T = simdjson::dom::element_type;
  switch (e.type()) {
    case T::ARRAY: return raw.front() == '[' && raw.back() == ']';
    case T::OBJECT: return raw.front() == '{' && raw.back() == '}';
    case T::STRING: return raw.front() == '"' && raw.back() == '"' && raw.size() >= 2;
    default: return raw.front() != '[' && raw.front() != '{' && raw.front() != '"';
  }
}

}  // namespace

ResultText::ResultText(std::shared_ptr<const ParsedBody> body, rec::Element e)
    : body_(std::move(body)), element_(e), present_(true) {}

const std::string& ResultText::text() const {
  if (!text_) {
    if (!present_) throw std::bad_optional_access();
    text_ = rec::minify(element_);
  }
  return *text_;
}

const std::string& ResultText::value() const { return text(); }

std::optional<rec::Element> ResultText::element() const {
  if (present_ && body_) return element_;
  return std::nullopt;
}

bool ResultText::dropBytes() {
  if (!present_ || !body_ || body_.use_count() != 1) return false;
  // The parse was made from the bytes but does not point into them.
  std::string().swap(const_cast<ParsedBody&>(*body_).body);
  raw_ = {};
  return true;
}

std::string_view ResultText::raw() const {
  if (!present_) return {};
  if (!body_) return *text_;
  if (raw_.empty() && body_->body.empty()) return text();
  if (raw_.empty()) {
    // Found once; the text written from the parse when the layout is odd.
    std::string_view found;
    try {
      simdjson::dom::object root = body_->doc->root().get_object().value();
      std::size_t index = 0, count = 0, at = 0;
      bool seen = false;
      for (auto field : root) {
        if (!seen && field.key == "result") {
          at = index;
          seen = true;
        }
        ++index;
        ++count;
      }
      if (seen) found = memberBytes(body_->body, at, count);
    } catch (const std::exception&) {
      found = {};
    }
    const_cast<ResultText*>(this)->raw_ = startsLike(found, element_) ? found : std::string_view(text());
  }
  return raw_;
}

Valid Valid::fromJson(rec::Element e) {
  rec::Reader r(e, "Valid");
  Valid v;
  r.opt("key", v.key);
  r.opt("value", v.value);
  r.opt("code", v.code);
  return v;
}

rec::Json Valid::toJson() const { return rec::Json{{"key", key}, {"value", value}, {"code", code}}; }

namespace {
ApiResult readEnvelope(rec::Element e, const std::shared_ptr<const ParsedBody>& body) {
  rec::Reader r(e, "ApiResult");
  ApiResult a;
  if (auto v = r.get("result")) {
    std::string_view s;
    bool emptyText = v->get_string().get(s) == simdjson::SUCCESS && s.empty();
    if (!emptyText) a.result = body ? ResultText(body, *v) : ResultText(rec::minify(*v));
  }
  r.list("valid", a.valid, rec::Need::Optional);
  r.opt("id", a.id);
  r.req("recordCount", a.recordCount);
  r.req("status", a.status);
  return a;
}
}  // namespace

ApiResult ApiResult::fromJson(rec::Element e) { return readEnvelope(e, nullptr); }

ApiResult ApiResult::parse(std::string_view body) { return parse(std::string(body)); }

ApiResult ApiResult::parse(std::string&& body) {
  auto parsed = std::make_shared<ParsedBody>(std::move(body));
  return readEnvelope(parsed->doc->root(), parsed);
}

rec::Json ApiResult::toJson() const {
  return rec::Json{{"result", std::optional<std::string>(result)}, {"valid", valid}, {"id", id}, {"recordCount", recordCount}, {"status", status}};
}

ApiResult ApiResult::failure(std::string value, int status) {
  ApiResult a;
  a.valid.push_back(Valid{"", std::move(value), ""});
  a.status = status;
  return a;
}

const std::string& ApiResult::firstMessage() const {
  static const std::string none;
  return valid.empty() ? none : valid.front().value;
}

std::optional<std::string> ApiResult::resultString() const {
  if (!result) return std::nullopt;
  if (auto e = result.element()) {
    std::string_view s;
    if (e->get_string().get(s) != simdjson::SUCCESS) return std::nullopt;
    return std::string(s);
  }
  try {
    rec::Document doc(*result);
    std::string_view s;
    if (doc.root().get_string().get(s) != simdjson::SUCCESS) return std::nullopt;
    return std::string(s);
  } catch (const rec::ReadError&) {
    return std::nullopt;
  }
}

#include "Models/ApiResult.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <stdexcept>

struct ParsedBody {
  ParsedBody(std::string&& text, std::size_t pieceBytes);
  bool inPieces() const { return !runs.empty(); }
  // The list result whole, parsed when its element is asked for.
  rec::Element wholeList() const;
  // The compact text of a list read in pieces.
  std::string listText() const;
  // Parses the runs one after another with one parser and hands each, as a
  // list, to fn before the next overwrites it; false when a run does not
  // parse (fn has then seen the runs before it).
  bool eachRun(const std::function<void(rec::Element)>& fn) const;

  std::string body;
  // The answer; for a list read in pieces, the answer with an empty list in
  // the result's place.
  std::optional<rec::Document> doc;
  // A list read in pieces: the runs of its items in body, each parsed as a
  // list when the list is read.
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  std::size_t longestRun = 0;
  std::size_t itemCount = 0;
  std::size_t resultBegin = 0, resultEnd = 0;  // the list's bytes in body
  mutable std::optional<rec::Document> whole;

 private:
  bool readInPieces(std::size_t pieceBytes);
};

namespace {

bool space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skipSpace(std::string_view t, std::size_t i) {
  while (i < t.size() && space(t[i])) ++i;
  return i;
}

constexpr std::size_t npos = std::string_view::npos;

// Past the string that starts at i (its opening quote); npos when it does not end.
std::size_t stringEnd(std::string_view t, std::size_t i) {
  const char* p = t.data();
  const std::size_t n = t.size();
  std::size_t j = i + 1;
  while (j < n) {
    const void* found = std::memchr(p + j, '"', n - j);
    if (!found) return npos;
    const std::size_t k = static_cast<std::size_t>(static_cast<const char*>(found) - p);
    // The quote closes the string unless an odd run of backslashes escapes it.
    std::size_t b = k;
    while (b > i + 1 && p[b - 1] == '\\') --b;
    if (((k - b) & 1U) == 0) return k + 1;
    j = k + 1;
  }
  return npos;
}

// The bytes that count inside a list or object when looking for its end.
constexpr std::array<bool, 256> kNesting = [] {
  std::array<bool, 256> t{};
  for (unsigned char c : {'"', '{', '}', '[', ']'}) t[c] = true;
  return t;
}();

// Past the value that starts at i, and how deep it nests; npos when the
// text ends inside it. Only finds where the value ends: the parse checks it.
std::size_t valueEnd(std::string_view t, std::size_t i, int& maxDepth) {
  const char* p = t.data();
  const std::size_t n = t.size();
  if (i >= n) return npos;
  if (p[i] == '"') return stringEnd(t, i);
  if (p[i] != '{' && p[i] != '[') {
    // A number or a literal: up to the next separator.
    while (i < n && p[i] != ',' && p[i] != ':' && p[i] != '}' && p[i] != ']' && !space(p[i])) ++i;
    return i;
  }
  int depth = 0;
  while (i < n) {
    while (i < n && !kNesting[static_cast<unsigned char>(p[i])]) ++i;
    if (i >= n) break;
    const char c = p[i];
    if (c == '"') {
      i = stringEnd(t, i);
      if (i == npos) return npos;
      continue;
    }
    if (c == '{' || c == '[') {
      if (++depth > maxDepth) maxDepth = depth;
    } else if (--depth == 0) {
      return i + 1;
    }
    ++i;
  }
  return npos;
}

// The same for text the parse already proved well formed; throws when it is
// not laid out as expected.
std::size_t skipString(std::string_view t, std::size_t i) {
  const std::size_t end = stringEnd(t, i);
  if (end == npos) throw std::out_of_range("string");
  return end;
}

std::size_t skipValue(std::string_view t, std::size_t i) {
  int depth = 0;
  const std::size_t end = valueEnd(t, i, depth);
  if (end == npos) throw std::out_of_range("value");
  return end;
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

// Where the list result of an answer lies and how its items fall into runs.
struct ListLayout {
  std::size_t begin = 0, end = 0;                         // '[' to past ']'
  std::vector<std::pair<std::size_t, std::size_t>> runs;  // items and the commas between them
  std::size_t longestRun = 0;
  std::size_t items = 0;
};

// The items of the list at i ('['), in runs of at most pieceBytes (or of one
// longer item). False when the list is empty or not laid out as a list.
bool listRuns(std::string_view t, std::size_t i, std::size_t pieceBytes, ListLayout& out) {
  out.begin = i;
  i = skipSpace(t, i + 1);
  if (i >= t.size() || t[i] == ']') return false;
  std::size_t from = i, to = i;
  for (;;) {
    int depth = 0;
    const std::size_t end = valueEnd(t, i, depth);
    // Nesting as deep as the parser's limit is left to the whole parse.
    if (end == npos || end == i || depth > 1000) return false;
    ++out.items;
    if (end - from > pieceBytes && to > from) {
      out.runs.emplace_back(from, to);
      out.longestRun = std::max(out.longestRun, to - from);
      from = i;
    }
    to = end;
    i = skipSpace(t, end);
    if (i < t.size() && t[i] == ',') {
      i = skipSpace(t, i + 1);
      continue;
    }
    if (i < t.size() && t[i] == ']') {
      out.runs.emplace_back(from, to);
      out.longestRun = std::max(out.longestRun, to - from);
      out.end = i + 1;
      return true;
    }
    return false;
  }
}

// The layout of an answer that is an object whose one "result" member is a
// non-empty list; nullopt for any other answer (it is parsed whole).
std::optional<ListLayout> listLayout(std::string_view t, std::size_t pieceBytes) {
  std::size_t i = skipSpace(t, 0);
  if (i >= t.size() || t[i] != '{') return std::nullopt;
  i = skipSpace(t, i + 1);
  ListLayout out;
  bool seen = false;
  for (;;) {
    if (i >= t.size() || t[i] != '"') return std::nullopt;
    const std::size_t keyEnd = stringEnd(t, i);
    if (keyEnd == npos) return std::nullopt;
    const std::string_view key = t.substr(i + 1, keyEnd - i - 2);
    if (key.find('\\') != npos) return std::nullopt;
    i = skipSpace(t, keyEnd);
    if (i >= t.size() || t[i] != ':') return std::nullopt;
    i = skipSpace(t, i + 1);
    if (key == "result") {
      if (seen || i >= t.size() || t[i] != '[' || !listRuns(t, i, pieceBytes, out)) return std::nullopt;
      seen = true;
      i = out.end;
    } else {
      int depth = 0;
      const std::size_t end = valueEnd(t, i, depth);
      if (end == npos || end == i) return std::nullopt;
      i = end;
    }
    i = skipSpace(t, i);
    if (i < t.size() && t[i] == ',') {
      i = skipSpace(t, i + 1);
      continue;
    }
    if (i < t.size() && t[i] == '}') break;
    return std::nullopt;
  }
  if (!seen || skipSpace(t, i + 1) != t.size()) return std::nullopt;
  return out;
}

bool startsLike(std::string_view raw, rec::Element e) {
  if (raw.empty()) return false;
  using T = simdjson::dom::element_type;
  switch (e.type()) {
    case T::ARRAY:
      return raw.front() == '[' && raw.back() == ']';
    case T::OBJECT:
      return raw.front() == '{' && raw.back() == '}';
    case T::STRING:
      return raw.front() == '"' && raw.back() == '"' && raw.size() >= 2;
    default:
      return raw.front() != '[' && raw.front() != '{' && raw.front() != '"';
  }
}

}  // namespace

ParsedBody::ParsedBody(std::string&& text, std::size_t pieceBytes) : body(std::move(text)) {
  // Room for the parser's padding, so that it reads the body where it lies.
  body.reserve(body.size() + simdjson::SIMDJSON_PADDING);
  if (pieceBytes > 0 && readInPieces(pieceBytes)) return;
  doc.emplace(std::string_view(body), body.capacity());
}

// Parses the envelope with an empty list in the result's place and the
// list's items run by run with one parser. Anything that does not parse
// leaves it to the whole parse, which then fails as it always did.
bool ParsedBody::readInPieces(std::size_t pieceBytes) {
  const std::string_view t(body);
  std::optional<ListLayout> layout = listLayout(t, pieceBytes);
  if (!layout) return false;
  try {
    std::string envelope;
    envelope.reserve(t.size() - (layout->end - layout->begin) + 2);
    envelope.append(t.substr(0, layout->begin)).append("[]").append(t.substr(layout->end));
    doc.emplace(envelope);
  } catch (const rec::ReadError&) {
    return false;
  }
  runs = std::move(layout->runs);
  longestRun = layout->longestRun;
  itemCount = layout->items;
  resultBegin = layout->begin;
  resultEnd = layout->end;
  return true;
}

bool ParsedBody::eachRun(const std::function<void(rec::Element)>& fn) const {
  const std::string_view t(body);
  rec::ParserLease parser;
  if (parser->allocate(longestRun + 2) != simdjson::SUCCESS) return false;
  std::string run;
  run.reserve(longestRun + 2 + simdjson::SIMDJSON_PADDING);
  for (const auto& [from, to] : runs) {
    run.assign(1, '[').append(t.substr(from, to - from)).push_back(']');
    simdjson::dom::element root;
    if (parser->parse(run.data(), run.size(), false).get(root) != simdjson::SUCCESS) return false;
    fn(root);
  }
  return true;
}

std::string ParsedBody::listText() const {
  return rec::minify(wholeList());
}

rec::Element ParsedBody::wholeList() const {
  if (!whole) whole.emplace(std::string_view(body).substr(resultBegin, resultEnd - resultBegin));
  return whole->root();
}

ResultText::ResultText(std::shared_ptr<const ParsedBody> body, rec::Element e)
    : body_(std::move(body)), element_(e), present_(true) {}

const std::string& ResultText::text() const {
  if (!text_) {
    if (!present_) throw std::bad_optional_access();
    text_ = body_ && body_->inPieces() ? body_->listText() : rec::minify(element_);
  }
  return *text_;
}

const std::string& ResultText::value() const {
  return text();
}

std::optional<rec::Element> ResultText::element() const {
  if (!present_ || !body_) return std::nullopt;
  if (body_->inPieces()) return body_->wholeList();
  return element_;
}

bool ResultText::inPieces() const {
  return present_ && body_ && body_->inPieces();
}

bool ResultText::readRuns(const std::function<void(rec::Element)>& fn) const {
  return present_ && body_ && body_->inPieces() && body_->eachRun(fn);
}

std::size_t ResultText::pieceItemCount() const {
  return inPieces() ? body_->itemCount : 0;
}

bool ResultText::dropBytes() {
  // A list read in pieces is parsed from the bytes when it is read: they stay.
  if (!present_ || !body_ || body_.use_count() != 1 || body_->inPieces()) return false;
  // The parse was made from the bytes but does not point into them.
  std::string().swap(const_cast<ParsedBody&>(*body_).body);
  raw_ = {};
  return true;
}

std::string_view ResultText::raw() const {
  if (!present_) return {};
  if (!body_) return *text_;
  if (raw_.empty() && body_->body.empty()) return text();
  if (raw_.empty() && body_->inPieces()) {
    const_cast<ResultText*>(this)->raw_ =
        std::string_view(body_->body).substr(body_->resultBegin, body_->resultEnd - body_->resultBegin);
  }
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

rec::Json Valid::toJson() const {
  return rec::Json{{"key", key}, {"value", value}, {"code", code}};
}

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

ApiResult ApiResult::fromJson(rec::Element e) {
  return readEnvelope(e, nullptr);
}

ApiResult ApiResult::parse(std::string_view body) {
  return parse(std::string(body));
}

ApiResult ApiResult::parse(std::string&& body) {
  const std::size_t pieceBytes = body.size() >= kListInPiecesFrom ? kPieceBytes : 0;
  return parseInPieces(std::move(body), pieceBytes);
}

ApiResult ApiResult::parseInPieces(std::string&& body, std::size_t pieceBytes) {
  auto parsed = std::make_shared<ParsedBody>(std::move(body), pieceBytes);
  return readEnvelope(parsed->doc->root(), parsed);
}

rec::Json ApiResult::toJson() const {
  return rec::Json{{"result", std::optional<std::string>(result)},
                   {"valid", valid},
                   {"id", id},
                   {"recordCount", recordCount},
                   {"status", status}};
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
  if (result.inPieces()) return std::nullopt;  // a list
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

bool ApiResult::refused() const {
  if (ok()) return false;
  switch (ending) {
    case Ending::Answered:
      return true;
    case Ending::HttpError:
      return httpStatus != 502 && httpStatus != 503 && httpStatus != 504;
    case Ending::NoAnswer:
    case Ending::Unreadable:
      return false;
  }
  return false;
}

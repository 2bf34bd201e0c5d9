// The envelope of every back-office answer and of every failure that the REST
// client reports: a non-empty `valid` list means failure, and pages show the
// first message's `value`.
#pragma once

#ifndef Q_MOC_RUN
#include <concepts>
#endif
#include <cstdint>
#include <functional>
#include <memory>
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

// An answer's body with its parsed document; shared by the copies of an
// ApiResult so that the result is read from the one parse of the body.
struct ParsedBody;

// The answer's "result" as JSON text in the answer's own order (an object or
// list as its text, a string with its double quotes, a number or boolean in
// its JSON form); absent when missing, null or the empty text. Used like an
// std::optional<std::string>. For an answer parsed by ApiResult::parse the
// text is written only when asked for: element() reads the value from the
// answer's own parse, raw() gives its bytes as they came.
class ResultText {
 public:
  ResultText() = default;
  ResultText(std::nullopt_t) {}
  ResultText(std::string text) : text_(std::move(text)), present_(true) {}
  ResultText(const char* text) : text_(std::string(text)), present_(true) {}
  ResultText(std::optional<std::string> text) : text_(std::move(text)), present_(text_.has_value()) {}
  // The constraint keeps ResultText itself (and std::string, const char*)
  // out, so this never stands in for the copy or move constructor.
  template <class U>
  requires(std::convertible_to<U, std::string> && !std::same_as<std::decay_t<U>, ResultText> &&
           !std::same_as<std::decay_t<U>, std::string> && !std::same_as<std::decay_t<U>, const char*>)
      ResultText(U&& text)  // NOLINT(bugprone-forwarding-reference-overload): constrained, see above
      : ResultText(std::string(std::forward<U>(text))) {}
  // The value at `e` inside a parsed answer.
  ResultText(std::shared_ptr<const ParsedBody> body, rec::Element e);

  bool has_value() const { return present_; }
  explicit operator bool() const { return present_; }
  const std::string& operator*() const { return text(); }
  const std::string* operator->() const { return &text(); }
  const std::string& value() const;
  std::string value_or(std::string other) const {
    if (present_) return text();
    return other;
  }
  void reset() { *this = ResultText(); }
  operator std::optional<std::string>() const {
    return present_ ? std::optional<std::string>(text()) : std::nullopt;
  }

  // The parsed value when the text came from an answer, else nullopt. A list
  // read in pieces is parsed whole for it on the first call: read such a
  // list with readList.
  std::optional<rec::Element> element() const;
  // The value's bytes as the answer held them (white space and number forms
  // kept), or the text when it came from elsewhere; "" when absent.
  std::string_view raw() const;
  // Whether the result is a list from a large answer whose items are parsed
  // in runs when it is read (see ApiResult::kListInPiecesFrom).
  bool inPieces() const;
  // The result read as a list of T (T::fromJson per item) from the answer's
  // own parse, or from the text when it came from elsewhere; throws
  // rec::ReadError as rec::readList does.
  template <class T>
  std::vector<T> readList() const;
  // The result read as one T (T::fromJson) from the answer's own parse, or
  // from the text when it came from elsewhere; throws rec::ReadError as
  // rec::read does.
  template <class T>
  T read() const;
  // Frees the answer's bytes when this text is the only holder of its parse
  // (a large answer, once raw() was used): the parsed values keep their own
  // copies of the texts and stay readable; raw() gives the text written from
  // the parse afterwards. False when nothing was freed; a list read in
  // pieces keeps its bytes, which its runs are parsed from.
  bool dropBytes();

  friend bool operator==(const ResultText& a, const ResultText& b) {
    if (a.present_ != b.present_) return false;
    return !a.present_ || a.text() == b.text();
  }
  friend bool operator==(const ResultText& a, std::nullopt_t) { return !a.present_; }
  friend bool operator==(const ResultText& a, const std::optional<std::string>& b) {
    return b ? (a.present_ && a.text() == *b) : !a.present_;
  }
  friend bool operator==(const ResultText& a, const std::string& b) { return a.present_ && a.text() == b; }
  friend bool operator==(const ResultText& a, const char* b) { return a.present_ && a.text() == b; }

 private:
  const std::string& text() const;
  // A list result read in pieces: each run of its items parsed, as a list,
  // and handed to fn before the next; false when there are no runs or one
  // does not parse.
  bool readRuns(const std::function<void(rec::Element)>& fn) const;
  std::size_t pieceItemCount() const;
  mutable std::optional<std::string> text_;
  std::shared_ptr<const ParsedBody> body_;
  rec::Element element_;
  std::string_view raw_;
  bool present_ = false;
};

struct ApiResult {
  ResultText result;
  std::vector<Valid> valid;
  std::int64_t id = 0;
  std::int64_t recordCount = 0;
  int status = 0;
  // Set by the loopback calls when no envelope came back (no answer, a
  // time-out, another HTTP status, a body that is no envelope): the peer may
  // or may not have done the step. Not part of the record.
  bool unanswered = false;

  // How the exchange ended, beside the envelope (not part of the record):
  //   Answered    an envelope came back (accepted, or refused with messages);
  //   NoAnswer    no answer: no connection, a time-out, an answer past the cap;
  //   HttpError   an HTTP status other than 200 came back;
  //   Unreadable  a 200 answer whose body is not an envelope.
  enum class Ending { Answered, NoAnswer, HttpError, Unreadable };
  Ending ending = Ending::Answered;
  // The HTTP status that came back (0: none came).
  int httpStatus = 0;
  // The platform's own text of a failure (its language, for the log only).
  std::string detail;
  // The first message of the envelope a refusing HTTP answer carried ("" when
  // it carried none).
  std::string refusal;

  // The peer answered and did not do what was asked: an envelope with
  // messages, or an HTTP error that came from the peer itself (a gateway's
  // 502, 503 or 504 says the peer may not have been reached: not a refusal).
  bool refused() const;
  // Whether the peer may or may not have done what was asked: no answer, or
  // an answer that tells nothing.
  bool outcomeUnknown() const { return !ok() && !refused(); }
  // The text a refusal gives: the refusing envelope's message, else the
  // first message.
  const std::string& refusalText() const { return refusal.empty() ? firstMessage() : refusal; }

  static ApiResult fromJson(rec::Element e);
  // Parses an answer's body (UTF-8) and reads it; throws rec::ReadError.
  static ApiResult parse(std::string_view body);
  // The same for a body handed over whole: parsed where it lies (no copy
  // when its buffer has room for the parser's padding) and kept for result.
  static ApiResult parse(std::string&& body);
  static ApiResult parse(const char* body) { return parse(std::string_view(body)); }
  // From kListInPiecesFrom bytes on, a result that is a list has its items
  // parsed in runs of about kPieceBytes, one after another with one parser
  // when the list is read, instead of in one document with the rest of the
  // answer: the parse's memory is then that of one run, not of the whole
  // answer. What the result gives is the same either way, except that a fault
  // inside the items shows when the list is read (as a rec::ReadError of the
  // whole list's parse), not when the answer is parsed.
  static constexpr std::size_t kListInPiecesFrom = 4 * 1024 * 1024;
  static constexpr std::size_t kPieceBytes = 1024 * 1024;
  // parse(std::string&&) with the list in runs of `pieceBytes` whatever the
  // answer's size (0: in one document).
  static ApiResult parseInPieces(std::string&& body, std::size_t pieceBytes);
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

template <class T>
T ResultText::read() const {
  if (auto e = element()) return T::fromJson(*e);
  return rec::read<T>(text());
}

template <class T>
std::vector<T> ResultText::readList() const {
  if (!inPieces()) {
    if (auto e = element()) return rec::readList<T>(*e);
    return rec::readList<T>(text());
  }
  std::vector<T> out;
  out.reserve(pieceItemCount());
  std::size_t i = 0;
  const bool parsed = readRuns([&](rec::Element list) {
    simdjson::dom::array items;
    if (list.get_array().get(items) != simdjson::SUCCESS) return;  // a run is always a list
    for (rec::Element item : items) {
      try {
        out.push_back(T::fromJson(item));
      } catch (const rec::ReadError& err) {
        throw err.nested("[" + std::to_string(i) + "].");
      }
      ++i;
    }
  });
  // A run that does not parse: the whole list's parse reports it as it would
  // have for the whole answer.
  if (!parsed) return rec::readList<T>(*element());
  return out;
}

/*
 * Plays the payment application for tests: a sent intent is recorded, matched to a scripted answer
 * by its action, and turned into a result intent handed to the channel's listeners. An answer
 * passes through the sale naming first, then the stale and doubled switches, which decide how many
 * replies go out, and last the hold switch, which either parks them for release or queues them on
 * the event loop. The per-action maps are the state these steps share.
 */
#include "FakePavoTerminal.h"

#include <QTimer>

namespace {

// The request's sale: its "SaleNumber", else its "OrderNo" (empty: none).
std::string saleOf(const Intent& request) {
  if (!request.extras || request.extras->size() != 1) return {};
  const rec::Json& v = request.extras->begin().value();
  if (!v.is_string()) return {};
  rec::Json payload;
  try {
    payload = rec::Json::parse(v.get<std::string>());
  } catch (const std::exception&) {
    return {};
  }
  if (!payload.is_object()) return {};
  for (const char* key : {"SaleNumber", "OrderNo"}) {
    auto it = payload.find(key);
    if (it != payload.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
      return it->get<std::string>();
  }
  return {};
}

}  // namespace

void FakePavoTerminal::namesItsSale(Intent& reply, const Intent& request) {
  if (!reply.extras || !reply.extras->is_object()) return;
  auto data = reply.extras->find("Data");
  if (data == reply.extras->end() || !data->is_string()) return;
  rec::Json d;
  try {
    d = rec::Json::parse(data->get<std::string>());
  } catch (const std::exception&) {
    return;  // junk stays junk
  }
  // Data that already names a sale is kept, so a script can answer for a different sale. Otherwise
  // a request with OrderNo "7" turns Data "{}" into {"SaleNumber":"7"}.
  if (!d.is_object() || d.contains("SaleNumber")) return;
  const std::string sale = saleOf(request);
  if (sale.empty()) return;
  d["SaleNumber"] = sale;
  *data = d.dump();
}

FakePavoTerminal::FakePavoTerminal() {
  IntentChannel::install(this);
}

FakePavoTerminal::~FakePavoTerminal() {
  // A terminal installed later stays in place when this one is destroyed.
  if (&IntentChannel::current() == this) IntentChannel::install(nullptr);
}

FakePavoTerminal::Answer FakePavoTerminal::result(int errorCode, const std::string& message,
                                                  const rec::Json& data) {
  // Only -1 counts as success; 0 also sets HasError.
  return Answer{rec::Json{{"ErrorCode", errorCode},
                          {"Message", message},
                          {"HasError", errorCode != -1},
                          {"Data", data.dump()}},
                std::nullopt};
}

void FakePavoTerminal::answer(const std::string& action, Answer a) {
  scripts_[action].push_back(std::move(a));
}

QCoro::Task<void> FakePavoTerminal::send(Intent intent) {
  sent_.push_back(intent);
  const std::string action = intent.action;
  // The request is recorded, but no script entry is used up.
  if (silent_[action]) co_return;
  Answer a = result(-1);
  if (auto it = scripts_.find(action); it != scripts_.end() && !it->second.empty()) {
    a = it->second.front();
    // With A and B scripted, three requests get A, B, B.
    if (it->second.size() > 1) it->second.pop_front();
  }
  Intent reply;
  reply.action = a.action.value_or(action + ".result");
  reply.extras = a.extras;
  namesItsSale(reply, intent);
  std::vector<Intent> replies;
  // One-shot: the flag is spent even when no previous answer exists. The lookup must precede the
  // update of previous_ below, or the stale reply would be the new one.
  if (stale_[action]) {
    stale_[action] = false;
    if (auto it = previous_.find(action); it != previous_.end()) replies.push_back(it->second);
  }
  replies.push_back(reply);
  if (doubled_[action]) replies.push_back(reply);
  previous_[action] = reply;
  if (held_[action]) {
    for (Intent& r : replies) kept_.push_back(std::move(r));
    co_return;
  }
  // lifetime_ is the timer's context, so its destruction cancels the call before `this` dangles.
  QTimer::singleShot(0, &lifetime_, [this, replies] {
    for (const Intent& r : replies) deliver(IntentEvent{r, std::nullopt});
  });
  co_return;
}

void FakePavoTerminal::release() {
  held_.clear();
  // Moved out first, so an intent sent during delivery cannot alter the list being walked.
  std::vector<Intent> now = std::move(kept_);
  kept_.clear();
  for (const Intent& r : now) deliver(IntentEvent{r, std::nullopt});
}

std::vector<std::string> FakePavoTerminal::actions() const {
  std::vector<std::string> out;
  for (const auto& i : sent_) out.push_back(i.action);
  return out;
}

rec::Json FakePavoTerminal::payload(std::size_t i) const {
  // Gives null for a bad index or shape, but text that is not JSON throws.
  if (i >= sent_.size() || !sent_[i].extras || sent_[i].extras->size() != 1) return rec::Json();
  const rec::Json& v = sent_[i].extras->begin().value();
  return v.is_string() ? rec::Json::parse(v.get<std::string>()) : rec::Json();
}

std::string FakePavoTerminal::extraKey(std::size_t i) const {
  if (i >= sent_.size() || !sent_[i].extras || sent_[i].extras->empty()) return {};
  return sent_[i].extras->begin().key();
}

// A fake of the payment terminal's payment application behind the intent
// channel: while it lives it is the process's IntentChannel. It records every
// intent sent and answers each with a result intent (the request's action +
// ".result") on the next turn of the event loop, as a device would.
//
//   FakePavoTerminal terminal;
//   terminal.answer("pavopay.intent.action.start.sale.with.items", FakePavoTerminal::result(-1));
//   terminal.answer(kAddPayment, FakePavoTerminal::result(-1, "", {{"AddedPayments", ...}}));
//   ... run the operation ...
//   EXPECT_EQ(terminal.sent()[0].action, ...);  terminal.payload(0)["OrderNo"] ...
//
// Scripted answers of one action are used in turn; the last one stays for
// later requests. An action without a script is answered result(-1).
// `silence(action)` answers nothing; `noExtras()` is an answer without extras.
// As the device does, an answer names the sale it answers: a Data object
// without "SaleNumber" gets the request's "SaleNumber" (else "OrderNo").
//
// A terminal that answers late, twice or with a stale answer:
//   terminal.hold(action);           // the next answers of `action` are kept back ...
//   terminal.release();              // ... until now (delivered at once, in order)
//   terminal.stopHolding(action);    // later answers go at once; the kept ones stay kept
//   terminal.doubled(action);        // each answer of `action` comes twice
//   terminal.stalePrevious(action);  // the next request of `action` first gets the
//                                    // previous answer of `action` again, then its own
#pragma once

#include <QObject>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/intents/Intent.h"

class FakePavoTerminal : public IntentChannel {
 public:
  // A scripted answer: the extras of the result intent (nullopt: none), and
  // an optional action to answer with instead of action + ".result".
  struct Answer {
    std::optional<rec::Json> extras;
    std::optional<std::string> action;
  };

  FakePavoTerminal();
  ~FakePavoTerminal() override;

  bool available() const override { return true; }
  QCoro::Task<void> send(Intent intent) override;

  // The envelope as the payment application sends it; Data as a JSON text.
  static Answer result(int errorCode, const std::string& message = {},
                       const rec::Json& data = rec::Json::object());
  static Answer noExtras() { return Answer{std::nullopt, std::nullopt}; }

  void answer(const std::string& action, Answer a);
  void silence(const std::string& action) { silent_[action] = true; }
  void hold(const std::string& action) { held_[action] = true; }
  void stopHolding(const std::string& action) { held_[action] = false; }
  void doubled(const std::string& action) { doubled_[action] = true; }
  void stalePrevious(const std::string& action) { stale_[action] = true; }
  // Delivers the answers kept back, in order; the actions are no longer held.
  void release();
  std::size_t heldCount() const { return kept_.size(); }

  // Stream events the test pushes itself.
  void pushIntent(Intent intent) { deliver(IntentEvent{std::move(intent), std::nullopt}); }
  void pushError(const std::string& error) { deliver(IntentEvent{std::nullopt, error}); }
  void pushEmpty() { deliver(IntentEvent{}); }

  const std::vector<Intent>& sent() const { return sent_; }
  // The actions sent, in order.
  std::vector<std::string> actions() const;
  // The payload of the i-th intent, decoded from its one extra.
  rec::Json payload(std::size_t i) const;
  // The key of the i-th intent's one extra.
  std::string extraKey(std::size_t i) const;

 private:
  static void namesItsSale(Intent& reply, const Intent& request);

  std::vector<Intent> sent_;
  std::map<std::string, std::deque<Answer>> scripts_;
  std::map<std::string, bool> silent_;
  std::map<std::string, bool> held_;
  std::map<std::string, bool> doubled_;
  std::map<std::string, bool> stale_;
  std::map<std::string, Intent> previous_;  // the last answer given per action
  std::vector<Intent> kept_;
  // Answers on their way end with the terminal: one still queued when it is
  // destroyed is never delivered.
  QObject lifetime_;
};

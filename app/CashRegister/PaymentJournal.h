// The payment journal: what a payment road is about to do on a device, and
// what the device and the back office hold after each answer, kept in its
// own file beside the settings store ("payment_journal.json"). Every change
// is written to a temporary file, flushed to the disk and renamed over the
// journal before the device step it announces is sent, so that a crash or a
// power cut at any step leaves the journal saying what may be on the device.
//
// An entry is open from the first device step of a payment until the back
// office recorded it (or the road found that nothing was taken); the road
// reads it before any device step on the check (reconciliation): a payment
// the device holds and the office lacks is recorded, never taken again. The
// journal also names the check whose receipt the bridge holds open.
//
// Besides the file, the journal knows which payments this process is
// posting right now (in flight): a cashier page opened meanwhile shows them
// and does not pay them again.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Record.h"

struct JournalEntry {
  enum class State {
    Sent,   // the device step went out; whether the device did it is not known
    Taken,  // the device holds the payment; the back office may not
  };
  std::string road;  // "bridge" or "terminal"
  std::int64_t checkId = 0;
  double amount = 0;
  std::int64_t paymentTypeId = 0;
  State state = State::Sent;
  bool opening = false;            // bridge: the step was the opening of the check's receipt
  std::int64_t receiptIndex = -1;  // bridge: the payment's line, once known
  std::string refCode;             // terminal: the sale's reference, once known
  rec::Json body;                  // the "/api/Cashier/pay" body, once the device took the payment
};

class PaymentJournal {
 public:
  static constexpr const char* kFileName = "payment_journal.json";
  static constexpr const char* kBridge = "bridge";
  static constexpr const char* kTerminal = "terminal";

  // The journal beside the settings store (SettingsStore::folder()).
  static PaymentJournal& instance();
  // Tests: reads the file again, as a restarted program does.
  static void reload();
  QString path() const { return path_; }

  // The open entry of a check on a road.
  std::optional<JournalEntry> entry(std::int64_t checkId, std::string_view road) const;
  std::vector<JournalEntry> entries() const { return entries_; }
  // Records (or replaces) the check's entry on its road and writes the
  // journal; false when it could not be written (the step must not go out).
  bool put(const JournalEntry& e, std::string_view step);
  // Closes the check's entry on a road.
  bool close(std::int64_t checkId, std::string_view road, std::string_view step);

  // The check whose receipt the bridge holds open (0: none known).
  std::int64_t openReceipt() const { return openReceipt_; }
  bool setOpenReceipt(std::int64_t checkId, std::string_view step);

  // The references of the payments taken from the terminal (kept across
  // restarts, the newest kMaxTakenReferences): an answer naming one again is
  // a duplicate.
  static constexpr std::size_t kMaxTakenReferences = 2000;
  bool referenceTaken(const std::string& refCode) const;
  bool takeReference(const std::string& refCode);

  // The payments of this process whose post has not answered yet.
  void setInFlight(std::int64_t checkId, bool posting);
  bool inFlight(std::int64_t checkId) const { return inFlight_.count(checkId) > 0; }

  // Tests: called after each durable write with the step's name ("line-sent",
  // "device-took", ...), before the step goes out.
  using StepHook = std::function<void(std::string_view step)>;
  static void setStepHook(StepHook hook);
  // Tests: a step without a write (the hook's name for it).
  static void step(std::string_view name);
  // Tests: forgets every entry (and removes the file).
  void clear();

 private:
  explicit PaymentJournal(QString path);
  void load();
  bool save(std::string_view step);

  QString path_;
  std::vector<JournalEntry> entries_;
  std::int64_t openReceipt_ = 0;
  std::vector<std::string> takenRefs_;
  std::set<std::int64_t> inFlight_;
};

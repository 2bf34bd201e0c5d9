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
// Every entry names the station it belongs to (company, back office,
// register, user); an entry of another station is never posted here: it is
// kept aside in the file and reported. An entry the office refused is
// settled as refused: kept in the file's "refused" list for the cashier,
// never posted again and blocking no other check.
//
// A journal that cannot be read (cut short, garbage, or one unreadable
// entry) is not emptied: the file stays as it was, and every device step of
// this station stops (blocked()) until the start's settling read the
// register and the office; the damaged file is then kept beside the journal
// (".unreadable") and a fresh journal written.
//
// The receipt the bridge holds open is a value of the journal: its check,
// whether its goods were sent, its payment lines and amount paid, closed or
// not.
//
// Unknown keys of an entry are kept as they came and written back, so that
// a newer program's fields survive an older one.
//
// Besides the file, the journal knows which payments this process is
// posting right now (in flight): a cashier page opened meanwhile shows them
// and does not pay them again.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "CashRegister/PaymentContext.h"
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
  bool opening = false;                   // bridge: the step was the opening of the check's receipt
  std::int64_t receiptIndex = -1;         // bridge: the payment's line, once known
  std::string refCode;                    // terminal: the sale's reference, once known
  rec::Json body;                         // the "/api/Cashier/pay" body, once the device took the payment
  JournalStation station;                 // stamped by put() when empty
  std::string refusal;                    // a refused entry: what the office answered
  rec::Json extra = rec::Json::object();  // keys this program does not know, kept as they came
};

// The receipt the bridge holds open for a check.
struct JournalReceipt {
  std::int64_t checkId = 0;  // 0: no receipt is known to be open
  bool linesSent = false;    // the check's goods went to the register
  double total = 0;          // what the goods sent come to
  struct Line {
    std::int64_t index = -1;
    double amount = 0;
  };
  std::vector<Line> payments;  // the payment lines the register took
  bool closed = false;
  // The register held an open receipt that no journal named (found after a
  // damaged journal): the next payment reads the register before it adds.
  bool ownerUnknown = false;
  double paid() const;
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

  // The open entry of a check on a road (this station's).
  std::optional<JournalEntry> entry(std::int64_t checkId, std::string_view road) const;
  // This station's open entries.
  std::vector<JournalEntry> entries() const;
  // Records (or replaces) the check's entry on its road and writes the
  // journal; false when it could not be written (the step must not go out).
  bool put(const JournalEntry& e, std::string_view step);
  // Closes the check's entry on a road.
  bool close(std::int64_t checkId, std::string_view road, std::string_view step);

  // The check whose receipt the bridge holds open (0: none known).
  std::int64_t openReceipt() const { return receipt_.closed ? 0 : receipt_.checkId; }
  bool setOpenReceipt(std::int64_t checkId, std::string_view step);
  // The open receipt as a value.
  const JournalReceipt& receipt() const { return receipt_; }
  bool setReceipt(const JournalReceipt& r, std::string_view step);
  // A payment line the register took for the open receipt's check.
  bool addReceiptPayment(std::int64_t checkId, std::int64_t index, double amount, std::string_view step);

  // The changes `fn` makes reach the disk in one write at its end (named
  // `step`); false when one of them or the write failed.
  bool together(std::string_view step, const std::function<bool()>& fn);

  // The station this program serves now; entries of others are kept aside.
  // Without one set, the logged-in session's.
  void setStation(const JournalStation& here) { here_ = here; }
  JournalStation station() const;
  // The open entries of other stations (never posted here).
  std::vector<JournalEntry> foreignEntries() const;
  // Whether an entry belongs to this station.
  bool ours(const JournalEntry& e) const;

  // Settles the entry as refused by the office: it leaves the open entries
  // and is kept in the refused list (the newest kMaxRefused) with `why`.
  static constexpr std::size_t kMaxRefused = 200;
  bool refuse(const JournalEntry& e, std::string why, std::string_view step);
  std::vector<JournalEntry> refused() const { return refused_; }
  // Whether the office refused the check's line at `receiptIndex`.
  bool refusedLine(std::int64_t checkId, std::int64_t receiptIndex) const;

  // The file could not be read whole: device steps stop until settled.
  bool blocked() const { return damaged_; }
  // Why (the parse error or the unreadable entry), for the log.
  const std::string& damage() const { return damage_; }
  // Where the damaged file is kept once settled ("" before).
  const QString& keptAs() const { return keptAs_; }
  // The checks a damaged journal still names: those of its readable entries
  // and receipt, and every check id its text holds in a "checkId" or
  // "checksID" key (a file cut short keeps the ones before the cut); empty
  // when the journal is readable.
  std::vector<std::int64_t> namedChecks() const;
  // The start read the register and the office: the damaged file is kept
  // beside the journal and the readable entries written as the journal.
  // `registerHeldReceipt`: the register holds an open receipt nobody named.
  bool settleDamage(bool registerHeldReceipt);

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
  JournalReceipt receipt_;
  std::vector<JournalEntry> refused_;
  JournalStation here_;
  bool damaged_ = false;
  int batching_ = 0;
  bool pending_ = false;
  std::string damage_;
  QByteArray damagedText_;  // the damaged file as it was read
  QString keptAs_;
  std::vector<std::string> takenRefs_;
  std::set<std::int64_t> inFlight_;
};

#include "CashRegister/PaymentJournal.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "platform/settings/DurableFile.h"
#include "platform/settings/SettingsStore.h"

namespace {

PaymentJournal::StepHook& stepHook() {
  static PaymentJournal::StepHook hook;
  return hook;
}

std::unique_ptr<PaymentJournal>& current() {
  static std::unique_ptr<PaymentJournal> journal;
  return journal;
}

QString journalPath() {
  return SettingsStore::folder() + QStringLiteral("/") + QString::fromLatin1(PaymentJournal::kFileName);
}

const char* stateName(JournalEntry::State s) {
  return s == JournalEntry::State::Taken ? "taken" : "sent";
}

const char* const kKnownKeys[] = {"road",         "checkId", "amount", "paymentTypeId", "state",  "opening",
                                  "receiptIndex", "refCode", "body",   "station",       "refusal"};

rec::Json stationJson(const JournalStation& s) {
  return rec::Json{{"companyId", s.companyId},
                   {"backOffice", s.backOffice},
                   {"registerId", s.registerId},
                   {"userId", s.userId}};
}

JournalStation stationOf(const rec::Json& j) {
  JournalStation s;
  if (!j.is_object()) return s;
  s.companyId = j.value("companyId", std::int64_t{0});
  s.backOffice = j.value("backOffice", std::string());
  s.registerId = j.value("registerId", std::int64_t{0});
  s.userId = j.value("userId", std::int64_t{0});
  return s;
}

rec::Json toJson(const JournalEntry& e) {
  rec::Json j;
  j["road"] = e.road;
  j["checkId"] = e.checkId;
  j["amount"] = e.amount;
  j["paymentTypeId"] = e.paymentTypeId;
  j["state"] = stateName(e.state);
  j["opening"] = e.opening;
  j["receiptIndex"] = e.receiptIndex;
  j["refCode"] = e.refCode;
  j["body"] = e.body;
  if (!e.station.empty()) j["station"] = stationJson(e.station);
  if (!e.refusal.empty()) j["refusal"] = e.refusal;
  if (e.extra.is_object())
    for (auto it = e.extra.begin(); it != e.extra.end(); ++it)
      if (!j.contains(it.key())) j[it.key()] = it.value();
  return j;
}

// An entry, or the reason it cannot be read.
std::optional<JournalEntry> fromJson(const rec::Json& j, std::string* why) {
  if (!j.is_object()) {
    if (why) *why = "an entry is not an object";
    return std::nullopt;
  }
  try {
    JournalEntry e;
    e.road = j.at("road").get<std::string>();
    e.checkId = j.at("checkId").get<std::int64_t>();
    e.amount = j.at("amount").get<double>();
    e.paymentTypeId = j.at("paymentTypeId").get<std::int64_t>();
    e.state =
        j.at("state").get<std::string>() == "taken" ? JournalEntry::State::Taken : JournalEntry::State::Sent;
    e.opening = j.at("opening").get<bool>();
    e.receiptIndex = j.at("receiptIndex").get<std::int64_t>();
    e.refCode = j.at("refCode").get<std::string>();
    e.body = j.value("body", rec::Json());
    if (j.contains("station")) e.station = stationOf(j["station"]);
    e.refusal = j.value("refusal", std::string());
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::find(std::begin(kKnownKeys), std::end(kKnownKeys), it.key()) == std::end(kKnownKeys))
        e.extra[it.key()] = it.value();
    return e;
  } catch (const std::exception& ex) {
    if (why) *why = std::string("an entry is unreadable: ") + ex.what();
    return std::nullopt;
  }
}

rec::Json receiptJson(const JournalReceipt& r) {
  rec::Json lines = rec::Json::array();
  for (const JournalReceipt::Line& l : r.payments)
    lines.push_back(rec::Json{{"index", l.index}, {"amount", l.amount}});
  return rec::Json{{"checkId", r.checkId},
                   {"linesSent", r.linesSent},
                   {"total", r.total},
                   {"payments", lines},
                   {"paid", r.paid()},
                   {"closed", r.closed},
                   {"ownerUnknown", r.ownerUnknown}};
}

JournalReceipt receiptOf(const rec::Json& j) {
  JournalReceipt r;
  if (!j.is_object()) return r;
  r.checkId = j.value("checkId", std::int64_t{0});
  r.linesSent = j.value("linesSent", false);
  r.total = j.value("total", 0.0);
  r.closed = j.value("closed", false);
  r.ownerUnknown = j.value("ownerUnknown", false);
  if (j.contains("payments") && j["payments"].is_array())
    for (const rec::Json& l : j["payments"])
      if (l.is_object())
        r.payments.push_back(
            JournalReceipt::Line{l.value("index", std::int64_t{-1}), l.value("amount", 0.0)});
  return r;
}

}  // namespace

PaymentJournal::PaymentJournal(QString path) : path_(std::move(path)) {
  load();
}

PaymentJournal& PaymentJournal::instance() {
  const QString path = journalPath();
  if (!current() || current()->path_ != path) current().reset(new PaymentJournal(path));
  return *current();
}

void PaymentJournal::reload() {
  current().reset(new PaymentJournal(journalPath()));
}

void PaymentJournal::setStepHook(StepHook hook) {
  stepHook() = std::move(hook);
}

void PaymentJournal::step(std::string_view name) {
  if (stepHook()) stepHook()(name);
}

void PaymentJournal::load() {
  entries_.clear();
  receipt_ = JournalReceipt();
  refused_.clear();
  takenRefs_.clear();
  damaged_ = false;
  damage_.clear();
  damagedText_.clear();
  keptAs_.clear();
  QFile::remove(path_ + QStringLiteral(".tmp"));  // a write of an older program a crash cut short
  QFile f(path_);
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
  const QByteArray text = f.readAll();
  rec::Json doc = rec::Json::parse(text.toStdString(), nullptr, false);
  if (!doc.is_object()) {
    // Kept as it is: nothing on this station goes to a device until the
    // start settled it.
    damaged_ = true;
    damagedText_ = text;
    damage_ = text.isEmpty() ? "the journal is empty" : "the journal is not a JSON object";
    qWarning().noquote() << "payment journal: unreadable, device steps stop until it is settled:" << path_;
    return;
  }
  if (doc.contains("receipt")) receipt_ = receiptOf(doc["receipt"]);
  if (receipt_.checkId == 0 && doc.contains("openReceipt") && doc["openReceipt"].is_number_integer())
    receipt_.checkId = doc["openReceipt"].get<std::int64_t>();
  if (doc.contains("takenReferences") && doc["takenReferences"].is_array())
    for (const rec::Json& r : doc["takenReferences"])
      if (r.is_string() && !r.get_ref<const std::string&>().empty())
        takenRefs_.push_back(r.get<std::string>());
  if (doc.contains("entries") && doc["entries"].is_array())
    for (const rec::Json& j : doc["entries"]) {
      std::string why;
      if (std::optional<JournalEntry> e = fromJson(j, &why)) {
        entries_.push_back(std::move(*e));
      } else {
        damaged_ = true;
        damagedText_ = text;
        damage_ = why;
        qWarning().noquote() << "payment journal:" << QString::fromStdString(why)
                             << "- device steps stop until it is settled";
      }
    }
  if (doc.contains("refused") && doc["refused"].is_array())
    for (const rec::Json& j : doc["refused"])
      if (std::optional<JournalEntry> e = fromJson(j, nullptr)) refused_.push_back(std::move(*e));
}

bool PaymentJournal::save(std::string_view step) {
  // A damaged file stays as it is until the start settled it.
  if (damaged_) {
    qWarning().noquote() << "payment journal: not written while it is unsettled:" << path_;
    return false;
  }
  if (batching_ > 0) {
    pending_ = true;
    return true;
  }
  rec::Json doc;
  doc["openReceipt"] = openReceipt();
  doc["receipt"] = receiptJson(receipt_);
  rec::Json list = rec::Json::array();
  for (const JournalEntry& e : entries_) list.push_back(toJson(e));
  doc["entries"] = std::move(list);
  rec::Json refused = rec::Json::array();
  for (const JournalEntry& e : refused_) refused.push_back(toJson(e));
  doc["refused"] = std::move(refused);
  doc["takenReferences"] = takenRefs_;
  QString error;
  if (!durable::replaceFile(path_, QByteArray::fromStdString(doc.dump()), &error)) {
    qWarning().noquote() << "payment journal: cannot write" << path_ << error;
    return false;
  }
  if (stepHook()) stepHook()(step);
  return true;
}

JournalStation PaymentJournal::station() const {
  return here_.empty() ? PaymentContext::ofSession().station() : here_;
}

bool PaymentJournal::ours(const JournalEntry& e) const {
  return station().accepts(e.station);
}

std::vector<JournalEntry> PaymentJournal::entries() const {
  std::vector<JournalEntry> out;
  const JournalStation here = station();
  for (const JournalEntry& e : entries_)
    if (here.accepts(e.station)) out.push_back(e);
  return out;
}

std::vector<JournalEntry> PaymentJournal::foreignEntries() const {
  std::vector<JournalEntry> out;
  const JournalStation here = station();
  for (const JournalEntry& e : entries_)
    if (!here.accepts(e.station)) out.push_back(e);
  return out;
}

bool PaymentJournal::refuse(const JournalEntry& e, std::string why, std::string_view step) {
  JournalEntry r = e;
  r.refusal = std::move(why);
  if (r.station.empty()) r.station = station();
  std::erase_if(entries_, [&](const JournalEntry& o) {
    return o.checkId == e.checkId && o.road == e.road && station().accepts(o.station);
  });
  refused_.push_back(std::move(r));
  if (refused_.size() > kMaxRefused)
    refused_.erase(refused_.begin(),
                   refused_.begin() + static_cast<std::ptrdiff_t>(refused_.size() - kMaxRefused));
  return save(step);
}

bool PaymentJournal::together(std::string_view step, const std::function<bool()>& fn) {
  ++batching_;
  bool ok = false;
  try {
    ok = fn();
  } catch (...) {
    --batching_;
    pending_ = false;
    throw;
  }
  --batching_;
  if (batching_ > 0 || !pending_) return ok;
  pending_ = false;
  return save(step) && ok;
}

bool PaymentJournal::refusedLine(std::int64_t checkId, std::int64_t receiptIndex) const {
  return std::any_of(refused_.begin(), refused_.end(), [&](const JournalEntry& e) {
    return e.checkId == checkId && e.road == kBridge && e.receiptIndex == receiptIndex && receiptIndex >= 0;
  });
}

bool PaymentJournal::setReceipt(const JournalReceipt& r, std::string_view step) {
  receipt_ = r;
  return save(step);
}

bool PaymentJournal::addReceiptPayment(std::int64_t checkId, std::int64_t index, double amount,
                                       std::string_view step) {
  if (receipt_.checkId != checkId || receipt_.closed) {
    // Another check's open receipt is not this line's.
    if (receipt_.checkId != 0 && !receipt_.closed) return true;
    receipt_ = JournalReceipt();
    receipt_.checkId = checkId;
    receipt_.linesSent = true;
  }
  for (const JournalReceipt::Line& l : receipt_.payments)
    if (l.index == index && index >= 0) return true;
  receipt_.payments.push_back(JournalReceipt::Line{index, amount});
  return save(step);
}

bool PaymentJournal::settleDamage(bool registerHeldReceipt) {
  if (!damaged_) return true;
  QString kept = path_ + QStringLiteral(".unreadable");
  for (int i = 1; QFile::exists(kept); ++i)
    kept = path_ + QStringLiteral(".unreadable.") + QString::number(i);
  if (QFile::exists(path_) && !QFile::rename(path_, kept)) {
    qWarning().noquote() << "payment journal: the damaged file cannot be kept aside:" << path_;
    return false;
  }
  keptAs_ = kept;
  damaged_ = false;
  if (registerHeldReceipt && openReceipt() == 0) {
    receipt_ = JournalReceipt();
    receipt_.ownerUnknown = true;
  }
  qWarning().noquote() << "payment journal: the damaged journal was kept as" << kept << "("
                       << QString::fromStdString(damage_) << ")";
  return save("damage-settled");
}

std::vector<std::int64_t> PaymentJournal::namedChecks() const {
  std::vector<std::int64_t> out;
  if (!damaged_) return out;
  const auto add = [&out](std::int64_t id) {
    if (id > 0 && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  };
  for (const JournalEntry& e : entries_) add(e.checkId);
  add(receipt_.checkId);
  // The text itself: `"checkId"` or `"checksID"`, blanks, a colon, blanks,
  // then the digits of the id (a number cut short by the end of the file is
  // not taken).
  const std::string text = damagedText_.toStdString();
  for (const char* name : {"\"checkId\"", "\"checksID\""}) {
    const std::string key = name;
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      std::size_t i = at + key.size();
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
      if (i >= text.size() || text[i] != ':') continue;
      ++i;
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
      const std::size_t first = i;
      while (i < text.size() && i - first < 18 && text[i] >= '0' && text[i] <= '9') ++i;
      if (i == first || i >= text.size()) continue;
      if (text[i] != ',' && text[i] != '}' && text[i] != ' ' && text[i] != '\n' && text[i] != '\r') continue;
      add(std::stoll(text.substr(first, i - first)));
    }
  }
  return out;
}

std::optional<JournalEntry> PaymentJournal::entry(std::int64_t checkId, std::string_view road) const {
  const JournalStation here = station();
  for (const JournalEntry& e : entries_)
    if (e.checkId == checkId && e.road == road && here.accepts(e.station)) return e;
  return std::nullopt;
}

bool PaymentJournal::put(const JournalEntry& given, std::string_view step) {
  JournalEntry e = given;
  const JournalStation here = station();
  if (e.station.empty()) e.station = here;
  bool replaced = false;
  for (JournalEntry& old : entries_)
    if (old.checkId == e.checkId && old.road == e.road && here.accepts(old.station)) {
      if (e.extra.empty() && !old.extra.empty()) e.extra = old.extra;
      old = e;
      replaced = true;
    }
  if (!replaced) entries_.push_back(e);
  return save(step);
}

bool PaymentJournal::close(std::int64_t checkId, std::string_view road, std::string_view step) {
  const auto before = entries_.size();
  const JournalStation here = station();
  std::erase_if(entries_, [&](const JournalEntry& e) {
    return e.checkId == checkId && e.road == road && here.accepts(e.station);
  });
  if (entries_.size() == before) return true;
  return save(step);
}

bool PaymentJournal::setOpenReceipt(std::int64_t checkId, std::string_view step) {
  if (openReceipt() == checkId && !receipt_.ownerUnknown) return true;
  if (checkId == 0) {
    receipt_ = JournalReceipt();
  } else if (receipt_.checkId != checkId || receipt_.closed) {
    receipt_ = JournalReceipt();
    receipt_.checkId = checkId;
  }
  receipt_.ownerUnknown = false;
  return save(step);
}

bool PaymentJournal::referenceTaken(const std::string& refCode) const {
  return !refCode.empty() && std::find(takenRefs_.begin(), takenRefs_.end(), refCode) != takenRefs_.end();
}

bool PaymentJournal::takeReference(const std::string& refCode) {
  if (refCode.empty() || referenceTaken(refCode)) return true;
  takenRefs_.push_back(refCode);
  if (takenRefs_.size() > kMaxTakenReferences)
    takenRefs_.erase(takenRefs_.begin(), takenRefs_.begin() + static_cast<std::ptrdiff_t>(
                                                                  takenRefs_.size() - kMaxTakenReferences));
  return save("reference-taken");
}

void PaymentJournal::setInFlight(std::int64_t checkId, bool posting) {
  if (posting)
    inFlight_.insert(checkId);
  else
    inFlight_.erase(checkId);
}

void PaymentJournal::clear() {
  entries_.clear();
  receipt_ = JournalReceipt();
  refused_.clear();
  damaged_ = false;
  damage_.clear();
  damagedText_.clear();
  keptAs_.clear();
  here_ = JournalStation();
  takenRefs_.clear();
  inFlight_.clear();
  QFile::remove(path_);
  QFile::remove(path_ + QStringLiteral(".part"));
}

double JournalReceipt::paid() const {
  double sum = 0;
  for (const Line& l : payments) sum += l.amount;
  return sum;
}

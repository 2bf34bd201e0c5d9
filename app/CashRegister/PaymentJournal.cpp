#include "CashRegister/PaymentJournal.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <memory>

#include "platform/settings/SettingsStore.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#endif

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
  return j;
}

std::optional<JournalEntry> fromJson(const rec::Json& j) {
  if (!j.is_object()) return std::nullopt;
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
    return e;
  } catch (const std::exception& ex) {
    qWarning().noquote() << "payment journal: an entry is unreadable:" << ex.what();
    return std::nullopt;
  }
}

// Writes `text` to `path` so that either the old or the new file is there
// after a crash at any point, and the new one is on the disk on return.
bool writeDurably(const QString& path, const std::string& text) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
#ifndef _WIN32
  const QByteArray target = QFile::encodeName(path);
  const QByteArray temp = target + ".tmp";
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    ::close(fd);
    return false;
  }
  ::close(fd);
  if (std::rename(temp.constData(), target.constData()) != 0) return false;
  // The rename itself is made durable through the folder.
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  const int dir = ::open(folder.constData(), O_RDONLY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
#else
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(text.data(), qint64(text.size())) != qint64(text.size())) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
#endif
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
  openReceipt_ = 0;
  takenRefs_.clear();
  QFile::remove(path_ + QStringLiteral(".tmp"));  // a write a crash cut short
  QFile f(path_);
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
  const QByteArray text = f.readAll();
  rec::Json doc = rec::Json::parse(text.toStdString(), nullptr, false);
  if (!doc.is_object()) {
    qWarning().noquote() << "payment journal: unreadable, kept aside:" << path_;
    QFile::rename(path_, path_ + QStringLiteral(".unreadable"));
    return;
  }
  if (doc.contains("openReceipt") && doc["openReceipt"].is_number_integer())
    openReceipt_ = doc["openReceipt"].get<std::int64_t>();
  if (doc.contains("takenReferences") && doc["takenReferences"].is_array())
    for (const rec::Json& r : doc["takenReferences"])
      if (r.is_string() && !r.get_ref<const std::string&>().empty())
        takenRefs_.push_back(r.get<std::string>());
  if (doc.contains("entries") && doc["entries"].is_array())
    for (const rec::Json& j : doc["entries"])
      if (std::optional<JournalEntry> e = fromJson(j)) entries_.push_back(std::move(*e));
}

bool PaymentJournal::save(std::string_view step) {
  rec::Json doc;
  doc["openReceipt"] = openReceipt_;
  rec::Json list = rec::Json::array();
  for (const JournalEntry& e : entries_) list.push_back(toJson(e));
  doc["entries"] = std::move(list);
  doc["takenReferences"] = takenRefs_;
  if (!writeDurably(path_, doc.dump())) {
    qWarning().noquote() << "payment journal: cannot write" << path_;
    return false;
  }
  if (stepHook()) stepHook()(step);
  return true;
}

std::optional<JournalEntry> PaymentJournal::entry(std::int64_t checkId, std::string_view road) const {
  for (const JournalEntry& e : entries_)
    if (e.checkId == checkId && e.road == road) return e;
  return std::nullopt;
}

bool PaymentJournal::put(const JournalEntry& e, std::string_view step) {
  bool replaced = false;
  for (JournalEntry& old : entries_)
    if (old.checkId == e.checkId && old.road == e.road) {
      old = e;
      replaced = true;
    }
  if (!replaced) entries_.push_back(e);
  return save(step);
}

bool PaymentJournal::close(std::int64_t checkId, std::string_view road, std::string_view step) {
  const auto before = entries_.size();
  std::erase_if(entries_, [&](const JournalEntry& e) { return e.checkId == checkId && e.road == road; });
  if (entries_.size() == before) return true;
  return save(step);
}

bool PaymentJournal::setOpenReceipt(std::int64_t checkId, std::string_view step) {
  if (openReceipt_ == checkId) return true;
  openReceipt_ = checkId;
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
  openReceipt_ = 0;
  takenRefs_.clear();
  inFlight_.clear();
  QFile::remove(path_);
}

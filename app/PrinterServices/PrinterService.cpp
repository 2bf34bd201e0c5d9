#include "PrinterServices/PrinterService.h"

#include <QDebug>
#include <QString>
#include <algorithm>

#include "Data/RestApi.h"
#include "Models/Print/PrinterTaskComplateParameter.h"
#include "PrinterServices/CashDrawer.h"
#include "PrinterServices/SlipOutput.h"
#include "Session/AppHelpers.h"
#include "Session/Session.h"
#include "platform/TaskRunner.h"
#include "platform/settings/DurableFile.h"
#include "platform/settings/SettingsStore.h"

namespace {

PrinterService::JobPrinter& jobPrinter() {
  static PrinterService::JobPrinter p;
  return p;
}
PrinterService::DrawerOpener& drawerOpener() {
  static PrinterService::DrawerOpener o;
  return o;
}
void console(const std::string& line) {
  qInfo().noquote() << QString::fromStdString(line);
}

// The kinds of jobs the back office queues, compared exactly.
const std::set<std::string>& jobKinds() {
  static const std::set<std::string> kinds{"Order",
                                           "EBill",
                                           "EInvoice",
                                           "ReturnOrder",
                                           "Bill",
                                           "BalanceReportDetail",
                                           "BalanceReport",
                                           "ReconciliationsPrint",
                                           "XReport",
                                           "SummaryReport",
                                           "CasePerformanceReport"};
  return kinds;
}

}  // namespace

void PrinterService::installJobPrinter(JobPrinter printer) {
  jobPrinter() = std::move(printer);
}
void PrinterService::installDrawerOpener(DrawerOpener opener) {
  drawerOpener() = std::move(opener);
}
bool PrinterService::hasJobPrinter() {
  return bool(jobPrinter());
}
bool PrinterService::hasDrawerOpener() {
  return bool(drawerOpener());
}

PrinterService::PrinterService() : builders_(JobBuilderRegistry::standard()) {}
PrinterService::PrinterService(JobBuilderRegistry builders) : builders_(std::move(builders)) {}

static long long& limitValue(int which) {
  static long long values[4] = {10000, 10000, 15000, 300000};  // fetch, confirm, retry, retry bound (ms)
  return values[which];
}

std::chrono::milliseconds PrinterService::fetchLimit() {
  return std::chrono::milliseconds(limitValue(0));
}
void PrinterService::setFetchLimit(std::chrono::milliseconds limit) {
  limitValue(0) = limit.count();
}
std::chrono::milliseconds PrinterService::confirmLimit() {
  return std::chrono::milliseconds(limitValue(1));
}
void PrinterService::setConfirmLimit(std::chrono::milliseconds limit) {
  limitValue(1) = limit.count();
}
std::chrono::milliseconds PrinterService::confirmRetry() {
  return std::chrono::milliseconds(limitValue(2));
}
void PrinterService::setConfirmRetry(std::chrono::milliseconds pause) {
  limitValue(2) = pause.count();
}
std::chrono::milliseconds PrinterService::confirmRetryBound() {
  return std::chrono::milliseconds(limitValue(3));
}
void PrinterService::setConfirmRetryBound(std::chrono::milliseconds bound) {
  limitValue(3) = bound.count();
}

QCoro::Task<PrinterService::Fetched> PrinterService::fetch() {
  Fetched f;
  f.sentAt = ++clock_;
  f.answer = co_await RestApi(fetchLimit()).post(std::nullopt, "/api/printer/jobs");
  if (!f.answer.result && !f.answer.ok()) console("print jobs not fetched: " + f.answer.firstMessage());
  co_return f;
}

std::optional<std::vector<PrinterTask>> PrinterService::readJobs(const ApiResult& answer) {
  if (!answer.result) return std::nullopt;
  std::vector<PrinterTask> jobs;
  try {
    std::optional<rec::Document> doc;
    rec::Element list;
    if (auto e = answer.result.element()) {
      list = *e;
    } else {
      doc.emplace(*answer.result);
      list = doc->root();
    }
    simdjson::dom::array items;
    if (list.get_array().get(items) != simdjson::SUCCESS)
      throw std::runtime_error("the answer is not a list");
    std::size_t i = 0;
    for (rec::Element item : items) {
      try {
        jobs.push_back(PrinterTask::fromJson(item));
      } catch (const std::exception& e) {
        // The record's id when it has one, else the record itself, names it.
        std::int64_t id = 0;
        const bool hasId = item.type() == simdjson::dom::element_type::OBJECT &&
                           item["id"].get_int64().get(id) == simdjson::SUCCESS;
        const std::string name =
            hasId ? "print job " + std::to_string(id) : "print job record " + std::to_string(i + 1);
        const std::string key = hasId ? "job " + std::to_string(id) : "record " + rec::minify(item);
        console(name + " not readable: " + e.what());
        reportOnce(key, name + " not readable: " + e.what(), "PrinterService", false);
      }
      ++i;
    }
  } catch (const std::exception& e) {
    console(std::string("print jobs not readable: ") + e.what());
    reportOnce("list", std::string("print jobs not readable: ") + e.what(), "PrinterService", false);
    return std::nullopt;
  }
  return jobs;
}

QCoro::Task<void> PrinterService::Printer(std::vector<PrinterTask> tasks) {
  co_await runList(std::move(tasks), 0);
}

QCoro::Task<void> PrinterService::runList(std::vector<PrinterTask> tasks, std::uint64_t sentAt) {
  if (JobPrinter printer = jobPrinter()) {  // a copy: it may be replaced meanwhile
    co_await printer(std::move(tasks));
    co_return;
  }
  // The session may replace this service while the run waits.
  const std::shared_ptr<PrinterService> keep = weak_from_this().lock();
  restore();
  dropConfirmedElsewhere(tasks, sentAt);
  if (!unconfirmed_.empty()) confirmLane();  // not awaited: confirmations never hold the print lane
  if (running_) {
    again_ = true;  // one more fetch after the run
    co_return;
  }
  if (tasks.empty()) co_return;
  running_ = true;
  releasedInRun_ = false;
  for (;;) {
    co_await run(std::move(tasks));
    tasks.clear();
    if (!again_) break;
    again_ = false;
    Fetched f = co_await fetch();
    auto jobs = readJobs(f.answer);
    if (!jobs) {
      if (!again_) break;
      continue;  // tasks is empty: only a fetch again
    }
    dropConfirmedElsewhere(*jobs, f.sentAt);
    tasks = std::move(*jobs);
  }
  running_ = false;
  if (releasedInRun_) {
    ++releasedRuns_;
    planReleasedRetry();
  } else {
    releasedRuns_ = 0;
  }
}

void PrinterService::planReleasedRetry() {
  if (releaseRetryPlanned_) return;
  releaseRetryPlanned_ = true;
  std::weak_ptr<PrinterService> weak = weak_from_this();
  TaskRunner::instance().post(confirmDelay(releasedRuns_), [weak] {
    if (auto self = weak.lock()) {
      self->releaseRetryPlanned_ = false;
      self->fetchAgain();  // not awaited: it runs like a print message
    }
  });
}

QCoro::Task<void> PrinterService::fetchAgain() {
  const std::shared_ptr<PrinterService> keep = weak_from_this().lock();
  if (running_) {
    again_ = true;
    co_return;
  }
  Fetched f = co_await fetch();
  co_await runFetched(std::move(f.answer), f.sentAt);
}

namespace {
// The session makes its print service through the maker this layer installs.
const bool kMakerInstalled = [] {
  StationPrinting::installMaker([] { return std::make_shared<PrinterService>(); });
  return true;
}();
}  // namespace

QCoro::Task<void> PrinterService::printjobs(ApiResult answer) {
  // Fetched by someone else, after this process started: only jobs kept
  // from an earlier start are older than it.
  co_await runFetched(std::move(answer), 1);
}

QCoro::Task<void> PrinterService::runFetched(ApiResult answer, std::uint64_t sentAt) {
  const std::shared_ptr<PrinterService> keep = weak_from_this().lock();
  auto jobs = readJobs(answer);
  if (!jobs) co_return;
  if (!jobPrinter()) {
    restore();
    dropConfirmedElsewhere(*jobs, sentAt);
  }
  co_await Printer(std::move(*jobs));
}

QCoro::Task<void> PrinterService::run(std::vector<PrinterTask> tasks) {
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    const PrinterTask& job = tasks[i];
    if (slipout::isTaken(job.id)) continue;
    if (!job.processValue || !jobKinds().count(*job.processValue)) continue;  // stays queued
    std::shared_ptr<JobBuilder> builder = builders_.find(*job.processValue);
    if (!builder) {
      console("print job " + std::to_string(job.id) + " (" + *job.processValue +
              "): this kind is not printed here yet; it stays queued");
      continue;
    }
    if (builder->usesBridge(job)) {
      slipout::takeJob(job.id);  // before the first wait
      bridgeQueue_.emplace_back(job, std::move(builder));
      bridgeLane();  // not awaited: the bridge holds no other slip
      continue;
    }
    co_await runJob(job, std::move(builder));
  }
}

QCoro::Task<void> PrinterService::bridgeLane() {
  if (bridgeRunning_) co_return;
  const std::shared_ptr<PrinterService> keep = weak_from_this().lock();
  bridgeRunning_ = true;
  while (!bridgeQueue_.empty()) {
    auto [job, builder] = std::move(bridgeQueue_.front());
    bridgeQueue_.pop_front();
    co_await runJob(std::move(job), std::move(builder));
  }
  bridgeRunning_ = false;
}

QCoro::Task<void> PrinterService::runJob(PrinterTask job, std::shared_ptr<JobBuilder> builder) {
  slipout::takeJob(job.id);  // before the first wait
  restore();
  const std::int64_t id = job.id;
  // The run that prints the job keeps the service.
  JobPrinting printing(job, delivered_[job.id], [this, id](const std::string& slipKey, bool delivered) {
    if (delivered)
      slipDelivered(id, slipKey);
    else
      slipReleased(id, slipKey);
  });
  std::string error;
  bool connectFailed = false;
  try {
    co_await builder->print(printing);
    if (printing.failed()) {
      error = printing.errors().front();
      connectFailed = printing.connectFailed();
    } else if (printing.slipsDelivered() == 0) {
      // Nothing to print for it: it stays queued, untaken.
      slipout::releaseJob(job.id);
      console("print job " + std::to_string(job.id) + " has nothing to print; left queued");
      co_return;
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (error.empty()) {
    printed(job.id);  // kept as printed first, then its slips are forgotten
    forgetSlips(job.id);
    co_return;
  }
  if (auto it = delivered_.find(job.id); it != delivered_.end() && it->second.empty()) delivered_.erase(it);
  slipout::releaseJob(job.id);  // the next fetch prints it again
  releasedInRun_ = true;
  console("print job " + std::to_string(job.id) + " (" + job.processValue.value_or("") +
          ") not printed: " + error);
  reportOnce("job " + std::to_string(job.id), "print job " + std::to_string(job.id) + ": " + error,
             job.processValue.value_or(""), connectFailed);
}

void PrinterService::reportOnce(const std::string& key, std::string description, std::string parameter,
                                bool connectFailed) {
  if (!reported_.insert(key).second) return;  // reported earlier in this session; retried quietly
  // Not awaited: a hanging error log holds no slip.
  if (connectFailed)
    slipout::reportFailure({});
  else
    slipout::reportFailure(std::move(description), std::move(parameter));
}

// --- printed, not confirmed -------------------------------------------------

std::vector<std::int64_t> PrinterService::unconfirmed() const {
  std::vector<std::int64_t> out;
  for (const auto& [id, stamp] : unconfirmed_) out.push_back(id);
  return out;
}

void PrinterService::restore() {
  if (restored_) return;
  restored_ = true;
  restoreUnconfirmed();
  restoreSlips();  // after the printed jobs, which it leaves alone
}

void PrinterService::restoreUnconfirmed() {
  SettingsStore* store = SettingsStore::tryInstance();
  if (!store) return;
  const std::optional<std::string> text = store->getString(kUnconfirmedSetting);
  if (!text || text->empty()) return;
  try {
    const rec::Json kept = rec::Json::parse(*text);
    if (!kept.is_object() || kept.value("server", std::string()) != session().apiBaseUrl()) return;
    for (const auto& id : kept.value("ids", rec::Json::array())) {
      if (!id.is_number_integer()) continue;
      const std::int64_t v = id.get<std::int64_t>();
      if (std::any_of(unconfirmed_.begin(), unconfirmed_.end(), [v](const auto& u) { return u.first == v; }))
        continue;
      unconfirmed_.emplace_back(v, 0);
      slipout::takeJob(v);  // printed before the restart: never again
    }
  } catch (const std::exception& e) {
    console(std::string("kept print jobs not readable: ") + e.what());
  }
  if (!unconfirmed_.empty())
    console(std::to_string(unconfirmed_.size()) + " print jobs printed before the restart are confirmed now");
}

void PrinterService::printed(std::int64_t id) {
  restore();
  if (std::none_of(unconfirmed_.begin(), unconfirmed_.end(), [id](const auto& u) { return u.first == id; }))
    unconfirmed_.emplace_back(id, ++clock_);
  keepUnconfirmed();
  confirmLane();  // not awaited
}

void PrinterService::forget(std::int64_t id) {
  confirmState_.erase(id);
  const auto before = unconfirmed_.size();
  std::erase_if(unconfirmed_, [id](const auto& u) { return u.first == id; });
  if (unconfirmed_.size() != before) keepUnconfirmed();
}

void PrinterService::keepUnconfirmed() const {
  SettingsStore* store = SettingsStore::tryInstance();
  if (!store) return;
  if (unconfirmed_.empty()) {
    store->remove(kUnconfirmedSetting);
    return;
  }
  rec::Json kept{{"server", session().apiBaseUrl()}, {"ids", rec::Json::array()}};
  for (const auto& [id, stamp] : unconfirmed_) kept["ids"].push_back(id);
  if (!store->setString(kUnconfirmedSetting, kept.dump()))
    console("the printed print jobs could not be kept in the settings");
}

void PrinterService::dropConfirmedElsewhere(const std::vector<PrinterTask>& queued, std::uint64_t sentAt) {
  // A job that printed before the fetch was sent and that the fetch no
  // longer returns is not queued at the back office any more.
  auto isQueued = [&queued](std::int64_t id) {
    return std::any_of(queued.begin(), queued.end(), [id](const PrinterTask& t) { return t.id == id; });
  };
  std::vector<std::int64_t> gone;
  for (const auto& [id, stamp] : unconfirmed_)
    if (stamp < sentAt && !isQueued(id)) gone.push_back(id);
  for (std::int64_t id : gone) forget(id);
  // So are the journalled slips of a job that is no longer queued.
  std::vector<std::int64_t> done;
  for (const auto& [id, stamp] : deliveredAt_)
    if (stamp < sentAt && !isQueued(id) && !slipout::isTaken(id)) done.push_back(id);
  for (std::int64_t id : done) forgetSlips(id);
}

// --- delivered slips of jobs not printed whole -------------------------------

QString PrinterService::slipJournalPath() {
  return SettingsStore::folder() + "/" + kSlipJournalFile;
}

void PrinterService::restoreSlips() {
  const std::optional<QByteArray> text = durable::readFile(slipJournalPath());
  if (!text || text->isEmpty()) return;
  std::size_t slips = 0;
  try {
    const rec::Json kept = rec::Json::parse(text->toStdString());
    if (!kept.is_object() || kept.value("server", std::string()) != session().apiBaseUrl()) return;
    for (const auto& job : kept.value("jobs", rec::Json::array())) {
      if (!job.is_object() || !job.contains("id") || !job["id"].is_number_integer()) continue;
      const std::int64_t id = job["id"].get<std::int64_t>();
      if (std::any_of(unconfirmed_.begin(), unconfirmed_.end(),
                      [id](const auto& u) { return u.first == id; }))
        continue;  // printed whole before the restart
      for (const auto& key : job.value("slips", rec::Json::array()))
        if (key.is_string() && delivered_[id].insert(key.get<std::string>()).second) ++slips;
      deliveredAt_.emplace(id, 0);
    }
  } catch (const std::exception& e) {
    console(std::string("the journal of delivered slips is not readable: ") + e.what());
  }
  if (slips > 0) console(std::to_string(slips) + " slips delivered before the restart are not printed again");
}

void PrinterService::slipDelivered(std::int64_t id, const std::string& slipKey) {
  delivered_[id].insert(slipKey);
  deliveredAt_[id] = ++clock_;
  keepSlips();
}

void PrinterService::slipReleased(std::int64_t id, const std::string& slipKey) {
  // JobPrinting took it out of delivered_ already; the journal follows.
  auto it = delivered_.find(id);
  if (it != delivered_.end()) it->second.erase(slipKey);
  keepSlips();
}

void PrinterService::forgetSlips(std::int64_t id) {
  const bool had = delivered_.count(id) || deliveredAt_.count(id);
  delivered_.erase(id);
  deliveredAt_.erase(id);
  if (had) keepSlips();
}

void PrinterService::keepSlips() const {
  const QString path = slipJournalPath();
  QString error;
  rec::Json jobs = rec::Json::array();
  for (const auto& [id, keys] : delivered_) {
    if (keys.empty()) continue;
    jobs.push_back(rec::Json{{"id", id}, {"slips", keys}});
  }
  const bool ok =
      jobs.empty()
          ? durable::removeFile(path, &error)
          : durable::replaceFile(path,
                                 QByteArray::fromStdString(
                                     rec::Json{{"server", session().apiBaseUrl()}, {"jobs", jobs}}.dump()),
                                 &error);
  if (!ok) console("the delivered slips could not be journalled: " + error.toStdString());
}

namespace {
// Jobs whose confirmation is being posted, by any service of the process (a
// service of the previous login may still be posting): one post per job.
std::set<std::int64_t>& confirmsInFlight() {
  static std::set<std::int64_t> ids;
  return ids;
}
}  // namespace

std::chrono::milliseconds PrinterService::confirmDelay(int failures) {
  // Doubles from the first pause, up to the bound.
  auto delay = confirmRetry();
  for (int i = 1; i < failures && delay < confirmRetryBound(); ++i) delay *= 2;
  return std::min(delay, std::max(confirmRetry(), confirmRetryBound()));
}

QCoro::Task<void> PrinterService::confirmLane() {
  if (confirming_) {
    confirmAgain_ = true;
    co_return;
  }
  const std::shared_ptr<PrinterService> keep = weak_from_this().lock();
  confirming_ = true;
  auto isUnconfirmed = [this](std::int64_t id) {
    return std::any_of(unconfirmed_.begin(), unconfirmed_.end(),
                       [id](const auto& u) { return u.first == id; });
  };
  do {
    confirmAgain_ = false;
    for (std::int64_t id : unconfirmed()) {
      if (!isUnconfirmed(id)) continue;  // forgotten meanwhile
      if (confirmsInFlight().count(id)) continue;
      const auto now = TaskRunner::instance().now();
      ConfirmState state = confirmState_[id];
      if (state.dueAt > now) continue;  // its pause has not passed
      confirmsInFlight().insert(id);
      bool confirmed = false;
      bool answered = true;
      bool queued = true;
      if (state.uncertain) {
        // The last post got no answer: the back office may have taken it
        // all the same. A fetch tells whether it still holds the job.
        Fetched f = co_await fetch();
        if (auto jobs = readJobs(f.answer))
          queued = std::any_of(jobs->begin(), jobs->end(), [id](const PrinterTask& t) { return t.id == id; });
        else
          answered = false;
      }
      if (!queued) {
        confirmed = true;
      } else if (answered) {
        const ApiResult answer =
            co_await RestApi(confirmLimit())
                .post(PrinterTaskComplateParameter{id}.toJson(), "/api/printer/jobscomplate");
        confirmed = answer.ok();
        answered = answer.status != 0;
        if (!confirmed)
          console("print job " + std::to_string(id) + " printed but not confirmed: " + answer.firstMessage());
      }
      confirmsInFlight().erase(id);
      if (confirmed) {
        forget(id);
        continue;
      }
      if (!isUnconfirmed(id)) continue;
      ConfirmState& after = confirmState_[id];
      ++after.failures;
      after.uncertain = after.uncertain || !answered;
      after.dueAt = TaskRunner::instance().now() + confirmDelay(after.failures);
    }
  } while (confirmAgain_);
  confirming_ = false;
  planConfirmRetry();
}

void PrinterService::planConfirmRetry() {
  std::optional<std::chrono::nanoseconds> earliest;
  for (const auto& [id, stamp] : unconfirmed_) {
    auto it = confirmState_.find(id);
    if (it == confirmState_.end() || it->second.failures == 0) continue;
    if (!earliest || it->second.dueAt < *earliest) earliest = it->second.dueAt;
  }
  if (!earliest) return;
  if (retryPlannedAt_ && *retryPlannedAt_ <= *earliest) return;  // an earlier wake-up comes anyway
  retryPlannedAt_ = *earliest;
  const auto now = TaskRunner::instance().now();
  const auto wait = *earliest > now ? *earliest - now : std::chrono::nanoseconds(0);
  std::weak_ptr<PrinterService> weak = weak_from_this();
  const std::chrono::nanoseconds planned = *earliest;
  TaskRunner::instance().post(wait, [weak, planned] {
    if (auto self = weak.lock()) {
      if (self->retryPlannedAt_ == planned) self->retryPlannedAt_.reset();
      if (!self->unconfirmed_.empty()) self->confirmLane();
    }
  });
}

QCoro::Task<void> PrinterService::Print(MessagingData data) {
  if (data.ProcessType != ProcessTypes::PrintJob) co_return;
  const std::shared_ptr<PrinterService> keep = weak_from_this().lock();
  if (data.ProcessValue && *data.ProcessValue == "OpenDrawer") {
    co_await openDrawer();
    co_return;
  }
  if (running_ && !jobPrinter()) {
    again_ = true;
    co_return;
  }
  Fetched f = co_await fetch();
  co_await runFetched(std::move(f.answer), f.sentAt);
}

QCoro::Task<void> PrinterService::openDrawer() {
  if (DrawerOpener opener = drawerOpener()) {
    co_await opener();
    co_return;
  }
  co_await cashdrawer::openForPrintService();
}

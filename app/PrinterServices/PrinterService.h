// The print service of the print-server terminal: the terminal whose user is
// the print server takes the print jobs that the back office queues, prints
// them and confirms them, and opens the cash drawer when a print message
// asks for it.
//
// Jobs are fetched at login, after every (re)connection of the hub and on
// every print message; there is no polling. Runs are serialised: a trigger
// that comes while a run is going schedules exactly one more fetch after it.
// The service's own fetches end after fetchLimit(), so a hanging answer does
// not hold the queue. A job list is read record by record: an unreadable
// record is reported once and the others print.
//
// Every job is taken into `printedTask` before its first wait and released
// when it fails, so no job prints twice however the triggers overlap. Each
// job goes to the builder of its kind (JobBuilders.h). A job that is handed
// to the fiscal-register bridge goes to a lane of its own, one at a time, so
// that a bridge that does not answer holds no other slip. A job is printed
// once every slip of it was taken whole by its printer, and otherwise
// released (the next fetch brings it back); its failure is reported (sound 2
// and an error log) once per job in a session, later failures only on the
// console. A job of a kind without a builder, or of an unknown kind, stays
// queued and unconfirmed.
//
// A slip is delivered when every byte of it was acknowledged by the
// printer and the printer did not reset the connection within the settle
// time (PrinterManager.h). Each slip is journalled at the moment its last
// byte is acknowledged, in a file of its own beside the settings store
// (kSlipJournalFile, with the back office's address), written atomically
// and flushed to the disk; when the printer then resets the connection (it
// threw away what it had not read), the entry is taken out again and the
// slip is printed by the next fetch. A job printed again (after a failure,
// or after a restart or crash) sends only the slips that the journal does
// not hold, so the one slip that may print twice is the one in flight at a
// crash: written to the printer, not yet acknowledged or not yet
// journalled. A printer that resets after it read a whole slip prints it
// again.
//
// Printed and confirmed are two states. A printed job is kept in the
// station's settings ("print_jobs_unconfirmed", with the back office's
// address) until the back office accepted its confirmation; confirmations
// are posted outside the print lane, one at a time and never two for one
// job, each ending after confirmLimit(). One that failed is posted again
// after a pause that starts at confirmRetry() and doubles with each failure
// up to confirmRetryBound(); a run or print message meanwhile does not post
// it sooner. One whose post got no answer (the back office may have taken
// it) is posted again only when a fetch shows the job still queued. After a restart the kept jobs are taken
// again and confirmed, not printed. A kept job (or journalled slips of a job) that a later fetch of the
// service no longer returns was confirmed meanwhile and is forgotten.
//
// One instance per login session (the global `printerService`), made with
// std::make_shared.
#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Models/ApiResult.h"
#include "Models/MessagingData.h"
#include "Models/Print/Printer.h"
#include "PrinterServices/JobBuilders.h"
#include "Session/StationPrinting.h"

class PrinterService : public StationPrinting, public std::enable_shared_from_this<PrinterService> {
 public:
  // A job printer replaces the whole run (a test's stand-in; unset in the
  // app). A drawer opener replaces the drawer pulse (the base screen installs
  // the shared drawer code; without one the service uses that code itself).
  using JobPrinter = std::function<QCoro::Task<void>(std::vector<PrinterTask> jobs)>;
  using DrawerOpener = std::function<QCoro::Task<void>()>;

  PrinterService();
  explicit PrinterService(JobBuilderRegistry builders);
  virtual ~PrinterService() = default;

  // Runs the jobs in list order (skipping those in `printedTask`) and
  // completes when the run ends. Called during a run, it only schedules one
  // more fetch after that run.
  virtual QCoro::Task<void> Printer(std::vector<PrinterTask> tasks);

  // Decodes a fetch's answer (its `result`, the text of a JSON array of
  // jobs) and runs it; an answer without result or not readable prints
  // nothing.
  QCoro::Task<void> printjobs(ApiResult answer) override;

  // One print message: a PrintJob whose ProcessValue is "OpenDrawer" sends
  // the drawer pulse to the user's own printer (sound 2 when it cannot be
  // reached); any other PrintJob fetches the queued jobs (POST
  // "/api/printer/jobs" without body and overlay) and runs them. Other
  // process types: nothing.
  QCoro::Task<void> Print(MessagingData data) override;

  // Whether a run or the bridge lane is going.
  bool running() const { return running_ || bridgeRunning_; }
  // Whether confirmations are being posted.
  bool confirming() const { return confirming_; }
  // Jobs printed but not confirmed yet, in the order they printed.
  std::vector<std::int64_t> unconfirmed() const;
  // Slips journalled as delivered, by job, for jobs not yet printed whole.
  std::map<std::int64_t, std::set<std::string>> deliveredSlips() const { return delivered_; }

  static constexpr const char* kUnconfirmedSetting = "print_jobs_unconfirmed";
  static constexpr const char* kSlipJournalFile = "print_slips_delivered.json";
  // The journal of delivered slips: kSlipJournalFile in the settings store's
  // folder.
  static QString slipJournalPath();
  // Limits of the service's requests and the pause before failed
  // confirmations are posted again (tests shorten them).
  static std::chrono::milliseconds fetchLimit();
  static void setFetchLimit(std::chrono::milliseconds limit);
  static std::chrono::milliseconds confirmLimit();
  static void setConfirmLimit(std::chrono::milliseconds limit);
  static std::chrono::milliseconds confirmRetry();
  static void setConfirmRetry(std::chrono::milliseconds pause);
  // The longest pause between two posts of one job's confirmation.
  static std::chrono::milliseconds confirmRetryBound();
  static void setConfirmRetryBound(std::chrono::milliseconds bound);
  // The pause after the `failures`-th failed post of a confirmation: the
  // first pause, doubled with each failure, up to the bound.
  static std::chrono::milliseconds confirmDelay(int failures);

  static void installJobPrinter(JobPrinter printer);
  static void installDrawerOpener(DrawerOpener opener);
  static bool hasJobPrinter();
  static bool hasDrawerOpener();

 protected:
  // The drawer pulse: beep 50 ms, pin 2, pin 5, to the user's own printer.
  virtual QCoro::Task<void> openDrawer();

 private:
  // A fetch of the service: its answer and the stamp taken when it was sent.
  struct Fetched {
    ApiResult answer;
    std::uint64_t sentAt = 0;
  };
  QCoro::Task<Fetched> fetch();
  QCoro::Task<void> runFetched(ApiResult answer, std::uint64_t sentAt);
  // Printer with the stamp of the fetch that gave the list (0: unknown);
  // runFetched forgets what its fetch shows confirmed before it calls
  // Printer, which may be replaced.
  QCoro::Task<void> runList(std::vector<PrinterTask> tasks, std::uint64_t sentAt);
  // The readable jobs of a fetch's answer; each unreadable record is
  // reported once. Nothing when the answer is not a list.
  std::optional<std::vector<PrinterTask>> readJobs(const ApiResult& answer);
  QCoro::Task<void> run(std::vector<PrinterTask> tasks);
  QCoro::Task<void> runJob(PrinterTask job, std::shared_ptr<JobBuilder> builder);
  QCoro::Task<void> bridgeLane();
  void reportOnce(const std::string& key, std::string description, std::string parameter, bool connectFailed);

  // Printed-but-unconfirmed bookkeeping.
  void restore();
  void restoreUnconfirmed();
  void printed(std::int64_t id);
  void forget(std::int64_t id);
  void keepUnconfirmed() const;
  // The journal of delivered slips.
  void restoreSlips();
  void slipDelivered(std::int64_t id, const std::string& slipKey);
  void slipReleased(std::int64_t id, const std::string& slipKey);
  void forgetSlips(std::int64_t id);
  void keepSlips() const;
  void dropConfirmedElsewhere(const std::vector<PrinterTask>& queued, std::uint64_t sentAt);
  QCoro::Task<void> confirmLane();
  void planConfirmRetry();
  // A run that released a job (its printer failed) fetches once more after
  // a pause that grows with each such run (the confirmations' pauses), so a
  // slip a printer threw away prints without waiting for the next job.
  void planReleasedRetry();
  QCoro::Task<void> fetchAgain();

  JobBuilderRegistry builders_;
  bool running_ = false;
  bool again_ = false;
  // Keys of the slips of each job that went out (journalled), with the stamp
  // of the last one (0: kept from an earlier start).
  std::map<std::int64_t, std::set<std::string>> delivered_;
  std::map<std::int64_t, std::uint64_t> deliveredAt_;
  // Jobs and records whose failure was reported in this session.
  std::set<std::string> reported_;
  // The bridge lane.
  std::deque<std::pair<PrinterTask, std::shared_ptr<JobBuilder>>> bridgeQueue_;
  bool bridgeRunning_ = false;
  // Printed jobs not confirmed yet, with the stamp of when they printed
  // (0: kept from an earlier start); fetches take stamps from the same clock.
  std::vector<std::pair<std::int64_t, std::uint64_t>> unconfirmed_;
  std::uint64_t clock_ = 0;
  bool restored_ = false;
  bool confirming_ = false;
  bool confirmAgain_ = false;
  // Per printed job: failed posts of its confirmation, when the next may go
  // (on the task runner's clock) and whether the last one got no answer.
  struct ConfirmState {
    int failures = 0;
    std::chrono::nanoseconds dueAt{0};
    bool uncertain = false;
  };
  std::map<std::int64_t, ConfirmState> confirmState_;
  std::optional<std::chrono::nanoseconds> retryPlannedAt_;
  bool releasedInRun_ = false;
  int releasedRuns_ = 0;  // runs in a row that released a job
  bool releaseRetryPlanned_ = false;
};

// The print service of the print-server terminal: the terminal whose user is
// the print server takes the print jobs that the back office queues, prints
// them and confirms them, and opens the cash drawer when a print message
// asks for it.
//
// Jobs are fetched at login, after every (re)connection of the hub and on
// every print message; there is no polling. Runs are serialised: a trigger
// that comes while a run is going schedules exactly one more fetch after it.
// Every job is taken into `printedTask` before its first wait and released
// when it fails, so no job prints twice however the triggers overlap. Each
// job goes to the builder of its kind (JobBuilders.h); a job is confirmed
// once, when every slip of it was connected and sent, and otherwise released
// (the next fetch brings it back) with the failure report. A job of a kind
// without a builder, or of an unknown kind, stays queued and unconfirmed.
//
// One instance per login session (the global `printerService`), made with
// std::make_shared.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "Models/ApiResult.h"
#include "Models/MessagingData.h"
#include "Models/Print/Printer.h"
#include "PrinterServices/JobBuilders.h"

class PrinterService : public std::enable_shared_from_this<PrinterService> {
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
  QCoro::Task<void> printjobs(ApiResult answer);

  // One print message: a PrintJob whose ProcessValue is "OpenDrawer" sends
  // the drawer pulse to the user's own printer (sound 2 when it cannot be
  // reached); any other PrintJob fetches the queued jobs (POST
  // "/api/printer/jobs" without body and overlay) and runs them. Other
  // process types: nothing.
  virtual QCoro::Task<void> Print(MessagingData data);

  // Whether a run is going.
  bool running() const { return running_; }

  static void installJobPrinter(JobPrinter printer);
  static void installDrawerOpener(DrawerOpener opener);
  static bool hasJobPrinter();
  static bool hasDrawerOpener();

 protected:
  // The drawer pulse: beep 50 ms, pin 2, pin 5, to the user's own printer.
  virtual QCoro::Task<void> openDrawer();

 private:
  QCoro::Task<void> run(std::vector<PrinterTask> tasks);
  QCoro::Task<void> runJob(const PrinterTask& job, std::shared_ptr<JobBuilder> builder);
  static QCoro::Task<std::optional<std::vector<PrinterTask>>> fetch();

  JobBuilderRegistry builders_;
  bool running_ = false;
  bool again_ = false;
  // Keys of the slips of each job that went out in this session.
  std::map<int, std::set<std::string>> delivered_;
};

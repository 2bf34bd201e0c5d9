// The slip builders of the print jobs, by job kind. The print service hands
// each fetched job whose kind has a builder to that builder; a job of a kind
// without one is left in the queue (not taken, not confirmed) and comes back
// with the next fetch.
//
// Adding the slips of a kind is one class and one line:
//
//   class BillJob : public JobBuilder {
//     QCoro::Task<void> print(JobPrinting& printing) override {
//       for (const PrintOrder& o : rec::readList<PrintOrder>(*printing.job().jobs))
//         co_await printing.send("bill/" + ..., target, billBytes(o), escpos::CloseRule::afterBothSucceed);
//     }
//   };
//   // in JobBuilderRegistry::standard():
//   registry.add("Bill", std::make_shared<BillJob>());
//
// The service takes the job into `printedTask` before the builder starts,
// confirms it once when every slip the builder sent was connected and sent,
// and otherwise releases it and posts the failure report.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "Models/Print/Printer.h"
#include "platform/escpos/PrinterManager.h"

// One job being printed: the job and the sending of its slips.
class JobPrinting {
 public:
  // `delivered` holds the keys of this job's slips that already went out in
  // this session (kept by the service across fetches).
  JobPrinting(const PrinterTask& job, std::set<std::string>& delivered) : job_(job), delivered_(delivered) {}

  const PrinterTask& job() const { return job_; }

  // Sends one slip through the process's print queue. A slip whose key was
  // already delivered for this job is not sent again (a job that is printed
  // again after a partial failure repeats only what failed); it counts as
  // delivered.
  QCoro::Task<escpos::DeliveryOutcome> send(std::string slipKey, escpos::PrinterTarget target, escpos::Bytes bytes,
                                            escpos::CloseRule close);
  // A slip that could not even be addressed (no usable printer address).
  void fail(std::string error);

  // Slips delivered for this job (now or in an earlier run).
  int slipsDelivered() const { return sent_; }
  bool failed() const { return !errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  // Whether a failure was a printer that could not be reached.
  bool connectFailed() const { return connectFailed_; }

 private:
  PrinterTask job_;
  std::set<std::string>& delivered_;
  int sent_ = 0;
  bool connectFailed_ = false;
  std::vector<std::string> errors_;
};

// The slips of one job kind.
class JobBuilder {
 public:
  virtual ~JobBuilder() = default;
  // Builds and sends the job's slips with `printing.send`. Throws on a
  // payload it cannot read or a slip it cannot build.
  virtual QCoro::Task<void> print(JobPrinting& printing) = 0;
};

class JobBuilderRegistry {
 public:
  // The builders the app has: the cancel slip of returned items
  // ("ReturnOrder") and the report slips (balance, balance detail, till and
  // till performance). Kitchen slips, bills and e-documents add theirs here.
  static JobBuilderRegistry standard();

  // Replaces the builder of `kind` (compared exactly); nullptr removes it.
  void add(const std::string& kind, std::shared_ptr<JobBuilder> builder);
  // The builder of `kind`, or nullptr.
  std::shared_ptr<JobBuilder> find(const std::string& kind) const;

 private:
  std::map<std::string, std::shared_ptr<JobBuilder>> builders_;
};

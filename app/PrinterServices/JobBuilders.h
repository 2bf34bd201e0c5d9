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
// confirms it once when every slip the builder sent was delivered (every
// byte acknowledged and no reset within the settle time, PrinterManager.h),
// and otherwise releases it and posts the failure report. Each
// slip that went out is kept by its key, durably, so that a later run (after
// a failure or a restart) sends only the slips that did not.
#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Models/Print/PrintOrder.h"
#include "Models/Print/Printer.h"
#include "platform/escpos/PrinterManager.h"

// One job being printed: the job and the sending of its slips.
class JobPrinting {
 public:
  // Called with a slip's key and true at the moment the printer's network
  // stack acknowledged its last byte (before the send answers), so that the
  // service can keep it where a crash does not lose it; and with false when
  // the printer then reset the connection within the settle time, so that
  // the service lets go of it again (the slip is printed by the next fetch).
  using DeliveredHook = std::function<void(const std::string& slipKey, bool delivered)>;

  // `delivered` holds the keys of this job's slips that already went out
  // (kept by the service across fetches and restarts).
  JobPrinting(const PrinterTask& job, std::set<std::string>& delivered, DeliveredHook onDelivered = {})
      : job_(job), delivered_(delivered), onDelivered_(std::move(onDelivered)) {}

  const PrinterTask& job() const { return job_; }

  // Sends one slip through the process's print queue. A slip whose key was
  // already delivered for this job is not sent again (a job that is printed
  // again after a partial failure repeats only what failed); it counts as
  // delivered. A USB target without a printer name is not sent: it fails
  // the job (reported, left for the next fetch).
  QCoro::Task<escpos::DeliveryOutcome> send(std::string slipKey, escpos::PrinterTarget target,
                                            escpos::Bytes bytes, escpos::CloseRule close);
  // Whether the slip of that key already went out for this job (it then
  // counts as delivered and need not be built again).
  bool done(const std::string& slipKey);
  // A slip that could not be addressed or built (no usable printer address,
  // an order the slip cannot show): the job is not confirmed in this run.
  void fail(std::string error);
  // A slip that another device printed for this job (the fiscal-register
  // bridge): it counts as delivered.
  void handedOver(const std::string& slipKey);

  // Slips delivered for this job (now or in an earlier run).
  int slipsDelivered() const { return sent_; }
  bool failed() const { return !errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  // Whether a failure was a printer that could not be reached.
  bool connectFailed() const { return connectFailed_; }

 private:
  void markDelivered(const std::string& slipKey);
  void releaseDelivered(const std::string& slipKey);

  PrinterTask job_;
  std::set<std::string>& delivered_;
  DeliveredHook onDelivered_;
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
  // Whether printing this job waits on the fiscal-register bridge; such jobs
  // run in a lane of their own. Never throws.
  virtual bool usesBridge(const PrinterTask&) const { return false; }
};

// The print orders of a job's payload, each read on its own, so that an
// order that cannot be read fails alone: `order` is empty and `error` says
// why. Throws when the payload is missing or not a JSON list.
struct PayloadOrder {
  std::optional<PrintOrder> order;
  std::string error;
};
std::vector<PayloadOrder> readPayloadOrders(const PrinterTask& job);

class JobBuilderRegistry {
 public:
  // The builders the app has: the cancel slip of returned items
  // ("ReturnOrder"), customer bills ("Bill"), kitchen slips ("Order"), the
  // e-documents ("EBill", "EInvoice"), the sales and turnover reports
  // ("XReport", "SummaryReport") and the balance, till and till-performance
  // report slips. Other kinds add theirs here.
  static JobBuilderRegistry standard();

  // Replaces the builder of `kind` (compared exactly); nullptr removes it.
  void add(const std::string& kind, std::shared_ptr<JobBuilder> builder);
  // The builder of `kind`, or nullptr.
  std::shared_ptr<JobBuilder> find(const std::string& kind) const;

 private:
  std::map<std::string, std::shared_ptr<JobBuilder>> builders_;
};

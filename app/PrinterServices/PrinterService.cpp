#include "PrinterServices/PrinterService.h"

#include <QDebug>
#include <QString>

#include "Data/RestApi.h"
#include "PrinterServices/CashDrawer.h"
#include "PrinterServices/SlipOutput.h"
#include "Session/Session.h"
#include "Utulity/AppHelpers.h"

namespace {

PrinterService::JobPrinter& jobPrinter() {
  static PrinterService::JobPrinter p;
  return p;
}
PrinterService::DrawerOpener& drawerOpener() {
  static PrinterService::DrawerOpener o;
  return o;
}
void console(const std::string& line) { qInfo().noquote() << QString::fromStdString(line); }

// The kinds of jobs the back office queues, compared exactly.
const std::set<std::string>& jobKinds() {
  static const std::set<std::string> kinds{"Order",         "EBill",         "EInvoice",
                                           "ReturnOrder",   "Bill",          "BalanceReportDetail",
                                           "BalanceReport", "ReconciliationsPrint", "XReport",
                                           "SummaryReport", "CasePerformanceReport"};
  return kinds;
}

}  // namespace

void PrinterService::installJobPrinter(JobPrinter printer) { jobPrinter() = std::move(printer); }
void PrinterService::installDrawerOpener(DrawerOpener opener) { drawerOpener() = std::move(opener); }
bool PrinterService::hasJobPrinter() { return bool(jobPrinter()); }
bool PrinterService::hasDrawerOpener() { return bool(drawerOpener()); }

PrinterService::PrinterService() : builders_(JobBuilderRegistry::standard()) {}
PrinterService::PrinterService(JobBuilderRegistry builders) : builders_(std::move(builders)) {}

QCoro::Task<std::optional<std::vector<PrinterTask>>> PrinterService::fetch() {
  const ApiResult answer = co_await RestApi().post(std::nullopt, "/api/printer/jobs");
  if (!answer.result) co_return std::nullopt;
  try {
    co_return answer.result.readList<PrinterTask>();
  } catch (const std::exception& e) {
    console(std::string("print jobs not readable: ") + e.what());
    co_return std::nullopt;
  }
}

QCoro::Task<void> PrinterService::Printer(std::vector<PrinterTask> tasks) {
  if (JobPrinter printer = jobPrinter()) {  // a copy: it may be replaced meanwhile
    co_await printer(std::move(tasks));
    co_return;
  }
  if (running_) {
    again_ = true;  // one more fetch after the run
    co_return;
  }
  if (tasks.empty()) co_return;
  // The session may replace this service while the run waits.
  const std::shared_ptr<PrinterService> keep = weak_from_this().lock();
  running_ = true;
  for (;;) {
    co_await run(std::move(tasks));
    if (!again_) break;
    again_ = false;
    auto fetched = co_await fetch();
    if (!fetched) {
      if (!again_) break;
      continue;  // tasks is empty: only a fetch again
    }
    tasks = std::move(*fetched);
  }
  running_ = false;
}

QCoro::Task<void> PrinterService::printjobs(ApiResult answer) {
  if (!answer.result) co_return;
  std::vector<PrinterTask> tasks;
  try {
    tasks = answer.result.readList<PrinterTask>();
  } catch (const std::exception& e) {
    console(std::string("print jobs not readable: ") + e.what());
    co_return;
  }
  co_await Printer(std::move(tasks));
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
    co_await runJob(job, std::move(builder));
  }
}

QCoro::Task<void> PrinterService::runJob(const PrinterTask& job, std::shared_ptr<JobBuilder> builder) {
  slipout::takeJob(job.id);  // before the first wait
  JobPrinting printing(job, delivered_[job.id]);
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
    delivered_.erase(job.id);
    co_await slipout::confirmJob(job.id);
    co_return;
  }
  slipout::releaseJob(job.id);  // the next fetch prints it again
  console("print job " + std::to_string(job.id) + " (" + job.processValue.value_or("") + ") not printed: " + error);
  if (connectFailed)
    co_await slipout::reportFailure({});
  else
    co_await slipout::reportFailure("print job " + std::to_string(job.id) + ": " + error, job.processValue.value_or(""));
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
  const ApiResult answer = co_await RestApi().post(std::nullopt, "/api/printer/jobs");
  co_await printjobs(answer);
}

QCoro::Task<void> PrinterService::openDrawer() {
  if (DrawerOpener opener = drawerOpener()) {
    co_await opener();
    co_return;
  }
  co_await cashdrawer::openForPrintService();
}

#include "PrinterServices/PrinterService.h"

#include <QDebug>
#include <QString>

#include "Data/RestApi.h"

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
}  // namespace

void PrinterService::installJobPrinter(JobPrinter printer) { jobPrinter() = std::move(printer); }
void PrinterService::installDrawerOpener(DrawerOpener opener) { drawerOpener() = std::move(opener); }
bool PrinterService::hasJobPrinter() { return bool(jobPrinter()); }
bool PrinterService::hasDrawerOpener() { return bool(drawerOpener()); }

QCoro::Task<void> PrinterService::Printer(std::vector<PrinterTask> tasks) {
  if (tasks.empty()) co_return;
  // A copy: the printer may be replaced while this one runs.
  JobPrinter printer = jobPrinter();
  if (!printer) {
    console("print service: " + std::to_string(tasks.size()) +
            " print job(s) received, no job printer installed; nothing printed");
    co_return;
  }
  co_await printer(std::move(tasks));
}

QCoro::Task<void> PrinterService::Print(MessagingData data) {
  if (data.ProcessType != ProcessTypes::PrintJob) co_return;
  if (data.ProcessValue && *data.ProcessValue == "OpenDrawer") {
    DrawerOpener opener = drawerOpener();
    if (!opener) {
      console("print service: drawer message received, no drawer opener installed; drawer not opened");
      co_return;
    }
    co_await opener();
    co_return;
  }
  const ApiResult answer = co_await RestApi().post(std::nullopt, "/api/printer/jobs");
  if (!answer.result) co_return;
  std::vector<PrinterTask> jobs;
  try {
    jobs = rec::readList<PrinterTask>(*answer.result);
  } catch (const rec::ReadError& e) {
    console(std::string("print jobs not readable: ") + e.what());
    co_return;
  }
  co_await Printer(std::move(jobs));
}

#include "PrinterServices/JobBuilders.h"

#include "PrinterServices/Reports/BalanceReportSlips.h"
#include "PrinterServices/Reports/CasePerformanceReport.h"
#include "PrinterServices/Reports/ReconciliationsSlip.h"
#include "PrinterServices/ReturnOrderSlip.h"

QCoro::Task<escpos::DeliveryOutcome> JobPrinting::send(std::string slipKey, escpos::PrinterTarget target,
                                                       escpos::Bytes bytes, escpos::CloseRule close) {
  if (delivered_.count(slipKey)) {
    escpos::DeliveryOutcome skipped;
    skipped.connected = skipped.sent = true;
    ++sent_;
    co_return skipped;
  }
  escpos::DeliveryOutcome out = co_await printerManager.deliver(std::move(target), std::move(bytes), close);
  if (out.ok()) {
    delivered_.insert(std::move(slipKey));
    ++sent_;
  } else {
    if (!out.connected) connectFailed_ = true;
    errors_.push_back(out.error.empty() ? std::string("the slip was not sent") : out.error);
  }
  co_return out;
}

void JobPrinting::fail(std::string error) { errors_.push_back(std::move(error)); }

JobBuilderRegistry JobBuilderRegistry::standard() {
  JobBuilderRegistry r;
  r.add("ReturnOrder", std::make_shared<ReturnOrderJob>());
  r.add("BalanceReportDetail", std::make_shared<BalanceReportDetailJob>());
  r.add("BalanceReport", std::make_shared<BalanceReportJob>());
  r.add("ReconciliationsPrint", std::make_shared<ReconciliationsPrintJob>());
  r.add("CasePerformanceReport", std::make_shared<CasePerformanceReport>());
  return r;
}

void JobBuilderRegistry::add(const std::string& kind, std::shared_ptr<JobBuilder> builder) {
  if (builder)
    builders_[kind] = std::move(builder);
  else
    builders_.erase(kind);
}

std::shared_ptr<JobBuilder> JobBuilderRegistry::find(const std::string& kind) const {
  auto it = builders_.find(kind);
  return it == builders_.end() ? nullptr : it->second;
}

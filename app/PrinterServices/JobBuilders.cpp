#include "PrinterServices/JobBuilders.h"

#include "PrinterServices/BillPrint.h"
#include "PrinterServices/OrderPrint.h"
#include "PrinterServices/ReportSlips.h"
#include "PrinterServices/Reports/BalanceReportSlips.h"
#include "PrinterServices/Reports/CasePerformanceReport.h"
#include "PrinterServices/Reports/ReconciliationsSlip.h"
#include "PrinterServices/ReturnOrderSlip.h"
#include "PrinterServices/ebill/eBillPrint.h"
#include "PrinterServices/einvoice/einvoice_Print.h"

QCoro::Task<escpos::DeliveryOutcome> JobPrinting::send(std::string slipKey, escpos::PrinterTarget target,
                                                       escpos::Bytes bytes, escpos::CloseRule close) {
  if (delivered_.count(slipKey)) {
    escpos::DeliveryOutcome skipped;
    skipped.connected = skipped.sent = true;
    ++sent_;
    co_return skipped;
  }
  if (target.kind == escpos::ConnectionKind::usb && target.deviceName.empty()) {
    errors_.push_back("no USB printer name for " + slipKey);
    co_return escpos::DeliveryOutcome{};
  }
  bool taken = false;
  std::function<void()> onTaken = [this, &taken, slipKey] {
    taken = true;
    markDelivered(slipKey);
  };
  escpos::DeliveryOutcome out =
      co_await printerManager.deliver(std::move(target), std::move(bytes), close, std::move(onTaken));
  if (taken && out.sent) {
    ++sent_;
  } else {
    // Its network stack took every byte, then the printer reset the
    // connection (it threw away what it had not read): not delivered. The
    // journal lets go of it, so that the next fetch prints it.
    if (taken) releaseDelivered(slipKey);
    if (!out.connected) connectFailed_ = true;
    errors_.push_back(out.error.empty() ? std::string("the slip was not sent") : out.error);
  }
  co_return out;
}

void JobPrinting::markDelivered(const std::string& slipKey) {
  if (!delivered_.insert(slipKey).second) return;
  if (onDelivered_) onDelivered_(slipKey, true);
}

void JobPrinting::releaseDelivered(const std::string& slipKey) {
  if (!delivered_.erase(slipKey)) return;
  if (onDelivered_) onDelivered_(slipKey, false);
}

void JobPrinting::fail(std::string error) {
  errors_.push_back(std::move(error));
}

bool JobPrinting::done(const std::string& slipKey) {
  if (!delivered_.count(slipKey)) return false;
  ++sent_;
  return true;
}

std::vector<PayloadOrder> readPayloadOrders(const PrinterTask& job) {
  if (!job.jobs) throw std::runtime_error("print job " + std::to_string(job.id) + " has no payload");
  rec::Document doc(*job.jobs);
  simdjson::dom::array list;
  if (doc.root().get_array().get(list) != simdjson::SUCCESS)
    throw std::runtime_error("the payload of print job " + std::to_string(job.id) + " is not a list");
  std::vector<PayloadOrder> out;
  std::size_t i = 0;
  for (rec::Element e : list) {
    PayloadOrder o;
    try {
      o.order = PrintOrder::fromJson(e);
    } catch (const std::exception& err) {
      o.error = "order " + std::to_string(i + 1) + " not readable: " + err.what();
    }
    out.push_back(std::move(o));
    ++i;
  }
  return out;
}

void JobPrinting::handedOver(const std::string& slipKey) {
  markDelivered(slipKey);
  ++sent_;
}

JobBuilderRegistry JobBuilderRegistry::standard() {
  JobBuilderRegistry r;
  r.add("ReturnOrder", std::make_shared<ReturnOrderJob>());
  r.add("Bill", std::make_shared<BillPrint>());
  r.add("Order", std::make_shared<OrderPrint>());
  r.add("EBill", std::make_shared<eBillPrint>());
  r.add("EInvoice", std::make_shared<einvoice_print>());
  r.add("XReport", std::make_shared<XReportJob>());
  r.add("SummaryReport", std::make_shared<SummaryReportJob>());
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

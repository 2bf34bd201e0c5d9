// The print-job queue of the fake back office: jobs that tests script (or
// the seed's optional printJobs.json holds) are answered by POST
// "/api/printer/jobs" until POST "/api/printer/jobscomplate" {"id"} confirms
// them; every confirmation is recorded. Error logs ("/api/errorlog/add") are
// recorded by the office in seed().errorLogs.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "FakeBackOffice.h"

struct PrintRoutes {
  // Queues a job: a `PrinterTask` object (id, processValue, jobs as JSON
  // text, ...). Missing keys get the back office's defaults.
  void queue(rec::Json job);
  // Queues a job whose payload is `payload` written as JSON text.
  void queue(int id, const std::string& kind, const rec::Json& payload);
  // Queues a job of `kind` with the next id, announces it on the hub and
  // answers its id.
  int queueJob(const std::string& kind, const rec::Json& payload);
  // Ids of the jobs still queued, in order.
  std::vector<int> queued() const;

  // A kitchen job ("Order") for one order of a sale (the back office's
  // complete sale shape), to `printer` (a seed printer record), and a bill
  // job ("Bill") of the whole sale. Both answer the job id; the print
  // server hears of them through a hub print message.
  int queueKitchen(const rec::Json& sale, const rec::Json& order, const rec::Json& printer);
  int queueBill(const rec::Json& sale, const rec::Json& printer, int billTemplateID = 1);

  // Fills a print order's customer keys ("customerName", "customerPhone",
  // "customerAddress", "customerAddressDescription") from the sale's
  // customer; the demo run reads its customer list.
  std::function<void(const rec::Json& sale, rec::Json& printOrder)> describeCustomer;
  // Fills a bill's "payment" (the payments recorded on the sale so far and
  // what it still owes) and its VAT rows (of what is owed after the
  // discounts); the demo run reads the cashier's payments.
  std::function<void(const rec::Json& sale, rec::Json& printOrder)> describePayments;

  FakeBackOffice* office = nullptr;
  int nextJobId = 9001;
  rec::Json jobs = rec::Json::array();    // the queue
  std::vector<std::int64_t> completions;  // ids confirmed, in arrival order
  int fetches = 0;                        // answers of "/api/printer/jobs"
};

// The payloads: one print order (`PrintOrder` shape) of a sale and its
// lines. `tableName` names the sale's table.
rec::Json kitchenOrder(const rec::Json& sale, const rec::Json& order, const rec::Json& printer,
                       const std::string& tableName);
// The table name a print order of the sale carries: its table's (of the
// floor `tables`), else, for a take-away, quick or package sale without a
// table, its channel and number ("Paket #104").
std::string tableNameOf(const rec::Json& tables, const rec::Json& sale);
rec::Json billOrder(const rec::Json& sale, const rec::Json& printer, const std::string& tableName,
                    int billTemplateID);

// Adds the routes to `office` (replacing its plain job list); the returned
// state lives as long as the office.
PrintRoutes& addPrintRoutes(FakeBackOffice& office);

// The customer balance slips of the print jobs "BalanceReportDetail" (one
// customer's account movements) and "BalanceReport" (every customer with
// the balance), on the print-server user's own printer.
#pragma once

#include <vector>

#include "Models/Reports/BalanceReports.h"
#include "PrinterServices/JobBuilders.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "platform/escpos/Generator.h"

// The account movements: a row per payment (check number, date, the amount
// under "Borc" for a debit (type 1), under "Alacak" for any other type (it
// lowers the balance), and the running balance, debits minus the rest), all
// with two decimals; the payment type's name under it; the
// closing row "BAKIYE : <balance> BORC|ALACAK".
escpos::Bytes balanceDetailSlip(const BalanceReportDetails& details, escpos::PaperSize paper,
                                LocalDateTime now);

// Every customer with the balance under "Borc" (0 or more) or "Alacak"
// (below 0), and under "Bakiye" that customer's own balance.
escpos::Bytes balanceListSlip(const std::vector<BalanceReports>& rows, LocalDateTime now);

class BalanceReportDetailJob final : public JobBuilder {
 public:
  // Paper from the user's printer's column size; closed after a good
  // connect. A payload without "customer" is not printed.
  QCoro::Task<void> print(JobPrinting& printing) override;
};

class BalanceReportJob final : public JobBuilder {
 public:
  // 80 mm; the connection stays open for the next slip.
  QCoro::Task<void> print(JobPrinting& printing) override;
};

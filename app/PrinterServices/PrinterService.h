// The print service of the print-server terminal: the terminal whose user is
// the print server takes the print jobs that the back office queues and
// prints them, and opens the cash drawer when a print message asks for it.
//
// This unit holds the service's entry points and the fetch of the queued
// jobs. The rendering and sending of the jobs and the drawer pulse are
// plugged in by the printing code through installJobPrinter and
// installDrawerOpener; until they are installed, Printer and the drawer
// message only write a console line that says nothing was printed.
//
// The service holds no state of its own; the session keeps one instance and
// the login replaces it on the print-server terminal.
#pragma once

#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "Models/MessagingData.h"
#include "Models/Print/Printer.h"

class PrinterService {
 public:
  // Prints the jobs in list order, each whose id this terminal has not
  // printed yet (the job printer keeps `printedTask`), dispatching on the
  // job's `processValue`; printing failures are handled and reported inside.
  using JobPrinter = std::function<QCoro::Task<void>(std::vector<PrinterTask> jobs)>;
  // Sends the buzzer and the drawer pulses to the session's bill printer.
  using DrawerOpener = std::function<QCoro::Task<void>()>;

  PrinterService() = default;
  virtual ~PrinterService() = default;

  // Hands the jobs, in the order of the back office's answer, to the job
  // printer; completes when it has done them all.
  virtual QCoro::Task<void> Printer(std::vector<PrinterTask> tasks);

  // One print message: a PrintJob whose ProcessValue is "OpenDrawer" opens
  // the cash drawer; any other PrintJob fetches the queued jobs (POST
  // "/api/printer/jobs" without body and overlay) and, when the answer has a
  // result, prints them with Printer. Other process types: nothing.
  virtual QCoro::Task<void> Print(MessagingData data);

  // The printing code installs these once for the process; nullptr removes.
  static void installJobPrinter(JobPrinter printer);
  static void installDrawerOpener(DrawerOpener opener);
  static bool hasJobPrinter();
  static bool hasDrawerOpener();
};

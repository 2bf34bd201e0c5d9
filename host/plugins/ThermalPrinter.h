// Raw jobs to a print queue of the system (CUPS).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct RawPrintOutcome {
  bool ok = false;
  int jobId = 0;
  QString code;  // "printer_not_found", "print_failed"
  QString message;
};

// Sends `bytes` to the queue named `printer` as one raw job (no filtering).
RawPrintOutcome PrintRaw(const QString& printer, const QByteArray& bytes);
// The names of the print queues known to the system.
QStringList RawPrinterQueues();

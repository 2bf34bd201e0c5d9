/*
 * Sends bytes to a CUPS queue in steps: look the queue up, create a job, stream one raw document,
 * finish it. A failure at any step returns a code and message instead of a job number. The calls
 * block until CUPS has answered.
 */
#include "ThermalPrinter.h"

#include <cups/cups.h>

RawPrintOutcome PrintRaw(const QString& printer, const QByteArray& bytes) {
  RawPrintOutcome out;
  const QByteArray name = printer.toUtf8();
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
  if (!dest) {
    out.code = QStringLiteral("printer_not_found");
    out.message = QStringLiteral("no printer named \"%1\"").arg(printer);
    return out;
  }
  // The lookup only proves that the queue exists; later calls use its name.
  cupsFreeDests(1, dest);

  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), "KestrunPOS", 0, nullptr);
  if (job <= 0) {
    out.code = QStringLiteral("print_failed");
    out.message = QString::fromUtf8(cupsLastErrorString());
    return out;
  }
  bool ok = cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, "KestrunPOS", CUPS_FORMAT_RAW, 1) ==
            HTTP_STATUS_CONTINUE;
  ok = ok && cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) ==
                 HTTP_STATUS_CONTINUE;
  const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
  // Success statuses sort below the errors, so anything above this last one is a failure.
  if (!ok || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
    // Read before cancelling, because that request replaces CUPS's last error.
    const QString why = QString::fromUtf8(cupsLastErrorString());
    cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
    out.code = QStringLiteral("print_failed");
    out.message = why;
    return out;
  }
  out.ok = true;
  out.jobId = job;
  return out;
}

QStringList RawPrinterQueues() {
  QStringList names;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < count; ++i) names.append(QString::fromUtf8(dests[i].name));
  cupsFreeDests(count, dests);
  return names;
}

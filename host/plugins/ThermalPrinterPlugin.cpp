// "thermal_printer": receipt printers attached by USB, reached by the name of
// their print queue. The ESC/POS bytes go to the queue as one raw job, so the
// printer gets them unchanged.
#include <QByteArray>
#include <QJsonArray>

#include "Plugins.h"
#include "ThermalPrinter.h"

namespace {

// Keeps no state: each call is checked, run to its end and answered before the handler returns, so
// the caller waits while CUPS takes the data.
class ThermalPrinterPlugin : public Plugin {
 public:
  void HandleMethodCall(const MethodCall& call, MethodResult result) override {
    if (call.method == QLatin1String("getPrinters")) {
      QJsonArray names;
      for (const QString& n : RawPrinterQueues()) names.append(n);
      result.Success(names);
      return;
    }
    if (call.method != QLatin1String("print")) {
      result.NotImplemented();
      return;
    }
    const QString printer = call.Argument(QStringLiteral("printerName")).toString();
    const QJsonValue data = call.Argument(QStringLiteral("data"));
    // A missing printerName reads as an empty string and is refused here too.
    if (printer.isEmpty() || !data.isString()) {
      result.Error(QStringLiteral("bad_arguments"), QStringLiteral("printerName and data are needed"));
      return;
    }
    // Decoding stops at the first illegal character instead of skipping it, so damaged data is
    // refused rather than printed in part. Empty text decodes without error, hence the separate
    // check for no bytes.
    const auto decoded =
        QByteArray::fromBase64Encoding(data.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
      result.Error(QStringLiteral("bad_arguments"),
                   QStringLiteral("data is not Base64 of the bytes to print"));
      return;
    }
    const RawPrintOutcome outcome = PrintRaw(printer, decoded.decoded);
    if (!outcome.ok) {
      result.Error(outcome.code, outcome.message);
      return;
    }
    // The number says that the queue accepted the job, not that paper came out.
    result.Success(QJsonObject{{"jobId", outcome.jobId}});
  }
};

}  // namespace

void ThermalPrinterPluginRegister(PluginRegistrar registrar, const PluginEnvironment&) {
  auto plugin = std::make_unique<ThermalPrinterPlugin>();
  // The raw pointer is taken before the move below empties the unique_ptr.
  registrar.SetMethodHandler(QStringLiteral("thermal_printer"), plugin.get());
  registrar.AddPlugin(std::move(plugin));
}

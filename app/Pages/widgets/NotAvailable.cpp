#include "Pages/widgets/NotAvailable.h"

#include <QPointer>
#include <QWidget>

#include "localization/AppLocalizations.h"
#include "main.h"
#include "ui/Dialogs.h"

namespace widgets {

QCoro::Task<> notAvailable(QWidget* from) {
  QPointer<QWidget> context(from);
  if (!context) co_return;
  co_await Dialogs::messageDialog(AppLocalizations::of("ekran_mevcut_degil"), DialogIcon::Info,
                                  context.data());
}

void showNotAvailable(QWidget* from) {
  app::runReported(notAvailable(from), "notAvailable");
}

}  // namespace widgets

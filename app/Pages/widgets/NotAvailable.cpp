/*
 * Shows an information dialog over the given widget, either awaited or spawned; a null widget ends
 * the task before any dialog is opened.
 */
#include "Pages/widgets/NotAvailable.h"

#include <QWidget>

#include "localization/AppLocalizations.h"
#include "main.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

namespace widgets {

QCoro::Task<> notAvailable(QWidget* from) {
  if (!from) co_return;
  co_await Dialogs::messageDialog(AppLocalizations::of("ekran_mevcut_degil"), DialogIcon::Info, from);
}

void showNotAvailable(QWidget* from) {
  ui::spawn(from, notAvailable(from), "notAvailable");
}

}  // namespace widgets

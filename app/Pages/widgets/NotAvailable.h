// The answer of a screen that this build does not have: the
// "ekran_mevcut_degil" dialog over the screen that asked (nothing when it is
// gone). A page factory that answers nullptr gets it from the screen that
// asked for the page.
#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace widgets {

QCoro::Task<> notAvailable(QWidget* from);
// The same without waiting for the dialog (for controls with no task).
void showNotAvailable(QWidget* from);

}  // namespace widgets

// The hops into the cashier wing: the cashier page, the cash registers and
// the payment correction (MyApp installs CashierRoutesImpl).
#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "Models/TableInfo.h"
#include "ui/RouteSlot.h"

class Page;
class QWidget;

namespace wing {

class CashierRoutes : public ui::RouteSlot<CashierRoutes> {
 public:
  virtual ~CashierRoutes() = default;

  // The cashier page (`MyCashierPage`) with the cashier context: the page's
  // bool, nullopt when it was left by its back arrow.
  virtual QCoro::Task<std::optional<bool>> openCashier(QWidget* from, TableInfo info) = 0;
  // The settings menu's cash registers.
  virtual Page* cashRegisterPage() = 0;
  // The till menu's payment correction.
  virtual Page* paymentCorrectionPage() = 0;
};

}  // namespace wing

template <>
wing::CashierRoutes& ui::RouteSlot<wing::CashierRoutes>::processDefault();

namespace wing {

// The payment terminal's end of day, as a screen of another wing asks for it
// (a hub message asking this register for its end of day). Not a screen: a
// service of the cashier wing with the same install-and-fake mechanism.
class BatchEndOfDay : public ui::RouteSlot<BatchEndOfDay> {
 public:
  virtual ~BatchEndOfDay() = default;

  // The end of day with or without printing: true when the terminal
  // answered. `demandingUserGuid`: the user who asked for it (a failure goes
  // to that user; "" for this terminal's own).
  virtual QCoro::Task<bool> run(QWidget* from, bool print, std::string demandingUserGuid) = 0;
};

// Before a direct sale of order entry: a receipt left open on the connected
// register is closed for `orderId`; false when the close was refused (shown
// over `page`) and the sale must not go on. The register's steps run to their
// end; the wait of a page that closed meanwhile ends with ui::PageClosed then.
QCoro::Task<bool> closeOpenReceipt(QWidget* page, std::string orderId);

}  // namespace wing

template <>
wing::BatchEndOfDay& ui::RouteSlot<wing::BatchEndOfDay>::processDefault();

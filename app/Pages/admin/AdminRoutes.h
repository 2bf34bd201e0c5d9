// The hops into the admin wing: the settings menu's users, products and
// scale devices (MyApp installs AdminRoutesImpl).
#pragma once

#include "ui/RouteSlot.h"

class Page;

namespace wing {

class AdminRoutes : public ui::RouteSlot<AdminRoutes> {
 public:
  virtual ~AdminRoutes() = default;

  virtual Page* usersPage() = 0;           // settings "kullancilar": the users
  virtual Page* productsPage() = 0;        // settings "urunler": the products
  virtual Page* scaleDevicePage() = 0;     // settings "terazi_ayarlari": the scale devices
  virtual Page* printerScannerPage() = 0;  // settings: the printers found on the network
};

}  // namespace wing

template <>
wing::AdminRoutes& ui::RouteSlot<wing::AdminRoutes>::processDefault();

#include "Pages/admin/AdminRoutesImpl.h"

#include "Pages/admin/PrinterScanner.h"
#include "Pages/admin/ProductsPage.h"
#include "Pages/admin/ScaleDevice.h"
#include "Pages/admin/User.h"

template <>
wing::AdminRoutes& ui::RouteSlot<wing::AdminRoutes>::processDefault() {
  static wing::AdminRoutesImpl routes;
  return routes;
}

namespace wing {

Page* AdminRoutesImpl::usersPage() {
  return new screens::User();
}
Page* AdminRoutesImpl::productsPage() {
  return new ProductsPage();
}
Page* AdminRoutesImpl::scaleDevicePage() {
  return new ScaleDevice({});
}
Page* AdminRoutesImpl::printerScannerPage() {
  return new PrinterScanner();
}

}  // namespace wing

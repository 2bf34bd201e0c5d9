#pragma once

#include "Pages/admin/AdminRoutes.h"

namespace wing {

class AdminRoutesImpl final : public AdminRoutes {
 public:
  Page* usersPage() override;
  Page* productsPage() override;
  Page* scaleDevicePage() override;
  Page* printerScannerPage() override;
};

}  // namespace wing

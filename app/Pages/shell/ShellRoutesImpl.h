/*
 * Declares the concrete shell routes, which answer with real pages instead of leaving the methods
 * abstract.
 */
#pragma once

#include "Pages/shell/ShellRoutes.h"

namespace wing {

class ShellRoutesImpl : public ShellRoutes {
 public:
  Page* homePage() override;
  Page* settingsPage() override;
  Page* accountSettingsPage() override;
  Page* contactPage() override;
  QCoro::Task<> openPinPad(QWidget* from) override;
};

}  // namespace wing

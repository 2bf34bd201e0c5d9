// The hops into the shell: the home page, the settings menu, the account
// settings and the contact page (MyApp installs ShellRoutesImpl).
#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

#include "ui/RouteSlot.h"

class Page;
class QWidget;

namespace wing {

class ShellRoutes : public ui::RouteSlot<ShellRoutes> {
 public:
  virtual ~ShellRoutes() = default;

  // The page that takes the login page's place after a login.
  virtual Page* homePage() = 0;
  virtual Page* settingsPage() = 0;         // "ayarlar"
  virtual Page* accountSettingsPage() = 0;  // settings "hesap_ayarlari"
  virtual Page* contactPage() = 0;          // "iletisim"
  // The PIN pad over `from`; completes when it closes (the session may then
  // be another user's).
  virtual QCoro::Task<> openPinPad(QWidget* from) = 0;
};

// Runs `show` (a page's wait for the PIN pad) with the session's "PIN pad
// open" flag up; the flag goes down however the wait ends: the PIN pad
// answered (maybe for another user), or the page under it closed. Every page
// that shows the PIN pad shows it through this:
//
//   co_await wing::whilePinPadOpen([this] { return wing::ShellRoutes::current().openPinPad(this); });
QCoro::Task<> whilePinPadOpen(std::function<QCoro::Task<>()> show);

}  // namespace wing

template <>
wing::ShellRoutes& ui::RouteSlot<wing::ShellRoutes>::processDefault();

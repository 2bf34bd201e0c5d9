/*
 * Creates the shell's pages anew on each call and shows the PIN pad, whose open flag lives in the
 * session's user.
 */
#include "Pages/shell/ShellRoutesImpl.h"

#include "Pages/shell/Contact.h"
#include "Pages/shell/Home.h"
#include "Pages/shell/PinPad.h"
#include "Pages/shell/Settings.h"
#include "Pages/shell/UserProfile.h"
#include "Session/Session.h"
#include "ui/Navigator.h"

// The function's static is built on the first call and shared by later ones.
template <>
wing::ShellRoutes& ui::RouteSlot<wing::ShellRoutes>::processDefault() {
  static wing::ShellRoutesImpl routes;
  return routes;
}

namespace wing {

Page* ShellRoutesImpl::homePage() {
  return new HomeState();
}
Page* ShellRoutesImpl::settingsPage() {
  return new Settings();
}
Page* ShellRoutesImpl::accountSettingsPage() {
  return new UserProfile();
}
Page* ShellRoutesImpl::contactPage() {
  return new ContactState();
}

QCoro::Task<> whilePinPadOpen(std::function<QCoro::Task<>()> show) {
  session().editUser()->user.isOpenPinPad = true;
  // A destructor clears the flag, so an exception or a destroyed coroutine clears it too. It asks
  // the session again, since the user may have changed meanwhile.
  struct PinPadShown {
    ~PinPadShown() { session().editUser()->user.isOpenPinPad = false; }
  } shown;
  QCoro::Task<> pad = show();
  co_await std::move(pad);
}

QCoro::Task<> ShellRoutesImpl::openPinPad(QWidget* from) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  co_await nav->push(from, new PinPad());
}

}  // namespace wing

// A stand-in for the Home page while this build has none: it says who is
// logged in, so that the way through the login can be seen and checked. The
// login page opens it only when no Home page is wired in (PageSeams::homePage).
#pragma once

#include "ui/Navigator.h"

class LoggedInPlaceholderPage : public Page {
  Q_OBJECT
 public:
  LoggedInPlaceholderPage();
};

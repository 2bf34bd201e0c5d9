// How a payment road below the screens asks the user: a text, a yes or no,
// a message to close, the two-second notice. The cashier page answers them
// with its dialogs; a test answers them from a script.
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "CashRegister/Pavo/P2P/pavo_app2app.h"

class Prompts : public PavoScreen {
 public:
  // A line of text, starting from `initial`; nullopt when the user gave up.
  virtual QCoro::Task<std::optional<std::string>> text(std::string question, std::string initial) = 0;
  // A question answered yes (true) or no.
  virtual QCoro::Task<bool> yesNo(std::string question) = 0;
  // The one who asked is gone (the page closed): the road asks nothing more
  // and finishes only what a device already holds.
  virtual bool gone() const { return false; }
  // What the check holds changed on the back office (a discount went to the
  // device): the page reads the check again.
  virtual void reload() {}
  // A request relayed from another terminal was refused and told to its
  // requester: the page that ran it closes.
  virtual void closeRelayed() {}
};

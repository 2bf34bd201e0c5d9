// What the payment terminal's operations show on a page: their message
// dialogs over the page and the two-second notice at its bottom. The
// operations outlive the page: once it closed nothing is shown, and a
// message open at the close closes with the page while the operation goes on.
//
//   TerminalScreen screen(this);
//   pavo_app2app client(terminalSession(), &screen);
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "CashRegister/TerminalPayment.h"

class TerminalScreen final : public PavoScreen {
 public:
  explicit TerminalScreen(QWidget* page) : page_(page) {}

  QCoro::Task<> messageDialog(std::string text, PavoIcon icon) override;
  // A bar over the bottom of the page's window (object name "terminalNotice"),
  // gone after two seconds.
  void notice(std::string text) override;
  QObject* context() override { return page_.data(); }
  // The page is there and open: what the operations show reaches it.
  bool shown() const;

 private:
  QPointer<QWidget> page_;
};

// The terminal's end of day run on this terminal (the register holder's),
// with or without the printed report; true when the terminal answered without
// error. A failure, of the terminal or of the intent channel, is shown over
// `from` when this user asked for it (`demandingUserGuid` empty or this
// user's), else sent to the user who asked. The end of day runs to its end
// on the terminal; the wait of a page that closed meanwhile ends with
// ui::PageClosed then.
QCoro::Task<bool> terminalEndOfDay(QWidget* from, bool print, std::string demandingUserGuid);

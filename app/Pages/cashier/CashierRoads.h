// How the cashier page answers the payment roads (CashRegister/PaymentRoads.h):
// their texts, questions and messages in the page's dialogs, their notice at
// the bottom of the page. The roads themselves live below the screens; the
// page finds them through CashierState::bridgeRoad() / terminalRoad() and
// records what they answer.
#pragma once

#include <QPointer>
#include <functional>

#include "CashRegister/PaymentRoads.h"
#include "Pages/cashier/TerminalScreen.h"

class QWidget;

class PagePrompts final : public Prompts {
 public:
  // `onReload` and `onCloseRelayed` run when a road asks for them while the
  // page is open. A question or message open when the page closes is
  // answered as given up (no text, "no", closed) and gone() is true from the
  // close on: the road finishes its own steps, its wait does not end.
  explicit PagePrompts(QWidget* page, std::function<void()> onReload = {},
                       std::function<void()> onCloseRelayed = {});

  QCoro::Task<> messageDialog(std::string text, PavoIcon icon) override;
  void notice(std::string text) override;
  QObject* context() override;
  QCoro::Task<std::optional<std::string>> text(std::string question, std::string initial) override;
  QCoro::Task<bool> yesNo(std::string question) override;
  bool gone() const override;
  void reload() override;
  void closeRelayed() override;

 private:
  QPointer<QWidget> page_;
  TerminalScreen screen_;
  std::function<void()> onReload_;
  std::function<void()> onCloseRelayed_;
};

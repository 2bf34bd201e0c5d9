// The cash-register page: the fiscal registers the back office knows for the
// company, one card each, and what can be done from this terminal with each:
// pair the local fiscal-register bridge with a wired register, load its
// parameters, end the pairing, void or close the last receipt left on it and
// print its X and Z reports; for a payment terminal ("p2p") the end of day,
// run here by the register's holder or asked of the holder from any other
// terminal.
//
//   Navigator::of(this)->push(this, new CashRegisterPage());   // loads after its first frame
//
// A button that does not act for its card's register (CashRegisterPageState::
// acts) is grey and disabled. Every action that changes the register asks
// first; every outcome is a message (warning icon for a failure, check mark
// for a success).
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <QString>
#include <array>
#include <string>
#include <vector>

#include "Models/CashRegister/CashRegister.h"
#include "ui/Navigator.h"

class QVBoxLayout;
class QWidget;

class CashRegisterPageState final : public Page {
  Q_OBJECT

 public:
  // The card's buttons, in the order shown.
  enum class Action { Connect, LoadParameters, Unpair, VoidLast, CloseLast, ZReport, XReport };
  static constexpr std::array<Action, 7> kActions{Action::Connect,  Action::LoadParameters, Action::Unpair,
                                                  Action::VoidLast, Action::CloseLast,      Action::ZReport,
                                                  Action::XReport};

  explicit CashRegisterPageState(std::vector<CashRegister> registers = {});

  const std::vector<CashRegister>& registers() const { return registers_; }

  // Whether a button acts for a register: every one for a wired register,
  // only the Z report for a cordless payment terminal, none for any other
  // cordless register.
  static bool acts(Action action, const CashRegister& cashRegister);
  // The language key of a button's label; the button's object name is
  // "cashRegister_<card index>_<key>".
  static const char* key(Action action);

  // A button's action for the card at `index` (nothing when the button does
  // not act for it).
  QCoro::Task<> run(Action action, int index);

 protected:
  void afterFirstFrame() override;

 private:
  QCoro::Task<> load();
  QCoro::Task<> connectRegister(CashRegister card);
  QCoro::Task<> zReport(CashRegister card);
  // A bridge step after its question: `failurePrefix` before the first
  // message of a failure, `success` after a success.
  QCoro::Task<> bridgeStep(Action action, CashRegister card, QString question, QString failurePrefix,
                           QString success);
  void redraw();
  QWidget* card(int index, const CashRegister& reg);

  std::vector<CashRegister> registers_;
  QWidget* cards_ = nullptr;
  QVBoxLayout* cardsLayout_ = nullptr;
  std::uint64_t loadSerial_ = 0;
};

using CashRegisterPage = CashRegisterPageState;

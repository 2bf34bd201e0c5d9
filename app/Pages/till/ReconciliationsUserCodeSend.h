// The code page of a till hand-over: as soon as it shows, it asks the back
// office to send the two hand-over codes; the user types the code of the user
// whose account is taken and the code sent to themselves, and the page
// answers them in a `ReconciliationsTakeParameter`.
//
//   auto v = co_await Navigator::of(this)->push(this, new ReconciliationsUserCodeSend(parameter));
//   // v->value<ReconciliationsTakeParameter>(): the typed codes, or two empty
//   // codes for the back arrow and "kapat"; nothing for the system back action
//
// The code request goes out once per opening, after the first frame.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/ApiResult.h"
#include "Models/ReconciliationsTake.h"
#include "ui/Navigator.h"

class QLineEdit;
class QPushButton;

class ReconciliationsUserCodeSendState final : public Page {
  Q_OBJECT
 public:
  explicit ReconciliationsUserCodeSendState(ReconciliationsUserCodeSendParameter parameter);

  QCoro::Task<> SendCode();
  // The bottom bar: 0 "kapat" answers empty codes, 1 "tamam" saves.
  void _OnTabSelectedEvent(int index);
  // Checks the two fields; answers the codes as typed or says what is missing.
  QCoro::Task<> Save();

  // The answer of the back arrow and "kapat".
  static ReconciliationsTakeParameter emptyCodes();

  const ReconciliationsUserCodeSendParameter& parameter() const { return parameter_; }
  QLineEdit* giverField() const { return giver_; }
  QLineEdit* takerField() const { return taker_; }
  QPushButton* closeButton() const { return close_; }
  QPushButton* okButton() const { return ok_; }

 protected:
  void afterFirstFrame() override;

 private:
  ReconciliationsUserCodeSendParameter parameter_;
  QLineEdit* giver_ = nullptr;
  QLineEdit* taker_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* ok_ = nullptr;
};
using ReconciliationsUserCodeSend = ReconciliationsUserCodeSendState;

Q_DECLARE_METATYPE(ReconciliationsTakeParameter)

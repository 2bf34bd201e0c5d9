// The user form: every field of one user of the company (name, password,
// copy counts, role, bill printer, user type, branch, language, caller-ID
// devices, PIN pad and the other switches), saved with "/api/users/update".
//
//   co_await Navigator::of(this)->push(this, new UserUpdate(user));   // closes after a clean save, its
//   cancel button or back
//
// The form edits its own copy; the users page reloads its list when the form
// closes. The password and PIN fields start empty and never show the stored
// values: the stored value goes back unchanged unless the administrator typed
// a new one. The drop-downs show the record's own value, or a blank when the
// list has no entry for it, so what is shown is what will be saved.
//
// A new user (id 0) gets fresh GUIDs, status 1 and the first session branch.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif
#include <QList>
#include <cstdint>
#include <vector>

#include "Models/CallerId.h"
#include "Models/Users.h"
#include "ui/Navigator.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

class UserUpdateState final : public Page {
  Q_OBJECT
 public:
  explicit UserUpdateState(Users user);

  const Users& user() const { return user_; }
  const std::vector<CallerId>& callerIds() const { return callerIds_; }
  int lastTapped() const { return selectedIndex_; }

  // The body of a save: the record, with the typed password and PIN when
  // something was typed in their fields.
  rec::Json body() const;

  // The caller-ID switch of a device.
  void setCallerId(std::int64_t deviceId, bool on);

  QCoro::Task<> getuser();
  QCoro::Task<> callerid_devices();
  QCoro::Task<> update_user();

  QToolButton* cancelButton() const { return cancel_; }
  QToolButton* saveButton() const { return save_; }

 protected:
  void afterFirstFrame() override;

 private:
  void redraw();
  void redrawCallerIds();
  QLineEdit* field(const QString& name, const QString& label, bool hidden = false);
  QCheckBox* switchRow(const QString& name, const QString& label);
  QComboBox* combo(const QString& name, const QString& label);

  Users user_;
  std::vector<CallerId> callerIds_;
  int selectedIndex_ = 0;
  bool saving_ = false;

  QVBoxLayout* form_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* callerLayout_ = nullptr;
  QLineEdit* userName_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* surname_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLineEdit* email_ = nullptr;
  QLineEdit* discount_ = nullptr;
  QList<QLineEdit*> copies_;
  QComboBox* role_ = nullptr;
  QComboBox* printer_ = nullptr;
  QComboBox* userType_ = nullptr;
  QComboBox* branch_ = nullptr;
  QComboBox* language_ = nullptr;
  QLineEdit* pin_ = nullptr;
  QCheckBox* notCloseTable_ = nullptr;
  QCheckBox* pinPad_ = nullptr;
  QCheckBox* pinAutoLogout_ = nullptr;
  QCheckBox* active_ = nullptr;
  QCheckBox* carrier_ = nullptr;
  QCheckBox* location_ = nullptr;
  QCheckBox* abolish_ = nullptr;
  QCheckBox* wakelock_ = nullptr;
  QCheckBox* addressLast_ = nullptr;
  QToolButton* cancel_ = nullptr;
  QToolButton* save_ = nullptr;
};

using UserUpdate = UserUpdateState;

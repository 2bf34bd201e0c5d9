// The users page of the settings menu: the company's users with a short
// summary of each (caller-ID devices, mobile number, PIN pad, PIN set or
// not, print server, courier), a button that makes a user active or passive,
// and the user form (UserUpdate) for a user or a new one; the list is loaded
// again whenever the form closes.
//
//   Navigator::of(this)->push(this, new screens::User());   // loads after its first frame
//
// On opening it also fills the session lists the user form offers: the roles
// (asked while the list holds no role beyond the "Seçiniz" placeholder, which
// stays last) and the printers (asked every time, kept as answered).
//
// The class lives in `screens` because the login's `User` (Data/User.h) has
// the same name.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Models/Users.h"
#include "ui/Navigator.h"

class QVBoxLayout;

namespace screens {

class UserState final : public Page {
  Q_OBJECT
 public:
  // What the "Pin : " chip shows for a user with a PIN: the same for every PIN.
  static constexpr const char* kPinMask = "••••";

  explicit UserState(std::vector<Users> users = {});

  const std::vector<Users>& users() const { return users_; }

  // The row's title: name, surname and branch, upper case as the user's
  // language writes it (in Turkish "i" → "İ").
  static QString title(const Users& user);
  // The six chips of a row: label and value.
  static std::vector<std::pair<QString, QString>> getProperties(const Users& user);

  QCoro::Task<> getroles();
  QCoro::Task<> getadisyonprinters();
  QCoro::Task<> getuserApi();
  // Active users become passive (0), every other status active (1); the
  // list is reloaded after a clean answer.
  QCoro::Task<> udateUserStatus(int index);
  // The user form for the row at `index`, or for a new user (nullopt); the
  // list is reloaded when it closes.
  QCoro::Task<> openForm(std::optional<int> index);

 protected:
  void afterFirstFrame() override;

 private:
  void redraw();

  std::vector<Users> users_;
  QVBoxLayout* listLayout_ = nullptr;
  QWidget* list_ = nullptr;
  std::uint64_t loadSerial_ = 0;
  bool statusBusy_ = false;
  bool formOpen_ = false;
};

using User = UserState;

}  // namespace screens

// The account settings page: who is logged in, and the station's three
// personal switches: remember this user on the login page ("Tanımlı
// Kullanıcı"), run the customer display ("İkinci Ekran") and use the wide
// order-entry screen ("Siparişte Geniş Ekran").
//
//   Navigator::of(this)->push(this, new UserProfile());   // from the settings menu
//
// Turning the customer display on runs the dual-screen program once so that
// it lists the displays (dualscreen/display.txt under the current folder),
// at most kDualScreenSetupMs and without holding the screen (the switch
// waits, disabled), then offers them in ChooseDualScreen; a chosen
// display is stored and the program started on it, leaving the picker
// without a choice turns the display off again.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif
#include <QList>
#include <vector>

#include "Models/LoginRegisteredUser.h"
#include "ui/Navigator.h"

class QCheckBox;
class QLabel;

class UserProfileState final : public Page {
  Q_OBJECT
 public:
  // How long the set-up run of the dual-screen program may take.
  static constexpr int kDualScreenSetupMs = 30000;

  explicit UserProfileState(std::vector<LoginRegisteredUser> registeredUsers = {});

  const std::vector<LoginRegisteredUser>& registeredUsers() const { return registeredUsers_; }

  // Reads the remembered users again (a value that does not read leaves the
  // list as it was) and redraws.
  void get_reminder_users();
  // Remembers the session user (last in the list) / forgets the session
  // user's entry of the session company.
  void addrecorder_users();
  void removerecorder_users();
  // The customer display on (set-up run, picker) or off.
  QCoro::Task<> setisActiveDualScreen(bool on);
  void setisActiveExpandedOrderScreen(bool on);

  QCheckBox* rememberSwitch() const { return remember_; }
  QCheckBox* dualScreenSwitch() const { return dualScreen_; }
  QCheckBox* expandedSwitch() const { return expanded_; }

 protected:
  void afterFirstFrame() override;
  void retranslate() override;

 private:
  void redraw();

  std::vector<LoginRegisteredUser> registeredUsers_;
  QLabel* title_ = nullptr;
  QList<QLabel*> labels_;
  QList<QLabel*> values_;
  QCheckBox* remember_ = nullptr;
  QCheckBox* dualScreen_ = nullptr;
  QCheckBox* expanded_ = nullptr;
  bool settingUp_ = false;
};

using UserProfile = UserProfileState;

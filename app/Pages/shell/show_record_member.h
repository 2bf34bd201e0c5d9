// The remembered-users page of the login page: a search field over the
// station's remembered logins, one card per entry. A tap on a card (or its
// check button) closes the page with the entry's id; the back arrow closes it
// with none.
//
//   auto v = co_await Navigator::of(this)->push(this, new show_record_member(list));
//   if (v) { int id = v->toInt(); ... }
#pragma once

#include <cstdint>
#include <vector>

#include "Models/LoginRegisteredUser.h"
#include "ui/Navigator.h"

class QLineEdit;
class QToolButton;
class QVBoxLayout;
class QLabel;

class show_record_memberState final : public Page {
  Q_OBJECT
 public:
  explicit show_record_memberState(std::vector<LoginRegisteredUser> users);

  const std::vector<LoginRegisteredUser>& users() const { return users_; }
  const std::vector<LoginRegisteredUser>& shown() const { return shown_; }
  QLineEdit* searchField() const { return search_; }
  QToolButton* cancelButton() const { return cancel_; }

 protected:
  void afterFirstFrame() override;

 private:
  void onSearch(const QString& text);
  void redraw();

  std::vector<LoginRegisteredUser> users_;
  std::vector<LoginRegisteredUser> shown_;
  QLineEdit* search_ = nullptr;
  QToolButton* cancel_ = nullptr;
  QToolButton* searchIcon_ = nullptr;
  QWidget* cards_ = nullptr;
  QVBoxLayout* cardColumn_ = nullptr;
};

using show_record_member = show_record_memberState;

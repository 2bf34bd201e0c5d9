// The announcement pages: the list of the company's announcements and the
// reader of one announcement, which marks it read.
//
//   // the list (the opener passes an empty list; the page loads it itself)
//   co_await Navigator::of(this)->push(this, new AnnouncementsPage({}));
//   // one announcement by id (the opener passes an empty record); answers
//   // false once the read mark was accepted, nothing from the back arrow
//   co_await Navigator::of(this)->push(this, new AnnouncementPage(id, Announcement()));
//
// Neither page listens to the hub: the Home page decides when to open them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Data/AnnouncementRows.h"
#include "Models/Announcement.h"
#include "ui/Navigator.h"
#include "ui/list/KeyedRows.h"

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The announcement list: every announcement of the company, read and unread,
// in answer order. Only the mail button at the end of an entry opens it.
class AnnouncementsState final : public Page {
  Q_OBJECT
 public:
  explicit AnnouncementsState(std::vector<Announcement> list);

  // "/api/announcement/all?isNotRead=0" (every announcement, read or not):
  // the answer replaces the whole list; an empty list says "duyuru_yok". A
  // failed or unreadable answer leaves the list as it was and shows its
  // message. Only the latest load is shown.
  QCoro::Task<> getannouncement();

  const std::vector<Announcement>& list() const { return list_; }
  // The entries' mail buttons, in list order (tests, keyboard focus).
  QList<QToolButton*> openButtons() const;

  static constexpr const char* kListPath = "/api/announcement/all?isNotRead=0";

 protected:
  void afterFirstFrame() override;
  // A tap on an entry's row opens it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void redraw();
  QWidget* makeEntry(const announcements::EntryRow& a, QWidget* parent);
  QCoro::Task<> openReader(std::int64_t id);

  std::vector<Announcement> list_;
  bool loaded_ = false;  // a list answer has arrived
  int request_ = 0;
  QWidget* rows_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  std::unique_ptr<ui::list::KeyedRows<announcements::EntryRow>> entries_;
};
using AnnouncementsPage = AnnouncementsState;

// The reader: the announcement's title and text and a "tamam" button that
// marks it read and then closes the page with false. The back arrow closes
// at once without a mark and without a value; a system back action is taken
// as "tamam".
class AnnouncementState final : public Page {
  Q_OBJECT
 public:
  AnnouncementState(std::int64_t id, Announcement announcement);

  // "/api/announcement/get?id=<id>": the answer becomes the page's record.
  QCoro::Task<> getannouncement();
  // "/api/announcement/set_read?id=<id>"; answers whether the back office
  // accepted the mark.
  QCoro::Task<bool> set_read();
  // Marks the announcement read and, once accepted, closes with false. A
  // refused mark shows the back office's message and keeps the page open, so
  // that "tamam" never looks like a success that did not happen. Runs once at
  // a time: taps while the mark is under way send nothing.
  QCoro::Task<> actionBack();

  std::int64_t id() const { return id_; }
  const Announcement& announcement() const { return announcement_; }
  QPushButton* okButton() const { return ok_; }

 protected:
  void afterFirstFrame() override;
  bool onBackRequested() override;

 private:
  void redraw();

  std::int64_t id_ = 0;
  Announcement announcement_;
  bool marking_ = false;
  QLabel* title_ = nullptr;
  QLabel* content_ = nullptr;
  QPushButton* ok_ = nullptr;
};
using AnnouncementPage = AnnouncementState;

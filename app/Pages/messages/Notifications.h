// The message inbox and the page of one message.
//
//   co_await Navigator::of(this)->push(this, new Notifications());          // the inbox
//   co_await Navigator::of(this)->push(this, new MessageView(message));     // one message
//
// The inbox lists the user's in-app messages; the envelope at the end of a row
// marks the message read, refreshes the user's unread count and shows the
// message in a dialog from which it can be deleted. "tumunu_sil" deletes every
// message once the user confirmed the question that names their count. The
// rows are data kept by the message's id (Data/InboxRows on the keyed-rows
// list): a reload redraws only the rows that show something else.
// Neither page listens to the hub.
#pragma once

#include <memory>
#include <optional>
#include <string>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Data/InboxRows.h"
#include "Models/ApiResult.h"
#include "Models/Message.h"
#include "ui/Navigator.h"
#include "ui/list/KeyedRows.h"

class QLabel;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;

class NotificationsState final : public Page {
  Q_OBJECT
 public:
  NotificationsState();

  // "/api/message/GetAll": a good answer is kept and drawn; a failed or
  // unreadable one shows why over the messages shown before. Only the answer
  // to the latest request is used.
  QCoro::Task<> GetReport();
  // Read mark, unread count, then the message dialog ("sil" deletes the
  // message; "sil" and "kapat" reload the list, a tap outside does not).
  QCoro::Task<> openMessage(Message message);
  // Asks, naming the count of messages shown; on "evet" "/api/message/deleteall"
  // with id 0 (a refusal shows its message), then the list again. With no
  // message shown nothing is sent.
  QCoro::Task<> deleteAll();

  // The unread count of a "/api/message/count" answer: its result as a whole
  // decimal number (a JSON string or number); nullopt when it is none.
  static std::optional<int> unreadCount(const ApiResult& answer);

  // The last good answer.
  const ApiResult& envelope() const { return envelope_; }
  // Why the last load failed; empty after a good one.
  const QString& loadError() const { return loadError_; }
  // The messages drawn, in answer order (empty while "mesaj_yok" shows).
  const std::vector<Message>& shown() const { return shown_; }
  // The envelope buttons of the rows made, in row order (a long inbox makes
  // the rows further down as they scroll into view).
  QList<QToolButton*> openButtons() const;

 protected:
  void afterFirstFrame() override;

 private:
  void redraw();
  QWidget* makeRow(const inbox::MessageRow& r, QWidget* parent);

  ApiResult envelope_;
  std::vector<Message> shown_;
  bool deleting_ = false;
  bool opening_ = false;  // a message is being opened: a second tap opens no second one
  QString loadError_;
  int request_ = 0;
  QWidget* body_ = nullptr;
  // The body: the error line, the messages' rows, then "mesaj_yok" or a
  // stretch under a failure's line.
  QVBoxLayout* bodyLayout_ = nullptr;
  QLabel* error_ = nullptr;
  QLabel* none_ = nullptr;
  QSpacerItem* stretch_ = nullptr;
  std::unique_ptr<ui::list::KeyedRows<inbox::MessageRow>> rows_;
};
using Notifications = NotificationsState;

// One message in full: its subject as the title, the subject and the body as
// plain text. Sends nothing.
class MessageViewState final : public Page {
  Q_OBJECT
 public:
  explicit MessageViewState(Message message);
  const Message& message() const { return message_; }

 private:
  Message message_;
};
using MessageView = MessageViewState;

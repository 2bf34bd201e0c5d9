// The support conversation: the company's support requests and the support
// desk's answers as speech bubbles, newest at the bottom beside the entry
// bar, and the sending of a new request.
//
//   co_await Navigator::of(this)->push(this, new TicketPage({}));
//
// While the page is shown it listens to the hub: a "ReceiveMessage" of kind
// TicketAnswer reloads the conversation and plays alert 64.
#pragma once

#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/ticket/Ticket.h"
#include "platform/hub/HubProtocol.h"
#include "ui/Navigator.h"

class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

class TicketPageState final : public Page {
  Q_OBJECT
 public:
  // The alert played when support answers.
  static constexpr int kAnswerSound = 64;

  explicit TicketPageState(std::vector<Ticket> list);

  // "/api/ticket/gets": the answer replaces the whole conversation; an answer
  // without a result (or an unreadable one) leaves it as it was.
  QCoro::Task<> getmessages();
  // Posts the entry field's text as a new request. An empty text sends
  // nothing; a refused send shows the back office's message; a clean answer
  // empties the field, shows the confirmation and then reloads; a refused
  // send keeps the text.
  QCoro::Task<> sendTicket();

  const std::vector<Ticket>& list() const { return list_; }
  QLineEdit* entry() const { return entry_; }
  QToolButton* sendButton() const { return send_; }
  // The bubbles from the bottom up (the list's first entry first).
  QList<QWidget*> bubbles() const;

 protected:
  void afterFirstFrame() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void onHubMessage(const hub::HubArgs& args);
  void redraw();

  std::vector<Ticket> list_;
  bool sending_ = false;
  QScrollArea* scroll_ = nullptr;
  QWidget* conversation_ = nullptr;
  QVBoxLayout* conversationLayout_ = nullptr;
  QLineEdit* entry_ = nullptr;
  QToolButton* send_ = nullptr;
};
using TicketPage = TicketPageState;

// The hops into the messages wing: the back office's messages and the
// support requests (MyApp installs MessagesRoutesImpl).
#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>

#include "Models/Message.h"
#include "ui/RouteSlot.h"

class Page;
class QWidget;

namespace wing {

class MessagesRoutes : public ui::RouteSlot<MessagesRoutes> {
 public:
  virtual ~MessagesRoutes() = default;

  virtual Page* notificationsPage() = 0;  // "bildirimler": the messages
  virtual Page* ticketPage() = 0;         // "destek_talebi"
  // One message of the back office, full-screen.
  virtual QCoro::Task<> openMessageView(QWidget* from, Message message) = 0;
  // The announcements, full-screen; completes when they close.
  virtual QCoro::Task<> openAnnouncements(QWidget* from) = 0;
  // One announcement by its id, full-screen: true when it was closed as
  // read, false for its back arrow (or when nothing opened).
  virtual QCoro::Task<bool> readAnnouncement(QWidget* from, std::int64_t id) = 0;
};

}  // namespace wing

template <>
wing::MessagesRoutes& ui::RouteSlot<wing::MessagesRoutes>::processDefault();

// The hops into the messages wing: the back office's messages and the
// support requests (MyApp installs MessagesRoutesImpl).
#pragma once

#include <qcoro/qcorotask.h>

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
};

}  // namespace wing

template <>
wing::MessagesRoutes& ui::RouteSlot<wing::MessagesRoutes>::processDefault();

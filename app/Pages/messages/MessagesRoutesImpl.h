#pragma once

#include "Pages/messages/MessagesRoutes.h"

namespace wing {

class MessagesRoutesImpl : public MessagesRoutes {
 public:
  Page* notificationsPage() override;
  Page* ticketPage() override;
  QCoro::Task<> openMessageView(QWidget* from, Message message) override;
};

}  // namespace wing

/*
 * Declares the routes that create the wing's pages and, for the full-screen ones, wait until the
 * pushed page closes.
 */
#pragma once

#include "Pages/messages/MessagesRoutes.h"

namespace wing {

class MessagesRoutesImpl : public MessagesRoutes {
 public:
  Page* notificationsPage() override;
  Page* ticketPage() override;
  QCoro::Task<> openMessageView(QWidget* from, Message message) override;
  QCoro::Task<> openAnnouncements(QWidget* from) override;
  QCoro::Task<bool> readAnnouncement(QWidget* from, std::int64_t id) override;
};

}  // namespace wing

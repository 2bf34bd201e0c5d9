#include "Pages/messages/MessagesRoutesImpl.h"

#include "Pages/messages/Notifications.h"
#include "Pages/messages/TicketPage.h"
#include "ui/Navigator.h"

template <>
wing::MessagesRoutes& ui::RouteSlot<wing::MessagesRoutes>::processDefault() {
  static wing::MessagesRoutesImpl routes;
  return routes;
}

namespace wing {

Page* MessagesRoutesImpl::notificationsPage() { return new NotificationsState(); }
Page* MessagesRoutesImpl::ticketPage() { return new TicketPageState({}); }

QCoro::Task<> MessagesRoutesImpl::openMessageView(QWidget* from, Message message) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  co_await nav->push(new MessageViewState(std::move(message)));
}

}  // namespace wing

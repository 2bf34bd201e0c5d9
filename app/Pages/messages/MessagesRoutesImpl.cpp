/*
 * Creates the pages of the messages wing and supplies the process-wide default for its route slot.
 * The full-screen hops push onto the Navigator found from the calling widget and end without
 * opening anything when there is none.
 */
#include "Pages/messages/MessagesRoutesImpl.h"

#include "Pages/messages/Announcements.h"
#include "Pages/messages/Notifications.h"
#include "Pages/messages/TicketPage.h"
#include "ui/Navigator.h"

template <>
wing::MessagesRoutes& ui::RouteSlot<wing::MessagesRoutes>::processDefault() {
  // Built on the first call and kept until the process ends, so the returned reference stays
  // valid.
  static wing::MessagesRoutesImpl routes;
  return routes;
}

namespace wing {

Page* MessagesRoutesImpl::notificationsPage() {
  return new NotificationsState();
}
Page* MessagesRoutesImpl::ticketPage() {
  return new TicketPageState({});
}

QCoro::Task<> MessagesRoutesImpl::openMessageView(QWidget* from, Message message) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  co_await nav->push(from, new MessageViewState(std::move(message)));
}

QCoro::Task<> MessagesRoutesImpl::openAnnouncements(QWidget* from) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  co_await nav->push(from, new AnnouncementsPage({}));
}

QCoro::Task<bool> MessagesRoutesImpl::readAnnouncement(QWidget* from, std::int64_t id) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return false;
  const std::optional<QVariant> closed = co_await nav->push(from, new AnnouncementPage(id, Announcement()));
  // Only the presence of a value counts: finish(false) gives true here, the back arrow gives
  // false.
  co_return closed.has_value();
}

}  // namespace wing

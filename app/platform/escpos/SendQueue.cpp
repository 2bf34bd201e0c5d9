// The POSIX form of SendQueueWatch (the Windows form is in win/).
#ifndef _WIN32

#include "platform/escpos/SendQueue.h"

#include <sys/ioctl.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/sockios.h>
#endif

namespace escpos {

SendQueueWatch::SendQueueWatch(std::intptr_t handle) : handle_(handle >= 0 ? ::dup(int(handle)) : -1) {}

SendQueueWatch::~SendQueueWatch() {
  if (handle_ >= 0) ::close(int(handle_));
}

std::optional<std::int64_t> SendQueueWatch::unacknowledged(std::int64_t) const {
  if (handle_ < 0) return std::nullopt;
#ifdef __linux__
  // Written and not yet acknowledged, queued or in flight; it keeps its value
  // after a reset, so a reset before the last acknowledgement still shows.
  int queued = 0;
  if (::ioctl(int(handle_), SIOCOUTQ, &queued) != 0) return std::nullopt;
  return queued;
#else
  return std::nullopt;
#endif
}

}  // namespace escpos

#endif

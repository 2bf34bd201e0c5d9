// The POSIX form of SendQueueWatch (the Windows form is in win/).
#ifndef _WIN32

#include "platform/escpos/SendQueue.h"

#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/sockios.h>
#endif

namespace escpos {

SendQueueWatch::SendQueueWatch(std::intptr_t handle) : handle_(handle >= 0 ? ::dup(int(handle)) : -1) {}

SendQueueWatch::~SendQueueWatch() {
  if (handle_ >= 0) ::close(int(handle_));
}

bool SendQueueWatch::valid() const {
  return handle_ >= 0;
}

std::optional<std::int64_t> SendQueueWatch::unacknowledged(std::int64_t) const {
  if (handle_ < 0) return std::nullopt;
#ifdef __linux__
  // Written and not yet acknowledged, queued or in flight; it keeps its value
  // after a reset, so a reset before the last acknowledgement still shows.
  // The end of the data takes one place in the queue of its own.
  int queued = 0;
  if (::ioctl(int(handle_), SIOCOUTQ, &queued) != 0) return std::nullopt;
  if (finished_ && queued > 0) --queued;
  return queued;
#else
  return std::nullopt;
#endif
}

std::optional<PeerEnd> SendQueueWatch::endByState() const {
  if (handle_ < 0) return std::nullopt;
#ifdef __linux__
  tcp_info info{};
  socklen_t len = sizeof info;
  if (::getsockopt(int(handle_), IPPROTO_TCP, TCP_INFO, &info, &len) != 0) return std::nullopt;
  switch (info.tcpi_state) {
    case TCP_CLOSE_WAIT:
    case TCP_LAST_ACK:
    case TCP_CLOSING:
    case TCP_TIME_WAIT:
      return PeerEnd::closed;
    case TCP_CLOSE:
      return PeerEnd::reset;
    default:
      return PeerEnd::open;
  }
#else
  return std::nullopt;
#endif
}

bool SendQueueWatch::finishSending() {
  if (handle_ < 0) return false;
  if (::shutdown(int(handle_), SHUT_WR) != 0) return false;
  finished_ = true;
  return true;
}

std::optional<PeerEnd> SendQueueWatch::readEnd() {
  if (handle_ < 0) return std::nullopt;
  if (reset_) return PeerEnd::reset;
  char scratch[512];
  for (;;) {
    const ssize_t n = ::recv(int(handle_), scratch, sizeof scratch, MSG_DONTWAIT);
    if (n > 0) continue;  // what a printer says (a status byte) is not kept
    // A close is asked again each time: the reset that the bytes sent after
    // it bring may still come.
    if (n == 0) return PeerEnd::closed;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return PeerEnd::open;
    reset_ = true;
    return PeerEnd::reset;
  }
}

}  // namespace escpos

#endif

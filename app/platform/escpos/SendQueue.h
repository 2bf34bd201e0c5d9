// What the system knows of a TCP connection's send queue: how many of the
// bytes written to it the peer has not acknowledged yet. A receipt printer
// answers nothing, so the one sign that it took a slip whole is that every
// byte of it was acknowledged.
//
//   SendQueueWatch watch(socket->socketDescriptor());
//   ... write `written` bytes in all ...
//   if (watch.unacknowledged(written) == 0) ... every byte reached the printer
//
// Linux asks the socket's send queue (SIOCOUTQ), Windows the connection's
// TCP information (SIO_TCP_INFO, Windows 10 1703 and later; win/).
#pragma once

#include <cstdint>
#include <optional>

namespace escpos {

class SendQueueWatch {
 public:
  // Watches the connected socket `handle` (a file descriptor; a SOCKET on
  // Windows) through a handle of its own, so that it still answers after the
  // socket's owner closed its handle because the peer reset or closed the
  // connection. Without a handle of its own (the system refused one) it
  // cannot tell anything.
  explicit SendQueueWatch(std::intptr_t handle);
  ~SendQueueWatch();
  SendQueueWatch(const SendQueueWatch&) = delete;
  SendQueueWatch& operator=(const SendQueueWatch&) = delete;

  // Of the `written` bytes handed to the socket since it connected, those the
  // peer has not acknowledged yet (still queued or in flight); nothing when
  // the system cannot tell.
  std::optional<std::int64_t> unacknowledged(std::int64_t written) const;

 private:
  std::intptr_t handle_;
};

}  // namespace escpos

// What the system knows of a TCP connection to a receipt printer: how many of
// the bytes written to it the peer has not acknowledged yet, and how the
// printer ended the connection. A receipt printer answers nothing; that its
// network stack acknowledged every byte only means that the bytes lie in its
// receive window. A printer that then throws unread bytes away resets the
// connection; one that read them all and is done closes it cleanly.
//
//   SendQueueWatch watch(socket->socketDescriptor());
//   ... write `written` bytes in all ...
//   if (watch.unacknowledged(written) == 0) ... every byte reached the printer
//   watch.finishSending();          // the printer sees the end of the data
//   switch (*watch.readEnd()) ...   // open (nothing heard), closed or reset
//
// Linux asks the socket's send queue (SIOCOUTQ) and its TCP state, Windows
// the connection's TCP information (SIO_TCP_INFO, Windows 10 1703 and later;
// win/).
#pragma once

#include <cstdint>
#include <optional>

namespace escpos {

// How the printer's side of a connection stands.
enum class PeerEnd {
  open,    // nothing heard: the printer keeps the connection
  closed,  // a clean close: it read what it was given and is done
  reset,   // a reset (or another error): it threw away what it had not read
};

class SendQueueWatch {
 public:
  // Watches the connected socket `handle` (a file descriptor; a SOCKET on
  // Windows) through a handle of its own, so that it still answers after the
  // socket's owner closed its handle because the peer reset or closed the
  // connection, and so that the connection lives on after the owner let go
  // of it. Without a handle of its own (the system refused one) it cannot
  // tell anything.
  explicit SendQueueWatch(std::intptr_t handle);
  ~SendQueueWatch();
  SendQueueWatch(const SendQueueWatch&) = delete;
  SendQueueWatch& operator=(const SendQueueWatch&) = delete;

  bool valid() const;
  // The watch's own handle (for a read notifier).
  std::intptr_t handle() const { return handle_; }

  // Of the `written` bytes handed to the socket since it connected, those the
  // peer has not acknowledged yet (still queued or in flight); nothing when
  // the system cannot tell. The end of the data sent by finishSending is not
  // counted.
  std::optional<std::int64_t> unacknowledged(std::int64_t written) const;

  // How the printer ended the connection as its TCP state shows, without
  // reading from it (its owner may be reading): a close the printer began
  // counts as closed, a connection the system closed (after a reset) as
  // reset. Only meaningful while the sender has not finished sending.
  // Nothing when the system cannot tell.
  std::optional<PeerEnd> endByState() const;

  // Half-closes the connection: nothing more is sent, the printer sees the
  // end of the data after the last byte. False when the system refused.
  bool finishSending();

  // Reads (and throws away) what the printer sent, without waiting, and
  // answers how its side stands: closed at the end of its data, reset on a
  // reset or another error, open when nothing more is there. For use once
  // the watch is the only reader of the connection. Nothing when it cannot
  // tell.
  std::optional<PeerEnd> readEnd();

 private:
  std::intptr_t handle_;
  bool finished_ = false;  // finishSending sent the end of the data
  bool reset_ = false;     // readEnd heard a reset
};

}  // namespace escpos

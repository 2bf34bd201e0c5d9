// The Windows form of SendQueueWatch: the connection's TCP information
// (SIO_TCP_INFO, version 0) tells the bytes sent, those still in flight and
// the connection's state; what was written and not sent yet is the rest.
#ifdef _WIN32

// SIO_TCP_INFO and TCP_INFO_v0 came with Windows 10 1703 (RS2).
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif
#ifndef NTDDI_VERSION
#define NTDDI_VERSION 0x0A000003
#endif

// clang-format off
#include <winsock2.h>  // before mstcpip.h, which needs its types
#include <mstcpip.h>
// clang-format on

#include "platform/escpos/SendQueue.h"

namespace escpos {

namespace {

bool tcpInfo(std::intptr_t handle, TCP_INFO_v0& tcp) {
  DWORD version = 0;
  DWORD size = 0;
  return WSAIoctl(SOCKET(handle), SIO_TCP_INFO, &version, sizeof version, &tcp, sizeof tcp, &size, nullptr,
                  nullptr) == 0;
}

}  // namespace

SendQueueWatch::SendQueueWatch(std::intptr_t handle) : handle_(std::intptr_t(INVALID_SOCKET)) {
  if (handle == std::intptr_t(INVALID_SOCKET)) return;
  WSAPROTOCOL_INFOW info{};
  if (WSADuplicateSocketW(SOCKET(handle), GetCurrentProcessId(), &info) != 0) return;
  const SOCKET own = WSASocketW(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &info, 0, 0);
  if (own == INVALID_SOCKET) return;
  u_long nonBlocking = 1;
  ioctlsocket(own, FIONBIO, &nonBlocking);
  handle_ = std::intptr_t(own);
}

SendQueueWatch::~SendQueueWatch() {
  if (handle_ != std::intptr_t(INVALID_SOCKET)) closesocket(SOCKET(handle_));
}

bool SendQueueWatch::valid() const {
  return handle_ != std::intptr_t(INVALID_SOCKET);
}

std::optional<std::int64_t> SendQueueWatch::unacknowledged(std::int64_t written) const {
  if (!valid()) return std::nullopt;
  TCP_INFO_v0 tcp{};
  if (!tcpInfo(handle_, tcp)) return std::nullopt;
  const std::int64_t acknowledged = std::int64_t(tcp.BytesOut) - std::int64_t(tcp.BytesInFlight);
  return written > acknowledged ? written - acknowledged : 0;
}

std::optional<PeerEnd> SendQueueWatch::endByState() const {
  if (!valid()) return std::nullopt;
  TCP_INFO_v0 tcp{};
  if (!tcpInfo(handle_, tcp)) return std::nullopt;
  switch (tcp.State) {
    case TCPSTATE_CLOSE_WAIT:
    case TCPSTATE_LAST_ACK:
    case TCPSTATE_CLOSING:
    case TCPSTATE_TIME_WAIT:
      return PeerEnd::closed;
    case TCPSTATE_CLOSED:
      return PeerEnd::reset;
    default:
      return PeerEnd::open;
  }
}

bool SendQueueWatch::finishSending() {
  if (!valid()) return false;
  if (shutdown(SOCKET(handle_), SD_SEND) != 0) return false;
  finished_ = true;
  return true;
}

std::optional<PeerEnd> SendQueueWatch::readEnd() {
  if (!valid()) return std::nullopt;
  if (reset_) return PeerEnd::reset;
  char scratch[512];
  for (;;) {
    const int n = recv(SOCKET(handle_), scratch, int(sizeof scratch), 0);
    if (n > 0) continue;  // what a printer says (a status byte) is not kept
    if (n == 0) return PeerEnd::closed;
    const int error = WSAGetLastError();
    if (error == WSAEWOULDBLOCK || error == WSAEINTR) return PeerEnd::open;
    reset_ = true;
    return PeerEnd::reset;
  }
}

}  // namespace escpos

#endif

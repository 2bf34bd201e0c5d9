// The Windows form of SendQueueWatch: the connection's TCP information
// (SIO_TCP_INFO, version 0) tells the bytes sent and those still in flight;
// what was written and not sent yet is the rest.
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

SendQueueWatch::SendQueueWatch(std::intptr_t handle) : handle_(std::intptr_t(INVALID_SOCKET)) {
  if (handle == std::intptr_t(INVALID_SOCKET)) return;
  WSAPROTOCOL_INFOW info{};
  if (WSADuplicateSocketW(SOCKET(handle), GetCurrentProcessId(), &info) != 0) return;
  const SOCKET own = WSASocketW(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &info, 0, 0);
  if (own != INVALID_SOCKET) handle_ = std::intptr_t(own);
}

SendQueueWatch::~SendQueueWatch() {
  if (handle_ != std::intptr_t(INVALID_SOCKET)) closesocket(SOCKET(handle_));
}

std::optional<std::int64_t> SendQueueWatch::unacknowledged(std::int64_t written) const {
  if (handle_ == std::intptr_t(INVALID_SOCKET)) return std::nullopt;
  DWORD version = 0;
  TCP_INFO_v0 tcp{};
  DWORD size = 0;
  if (WSAIoctl(SOCKET(handle_), SIO_TCP_INFO, &version, sizeof version, &tcp, sizeof tcp, &size, nullptr,
               nullptr) != 0)
    return std::nullopt;
  const std::int64_t acknowledged = std::int64_t(tcp.BytesOut) - std::int64_t(tcp.BytesInFlight);
  return written > acknowledged ? written - acknowledged : 0;
}

}  // namespace escpos

#endif

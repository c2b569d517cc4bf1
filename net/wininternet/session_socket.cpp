#include "net/wininternet/session_socket.h"

#include <algorithm>
#include <cstring>

#include "net/wininternet/time_limit.h"

namespace net {

namespace {

constexpr size_t kReceiveChunk = 1024;
// Close reads what the peer still sends after the shutdown, but only this
// many times: a peer that keeps sending cannot hold it.
constexpr int kMaxDrainReads = 64;

}  // namespace

CSessionSocket::~CSessionSocket() {
  Close();
}

bool CSessionSocket::Connect(const char* address, int port, DWORD timeout_ms) {
  if (connected_) Close();
  std::strncpy(address_, address, sizeof address_ - 1);
  address_[sizeof address_ - 1] = '\0';
  port_ = port;
  // Text that is not a dotted address would read as 255.255.255.255.
  const uint32_t target_address = inet_addr(address);
  socket_ = target_address == INADDR_NONE ? INVALID_SOCKET : socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (socket_ == INVALID_SOCKET) {
    connected_ = false;
    return true;
  }
  const int timeout = static_cast<int>(std::max<DWORD>(timeout_ms, 1));
  setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_addr.s_addr = target_address;
  target.sin_port = htons(static_cast<uint16_t>(port));
  event_ = WSA_INVALID_EVENT;
  if (connect(socket_, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 ||
      (event_ = WSACreateEvent()) == WSA_INVALID_EVENT ||
      WSAEventSelect(socket_, event_, FD_READ | FD_WRITE | FD_CLOSE) != 0) {
    if (event_ != WSA_INVALID_EVENT) WSACloseEvent(event_);
    closesocket(socket_);
    socket_ = INVALID_SOCKET;
    event_ = WSA_INVALID_EVENT;
    connected_ = false;
    return true;
  }
  writable_ = false;
  connected_ = true;
  return false;
}

void CSessionSocket::Close() {
  if (connected_) {
    WSACloseEvent(event_);
    event_ = WSA_INVALID_EVENT;
    shutdown(socket_, SD_SEND);
    char scratch[kReceiveChunk];
    for (int i = 0; i < kMaxDrainReads && recv(socket_, scratch, sizeof scratch, 0) > 0; ++i) {
    }
    closesocket(socket_);
    socket_ = INVALID_SOCKET;
    connected_ = false;
  }
  writable_ = false;
  receive_deferred_ = false;
  send_.Clear();
  receive_.Clear();
}

size_t CSessionSocket::QueueSend(const char* bytes, size_t count) {
  if (!connected_) return 0;
  send_.Append(bytes, count);
  return count;
}

size_t CSessionSocket::Read(char* destination, size_t count) {
  if (!connected_) return 0;
  const size_t taken = std::min(count, receive_.Length());
  std::memcpy(destination, receive_.Data(), taken);
  receive_.Consume(taken);
  return taken;
}

int CSessionSocket::Flush() {
  writable_ = true;
  if (send_.Empty()) {
    // An idle socket sends a zero byte, which the peer reads as an empty frame.
    const char zero = '\0';
    if (send(socket_, &zero, 1, 0) == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK) {
      Close();
      return -1;
    }
    return 0;
  }
  while (!send_.Empty()) {
    const int chunk = static_cast<int>(std::min<size_t>(send_.Length(), 1 << 20));
    const int sent = send(socket_, send_.Data(), chunk, 0);
    if (sent == SOCKET_ERROR) {
      if (WSAGetLastError() == WSAEWOULDBLOCK) {
        writable_ = false;  // the rest waits for the next FD_WRITE
        return 0;
      }
      Close();
      return -1;
    }
    send_.Consume(static_cast<size_t>(sent));
  }
  return 0;
}

int CSessionSocket::Receive() {
  // Reads until the socket has no more (a read shorter than the room) or
  // the buffer is full: one event takes in everything that has come.
  for (;;) {
    if (receive_.Capacity() - receive_.Length() < kReceiveChunk && receive_.Capacity() < kMaxReceiveCapacity) {
      receive_.Double();
    }
    const size_t room = receive_.Capacity() - receive_.Length() - 1;
    receive_deferred_ = room == 0;
    if (receive_deferred_) return 0;
    const int received = recv(socket_, receive_.End(), static_cast<int>(room), 0);
    if (received < 0) {
      if (WSAGetLastError() == WSAEWOULDBLOCK) return 0;
      Close();
      return -1;
    }
    receive_.Commit(static_cast<size_t>(received));
    if (static_cast<size_t>(received) < room) return 0;
  }
}

int CSessionSocket::HandleNextEvent(DWORD timeout_ms, bool flush_on_write) {
  if (!connected_) return -1;
  const DWORD waited = WSAWaitForMultipleEvents(1, &event_, FALSE, timeout_ms, FALSE);
  if (waited == WSA_WAIT_TIMEOUT) return 1;
  if (waited == WSA_WAIT_FAILED || WSAEnumNetworkEvents(socket_, event_, &network_events_) != 0) {
    Close();
    return -1;
  }
  const long happened = network_events_.lNetworkEvents;
  if ((happened & FD_CLOSE) != 0) {
    Close();
    return -1;
  }
  if ((happened & FD_WRITE) != 0 && flush_on_write && Flush() != 0) return -1;
  if ((happened & FD_READ) != 0 && Receive() != 0) return -1;
  return 0;
}

int CSessionSocket::WaitEvents(DWORD timeout_ms) {
  if (!connected_) return -1;
  if (writable_ && Flush() != 0) return -1;
  if (receive_deferred_ && receive_.Capacity() - receive_.Length() > 1) return Receive();
  return HandleNextEvent(timeout_ms, true);
}

bool CSessionSocket::SendAll(const char* bytes, size_t count, DWORD timeout_ms) {
  const DWORD start = GetTickCount();
  while (count > 0) {
    if (!connected_) return true;
    const int chunk = static_cast<int>(std::min<size_t>(count, 1 << 20));
    const int sent = send(socket_, bytes, chunk, 0);
    if (sent != SOCKET_ERROR) {
      bytes += sent;
      count -= static_cast<size_t>(sent);
      continue;
    }
    if (WSAGetLastError() != WSAEWOULDBLOCK) {
      Close();
      return true;
    }
    // Full: wait for room, still taking in what the peer sends meanwhile.
    const DWORD left = RemainingMilliseconds(start, timeout_ms);
    if (left == 0) {
      Close();  // part of the bytes may have gone: the stream is broken
      return true;
    }
    if (HandleNextEvent(left, false) < 0) return true;
  }
  return false;
}

}  // namespace net

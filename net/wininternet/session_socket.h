// The library's TCP client: a WinSock stream socket that connects blocking
// (bounded by a time-out), then runs event-driven and non-blocking, with a
// growing send buffer and a growing receive buffer. The receive buffer holds
// at most 8 MiB: while it is full, the peer's bytes wait in the socket.
//
// Operations that fail return true (Connect, SendAll) or -1; socket errors
// other than WSAEWOULDBLOCK close the socket. Every wait is bounded.
#pragma once

#include <cstddef>

#include "net/growing_buffer.h"
#include "platform/windef.h"
#include "platform/winsock2.h"

namespace net {

class CSessionSocket {
 public:
  static constexpr size_t kMaxReceiveCapacity = 8 << 20;

  CSessionSocket() = default;
  ~CSessionSocket();
  CSessionSocket(const CSessionSocket&) = delete;
  CSessionSocket& operator=(const CSessionSocket&) = delete;

  // Connects to a dotted IPv4 address, waiting at most `timeout_ms`.
  // False when connected, true on failure (the socket is then closed); text
  // that is not a dotted address fails at once.
  bool Connect(const char* address, int port, DWORD timeout_ms);
  void Close();

  // Waits at most `timeout_ms` for the next network event and handles it:
  // 0 after handling one, 1 when the time ran out, -1 when not connected or
  // the connection failed or closed.
  int WaitEvents(DWORD timeout_ms);

  // Sends directly, bypassing the send buffer; waits at most `timeout_ms`
  // in all for the socket to take the bytes. True on failure (closed).
  bool SendAll(const char* bytes, size_t count, DWORD timeout_ms);
  // Appends to the send buffer: the count, or 0 when not connected.
  size_t QueueSend(const char* bytes, size_t count);
  // Takes up to `count` bytes from the front of the receive buffer; 0 when
  // not connected.
  size_t Read(char* destination, size_t count);
  // Sends what the send buffer holds (a zero byte when it is empty): 0, or
  // -1 when the connection failed.
  int Flush();
  // Appends what the socket holds to the receive buffer: 0, or -1. With
  // the buffer full it reads nothing until Read has made room.
  int Receive();

  bool IsConnected() const { return connected_; }
  const char* Address() const { return address_; }
  int Port() const { return port_; }
  size_t SendCapacity() const { return send_.Capacity(); }
  size_t SendLength() const { return send_.Length(); }
  size_t ReceiveCapacity() const { return receive_.Capacity(); }
  size_t ReceiveLength() const { return receive_.Length(); }

 private:
  // Waits for and handles the next network event; Flush on FD_WRITE only
  // when `flush_on_write`.
  int HandleNextEvent(DWORD timeout_ms, bool flush_on_write);

  bool connected_ = false;
  SOCKET socket_ = INVALID_SOCKET;
  WSAEVENT event_ = WSA_INVALID_EVENT;
  WSANETWORKEVENTS network_events_{};
  char address_[16] = {};
  int port_ = 0;
  bool writable_ = false;
  // A read event came while the receive buffer was full: the next wait
  // reads instead, as no new event comes for bytes already announced.
  bool receive_deferred_ = false;
  GrowingBuffer send_;
  GrowingBuffer receive_;
};

}  // namespace net

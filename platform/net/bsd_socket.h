// The BSD-socket calls under the WinSock layer, kept apart from it: this
// header names no POSIX type and no WinSock one, so winsock.cpp includes it
// without the POSIX headers, whose socket names are WinSock's too, and
// bsd_socket.cpp includes the POSIX headers without the WinSock header.
//
// Descriptors are plain ints. A call fails as its POSIX call does: -1, with
// errno telling why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::bsd {

// An IPv4 address and port, both in network byte order.
struct Ipv4Endpoint {
  uint32_t address = 0;
  uint16_t port = 0;
};

// A TCP socket over IPv4, closed on exec.
int OpenTcpSocket();
int Connect(int fd, Ipv4Endpoint to);
int Bind(int fd, Ipv4Endpoint local);
int Listen(int fd, int backlog);
// The accepted socket, closed on exec; `peer` is where it comes from.
int Accept(int fd, Ipv4Endpoint& peer);
int LocalEndpoint(int fd, Ipv4Endpoint& local);

enum class Buffer { kSend, kReceive };
int SetBufferSize(int fd, Buffer buffer, int bytes);
// The error that ended a non-blocking connect, 0 when it succeeded;
// EINPROGRESS while it cannot be told.
int ConnectError(int fd);
// Switches the descriptor's non-blocking mode; answers whether it was on.
bool SetNonBlocking(int fd, bool on);

// Never raises SIGPIPE.
long Send(int fd, const char* bytes, size_t count);
long Receive(int fd, char* bytes, size_t count);
// Looks at the next byte without taking it or waiting: 1 when one waits,
// 0 when the peer has closed and everything has been read.
long PeekByte(int fd);

enum class Direction { kReceive, kSend, kBoth };
int Shutdown(int fd, Direction how);
void Close(int fd);

// Exactly four decimal parts, as a dotted IPv4 address is, to an address
// in network byte order; false for any other text.
bool ParseDottedAddress(const char* text, uint32_t& address);

// One descriptor of a poll: what to wait for, and what the poll found.
struct PollSlot {
  int fd = -1;
  bool wantRead = false;
  bool wantWrite = false;
  bool readable = false;  // data, a connection to accept, or the peer's end
  bool writable = false;
  bool hungUp = false;    // the connection is closed or failed
  bool woke = false;      // anything at all, a descriptor that is not open too
};
// The number of slots that woke, 0 when `timeout_ms` passed (-1 waits
// without limit), or -1.
int Poll(std::span<PollSlot> slots, int timeout_ms);

}  // namespace platform::bsd

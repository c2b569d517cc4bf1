/*
 * Wraps the POSIX socket calls for IPv4 TCP behind Ipv4Endpoint and PollSlot, passing each call's
 * result and errno straight back to the caller. Endpoints become sockaddr_in and back without
 * byte-order conversion, since both sides keep network order. Poll builds a pollfd array from its
 * slots and copies what it finds back into the same slots.
 */
#include "platform/net/bsd_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform::bsd {
namespace {

sockaddr_in ToAddress(Ipv4Endpoint endpoint) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Port and address are copied unchanged because Ipv4Endpoint already holds them in network byte
  // order.
  address.sin_port = endpoint.port;
  address.sin_addr.s_addr = endpoint.address;
  return address;
}

Ipv4Endpoint FromAddress(const sockaddr_in& address) { return {address.sin_addr.s_addr, address.sin_port}; }

}  // namespace

int OpenTcpSocket() { return ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP); }

int Connect(int fd, Ipv4Endpoint to) {
  const sockaddr_in address = ToAddress(to);
  return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

int Bind(int fd, Ipv4Endpoint local) {
  const sockaddr_in address = ToAddress(local);
  return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

int Listen(int fd, int backlog) { return ::listen(fd, backlog); }

int Accept(int fd, Ipv4Endpoint& peer) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  // accept4 sets close-on-exec in the same call, so an exec on another thread cannot inherit the
  // descriptor in between; peer is written only on success.
  const int accepted = ::accept4(fd, reinterpret_cast<sockaddr*>(&address), &size, SOCK_CLOEXEC);
  if (accepted >= 0) peer = FromAddress(address);
  return accepted;
}

int LocalEndpoint(int fd, Ipv4Endpoint& local) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) < 0) return -1;
  local = FromAddress(address);
  return 0;
}

int SetBufferSize(int fd, Buffer buffer, int bytes) {
  const int name = buffer == Buffer::kSend ? SO_SNDBUF : SO_RCVBUF;
  return ::setsockopt(fd, SOL_SOCKET, name, &bytes, sizeof bytes);
}

int ConnectError(int fd) {
  int error = 0;
  socklen_t size = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) < 0) return EINPROGRESS;
  return error;
}

bool SetNonBlocking(int fd, bool on) {
  // The answer comes from the flags read before the change, so a caller can restore the old mode
  // afterwards, as the blocking connect in winsock.cpp does.
  const int flags = ::fcntl(fd, F_GETFL);
  ::fcntl(fd, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK);
  return (flags & O_NONBLOCK) != 0;
}

// MSG_NOSIGNAL turns a send on a closed connection into an EPIPE failure instead of a signal.
long Send(int fd, const char* bytes, size_t count) { return ::send(fd, bytes, count, MSG_NOSIGNAL); }

long Receive(int fd, char* bytes, size_t count) { return ::recv(fd, bytes, count, 0); }

long PeekByte(int fd) {
  char probe;
  // MSG_DONTWAIT keeps this from waiting even on a blocking descriptor; with nothing to read it
  // returns -1 with EAGAIN.
  return ::recv(fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
}

int Shutdown(int fd, Direction how) {
  // kBoth, and so any other value, maps to SHUT_RDWR.
  const int posix_how = how == Direction::kReceive ? SHUT_RD : how == Direction::kSend ? SHUT_WR : SHUT_RDWR;
  return ::shutdown(fd, posix_how);
}

void Close(int fd) { ::close(fd); }

bool ParseDottedAddress(const char* text, uint32_t& address) {
  in_addr parsed{};
  // inet_pton takes exactly four decimal parts, as a dotted address is.
  if (::inet_pton(AF_INET, text, &parsed) != 1) return false;
  address = parsed.s_addr;
  return true;
}

int Poll(std::span<PollSlot> slots, int timeout_ms) {
  std::vector<pollfd> entries;
  entries.reserve(slots.size());
  for (const PollSlot& slot : slots) {
    const short events = static_cast<short>((slot.wantRead ? POLLIN : 0) | (slot.wantWrite ? POLLOUT : 0));
    entries.push_back({slot.fd, events, 0});
  }
  const int ready = ::poll(entries.data(), entries.size(), timeout_ms);
  for (size_t k = 0; k < slots.size(); ++k) {
    // On a time-out (0) or an error (-1) revents are not read, so every slot comes back with all
    // four flags false.
    const short found = ready > 0 ? entries[k].revents : 0;
    slots[k].readable = (found & POLLIN) != 0;
    slots[k].writable = (found & POLLOUT) != 0;
    slots[k].hungUp = (found & (POLLHUP | POLLERR)) != 0;
    slots[k].woke = found != 0;
  }
  return ready;
}

}  // namespace platform::bsd

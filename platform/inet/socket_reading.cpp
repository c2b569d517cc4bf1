/*
 * Reads socket state from the Linux kernel: BytesReadFromSocket subtracts the queued unread bytes
 * (SIOCINQ) from the TCP_INFO received count, and LocalPort decodes the port that getsockname
 * reports for IPv4 or IPv6.
 */
#include "platform/inet/socket_reading.h"

#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cstddef>

namespace platform {

std::optional<uint64_t> BytesReadFromSocket(int socket) {
  // The kernel's struct carries the byte count; older kernels fill a
  // shorter struct, and the length they return says so.
  tcp_info info{};
  socklen_t length = sizeof info;
  if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 ||
      length < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received)
    return std::nullopt;
  int unread = 0;
  if (::ioctl(socket, SIOCINQ, &unread) != 0 || unread < 0) return std::nullopt;
  // For example, 5000 bytes received with 1200 still queued gives 3800 read.
  return info.tcpi_bytes_received - static_cast<uint64_t>(unread);
}

std::optional<int> LocalPort(int socket) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return std::nullopt;
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  // Any other family, such as a Unix socket, gives nothing.
  return std::nullopt;
}

}  // namespace platform

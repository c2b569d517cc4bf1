/*
 * Lets a second copy of the program pass a request to the copy already running, over a Unix stream
 * socket named `name`.sock in the runtime folder. ListenForActivation binds the socket and serves
 * connections on a detached thread. For each connection the peer must have the same effective
 * user, its bytes are read to end of stream and parsed by ParseActivationRequest, and the windows
 * of the given class are raised when `accepts` approves the sought name. RequestActivation
 * connects, writes the two fields and closes, which ends the listener's read.
 */
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "platform/instance_activation.h"
#include "platform/kernel/runtime_folder.h"

namespace {

// A request: the sought file name and the class name, each ending in NUL.
constexpr size_t kMaxRequest = 4096 + 256 + 2;

bool SocketAddress(const char* name, sockaddr_un& address) {
  // A slash or backslash is refused, so the socket always lies directly in the runtime folder.
  if (name == nullptr || name[0] == '\0' || std::strpbrk(name, "/\\") != nullptr) return false;
  const std::string folder = platform::kernel::RuntimeFolder();
  if (folder.empty()) return false;
  const std::string path = folder + "/" + name + ".sock";
  address = {};
  address.sun_family = AF_UNIX;
  // The path must leave room for its NUL, so a path exactly as long as sun_path is refused.
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Two seconds each way, so a peer that neither writes nor closes cannot hold the only serving
// thread for long.
void LimitWait(int fd) {
  timeval limit{2, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
}

bool FromSameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

void Answer(int connection, platform::ActivationNameTest accepts) {
  LimitWait(connection);
  if (!FromSameUser(connection)) return;
  std::string request;
  char buffer[1024];
  // A whole buffer is appended per read, so the request may pass kMaxRequest by up to 1023 bytes;
  // ParseActivationRequest then refuses it.
  while (request.size() < kMaxRequest) {
    const ssize_t got = read(connection, buffer, sizeof(buffer));
    if (got <= 0) break;
    request.append(buffer, static_cast<size_t>(got));
  }
  std::string sought, class_name;
  if (!platform::ParseActivationRequest(request, sought, class_name)) return;
  if (accepts(sought.c_str())) platform::RaiseWindowsOfClass(class_name.c_str());
}

}  // namespace

namespace platform {

bool ParseActivationRequest(std::string_view request, std::string& sought_name, std::string& class_name) {
  if (request.size() > kMaxRequest) return false;
  const size_t end_of_name = request.find('\0');
  if (end_of_name == std::string_view::npos) return false;
  const size_t end_of_class = request.find('\0', end_of_name + 1);
  // Exactly two NUL-ended fields with nothing after them: for "a\0Main\0" the name ends at 1 and
  // the class at 6, and 6 + 1 is the size 7.
  if (end_of_class == std::string_view::npos || end_of_class + 1 != request.size()) return false;
  sought_name = request.substr(0, end_of_name);
  class_name = request.substr(end_of_name + 1, end_of_class - end_of_name - 1);
  return true;
}

bool ListenForActivation(const char* name, ActivationNameTest accepts) {
  sockaddr_un address;
  if (accepts == nullptr || !SocketAddress(name, address)) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Only the holder of the single-instance lock listens, so a socket left
  // by a copy that ended without cleaning up is stale.
  unlink(address.sun_path);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 4) != 0) {
    close(fd);
    return false;
  }
  std::thread([fd, accepts] {
    for (;;) {
      const int connection = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) {
        // An interrupted or aborted accept is retried; any other error ends the thread.
        if (errno == EINTR || errno == ECONNABORTED) continue;
        break;
      }
      Answer(connection, accepts);
      close(connection);
    }
  }).detach();
  return true;
}

bool RequestActivation(const char* name, const char* sought_name, const char* class_name) {
  sockaddr_un address;
  if (sought_name == nullptr || class_name == nullptr || !SocketAddress(name, address)) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  LimitWait(fd);
  std::string request = sought_name;
  request.push_back('\0');
  request += class_name;
  request.push_back('\0');
  bool sent = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
              request.size() <= kMaxRequest;
  for (size_t done = 0; sent && done < request.size();) {
    const ssize_t wrote = write(fd, request.data() + done, request.size() - done);
    if (wrote <= 0) sent = false;
    else done += static_cast<size_t>(wrote);
  }
  close(fd);
  return sent;
}

}  // namespace platform

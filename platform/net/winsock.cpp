// WinSock over BSD sockets. A socket is its file descriptor; a table beside
// it keeps what WinSock's event selection remembers per socket.
//
// A call looks its socket up in the table and holds the entry, a counted
// reference that owns the descriptor, while it uses it: closesocket only
// takes the entry out of the table, and the descriptor is closed when the
// last call holding it returns. A descriptor number can thus not be reused
// by a new socket while a call on another thread still uses the old one.
#include "platform/winsock2.h"

// The POSIX headers below define macros under several WinSock names with
// other values (SOL_SOCKET, SO_SNDBUF, INADDR_NONE, ...); the WinSock values
// are taken here, before those macros exist.
namespace platform::winsock_values {
constexpr int kSolSocket = SOL_SOCKET;
constexpr int kSendBuffer = SO_SNDBUF;
constexpr int kReceiveBuffer = SO_RCVBUF;
constexpr int kSendTimeout = SO_SNDTIMEO;
constexpr uint32_t kNoAddress = INADDR_NONE;
}  // namespace platform::winsock_values

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>  // brings <chrono>, which CP932 literals keep from compiling alone
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace platform {
namespace {

struct SocketState {
  WSAEVENT event = nullptr;
  long selected = 0;
  // Armed events may be reported: FD_WRITE after connect and after a send
  // that would block, FD_READ after every recv.
  bool write_armed = true;
  bool read_armed = true;
  bool close_reported = false;
  // A send time-out in milliseconds bounds a blocking connect; 0 for none.
  int connect_timeout_ms = 0;
};

struct SocketEntry {
  explicit SocketEntry(int fd) : fd(fd) {}
  ~SocketEntry() { ::close(fd); }
  SocketEntry(const SocketEntry&) = delete;
  SocketEntry& operator=(const SocketEntry&) = delete;

  const int fd;
  SocketState state;  // under the table's mutex
};

using SocketRef = std::shared_ptr<SocketEntry>;

struct EventObject {};

struct SocketTable {
  std::mutex mutex;
  std::map<int, SocketRef> sockets;
  std::set<EventObject*> events;
};

SocketTable& Table() {
  static SocketTable* const table = new SocketTable;
  return *table;
}

thread_local int last_error = 0;

int ToWsaError(int error) {
  switch (error) {
    case EAGAIN: return WSAEWOULDBLOCK;
    case EINPROGRESS: return WSAEWOULDBLOCK;
    case EINTR: return WSAEINTR;
    case EBADF: return WSAENOTSOCK;
    case ENOTSOCK: return WSAENOTSOCK;
    case EACCES: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE: return WSAEMFILE;
    case ENFILE: return WSAEMFILE;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET: return WSAECONNRESET;
    case EPIPE: return WSAECONNRESET;
    case ENOBUFS: return WSAENOBUFS;
    case ENOMEM: return WSAENOBUFS;
    case ENOTCONN: return WSAENOTCONN;
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    default: return WSAEINVAL;
  }
}

int Fail(int wsa_error) {
  last_error = wsa_error;
  return SOCKET_ERROR;
}

int FailErrno() {
  return Fail(ToWsaError(errno));
}

// The entry of a socket this layer made and has not closed; null for any
// other value.
SocketRef Lookup(SOCKET s) {
  if (s == INVALID_SOCKET || s > static_cast<SOCKET>(INT32_MAX)) return nullptr;
  std::lock_guard lock(Table().mutex);
  const auto found = Table().sockets.find(static_cast<int>(s));
  return found != Table().sockets.end() ? found->second : nullptr;
}

// A new socket's entry, in the table; the descriptor is closed with it.
SOCKET Register(int fd) {
  auto entry = std::make_shared<SocketEntry>(fd);
  std::lock_guard lock(Table().mutex);
  Table().sockets[fd] = std::move(entry);
  return static_cast<SOCKET>(fd);
}

template <class Change>
void WithState(SocketEntry& entry, Change change) {
  std::lock_guard lock(Table().mutex);
  change(entry.state);
}

bool ToPosixAddress(const sockaddr* address, int length, ::sockaddr_in& out) {
  if (address == nullptr || length < static_cast<int>(sizeof(sockaddr_in))) return false;
  sockaddr_in in;
  std::memcpy(&in, address, sizeof in);
  if (in.sin_family != AF_INET) return false;
  out = {};
  out.sin_family = AF_INET;
  out.sin_port = in.sin_port;
  out.sin_addr.s_addr = in.sin_addr.s_addr;
  return true;
}

void FromPosixAddress(const ::sockaddr_in& in, sockaddr* address, int* length) {
  if (address == nullptr || length == nullptr || *length < static_cast<int>(sizeof(sockaddr_in))) return;
  sockaddr_in out{};
  out.sin_family = AF_INET;
  out.sin_port = in.sin_port;
  out.sin_addr.s_addr = in.sin_addr.s_addr;
  std::memcpy(address, &out, sizeof out);
  *length = sizeof out;
}

int ElapsedSince(std::chrono::steady_clock::time_point start) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

// The FD_ events that the socket could report now, before the selection
// mask; nothing is consumed.
long PendingEvents(int fd, const SocketState& state, int& close_error) {
  if ((state.selected & FD_ACCEPT) != 0) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & POLLIN) != 0 ? FD_ACCEPT : 0;
  }
  pollfd entry{fd, 0, 0};
  if (state.read_armed && !state.close_reported) entry.events |= POLLIN;
  if (state.write_armed) entry.events |= POLLOUT;
  if (::poll(&entry, 1, 0) <= 0) return 0;
  long pending = 0;
  if ((entry.revents & POLLOUT) != 0 && state.write_armed) pending |= FD_WRITE;
  if ((entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0 && state.read_armed && !state.close_reported) {
    char probe;
    const ssize_t peeked = ::recv(fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    if (peeked > 0) {
      pending |= FD_READ;
    } else if (peeked == 0) {
      pending |= FD_CLOSE;
      close_error = 0;
    } else if (errno != EAGAIN && errno != EINTR) {
      pending |= FD_CLOSE;
      close_error = ToWsaError(errno);
    }
  }
  return pending;
}

}  // namespace

int WSAStartup(WORD version, WSADATA* data) {
  if (data != nullptr) {
    *data = {};
    data->wVersion = version;
    data->wHighVersion = MAKEWORD(2, 2);
  }
  return 0;
}

int WSACleanup() {
  return 0;
}

int WSAGetLastError() {
  return last_error;
}

SOCKET socket(int family, int type, int protocol) {
  if (family != AF_INET || type != SOCK_STREAM || (protocol != 0 && protocol != IPPROTO_TCP)) {
    Fail(WSAEAFNOSUPPORT);
    return INVALID_SOCKET;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (fd < 0) {
    FailErrno();
    return INVALID_SOCKET;
  }
  return Register(fd);
}

int connect(SOCKET s, const sockaddr* address, int length) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  ::sockaddr_in target;
  if (!ToPosixAddress(address, length, target)) return Fail(WSAEFAULT);
  bool blocking = true;
  int timeout_ms = 0;
  WithState(*entry, [&](SocketState& state) {
    blocking = state.selected == 0 && state.event == nullptr;
    timeout_ms = state.connect_timeout_ms;
  });
  if (!blocking) {
    if (::connect(fd, reinterpret_cast<const ::sockaddr*>(&target), sizeof target) < 0) return FailErrno();
    return 0;
  }
  // A blocking connect is a non-blocking one waited for, so that a send
  // time-out can bound it.
  const int flags = ::fcntl(fd, F_GETFL);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int result = ::connect(fd, reinterpret_cast<const ::sockaddr*>(&target), sizeof target);
  int error = result < 0 ? errno : 0;
  if (result < 0 && error == EINPROGRESS) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
      pollfd entry{fd, POLLOUT, 0};
      const int left = timeout_ms > 0 ? timeout_ms - ElapsedSince(start) : -1;
      if (timeout_ms > 0 && left <= 0) {
        error = ETIMEDOUT;
        break;
      }
      const int ready = ::poll(&entry, 1, left);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        error = ready == 0 ? ETIMEDOUT : errno;
        break;
      }
      socklen_t size = sizeof error;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
      break;
    }
  }
  ::fcntl(fd, F_SETFL, flags);
  if (error != 0) return Fail(ToWsaError(error));
  return 0;
}

int bind(SOCKET s, const sockaddr* address, int length) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  ::sockaddr_in local;
  if (!ToPosixAddress(address, length, local)) return Fail(WSAEFAULT);
  if (::bind(fd, reinterpret_cast<const ::sockaddr*>(&local), sizeof local) < 0) return FailErrno();
  return 0;
}

int listen(SOCKET s, int backlog) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  if (::listen(fd, backlog) < 0) return FailErrno();
  return 0;
}

SOCKET accept(SOCKET s, sockaddr* address, int* length) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) {
    Fail(WSAENOTSOCK);
    return INVALID_SOCKET;
  }
  const int fd = entry->fd;
  ::sockaddr_in peer{};
  socklen_t size = sizeof peer;
  const int accepted = ::accept4(fd, reinterpret_cast<::sockaddr*>(&peer), &size, SOCK_CLOEXEC);
  if (accepted < 0) {
    FailErrno();
    return INVALID_SOCKET;
  }
  FromPosixAddress(peer, address, length);
  return Register(accepted);
}

int getsockname(SOCKET s, sockaddr* address, int* length) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  if (address == nullptr || length == nullptr || *length < static_cast<int>(sizeof(sockaddr_in))) {
    return Fail(WSAEFAULT);
  }
  ::sockaddr_in local{};
  socklen_t size = sizeof local;
  if (::getsockname(fd, reinterpret_cast<::sockaddr*>(&local), &size) < 0) return FailErrno();
  FromPosixAddress(local, address, length);
  return 0;
}

int setsockopt(SOCKET s, int level, int name, const char* value, int length) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  namespace values = winsock_values;
  if (level != values::kSolSocket || value == nullptr || length < static_cast<int>(sizeof(int))) {
    return Fail(WSAEINVAL);
  }
  int number;
  std::memcpy(&number, value, sizeof number);
  if (name == values::kSendBuffer || name == values::kReceiveBuffer) {
    const int posix_name = name == values::kSendBuffer ? SO_SNDBUF : SO_RCVBUF;
    if (::setsockopt(fd, SOL_SOCKET, posix_name, &number, sizeof number) < 0) return FailErrno();
    return 0;
  }
  if (name == values::kSendTimeout) {
    WithState(*entry, [&](SocketState& state) { state.connect_timeout_ms = number; });
    return 0;
  }
  return Fail(WSAEINVAL);
}

int send(SOCKET s, const char* bytes, int count, int /*flags*/) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  if (count < 0 || (bytes == nullptr && count > 0)) return Fail(WSAEFAULT);
  const ssize_t sent = ::send(fd, bytes, static_cast<size_t>(count), MSG_NOSIGNAL);
  if (sent < 0) {
    const int error = errno;
    if (error == EAGAIN) WithState(*entry, [](SocketState& state) { state.write_armed = true; });
    return Fail(ToWsaError(error));
  }
  return static_cast<int>(sent);
}

int recv(SOCKET s, char* bytes, int count, int /*flags*/) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  if (count < 0 || (bytes == nullptr && count > 0)) return Fail(WSAEFAULT);
  const ssize_t received = ::recv(fd, bytes, static_cast<size_t>(count), 0);
  const int error = errno;
  WithState(*entry, [](SocketState& state) { state.read_armed = true; });
  if (received < 0) return Fail(ToWsaError(error));
  return static_cast<int>(received);
}

int shutdown(SOCKET s, int how) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  const int posix_how = how == SD_RECEIVE ? SHUT_RD : how == SD_SEND ? SHUT_WR : SHUT_RDWR;
  if (::shutdown(fd, posix_how) < 0) return FailErrno();
  return 0;
}

int closesocket(SOCKET s) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  // The descriptor closes with the last reference, this call's own unless
  // another thread is inside a call on the socket.
  std::lock_guard lock(Table().mutex);
  Table().sockets.erase(fd);
  return 0;
}

uint32_t inet_addr(const char* text) {
  if (text == nullptr) return winsock_values::kNoAddress;
  ::in_addr address{};
  // inet_pton takes exactly four decimal parts, as a dotted address is.
  if (::inet_pton(AF_INET, text, &address) != 1) return winsock_values::kNoAddress;
  return address.s_addr;
}

WSAEVENT WSACreateEvent() {
  auto* event = new EventObject;
  std::lock_guard lock(Table().mutex);
  Table().events.insert(event);
  return event;
}

BOOL WSACloseEvent(WSAEVENT event) {
  auto* object = static_cast<EventObject*>(event);
  std::lock_guard lock(Table().mutex);
  if (Table().events.erase(object) == 0) {
    last_error = WSAEINVAL;
    return FALSE;
  }
  for (auto& [fd, entry] : Table().sockets) {
    if (entry->state.event == event) {
      entry->state.event = nullptr;
      entry->state.selected = 0;
    }
  }
  delete object;
  return TRUE;
}

int WSAEventSelect(SOCKET s, WSAEVENT event, long network_events) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  {
    std::lock_guard lock(Table().mutex);
    if (Table().events.count(static_cast<EventObject*>(event)) == 0) return Fail(WSAEINVAL);
    entry->state.event = event;
    entry->state.selected = network_events;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  return 0;
}

DWORD WSAWaitForMultipleEvents(DWORD count, const WSAEVENT* events, BOOL wait_all, DWORD milliseconds,
                               BOOL /*alertable*/) {
  if (count == 0 || events == nullptr || wait_all != FALSE) {
    last_error = WSAEINVAL;
    return WSA_WAIT_FAILED;
  }
  const auto start = std::chrono::steady_clock::now();
  // Descriptors that woke the poll without an event to report (a closed
  // peer whose data is not read yet) are left out for the rest of the wait.
  std::set<int> quiet;
  for (;;) {
    std::vector<pollfd> entries;
    std::vector<DWORD> owners;
    // Held while polling, so that no descriptor polled is closed and reused.
    std::vector<SocketRef> polled;
    {
      std::lock_guard lock(Table().mutex);
      for (DWORD i = 0; i < count; ++i) {
        if (Table().events.count(static_cast<EventObject*>(events[i])) == 0) {
          last_error = WSAEINVAL;
          return WSA_WAIT_FAILED;
        }
      }
      for (const auto& [fd, socket_entry] : Table().sockets) {
        const SocketState& state = socket_entry->state;
        for (DWORD i = 0; i < count; ++i) {
          if (state.event != events[i] || quiet.count(fd) != 0) continue;
          int unused = 0;
          if ((PendingEvents(fd, state, unused) & state.selected) != 0) return WSA_WAIT_EVENT_0 + i;
          pollfd entry{fd, 0, 0};
          if ((state.selected & FD_ACCEPT) != 0) entry.events |= POLLIN;
          if ((state.selected & (FD_READ | FD_CLOSE)) != 0 && state.read_armed && !state.close_reported) {
            entry.events |= POLLIN;
          }
          if ((state.selected & FD_WRITE) != 0 && state.write_armed) entry.events |= POLLOUT;
          if (entry.events != 0) {
            entries.push_back(entry);
            owners.push_back(i);
            polled.push_back(socket_entry);
          }
        }
      }
    }
    int left = -1;
    if (milliseconds != WSA_INFINITE) {
      left = static_cast<int>(milliseconds) - ElapsedSince(start);
      if (left <= 0) return WSA_WAIT_TIMEOUT;
    }
    const int ready = ::poll(entries.data(), entries.size(), left);
    if (ready < 0 && errno != EINTR) {
      last_error = ToWsaError(errno);
      return WSA_WAIT_FAILED;
    }
    if (ready <= 0) continue;
    std::lock_guard lock(Table().mutex);
    for (size_t k = 0; k < entries.size(); ++k) {
      if (entries[k].revents == 0) continue;
      // A socket closed during the poll reports nothing.
      const auto found = Table().sockets.find(entries[k].fd);
      if (found == Table().sockets.end() || found->second != polled[k]) continue;
      const SocketState& state = polled[k]->state;
      int unused = 0;
      if ((PendingEvents(entries[k].fd, state, unused) & state.selected) != 0) return WSA_WAIT_EVENT_0 + owners[k];
      quiet.insert(entries[k].fd);
    }
  }
}

int WSAEnumNetworkEvents(SOCKET s, WSAEVENT /*event*/, WSANETWORKEVENTS* events) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  if (events == nullptr) return Fail(WSAEFAULT);
  *events = {};
  std::lock_guard lock(Table().mutex);
  SocketState& state = entry->state;
  int close_error = 0;
  const long pending = PendingEvents(fd, state, close_error) & state.selected;
  if ((pending & FD_WRITE) != 0) state.write_armed = false;
  if ((pending & FD_READ) != 0) state.read_armed = false;
  if ((pending & FD_CLOSE) != 0) {
    state.close_reported = true;
    events->iErrorCode[FD_CLOSE_BIT] = close_error;
  }
  events->lNetworkEvents = pending;
  return 0;
}

}  // namespace platform

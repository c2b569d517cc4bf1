// WinSock over BSD sockets. A socket is its file descriptor; a table beside
// it keeps what WinSock's event selection remembers per socket. The
// BSD-socket calls are made through bsd_socket.h, so that this file sees
// only WinSock's names and values, never the POSIX ones of the same names.
//
// A call looks its socket up in the table and holds the entry, a counted
// reference that owns the descriptor, while it uses it: closesocket only
// takes the entry out of the table, and the descriptor is closed when the
// last call holding it returns. A descriptor number can thus not be reused
// by a new socket while a call on another thread still uses the old one.
#include "platform/winsock2.h"

#include <array>
#include <cerrno>
#include <condition_variable>  // brings <chrono>, which CP932 literals keep from compiling alone
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "platform/net/bsd_socket.h"

namespace {

namespace bsd = platform::bsd;

// Read and written only under the table mutex. A new socket has both events armed, no event object
// and an empty selection, and connect treats that last combination as blocking mode.
struct SocketState {
  WSAEVENT event = nullptr;
  // The FD_ mask given to WSAEventSelect; only events in it are waited for or reported.
  long selected = 0;
  // Armed events may be reported: FD_WRITE after connect and after a send
  // that would block, FD_READ after every recv.
  bool write_armed = true;
  bool read_armed = true;
  // Set once FD_CLOSE has been reported and never cleared, so a socket reports its close once and
  // is no longer polled for reading after that.
  bool close_reported = false;
  // A send time-out in milliseconds bounds a blocking connect; 0 for none.
  int connect_timeout_ms = 0;
};

// Owns the descriptor: the destructor closes it, and copying is deleted, so it is closed exactly
// once, when the last SocketRef goes.
struct SocketEntry {
  explicit SocketEntry(int fd) : fd(fd) {}
  ~SocketEntry() { bsd::Close(fd); }
  SocketEntry(const SocketEntry&) = delete;
  SocketEntry& operator=(const SocketEntry&) = delete;

  const int fd;
  SocketState state;  // under the table's mutex
};

using SocketRef = std::shared_ptr<SocketEntry>;

// Carries no data; its address is the WSAEVENT handle, and being in the table's set is what makes
// a handle valid.
struct EventObject {};

// The one mutex guards the socket map keyed by descriptor, the set of live event objects and the
// SocketState inside every entry.
struct SocketTable {
  std::mutex mutex;
  std::map<int, SocketRef> sockets;
  std::set<EventObject*> events;
};

SocketTable& Table() {
  // Allocated once and never destroyed, so calls made while static objects are being torn down
  // still find it.
  static SocketTable* const table = new SocketTable;
  return *table;
}

// Per thread, as WSAGetLastError reads it; only failing calls write it, and a success leaves the
// previous value in place.
thread_local int last_error = 0;

// EAGAIN and EINPROGRESS both become WSAEWOULDBLOCK, so a non-blocking connect still under way
// looks like any call that would block; EPIPE becomes WSAECONNRESET, and any unlisted errno
// becomes WSAEINVAL.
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

// Returns SOCKET_ERROR, so a call can fail in one statement with return Fail(...).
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
  // Values above INT32_MAX are refused before the narrowing to int, so a large SOCKET cannot wrap
  // onto a live descriptor's key.
  if (s == INVALID_SOCKET || s > static_cast<SOCKET>(INT32_MAX)) return nullptr;
  std::lock_guard lock(Table().mutex);
  // The returned SocketRef keeps the entry, and with it the descriptor, alive after the lock is
  // dropped, even if closesocket erases it meanwhile.
  const auto found = Table().sockets.find(static_cast<int>(s));
  return found != Table().sockets.end() ? found->second : nullptr;
}

// A new socket's entry, in the table; the descriptor is closed with it.
SOCKET Register(int fd) {
  auto entry = std::make_shared<SocketEntry>(fd);
  std::lock_guard lock(Table().mutex);
  // No live entry can share this key: an erased entry that another call still holds keeps its
  // descriptor open, so the kernel cannot hand out that number again yet.
  Table().sockets[fd] = std::move(entry);
  return static_cast<SOCKET>(fd);
}

template <class Change>
void WithState(SocketEntry& entry, Change change) {
  std::lock_guard lock(Table().mutex);
  change(entry.state);
}

bool ToEndpoint(const sockaddr* address, int length, bsd::Ipv4Endpoint& out) {
  if (address == nullptr || length < static_cast<int>(sizeof(sockaddr_in))) return false;
  sockaddr_in in;
  // Copied out rather than cast, because the caller's buffer need not be aligned for sockaddr_in;
  // shorter lengths and families other than AF_INET are refused.
  std::memcpy(&in, address, sizeof in);
  if (in.sin_family != AF_INET) return false;
  out = {in.sin_addr.s_addr, in.sin_port};
  return true;
}

void FromEndpoint(bsd::Ipv4Endpoint in, sockaddr* address, int* length) {
  // A null or too small buffer is left untouched without an error, which lets accept be called
  // with a null address and length.
  if (address == nullptr || length == nullptr || *length < static_cast<int>(sizeof(sockaddr_in))) return;
  sockaddr_in out{};
  out.sin_family = AF_INET;
  out.sin_port = in.port;
  out.sin_addr.s_addr = in.address;
  std::memcpy(address, &out, sizeof out);
  *length = sizeof out;
}

int ElapsedSince(std::chrono::steady_clock::time_point start) {
  // Whole milliseconds, truncated: 1999.9 ms elapsed counts as 1999.
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

// The FD_ events that the socket could report now, before the selection
// mask; nothing is consumed.
long PendingEvents(int fd, const SocketState& state, int& close_error) {
  // One poll with a zero time-out. A listening socket, one with FD_ACCEPT selected, reports
  // FD_ACCEPT only.
  std::array<bsd::PollSlot, 1> slot{};
  slot[0].fd = fd;
  if ((state.selected & FD_ACCEPT) != 0) {
    slot[0].wantRead = true;
    return bsd::Poll(slot, 0) > 0 && slot[0].readable ? FD_ACCEPT : 0;
  }
  // Disarmed events are not polled at all, so a reported FD_READ stays silent until recv re-arms
  // it.
  slot[0].wantRead = state.read_armed && !state.close_reported;
  slot[0].wantWrite = state.write_armed;
  if (bsd::Poll(slot, 0) <= 0) return 0;
  long pending = 0;
  if (slot[0].writable && state.write_armed) pending |= FD_WRITE;
  if ((slot[0].readable || slot[0].hungUp) && state.read_armed && !state.close_reported) {
    // A readable or hung-up socket is told apart by peeking one byte: data gives FD_READ, end of
    // stream gives FD_CLOSE with error 0, and a hard error such as ECONNRESET gives FD_CLOSE with
    // WSAECONNRESET. Since the two never come together, a close is reported only after the data
    // before it has been read.
    const long peeked = bsd::PeekByte(fd);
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
  // Only IPv4 stream sockets over TCP are made; protocol 0 picks TCP.
  if (family != AF_INET || type != SOCK_STREAM || (protocol != 0 && protocol != IPPROTO_TCP)) {
    Fail(WSAEAFNOSUPPORT);
    return INVALID_SOCKET;
  }
  const int fd = bsd::OpenTcpSocket();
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
  bsd::Ipv4Endpoint target;
  if (!ToEndpoint(address, length, target)) return Fail(WSAEFAULT);
  bool blocking = true;
  int timeout_ms = 0;
  WithState(*entry, [&](SocketState& state) {
    // A socket with neither a selection nor an event object connects in blocking mode. Once
    // WSAEventSelect has given it one, connect returns at once, and an EINPROGRESS start comes
    // back as WSAEWOULDBLOCK, with FD_WRITE reported when the socket becomes writable.
    blocking = state.selected == 0 && state.event == nullptr;
    timeout_ms = state.connect_timeout_ms;
  });
  if (!blocking) {
    if (bsd::Connect(fd, target) < 0) return FailErrno();
    return 0;
  }
  // A blocking connect is a non-blocking one waited for, so that a send
  // time-out can bound it.
  const bool was_non_blocking = bsd::SetNonBlocking(fd, true);
  int result = bsd::Connect(fd, target);
  int error = result < 0 ? errno : 0;
  if (result < 0 && error == EINPROGRESS) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
      std::array<bsd::PollSlot, 1> slot{};
      slot[0].fd = fd;
      slot[0].wantWrite = true;
      // The time-out counts from the first poll and is recomputed after each interruption; with
      // 5000 ms set and 1200 ms spent, the next poll waits 3800 ms. A time-out of 0 or less waits
      // without limit.
      const int left = timeout_ms > 0 ? timeout_ms - ElapsedSince(start) : -1;
      if (timeout_ms > 0 && left <= 0) {
        error = ETIMEDOUT;
        break;
      }
      const int ready = bsd::Poll(slot, left);
      // An interrupted poll waits again for what is left.
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        // A poll that ran out (0) becomes ETIMEDOUT, reported as WSAETIMEDOUT.
        error = ready == 0 ? ETIMEDOUT : errno;
        break;
      }
      // Writable means the connect has ended; SO_ERROR tells whether it failed.
      error = bsd::ConnectError(fd);
      break;
    }
  }
  // Restored on every path, success or failure, so a socket that was blocking before stays
  // blocking.
  bsd::SetNonBlocking(fd, was_non_blocking);
  if (error != 0) return Fail(ToWsaError(error));
  return 0;
}

int bind(SOCKET s, const sockaddr* address, int length) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  bsd::Ipv4Endpoint local;
  if (!ToEndpoint(address, length, local)) return Fail(WSAEFAULT);
  if (bsd::Bind(fd, local) < 0) return FailErrno();
  return 0;
}

int listen(SOCKET s, int backlog) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  if (bsd::Listen(fd, backlog) < 0) return FailErrno();
  return 0;
}

SOCKET accept(SOCKET s, sockaddr* address, int* length) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) {
    Fail(WSAENOTSOCK);
    return INVALID_SOCKET;
  }
  const int fd = entry->fd;
  bsd::Ipv4Endpoint peer;
  // On success the new socket is registered with fresh state, so it has no selection and later
  // connect or event rules start over for it.
  const int accepted = bsd::Accept(fd, peer);
  if (accepted < 0) {
    FailErrno();
    return INVALID_SOCKET;
  }
  // The peer is written only after a successful accept, so a failure leaves the caller's buffer
  // untouched.
  FromEndpoint(peer, address, length);
  return Register(accepted);
}

int getsockname(SOCKET s, sockaddr* address, int* length) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  // Checked before asking the kernel; unlike accept, a buffer that is too small here is an error.
  if (address == nullptr || length == nullptr || *length < static_cast<int>(sizeof(sockaddr_in))) {
    return Fail(WSAEFAULT);
  }
  bsd::Ipv4Endpoint local;
  if (bsd::LocalEndpoint(fd, local) < 0) return FailErrno();
  FromEndpoint(local, address, length);
  return 0;
}

int setsockopt(SOCKET s, int level, int name, const char* value, int length) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  if (level != SOL_SOCKET || value == nullptr || length < static_cast<int>(sizeof(int))) {
    return Fail(WSAEINVAL);
  }
  int number;
  // Copied because value is a char pointer that need not be aligned for int; only the first
  // sizeof(int) bytes are read.
  std::memcpy(&number, value, sizeof number);
  if (name == SO_SNDBUF || name == SO_RCVBUF) {
    const bsd::Buffer buffer = name == SO_SNDBUF ? bsd::Buffer::kSend : bsd::Buffer::kReceive;
    if (bsd::SetBufferSize(fd, buffer, number) < 0) return FailErrno();
    return 0;
  }
  if (name == SO_SNDTIMEO) {
    // Only stored: it bounds blocking connects, and send itself never reads it.
    WithState(*entry, [&](SocketState& state) { state.connect_timeout_ms = number; });
    return 0;
  }
  // Options other than the two buffer sizes and SO_SNDTIMEO fail with WSAEINVAL.
  return Fail(WSAEINVAL);
}

int send(SOCKET s, const char* bytes, int count, int /*flags*/) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  // A count of 0 with null bytes passes this check and sends nothing.
  if (count < 0 || (bytes == nullptr && count > 0)) return Fail(WSAEFAULT);
  const long sent = bsd::Send(fd, bytes, static_cast<size_t>(count));
  if (sent < 0) {
    const int error = errno;
    // Only a send that would block re-arms FD_WRITE, so the next writable moment is reported
    // again; other errors leave it as it was.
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
  const long received = bsd::Receive(fd, bytes, static_cast<size_t>(count));
  // errno is read before WithState takes the mutex, so nothing that runs in between can change it.
  const int error = errno;
  // Every recv re-arms FD_READ, whether it read data, reached the end or failed, so the next
  // FD_READ or FD_CLOSE can be reported.
  WithState(*entry, [](SocketState& state) { state.read_armed = true; });
  if (received < 0) return Fail(ToWsaError(error));
  return static_cast<int>(received);
}

int shutdown(SOCKET s, int how) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  // Any value other than SD_RECEIVE and SD_SEND shuts down both directions.
  const bsd::Direction direction = how == SD_RECEIVE ? bsd::Direction::kReceive
                                   : how == SD_SEND  ? bsd::Direction::kSend
                                                     : bsd::Direction::kBoth;
  if (bsd::Shutdown(fd, direction) < 0) return FailErrno();
  return 0;
}

int closesocket(SOCKET s) {
  const SocketRef entry = Lookup(s);
  if (entry == nullptr) return Fail(WSAENOTSOCK);
  const int fd = entry->fd;
  // The descriptor closes with the last reference, this call's own unless
  // another thread is inside a call on the socket.
  std::lock_guard lock(Table().mutex);
  // Later calls with this SOCKET fail with WSAENOTSOCK until the number names a new socket.
  Table().sockets.erase(fd);
  return 0;
}

uint32_t inet_addr(const char* text) {
  uint32_t address = 0;
  // Null and unparsable text both give INADDR_NONE.
  if (text == nullptr || !bsd::ParseDottedAddress(text, address)) return INADDR_NONE;
  return address;
}

WSAEVENT WSACreateEvent() {
  // Registered under the mutex, so WSAEventSelect and the wait functions can check a handle
  // against the set.
  auto* event = new EventObject;
  std::lock_guard lock(Table().mutex);
  Table().events.insert(event);
  return event;
}

BOOL WSACloseEvent(WSAEVENT event) {
  auto* object = static_cast<EventObject*>(event);
  std::lock_guard lock(Table().mutex);
  // An unknown or already closed handle is refused before the object is touched.
  if (Table().events.erase(object) == 0) {
    last_error = WSAEINVAL;
    return FALSE;
  }
  // Sockets using this event lose both their event and their selection, so none keeps a pointer to
  // the freed object, and connect on them blocks again.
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
    // The check and the store share one lock, so WSACloseEvent cannot free the event between them.
    if (Table().events.count(static_cast<EventObject*>(event)) == 0) return Fail(WSAEINVAL);
    entry->state.event = event;
    entry->state.selected = network_events;
  }
  // The descriptor stays non-blocking from here on, so send, recv and accept on it return
  // WSAEWOULDBLOCK instead of waiting.
  bsd::SetNonBlocking(fd, true);
  return 0;
}

DWORD WSAWaitForMultipleEvents(DWORD count, const WSAEVENT* events, BOOL wait_all, DWORD milliseconds,
                               BOOL /*alertable*/) {
  // Only a wait for any one event is supported; a wait for all, or an empty list, fails.
  if (count == 0 || events == nullptr || wait_all != FALSE) {
    last_error = WSAEINVAL;
    return WSA_WAIT_FAILED;
  }
  const auto start = std::chrono::steady_clock::now();
  // Descriptors that woke the poll without an event to report (a closed
  // peer whose data is not read yet) are left out for the rest of the wait.
  std::set<int> quiet;
  // Each pass first returns at once for any socket whose selected events are already pending, and
  // builds the poll list only otherwise; a time-out of 0 therefore still reports pending events.
  for (;;) {
    std::vector<bsd::PollSlot> entries;
    std::vector<DWORD> owners;
    // Held while polling, so that no descriptor polled is closed and reused.
    std::vector<SocketRef> polled;
    {
      std::lock_guard lock(Table().mutex);
      for (DWORD i = 0; i < count; ++i) {
        // Handles are checked on every pass, because another thread may close one during the wait.
        if (Table().events.count(static_cast<EventObject*>(events[i])) == 0) {
          last_error = WSAEINVAL;
          return WSA_WAIT_FAILED;
        }
      }
      // The map runs in descriptor order, so when several sockets have events pending, the lowest
      // descriptor's event index is returned.
      for (const auto& [fd, socket_entry] : Table().sockets) {
        const SocketState& state = socket_entry->state;
        for (DWORD i = 0; i < count; ++i) {
          if (state.event != events[i] || quiet.count(fd) != 0) continue;
          int unused = 0;
          if ((PendingEvents(fd, state, unused) & state.selected) != 0) return WSA_WAIT_EVENT_0 + i;
          bsd::PollSlot entry;
          entry.fd = fd;
          // The same arming rules as in PendingEvents, so an event already reported does not wake
          // the poll again.
          entry.wantRead = (state.selected & FD_ACCEPT) != 0 ||
                           ((state.selected & (FD_READ | FD_CLOSE)) != 0 && state.read_armed && !state.close_reported);
          entry.wantWrite = (state.selected & FD_WRITE) != 0 && state.write_armed;
          if (entry.wantRead || entry.wantWrite) {
            entries.push_back(entry);
            owners.push_back(i);
            polled.push_back(socket_entry);
          }
        }
      }
    }
    int left = -1;
    if (milliseconds != WSA_INFINITE) {
      // With 1000 ms asked and 400 ms spent, this poll waits 600; once nothing is left the wait
      // ends with WSA_WAIT_TIMEOUT.
      left = static_cast<int>(milliseconds) - ElapsedSince(start);
      if (left <= 0) return WSA_WAIT_TIMEOUT;
    }
    const int ready = bsd::Poll(entries, left);
    if (ready < 0 && errno != EINTR) {
      last_error = ToWsaError(errno);
      return WSA_WAIT_FAILED;
    }
    // A time-out or EINTR goes round again, and the next pass reports pending events or the
    // time-out.
    if (ready <= 0) continue;
    std::lock_guard lock(Table().mutex);
    for (size_t k = 0; k < entries.size(); ++k) {
      if (!entries[k].woke) continue;
      // A socket closed during the poll reports nothing.
      const auto found = Table().sockets.find(entries[k].fd);
      // Skipped when the socket was closed during the poll, or when its number now names another
      // entry.
      if (found == Table().sockets.end() || found->second != polled[k]) continue;
      const SocketState& state = polled[k]->state;
      int unused = 0;
      // Checked again, because the poll can wake for a hang-up that has nothing selected to
      // report.
      if ((PendingEvents(entries[k].fd, state, unused) & state.selected) != 0) return WSA_WAIT_EVENT_0 + owners[k];
      // A quiet descriptor is neither checked nor polled again during this call, so it cannot wake
      // every later poll at once.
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
  // The same check as the wait, masked by the selection. Each event reported here is disarmed so
  // that the wait stops reporting it: FD_WRITE until a send would block, and FD_READ until the
  // next recv.
  const long pending = PendingEvents(fd, state, close_error) & state.selected;
  if ((pending & FD_WRITE) != 0) state.write_armed = false;
  if ((pending & FD_READ) != 0) state.read_armed = false;
  if ((pending & FD_CLOSE) != 0) {
    state.close_reported = true;
    // 0 for an orderly close, or the mapped errno of a failed connection.
    events->iErrorCode[FD_CLOSE_BIT] = close_error;
  }
  events->lNetworkEvents = pending;
  return 0;
}


// WinSock 2, the part that the session socket calls, over BSD sockets and
// poll. No file sees both these names and the POSIX ones of the same names:
// the implementation reaches BSD sockets through platform/net/bsd_socket.h.
//
// Event selection follows WinSock's rules, which the session socket relies
// on: FD_WRITE is reported once after a connect and again only after a send
// that would have blocked; FD_READ is reported again only after a recv;
// FD_CLOSE is reported once, after the peer has closed and all its data has
// been read. A socket given to WSAEventSelect becomes non-blocking.
//
// Sends never raise SIGPIPE. The accepting calls (bind, listen, accept,
// getsockname) and setsockopt's buffer sizes serve the loopback peers of the
// tests.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/windef.h"

static_assert(std::endian::native == std::endian::little);

using SOCKET = UINT_PTR;
using WSAEVENT = HANDLE;

inline constexpr SOCKET INVALID_SOCKET = ~SOCKET{0};
inline constexpr int SOCKET_ERROR = -1;

inline constexpr int AF_INET = 2;
inline constexpr int SOCK_STREAM = 1;
inline constexpr int IPPROTO_TCP = 6;
inline constexpr uint32_t INADDR_NONE = 0xFFFFFFFFu;

inline constexpr int SD_RECEIVE = 0;
inline constexpr int SD_SEND = 1;
inline constexpr int SD_BOTH = 2;

inline constexpr int SOL_SOCKET = 0xFFFF;
inline constexpr int SO_SNDBUF = 0x1001;
inline constexpr int SO_RCVBUF = 0x1002;
// Milliseconds; here it also bounds a blocking connect.
inline constexpr int SO_SNDTIMEO = 0x1005;

inline constexpr long FD_READ = 1 << 0;
inline constexpr long FD_WRITE = 1 << 1;
inline constexpr long FD_ACCEPT = 1 << 3;
inline constexpr long FD_CLOSE = 1 << 5;
inline constexpr int FD_READ_BIT = 0;
inline constexpr int FD_WRITE_BIT = 1;
inline constexpr int FD_CLOSE_BIT = 5;
inline constexpr int FD_MAX_EVENTS = 10;

inline constexpr DWORD WSA_INFINITE = 0xFFFFFFFFu;
inline constexpr DWORD WSA_WAIT_EVENT_0 = 0;
inline constexpr DWORD WSA_WAIT_TIMEOUT = 0x102;
inline constexpr DWORD WSA_WAIT_FAILED = 0xFFFFFFFFu;
inline constexpr WSAEVENT WSA_INVALID_EVENT = nullptr;

// WSAGetLastError values.
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEBADF = 10009;
inline constexpr int WSAEACCES = 10013;
inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEMFILE = 10024;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAEINPROGRESS = 10036;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEMSGSIZE = 10040;
inline constexpr int WSAEAFNOSUPPORT = 10047;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAEADDRNOTAVAIL = 10049;
inline constexpr int WSAENETDOWN = 10050;
inline constexpr int WSAENETUNREACH = 10051;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAENOBUFS = 10055;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAESHUTDOWN = 10058;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSAEHOSTUNREACH = 10065;
inline constexpr int WSANOTINITIALISED = 10093;

struct in_addr {
  uint32_t s_addr;  // network byte order
};

struct sockaddr {
  uint16_t sa_family;
  char sa_data[14];
};

struct sockaddr_in {
  int16_t sin_family;
  uint16_t sin_port;  // network byte order
  in_addr sin_addr;
  char sin_zero[8];
};

struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[257];
  char szSystemStatus[129];
};

struct WSANETWORKEVENTS {
  long lNetworkEvents;
  int iErrorCode[FD_MAX_EVENTS];
};

constexpr WORD MAKEWORD(int low, int high) {
  return static_cast<WORD>((low & 0xFF) | ((high & 0xFF) << 8));
}

// Nothing to start on this system: both always succeed.
int WSAStartup(WORD version, WSADATA* data);
int WSACleanup();
// The error of the calling thread's last failed socket call.
int WSAGetLastError();

SOCKET socket(int family, int type, int protocol);
// Blocking unless the socket was given to WSAEventSelect. IPv4 only.
int connect(SOCKET s, const sockaddr* address, int length);
int bind(SOCKET s, const sockaddr* address, int length);
int listen(SOCKET s, int backlog);
SOCKET accept(SOCKET s, sockaddr* address, int* length);
int getsockname(SOCKET s, sockaddr* address, int* length);
int setsockopt(SOCKET s, int level, int name, const char* value, int length);
// The count sent or received, or SOCKET_ERROR; recv answers 0 once the peer
// has closed and everything it sent has been read.
int send(SOCKET s, const char* bytes, int count, int flags);
int recv(SOCKET s, char* bytes, int count, int flags);
int shutdown(SOCKET s, int how);
int closesocket(SOCKET s);

// Dotted IPv4 text to an address in network byte order; INADDR_NONE when
// the text is not four decimal parts.
uint32_t inet_addr(const char* text);
// Network byte order is big-endian; this system is little-endian.
constexpr uint16_t htons(uint16_t value) {
  return static_cast<uint16_t>((value >> 8) | (value << 8));
}
constexpr uint16_t ntohs(uint16_t value) {
  return htons(value);
}
constexpr uint32_t htonl(uint32_t value) {
  return __builtin_bswap32(value);
}

WSAEVENT WSACreateEvent();
BOOL WSACloseEvent(WSAEVENT event);
// Ties the socket's FD_ events (FD_ACCEPT for a listening socket) to the event object and makes it non-blocking.
int WSAEventSelect(SOCKET s, WSAEVENT event, long network_events);
// Waits, at most `milliseconds`, until a selected event of one of the
// sockets tied to the events has happened. WSA_WAIT_EVENT_0 + the index,
// WSA_WAIT_TIMEOUT, or WSA_WAIT_FAILED (wait_all is not supported).
DWORD WSAWaitForMultipleEvents(DWORD count, const WSAEVENT* events, BOOL wait_all, DWORD milliseconds,
                               BOOL alertable);
// Reports the socket's pending network events and consumes them.
int WSAEnumNetworkEvents(SOCKET s, WSAEVENT event, WSANETWORKEVENTS* events);

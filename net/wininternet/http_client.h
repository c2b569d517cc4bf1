// The online library's HTTP client: one object per server name, kept in a
// process-wide registry and sharing one process-wide WinINet session. A
// request is retried, with its connection and the session reopened, until it
// succeeds or its time budget runs out; while the body is read, the caller's
// window messages can be pumped so that a dialog stays alive. Every step
// records a trace point.
//
// Until the first request ends the library uses its quick settings: one try
// of each handle close, 2 failed attempt-connects before giving up and a 5 s
// budget; afterwards 5, 4 and 120 s.
//
// A try fails on a status outside 2xx. What a retry cannot mend (a 3xx that
// was not followed, a 4xx, a refused certificate, a body over the limit, a
// refused path or header, an answer that cannot be read as HTTP) ends the
// request at once. The rest is tried again after a pause that backs off,
// 250 ms doubling up to 4 s with some jitter, or the server's Retry-After
// (up to 30 s) when that is longer. A request that reached a server, on any
// hop of a redirect, is sent again only when its method is safe to repeat
// (GET, HEAD); any other comes back with its failure at once, and is tried
// again only when no connection could be made. Each try, pause included,
// ends within what is left of the budget, and a request that keeps failing
// gives up when the budget ends: a pause that would leave less of it than
// the next try's set-up (108 ms of pauses) runs on to the end instead.
//
// The body is read into the reply itself, in room taken once for its
// Content-Length, or for the limit when it has none: it never grows by
// copying itself and is not copied once whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "net/wininternet/http_transport.h"
#include "platform/clock.h"
#include "platform/user32.h"

namespace net {

struct HttpError {
  enum class Kind {
    kNone,
    kNetwork,   // no connection, a send or read that failed or stalled
    kStatus,    // the server answered outside 2xx
    kRefused,   // the path, headers or certificate were refused
    kTooLarge,  // the body went over the limit
    kBadAnswer, // the server's answer could not be read as HTTP
    kTimeOut,   // the budget ran out
  };
  Kind kind = Kind::kNone;
  DWORD status = 0;
  std::string text;
};

class CHttp {
 public:
  static constexpr size_t kDefaultBodyLimit = size_t{64} << 20;

  explicit CHttp(const std::string& server);
  ~CHttp();
  CHttp(const CHttp&) = delete;
  CHttp& operator=(const CHttp&) = delete;

  // Makes sure the shared session exists.
  static void InitWinInet(const std::string& server);

  // False on success, with the body up to its first zero byte in `reply`;
  // true on failure, with `reply` empty and LastError() telling why. `port`
  // 443 or `secure` makes it HTTPS. With `pump` and a window, one message of
  // the calling thread is handled every 30 ms while the body arrives.
  bool Request(bool pump, std::string& reply, const char* path, uint16_t port, const char* headers, const char* verb,
               const char* body, bool secure, HWND window);

  // Closes this object's connection, then the shared session.
  void Shutdown();

  static CHttp* Instance(const std::string& server);
  static void InstanceDelete();
  // InstanceDelete, then closes the shared session.
  static void ShutdownAll();

  // Why the last request of the process failed (kind kNone after a success).
  static const HttpError& LastError();
  // The largest body a request accepts.
  static void SetBodyLimit(size_t bytes);
  // Caps every request's time budget.
  static void LimitBudget(DWORD milliseconds);

  // Runs the library over another transport and clock and starts it over as
  // a new process would: quick settings, no session, no objects. Null
  // restores WinINet and the system clock.
  static void UseTransport(IHttpTransport* transport, platform::IClock* clock);

 private:
  // How a try ended: whether a failed one may have reached the server.
  enum class TryResult { kSucceeded, kFailedUnsent, kFailedSent };

  bool RequestCore(bool pump, std::string& body, const char* path, uint16_t port, const char* headers,
                   const char* verb, const char* request_body, bool secure, HWND window);
  // One try after the connection exists, with the error set on failure and
  // the server's Retry-After, in seconds, in `retry_after`.
  TryResult TryOnce(bool pump, std::string& body, const char* path, uint16_t port, const char* headers,
                    const char* verb, const char* request_body, bool secure, HWND window, DWORD start, DWORD budget,
                    DWORD& retry_after);

  std::string server_;
  HINTERNET connection_ = nullptr;
  // The port the connection was made to; a request to another reconnects.
  uint16_t connection_port_ = 0;
  // The session the connection was made in; a connection of an earlier
  // session is stale and dropped before use.
  uint64_t session_number_ = 0;
};

// Closes the handle, trying up to `tries` times and pausing after each
// failure, then forgets it whatever the outcome. Always 1.
int CloseInternetHandle(int tries, HINTERNET& handle, DWORD pause_ms);

}  // namespace net

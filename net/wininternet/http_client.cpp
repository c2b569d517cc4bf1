#include "net/wininternet/http_client.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "net/net_trace.h"
#include "net/retry_pause.h"

namespace net {
namespace {

constexpr const char* kTraceFile = "wininternet";
constexpr DWORD kClosePauseMs = 16;
constexpr DWORD kChunkSize = 4096;
constexpr DWORD kPumpIntervalMs = 30;
constexpr DWORD kStepTimeoutMs = 100;
// The pause between closing the session and attempt-connect when a failed
// try is followed by another.
constexpr DWORD kReopenPauseMs = 8;
// The pauses of opening the session: after attempt-connect, and after
// going online by a host name.
constexpr DWORD kSessionPauseMs = 50;
// What a try after a failed one spends pausing before it sends.
constexpr DWORD kRetrySetUpMs = kReopenPauseMs + 2 * kSessionPauseMs;
constexpr const char* kFormContentType = "content-type: application/x-www-form-urlencoded\r\n";

struct Settings {
  int close_tries;
  int attempt_connect_failures;
  DWORD budget_ms;
};
constexpr Settings kQuickSettings{1, 2, 5000};
constexpr Settings kNormalSettings{5, 4, 120000};

struct FailureCounters {
  int init_attempt_connect = 0;
  int request_attempt_connect = 0;
  int no_session = 0;
  int connect = 0;
  int open_request = 0;
  int send = 0;
  int read = 0;
};

struct HttpProcess {
  IHttpTransport* transport = &WinInetTransport();
  platform::IClock* clock = &platform::SystemClock();
  HINTERNET session = nullptr;
  // Counts the sessions opened, so that connections know theirs.
  uint64_t session_number = 0;
  std::map<std::string, std::unique_ptr<CHttp>> registry;
  uint8_t quick_mode = 1;
  bool retry = false;
  FailureCounters failures;
  HttpError last_error;
  size_t body_limit = CHttp::kDefaultBodyLimit;
  DWORD budget_limit = ~DWORD{0};
};

// Never destroyed: objects still registered at exit must find it.
HttpProcess& Process() {
  static auto* process = new HttpProcess;
  return *process;
}

const Settings& Current() { return Process().quick_mode != 0 ? kQuickSettings : kNormalSettings; }

void Trace(const char* operation, int line) { NetTrace(kTraceFile, operation, line); }

void Sleep(DWORD milliseconds) { Process().clock->Sleep(milliseconds); }

DWORD Now() { return Process().clock->GetTime(); }

// Calls attempt-connect until it succeeds, pausing 100 ms after each failure;
// false after the settings' number of failures.
bool AttemptConnect() {
  for (int failures = 0;;) {
    if (Process().transport->AttemptConnect() == 0) return true;
    Sleep(100);
    if (++failures >= Current().attempt_connect_failures) return false;
  }
}

void CloseSession() {
  CloseInternetHandle(Current().close_tries, Process().session, kClosePauseMs);
}

// Failures a new try cannot mend.
bool IsRefusal(DWORD error) {
  return error == ERROR_INTERNET_INVALID_URL || error == ERROR_HTTP_INVALID_HEADER ||
         error == ERROR_INTERNET_SECURITY_CHANNEL_ERROR || error == ERROR_HTTP_REDIRECT_FAILED;
}

void SetError(HttpError::Kind kind, DWORD status, std::string text) {
  Process().last_error = HttpError{kind, status, std::move(text)};
}

void SetTransportError(const char* step) {
  IHttpTransport& transport = *Process().transport;
  const DWORD code = transport.LastError();
  const HttpError::Kind kind = IsRefusal(code)                                ? HttpError::Kind::kRefused
                               : code == ERROR_HTTP_INVALID_SERVER_RESPONSE ? HttpError::Kind::kBadAnswer
                                                                            : HttpError::Kind::kNetwork;
  SetError(kind, 0, std::string(step) + ": " + transport.LastErrorText());
}

// Failures a new try cannot mend: a 3xx that was not followed, a 4xx and an
// answer that cannot be read are the server's answer.
bool IsFinal(const HttpError& error) {
  return error.kind == HttpError::Kind::kRefused || error.kind == HttpError::Kind::kTooLarge ||
         error.kind == HttpError::Kind::kBadAnswer ||
         (error.kind == HttpError::Kind::kStatus && error.status >= 300 && error.status < 500);
}

// A request that the server may take again without harm.
bool IsRepeatable(const char* verb) {
  return verb == nullptr || std::strcmp(verb, "GET") == 0 || std::strcmp(verb, "HEAD") == 0;
}

// Failures of sending that show the request never left for any server: no
// connection was made (WinINet reports a later hop of a redirect that
// cannot be reached otherwise).
bool NeverSent(DWORD error) {
  return error == ERROR_INTERNET_CANNOT_CONNECT || error == ERROR_INTERNET_NAME_NOT_RESOLVED;
}

// Handles one message of the calling thread unless a dialog takes it.
void PumpOneMessage(HWND window) {
  if (!IsWindow(window)) return;
  MSG message{};
  if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) && GetMessageA(&message, nullptr, 0, 0) > 0 &&
      !IsDialogMessageA(window, &message)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace

int CloseInternetHandle(int tries, HINTERNET& handle, DWORD pause_ms) {
  if (handle != nullptr) {
    for (int i = 0; i < tries; ++i) {
      if (Process().transport->Close(handle)) break;
      Sleep(pause_ms);
    }
  }
  handle = nullptr;
  return 1;
}

CHttp::CHttp(const std::string& server) : server_(server) {
  Trace("CHttp::CHttp", __LINE__);
  InitWinInet(server);
}

CHttp::~CHttp() {
  Trace("CHttp::~CHttp", __LINE__);
  CloseInternetHandle(Current().close_tries, connection_, kClosePauseMs);
}

void CHttp::InitWinInet(const std::string& server) {
  HttpProcess& process = Process();
  if (process.session != nullptr) return;
  Trace("CHttp::InitWinInet", __LINE__);
  if (!AttemptConnect()) {
    ++process.failures.init_attempt_connect;
    return;
  }
  Sleep(kSessionPauseMs);
  // A host name rather than a dotted address.
  if (!server.empty() && static_cast<signed char>(server[0]) > '9') {
    Trace("CHttp::InitWinInet", __LINE__);
    process.transport->GoOnline("http://" + server + "/");
    Sleep(kSessionPauseMs);
  }
  process.session = process.transport->Open();
  if (process.session == nullptr) return;
  ++process.session_number;
  IHttpTransport& transport = *process.transport;
  transport.SetOption(process.session, INTERNET_OPTION_CONNECT_RETRIES, 2);
  transport.SetOption(process.session, INTERNET_OPTION_CONNECT_TIMEOUT, kStepTimeoutMs);
  transport.SetOption(process.session, INTERNET_OPTION_DATA_SEND_TIMEOUT, kStepTimeoutMs);
  transport.SetOption(process.session, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, kStepTimeoutMs);
  transport.SetOption(nullptr, INTERNET_OPTION_MAX_CONNS_PER_SERVER, 3);
  transport.SetOption(nullptr, INTERNET_OPTION_MAX_CONNS_PER_1_0_SERVER, 6);
}

bool CHttp::Request(bool pump, std::string& reply, const char* path, uint16_t port, const char* headers,
                    const char* verb, const char* body, bool secure, HWND window) {
  Trace("CHttp::Request", __LINE__);
  std::string received;
  const bool failed = RequestCore(pump, received, path, port, headers, verb, body, secure, window);
  // The reply ends at the body's first zero byte. A body read without a
  // Content-Length had the whole limit's room: what the reply does not use
  // is given back (a copy of the reply, once) rather than kept with it.
  received.resize(std::min(received.find('\0'), received.size()));
  received.shrink_to_fit();
  reply = std::move(received);
  Process().quick_mode = 0;
  return failed;
}

bool CHttp::RequestCore(bool pump, std::string& body, const char* path, uint16_t port, const char* headers,
                        const char* verb, const char* request_body, bool secure, HWND window) {
  HttpProcess& process = Process();
  const DWORD start = Now();
  const DWORD budget = std::min(Current().budget_ms, process.budget_limit);
  body.clear();
  process.last_error = HttpError{};
  bool failed = false;
  for (int tries = 0;; ) {
    Trace("CHttp::Request", __LINE__);
    bool ready = true;
    if (process.retry) {
      process.retry = false;
      CloseInternetHandle(Current().close_tries, connection_, kClosePauseMs);
      CloseSession();
      Sleep(kReopenPauseMs);
      if (!AttemptConnect()) {
        ++process.failures.request_attempt_connect;
        SetError(HttpError::Kind::kNetwork, 0, "the network cannot be used");
        ready = false;
      }
    } else {
      Sleep(50);
    }
    if (ready) {
      InitWinInet(server_);
      if (process.session == nullptr) {
        ++process.failures.no_session;
        SetError(HttpError::Kind::kNetwork, 0, "no WinINet session");
        ready = false;
      }
    }
    if (ready && connection_ != nullptr &&
        (session_number_ != process.session_number || connection_port_ != port)) {
      Trace("CHttp::Request", __LINE__);
      CloseInternetHandle(Current().close_tries, connection_, kClosePauseMs);
    }
    if (ready && connection_ == nullptr) {
      Trace("CHttp::Request", __LINE__);
      connection_ = process.transport->Connect(process.session, server_, port);
      session_number_ = process.session_number;
      connection_port_ = port;
      if (connection_ == nullptr) {
        ++process.failures.connect;
        SetTransportError("connect");
        ready = false;
      }
    }
    DWORD retry_after = 0;
    const TryResult result =
        ready ? TryOnce(pump, body, path, port, headers, verb, request_body, secure, window, start, budget, retry_after)
              : TryResult::kFailedUnsent;
    if (result == TryResult::kSucceeded) {
      process.last_error = HttpError{};
      break;
    }
    process.retry = true;
    if (IsFinal(process.last_error) || (result == TryResult::kFailedSent && !IsRepeatable(verb))) {
      failed = true;
      break;
    }
    ++tries;
    const DWORD spent = Now() - start;
    const DWORD left = spent < budget ? budget - spent : 0;
    DWORD pause = std::min(RetryPause(tries, retry_after), left);
    // The request gives up when its budget ends: a try begun with less left
    // than its set-up would send after the end, so the pause runs on to it.
    if (left - pause < kRetrySetUpMs) pause = left;
    Sleep(pause);
    if (Now() - start >= budget) {
      Trace("CHttp::Request", __LINE__);
      HttpError& error = process.last_error;
      error.text = "no success within " + std::to_string(budget) + " ms; last try: " + error.text;
      error.kind = HttpError::Kind::kTimeOut;
      failed = true;
      break;
    }
  }
  // A failed request gives back what its body held.
  if (failed) body = std::string();
  process.quick_mode = 0;
  return failed;
}

CHttp::TryResult CHttp::TryOnce(bool pump, std::string& body, const char* path, uint16_t port, const char* headers,
                                const char* verb, const char* request_body, bool secure, HWND window, DWORD start,
                                DWORD budget, DWORD& retry_after) {
  HttpProcess& process = Process();
  IHttpTransport& transport = *process.transport;
  Trace("CHttp::Request", __LINE__);
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI | INTERNET_FLAG_PRAGMA_NOCACHE;
  // The certificate flags are kept as the service's requests carry them;
  // the platform verifies every certificate regardless.
  if (port == INTERNET_DEFAULT_HTTPS_PORT || secure)
    flags |= INTERNET_FLAG_SECURE | INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS | INTERNET_FLAG_IGNORE_CERT_DATE_INVALID |
             INTERNET_FLAG_IGNORE_CERT_CN_INVALID;
  HINTERNET request = transport.OpenRequest(connection_, verb, path, flags);
  if (request == nullptr) {
    ++process.failures.open_request;
    SetTransportError("open request");
    return TryResult::kFailedUnsent;
  }
  const DWORD spent = Now() - start;
  transport.LimitTime(request, spent < budget ? budget - spent : 1);

  Trace("CHttp::Request", __LINE__);
  std::string header_text = headers != nullptr ? headers : "";
  if (request_body != nullptr) header_text += kFormContentType;
  const DWORD body_length = request_body != nullptr ? static_cast<DWORD>(std::char_traits<char>::length(request_body)) : 0;
  if (!transport.Send(request, header_text, request_body, body_length)) {
    const bool unsent = NeverSent(transport.LastError());
    SetTransportError("send");
    CloseInternetHandle(Current().close_tries, request, kClosePauseMs);
    ++process.failures.send;
    return unsent ? TryResult::kFailedUnsent : TryResult::kFailedSent;
  }
  const DWORD status = transport.Status(request);
  if (status < 200 || status > 299) {
    SetError(HttpError::Kind::kStatus, status, "HTTP status " + std::to_string(status));
    retry_after = transport.RetryAfterSeconds(request);
    CloseInternetHandle(Current().close_tries, request, kClosePauseMs);
    return TryResult::kFailedSent;
  }

  Trace("CHttp::Request", __LINE__);
  // The body is read into room for its Content-Length, or for the limit when
  // it has none (or turns out longer): room not yet written is address
  // space, not memory, and a growing body is never copied while it grows.
  const std::optional<DWORD> length = transport.ContentLength(request);
  body.clear();
  body.reserve(length && *length <= process.body_limit ? *length : process.body_limit);
  char chunk[kChunkSize];
  DWORD last_pump = Now();
  for (;;) {
    DWORD read = 0;
    if (!transport.Read(request, chunk, kChunkSize, &read)) {
      SetTransportError("read");
      break;
    }
    if (pump && window != nullptr && Now() - last_pump > kPumpIntervalMs) {
      last_pump = Now();
      PumpOneMessage(window);
    }
    if (read == 0) {
      CloseInternetHandle(Current().close_tries, request, kClosePauseMs);
      return TryResult::kSucceeded;
    }
    if (body.size() + read > process.body_limit) {
      SetError(HttpError::Kind::kTooLarge, status, "body over " + std::to_string(process.body_limit) + " bytes");
      break;
    }
    if (Now() - start > budget) {
      SetError(HttpError::Kind::kTimeOut, status, "body not complete within " + std::to_string(budget) + " ms");
      break;
    }
    if (body.size() + read > body.capacity()) body.reserve(process.body_limit);
    body.append(chunk, read);
  }
  ++process.failures.read;
  CloseInternetHandle(Current().close_tries, request, kClosePauseMs);
  return TryResult::kFailedSent;
}

void CHttp::Shutdown() {
  Trace("CHttp::Shutdown", __LINE__);
  CloseInternetHandle(Current().close_tries, connection_, kClosePauseMs);
  CloseSession();
}

CHttp* CHttp::Instance(const std::string& server) {
  Trace("CHttp::Instance", __LINE__);
  auto& slot = Process().registry[server];
  if (slot == nullptr) slot = std::make_unique<CHttp>(server);
  return slot.get();
}

void CHttp::InstanceDelete() {
  Trace("CHttp::InstanceDelete", __LINE__);
  Process().registry.clear();
}

void CHttp::ShutdownAll() {
  Trace("CHttp::ShutdownAll", __LINE__);
  InstanceDelete();
  Trace("CHttp::ShutdownAll", __LINE__);
  CloseSession();
}

const HttpError& CHttp::LastError() { return Process().last_error; }

void CHttp::SetBodyLimit(size_t bytes) { Process().body_limit = bytes; }

void CHttp::LimitBudget(DWORD milliseconds) { Process().budget_limit = milliseconds; }

void CHttp::UseTransport(IHttpTransport* transport, platform::IClock* clock) {
  HttpProcess& process = Process();
  process.registry.clear();
  CloseSession();
  process = HttpProcess{};
  if (transport != nullptr) process.transport = transport;
  if (clock != nullptr) process.clock = clock;
}

}  // namespace net

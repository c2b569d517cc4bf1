// The channel to a local proxy process that performs HTTP requests on the
// client's behalf: one proxy per server name, fed through a named 4 MiB
// shared block and two named auto-reset events (A: a request or a quit is
// waiting; B: the reply is written). A proxy that does not answer in time
// is killed and started again, up to a limit; every failure appends a line
// to the network log.
//
// The proxy is started by absolute path, beside the executable, with an
// argument vector; the server name must be a host name (letters, digits,
// "-" and ".") or an IPv6 address, with or without brackets. The shared
// objects are owner-only (platform/named_objects.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "net/wininternet/proxy_protocol.h"
#include "platform/windef.h"

namespace net {

struct LocalProxySettings {
  // Windows path of the proxy program; empty for "KorvaneProxy.exe" beside
  // the executable.
  std::string program;
  DWORD reply_timeout_ms = kProxyReplyWaitMs;
  DWORD quit_timeout_ms = 3000;
  int relaunch_limit = 10;
  std::string log_path = "C:\\networklog.log";
};

// Read at each launch, request and shutdown; tests shorten the waits.
LocalProxySettings& GetLocalProxySettings();

bool IsValidProxyServerName(std::string_view server_name);

class CLocalProxyChannel {
 public:
  // Launches the proxy.
  explicit CLocalProxyChannel(const char* server_name);
  ~CLocalProxyChannel();
  CLocalProxyChannel(const CLocalProxyChannel&) = delete;
  CLocalProxyChannel& operator=(const CLocalProxyChannel&) = delete;

  // Creates the shared block and the events and starts the proxy. A launch
  // that fails closes what it made and leaves the channel not running.
  void Launch();
  // Hands one request to the proxy. False with the reply (its text up to
  // the first zero byte) on success; true on failure, after which the
  // channel is shut down and the next request launches a new proxy. A
  // request too large for the block fails without touching the channel.
  bool Request(bool pump, std::string& reply, const char* object_path, uint16_t port, const char* headers,
               const char* verb, const char* body, bool secure, HWND window);
  // Asks the proxy to quit, waits for it, then ForceTerminate.
  void Shutdown();
  // Closes the handles and kills a proxy that is still there.
  void ForceTerminate();

  bool IsRunning() const { return running_; }
  const std::string& ServerName() const { return server_name_; }
  // The base of the shared objects' names: "Korvane Local Proxy <S> <pid>".
  std::string ObjectNameBase() const;
  // The running proxy's process id; 0 when none.
  DWORD ProxyProcessId() const { return process_ != nullptr ? process_id_ : 0; }

 private:
  bool StartProxy();
  void CloseHandles();
  bool Fail(const char* log_text);
  void Log(const char* text) const;

  bool running_ = false;
  std::string server_name_;
  std::string command_line_;
  std::string program_;
  HANDLE mapping_ = nullptr;
  HANDLE event_a_ = nullptr;
  HANDLE event_b_ = nullptr;
  HANDLE process_ = nullptr;
  DWORD process_id_ = 0;
};

// The process-wide channel of a server name, made (and launched) on first
// use and kept until the process ends.
CLocalProxyChannel* GetLocalProxyChannel(const char* server_name);

}  // namespace net

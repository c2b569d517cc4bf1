/*
 * Runs one helper proxy process per server name and hands it requests through a named shared block
 * and two auto-reset events. Launch creates the mapping and the events under a name that contains
 * this process's id, then starts the proxy. Request writes an encoded request into the block,
 * signals A and waits on B; a proxy that times out is replaced. Shutdown writes the quit command
 * and signals A, waits, then lets ForceTerminate close everything. Every failure path leaves
 * running_ false.
 */
#include "net/wininternet/local_proxy_channel.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>

#include "net/wininternet/proxy_protocol.h"
#include "platform/files/file_system.h"
#include "platform/kernel_objects.h"
#include "platform/named_objects.h"
#include "platform/processes.h"

namespace net {

namespace {

constexpr char kBaseName[] = "Korvane Local Proxy";
constexpr char kProgramName[] = "KorvaneProxy.exe";
// The command line is kept in a field of this size, with its NUL.
constexpr size_t kMaxCommandLine = 260;

// Takes the running module's directory, keeping its last backslash, and appends the proxy's file
// name. A path with no backslash leaves the bare file name.
std::string DefaultProgram() {
  std::string path = platform::GetModuleFileName();
  const size_t slash = path.find_last_of('\\');
  path.erase(slash == std::string::npos ? 0 : slash + 1);
  return path + kProgramName;
}

}  // namespace

LocalProxySettings& GetLocalProxySettings() {
  static LocalProxySettings settings;
  return settings;
}

bool IsValidProxyServerName(std::string_view name) {
  // An empty name is refused, and so is one longer than 253 characters, the longest DNS name. For
  // example, "[::1]" passes as IPv6, "[host]" fails because brackets need a colon inside, and "my
  // host" fails on its space.
  if (name.empty() || name.size() > 253) return false;
  const bool bracketed = name.size() >= 2 && name.front() == '[' && name.back() == ']';
  const std::string_view inner = bracketed ? name.substr(1, name.size() - 2) : name;
  // An IPv6 address is checked in full when the proxy connects; here only
  // its characters.
  const bool ipv6 = inner.find(':') != std::string_view::npos;
  if (bracketed && !ipv6) return false;
  for (const char c : inner) {
    const bool digit = c >= '0' && c <= '9';
    const bool hex_letter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // Any colon makes the name IPv6, and then only hex digits, colons and dots pass, so "fe80::g"
    // fails. Otherwise the name may hold letters, digits, hyphens and dots.
    const bool allowed = ipv6 ? digit || hex_letter || c == ':' || c == '.' : digit || letter || c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

CLocalProxyChannel::CLocalProxyChannel(const char* server_name) : server_name_(server_name) {
  Launch();
}

CLocalProxyChannel::~CLocalProxyChannel() {
  Shutdown();
}

std::string CLocalProxyChannel::ObjectNameBase() const {
  // The process id keeps two clients that use the same server name apart. The proxy rebuilds this
  // same string from its -n, -s and -p arguments.
  return std::string(kBaseName) + " " + server_name_ + " " + std::to_string(GetCurrentProcessId());
}

void CLocalProxyChannel::Log(const char* text) const {
  const std::time_t now = std::time(nullptr);
  FILE* log = platform::OpenFile(GetLocalProxySettings().log_path, "a");
  if (log == nullptr) return;
  std::fprintf(log, "%s: [%d] %s\n", std::asctime(std::localtime(&now)), static_cast<int>(GetCurrentProcessId()),
               text);
  std::fclose(log);
}

void CLocalProxyChannel::CloseHandles() {
  for (HANDLE* handle : {&mapping_, &event_a_, &event_b_}) {
    if (*handle != nullptr) CloseHandle(*handle);
    *handle = nullptr;
  }
}

bool CLocalProxyChannel::StartProxy() {
  // CreateProcessA may write into its command-line buffer. It therefore gets a copy, and
  // command_line_ stays whole for later relaunches.
  std::string command_line = command_line_;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION information{};
  if (!CreateProcessA(program_.c_str(), command_line.data(), nullptr, nullptr, FALSE, HIGH_PRIORITY_CLASS, nullptr,
                      nullptr, &startup, &information)) {
    return false;
  }
  if (information.hThread != nullptr) CloseHandle(information.hThread);
  process_ = information.hProcess;
  process_id_ = information.dwProcessId;
  return true;
}

void CLocalProxyChannel::Launch() {
  // The name goes into object names and the proxy's arguments: only a host
  // name is taken, before anything is made.
  if (running_ || !IsValidProxyServerName(server_name_)) return;
  const std::string base = ObjectNameBase();
  mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kProxyBlockSize,
                                net::ProxyMappingName(base).c_str());
  if (mapping_ == nullptr) {
    Log("Failure CreateFileMapping Function.");
    return CloseHandles();
  }
  event_a_ = CreateEventA(nullptr, FALSE, FALSE, net::ProxyEventAName(base).c_str());
  if (event_a_ == nullptr) {
    Log("Failure CreateEvent(A) Function.");
    return CloseHandles();
  }
  event_b_ = CreateEventA(nullptr, FALSE, FALSE, net::ProxyEventBName(base).c_str());
  if (event_b_ == nullptr) {
    Log("Failure CreateEvent(B) Function.");
    return CloseHandles();
  }
  command_line_ = std::string(kProgramName) + " -n \"" + kBaseName + "\" -s \"" + server_name_ + "\" -t 1000 -p " +
                  std::to_string(GetCurrentProcessId());
  program_ = GetLocalProxySettings().program.empty() ? DefaultProgram() : GetLocalProxySettings().program;
  // A command line of 260 characters or more is refused before any process starts. It is logged as
  // a failed CreateProcess.
  if (command_line_.size() >= kMaxCommandLine || !StartProxy()) {
    Log("Failure CreateProcess Function.");
    return CloseHandles();
  }
  running_ = true;
}

// Logs the text, shuts the channel down and returns true, which is Request's failure value. This
// lets each failure path be a single return.
bool CLocalProxyChannel::Fail(const char* log_text) {
  Log(log_text);
  Shutdown();
  return true;
}

bool CLocalProxyChannel::Request(bool pump, std::string& reply, const char* object_path, uint16_t port,
                                 const char* headers, const char* verb, const char* body, bool secure,
                                 HWND /*window*/) {
  // A channel shut down by an earlier failure is launched again here. If that launch fails too,
  // the request fails at once.
  if (!running_) Launch();
  if (!running_) return true;
  ProxyRequest request;
  request.pump = pump;
  request.object_path = object_path != nullptr ? object_path : "";
  request.port = port;
  request.headers = headers != nullptr ? headers : "";
  request.verb = verb != nullptr ? verb : "";
  request.body = body != nullptr ? body : "";
  request.secure = secure;
  const std::optional<std::string> bytes = EncodeProxyRequest(request);
  if (!bytes) return true;

  const LocalProxySettings& settings = GetLocalProxySettings();
  int relaunches = 0;
  // Each pass writes the request again, so a proxy started after a timeout finds it in the block.
  // With relaunch_limit 10, the tenth timed-out wait starts a tenth new proxy; Fail then shuts
  // that proxy down and the request fails.
  for (;;) {
    void* view = MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (view == nullptr) return Fail("Failure MapViewOfFile Function.");
    std::memcpy(view, bytes->data(), bytes->size());
    if (!UnmapViewOfFile(view)) return Fail("Failure UnmapViewOfFile Function.");
    // A signal that a killed proxy left behind must not pass for this reply.
    ResetEvent(event_b_);
    if (!SetEvent(event_a_)) return Fail("Failure SetEvent Function.");
    // On a timeout the proxy is killed and a new one is started, using the same mapping and
    // events, which stay open.
    const DWORD waited = WaitForSingleObject(event_b_, settings.reply_timeout_ms);
    if (waited == WAIT_TIMEOUT) {
      Log("Force timeout working...");
      if (process_ == nullptr) return Fail("hProcess is NULL. Timing is force timeout work.");
      TerminateProcess(process_, 0);
      CloseHandle(process_);
      process_ = nullptr;
      // The request is written again for the new proxy, which must not find
      // the old one's signal.
      ResetEvent(event_a_);
      if (!StartProxy()) return Fail("Failure CreateProcess Function. After force timeout.");
      if (++relaunches < settings.relaunch_limit) continue;
      return Fail("Retry Out!");
    }
    if (waited != WAIT_OBJECT_0) {
      Shutdown();
      return true;
    }
    view = MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (view == nullptr) return Fail("Failure MapViewOfFile Function. After recieve signal from Proxy.");
    const std::optional<ProxyReply> answer =
        DecodeProxyReply(std::string_view(static_cast<const char*>(view), kProxyBlockSize));
    // A length beyond the block is an error reply too: nothing is copied.
    if (!answer || answer->status != 0) {
      UnmapViewOfFile(view);
      return Fail("Recieve error signal from Proxy.");
    }
    // When the reply has no zero byte it is kept whole: find returns npos, and substr then takes
    // everything.
    reply.assign(answer->bytes.substr(0, answer->bytes.find('\0')));
    if (!UnmapViewOfFile(view)) return Fail("Failure UnmapViewOfFile Function. After recieve signal from Proxy.");
    return false;
  }
}

void CLocalProxyChannel::Shutdown() {
  if (!running_) return;
  void* view = MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  if (view == nullptr) {
    Log("Failure MapViewOfFile Function. Timing is Shutdown.");
    return ForceTerminate();
  }
  // The quit command takes the block's first byte. Event A then wakes the proxy to read it.
  static_cast<char*>(view)[0] = static_cast<char>(kProxyCommandQuit);
  if (!UnmapViewOfFile(view)) {
    Log("Failure UnmapViewOfFile Function. Timing is Shutdown.");
    return ForceTerminate();
  }
  if (!SetEvent(event_a_)) {
    Log("Failure SetEvent Function. Timing is Shutdown.");
    return ForceTerminate();
  }
  // Unless the wait times out, the handle is closed and nulled here, so ForceTerminate has no
  // process left to kill. A proxy still running after quit_timeout_ms is killed there.
  if (process_ != nullptr && WaitForSingleObject(process_, GetLocalProxySettings().quit_timeout_ms) != WAIT_TIMEOUT) {
    CloseHandle(process_);  // it has ended and is reaped
    process_ = nullptr;
  }
  ForceTerminate();
}

void CLocalProxyChannel::ForceTerminate() {
  if (!running_) return;
  CloseHandles();
  if (process_ != nullptr) {
    Log("Force proxy termination working...");
    TerminateProcess(process_, 0);
    CloseHandle(process_);
    process_ = nullptr;
  }
  running_ = false;
}

CLocalProxyChannel* GetLocalProxyChannel(const char* server_name) {
  // The map is allocated once and never freed, so its channels are not destroyed during static
  // destruction. A name seen before returns the same channel, even one whose launch failed.
  static std::map<std::string, std::unique_ptr<CLocalProxyChannel>>* const registry =
      new std::map<std::string, std::unique_ptr<CLocalProxyChannel>>;
  auto& channel = (*registry)[server_name];
  if (!channel) channel = std::make_unique<CLocalProxyChannel>(server_name);
  return channel.get();
}

}  // namespace net

// WinINet over libcurl. An HTTP connection handle owns a curl multi handle
// whose connection cache keeps the server's connection open between
// requests, so that requests in a row reuse one connection and one TLS
// session. A request is an easy handle driven on that multi handle, so that
// sending can return once the headers are in and reading can hand out what
// has arrived. An FTP upload is one blocking transfer.
//
// Open handles are counted references: a call holds the handle it works on
// until it returns, so a close on another thread never frees it under the
// call. A connection's lock serialises every curl call on its multi handle
// and on the requests driven there.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "platform/inet/socket_reading.h"
#include "platform/inet/transfer_failure.h"
#include "platform/kernel/system_library.h"
#include "platform/kernel_mutex.h"
#include "platform/wininet.h"

namespace platform {
namespace {

// The library's functions that the layer calls, each named without its
// "curl_" (curl.h makes macros of some of the full names).
#define KV_CURL_FUNCTIONS(X)                                                                \
  X(global_init) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_header) \
  X(easy_perform) X(easy_strerror) X(easy_escape) X(free) X(slist_append) X(slist_free_all) \
  X(multi_init) X(multi_cleanup) X(multi_setopt) X(multi_add_handle) X(multi_remove_handle) \
  X(multi_perform) X(multi_poll) X(multi_info_read)

struct CurlFunctions {
#define KV_CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
  KV_CURL_FUNCTIONS(KV_CURL_POINTER)
#undef KV_CURL_POINTER
};

// Filled once by LoadCurl, then only read, through handles opened after it.
CurlFunctions curl;

// Time-out settings below these never cut off a connection that is making
// progress: a connect, with its TLS handshake, gets at least this long, and
// a transfer fails only after a gap this long without a byte.
constexpr DWORD kConnectFloorMs = 10000;
constexpr DWORD kIdleGapFloorMs = 10000;
constexpr long kMostRedirects = 5;

enum class HandleKind { kSession, kConnection, kRequest };

struct InternetHandle {
  explicit InternetHandle(HandleKind kind) : kind(kind) {}
  virtual ~InternetHandle() = default;
  HandleKind kind;
};

struct Session : InternetHandle {
  Session() : InternetHandle(HandleKind::kSession) {}
  bool direct = false;
  DWORD connect_timeout_ms = 60000;
  DWORD stall_limit_ms = 60000;
};

// The multi handle of one HTTP connection handle and the results of the
// transfers that ended on it, until their requests take them.
//
// The link also keeps the sockets that curl opens on it, and how much curl
// had read from each when it closed it, so that a failure can be told by
// what had arrived.
struct ServerLink {
  explicit ServerLink(long most_connections) : multi(curl.multi_init()) {
    if (multi != nullptr) curl.multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, most_connections);
  }
  ~ServerLink() {
    if (multi != nullptr) curl.multi_cleanup(multi);
  }
  ServerLink(const ServerLink&) = delete;
  ServerLink& operator=(const ServerLink&) = delete;

  std::mutex mutex;
  CURLM* multi;
  std::map<CURL*, CURLcode> results;
  std::set<curl_socket_t> sockets;
  // Kept until curl opens another socket under the same number.
  std::map<curl_socket_t, uint64_t> read_at_close;
};

struct Connection : InternetHandle {
  Connection() : InternetHandle(HandleKind::kConnection) {}
  Session settings;
  DWORD service = INTERNET_SERVICE_HTTP;
  std::string server;
  // The server as a URL names it: IPv6 addresses in brackets.
  std::string url_host;
  INTERNET_PORT port = 0;
  std::string user;
  std::string password;
  std::shared_ptr<ServerLink> link;  // HTTP only
  std::optional<DWORD> ftp_deadline;  // timeGetTime at the end of an FTP time limit
};

struct Request : InternetHandle {
  Request() : InternetHandle(HandleKind::kRequest) {}
  ~Request() override {
    if (easy != nullptr) {
      std::lock_guard lock(link->mutex);
      curl.multi_remove_handle(link->multi, easy);
      link->results.erase(easy);
      curl.easy_cleanup(easy);
    }
    curl.slist_free_all(header_list);
  }
  Session settings;
  std::shared_ptr<ServerLink> link;
  std::string url;
  bool secure = false;
  std::string verb;
  std::string body;
  CURL* easy = nullptr;
  curl_slist* header_list = nullptr;
  char error_text[CURL_ERROR_SIZE] = {};
  // When the whole request must have ended (a timeGetTime value).
  std::optional<DWORD> deadline;
  // Response bytes not yet handed out, from `taken` on.
  std::string received;
  size_t taken = 0;
  // Header and body bytes received, for telling progress from a stall.
  uint64_t bytes_in = 0;
  // A connection is up and the request may have left: from here on a
  // failure may have reached the server.
  bool sending = false;
  // The request has gone out on the current hop and not a byte of an answer
  // has come back since: here curl would send it again on a new connection
  // when a reused one dies.
  bool awaiting_answer = false;
  // curl was stopped from sending a request that is not safe to repeat a
  // second time.
  bool resend_refused = false;
  // The current hop's socket, what curl had read from it and what had been
  // handed out (bytes_in) when the request went out on it.
  curl_socket_t hop_socket = CURL_SOCKET_BAD;
  uint64_t read_at_send = 0;
  uint64_t bytes_in_at_send = 0;
  bool headers_done = false;
  // A 3xx that is not followed, whose transfer ended after its headers.
  bool stopped_at_redirect = false;
  bool finished = false;
  CURLcode result = CURLE_OK;
};

std::mutex handles_mutex;
std::map<const InternetHandle*, std::shared_ptr<InternetHandle>> open_handles;
std::string ca_file;
long most_connections_per_server = 2;
thread_local std::string last_error_text;

std::once_flag curl_once;
bool curl_usable = false;

// Opens the library at the first session; false when it cannot be.
bool LoadCurl() {
  std::call_once(curl_once, [] {
    SystemLibrary library(KV_CURL_SONAME, "Online requests fail");
#define KV_CURL_BIND(name) library.Bind(curl.name, "curl_" #name);
    KV_CURL_FUNCTIONS(KV_CURL_BIND)
#undef KV_CURL_BIND
    curl_usable = library.Usable();
    if (curl_usable) curl.global_init(CURL_GLOBAL_DEFAULT);
  });
  return curl_usable;
}

BOOL Fail(DWORD code, std::string text) {
  last_error_text = std::move(text);
  SetLastError(code);
  return FALSE;
}

template <class T>
std::shared_ptr<T> Find(HINTERNET handle, HandleKind kind) {
  std::lock_guard lock(handles_mutex);
  const auto found = open_handles.find(static_cast<const InternetHandle*>(handle));
  if (found == open_handles.end() || found->second->kind != kind) return nullptr;
  return std::static_pointer_cast<T>(found->second);
}

HINTERNET Register(std::shared_ptr<InternetHandle> handle) {
  std::lock_guard lock(handles_mutex);
  InternetHandle* key = handle.get();
  open_handles.emplace(key, std::move(handle));
  return key;
}

bool IsHostName(const std::string& server) {
  if (server.empty() || server.size() > 253) return false;
  return std::all_of(server.begin(), server.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
  });
}

// The server as a URL's host: a host name or dotted address as it is, an
// IPv6 address ("::1" or "[::1]") in brackets; nothing for anything else.
std::optional<std::string> UrlHost(const std::string& server) {
  if (IsHostName(server)) return server;
  std::string address = server;
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']')
    address = address.substr(1, address.size() - 2);
  in6_addr parsed{};
  if (address.empty() || ::inet_pton(AF_INET6, address.c_str(), &parsed) != 1) return std::nullopt;
  return "[" + address + "]";
}

bool IsPathText(const char* path) {
  for (const char* c = path; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte <= ' ' || byte >= 0x7F) return false;
  }
  return path[0] == '/';
}

// "Name: value" lines, each ended by CR LF; the name a token, the value
// without control bytes.
bool SplitHeaders(const std::string& text, curl_slist*& list) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) return false;
    const std::string line = text.substr(pos, end - pos);
    const size_t colon = line.find(':');
    if (colon == 0 || colon == std::string::npos) return false;
    for (size_t i = 0; i < line.size(); ++i) {
      const auto byte = static_cast<unsigned char>(line[i]);
      const bool in_name = i < colon;
      if (byte < ' ' && byte != '\t') return false;
      if (byte == 0x7F || (in_name && (byte <= ' ' || std::strchr("()<>@,;:\\\"/[]?={}", byte) != nullptr)))
        return false;
    }
    list = curl.slist_append(list, line.c_str());
    pos = end + 2;
  }
  return true;
}

std::string ReadWholeFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The authorities a peer's certificate is checked against: the system's
// store, plus the files and folder named by SSL_CERT_FILE, CURL_CA_BUNDLE and
// SSL_CERT_DIR and the file set with SetInternetCaFile. curl reads the
// system's store from its bundle file and its folder of hashed certificates.
void SetTrust(CURL* easy, const std::string& extra_file) {
  char* system_folder = nullptr;
  curl.easy_getinfo(easy, CURLINFO_CAPATH, &system_folder);
  std::string added;
  const char* const files[] = {extra_file.c_str(), std::getenv("SSL_CERT_FILE"), std::getenv("CURL_CA_BUNDLE")};
  for (const char* path : files) {
    if (path != nullptr && path[0] != '\0') added += ReadWholeFile(path) + "\n";
  }
  if (!added.empty()) {
    // The added authorities take the bundle file's place; the folder still
    // holds the system's, or else the bundle goes along.
    char* bundle = nullptr;
    curl.easy_getinfo(easy, CURLINFO_CAINFO, &bundle);
    if (system_folder == nullptr && bundle != nullptr) added += ReadWholeFile(bundle);
    curl_blob blob{added.data(), added.size(), CURL_BLOB_COPY};
    curl.easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
  }
  const char* folder = std::getenv("SSL_CERT_DIR");
  if (folder != nullptr && folder[0] != '\0') {
    // OpenSSL reads a list of folders separated by colons.
    const std::string folders =
        system_folder != nullptr ? std::string(folder) + ":" + system_folder : std::string(folder);
    curl.easy_setopt(easy, CURLOPT_CAPATH, folders.c_str());
  }
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<Request*>(user);
  request->headers_done = true;
  request->awaiting_answer = false;
  request->received.append(data, size * count);
  request->bytes_in += size * count;
  return size * count;
}

bool IsFollowedRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The last header line of a response is the empty one. An interim 1xx
// response and a redirect that is followed are followed by more headers.
// curl would follow any 3xx that names a location: one of the other 3xx
// ends the transfer here and is the answer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<Request*>(user);
  const size_t length = size * count;
  request->bytes_in += length;
  request->awaiting_answer = false;
  const std::string_view line(data, length);
  if (line != "\r\n" && line != "\n") return length;
  long status = 0;
  curl.easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200) return length;
  if (status >= 300 && status < 400) {
    curl_header* location = nullptr;
    const bool names_location =
        curl.easy_header(request->easy, "Location", 0, CURLH_HEADER, -1, &location) == CURLHE_OK;
    if (!names_location || IsFollowedRedirect(status)) return length;
    request->stopped_at_redirect = true;
    request->headers_done = true;
    return 0;
  }
  request->headers_done = true;
  return length;
}

bool IsSafeToRepeat(const char* method) {
  return method != nullptr && (std::strcmp(method, "GET") == 0 || std::strcmp(method, "HEAD") == 0);
}

// Called once a connection is up (or reused), right before the request
// goes out on a hop. curl comes here a second time on the same hop when a
// reused connection died before the first byte of an answer; the server
// may have acted on what it read, so only a method safe to repeat goes
// again. The method is curl's for the hop: a 303 has turned a POST into a
// GET.
int OnSending(void* user, char*, char*, int, int local_port) {
  auto* request = static_cast<Request*>(user);
  if (request->awaiting_answer) {
    char* method = nullptr;
    curl.easy_getinfo(request->easy, CURLINFO_EFFECTIVE_METHOD, &method);
    if (!IsSafeToRepeat(method)) {
      request->resend_refused = true;
      return CURL_PREREQFUNC_ABORT;
    }
  }
  request->awaiting_answer = true;
  request->sending = true;
  ++request->bytes_in;  // the gap without a byte is counted from here
  request->hop_socket = CURL_SOCKET_BAD;
  request->read_at_send = 0;
  for (const curl_socket_t socket : request->link->sockets) {
    const std::optional<uint64_t> read = LocalPort(socket) == local_port ? BytesReadFromSocket(socket) : std::nullopt;
    if (!read) continue;
    request->hop_socket = socket;
    request->read_at_send = *read;
  }
  request->bytes_in_at_send = request->bytes_in;
  return CURL_PREREQFUNC_OK;
}

int OnSocketOpened(void* user, curl_socket_t socket, curlsocktype) {
  auto* link = static_cast<ServerLink*>(user);
  link->sockets.insert(socket);
  link->read_at_close.erase(socket);
  return CURL_SOCKOPT_OK;
}

int OnClosingSocket(void* user, curl_socket_t socket) {
  auto* link = static_cast<ServerLink*>(user);
  if (link->sockets.erase(socket) > 0) {
    if (const std::optional<uint64_t> read = BytesReadFromSocket(socket)) link->read_at_close[socket] = *read;
  }
  return ::close(socket);
}

// Whether curl, on the request's last hop, read at least a header line's
// limit of the answer that it never handed out, before the header block
// ended: a line over its limit, which curl before 8.6 reports as running
// out of memory. curl keeps a byte of its line's room for a closing zero.
bool HeaderLineOverLimit(const Request& request) {
  if (request.headers_done || request.hop_socket == CURL_SOCKET_BAD) return false;
  const auto closed = request.link->read_at_close.find(request.hop_socket);
  const std::optional<uint64_t> read = closed != request.link->read_at_close.end()
                                           ? std::optional<uint64_t>(closed->second)
                                           : BytesReadFromSocket(request.hop_socket);
  if (!read) return false;
  const uint64_t handed_out = request.bytes_in - request.bytes_in_at_send;
  return *read >= request.read_at_send + handed_out + kCurlHeaderLineLimit - 1;
}

// curl's own words on a failure, or its text for the code.
std::string CurlText(CURLcode result, const char* error_text) {
  return error_text[0] != '\0' ? error_text : curl.easy_strerror(result);
}

// Moves the finished transfers' results from curl's queue to the link.
void CollectResults(ServerLink& link) {
  int queued = 0;
  while (CURLMsg* message = curl.multi_info_read(link.multi, &queued)) {
    if (message->msg == CURLMSG_DONE) link.results[message->easy_handle] = message->data.result;
  }
}

uint64_t Progress(const Request& request) {
  curl_off_t sent = 0;
  curl.easy_getinfo(request.easy, CURLINFO_SIZE_UPLOAD_T, &sent);
  return request.bytes_in + static_cast<uint64_t>(sent);
}

// Drives the link's transfers, with its lock held, until `ready` holds or
// the request's transfer ends. False when the transfer fails, when no byte
// has moved for the idle gap once the request is on its way, or when the
// request's time limit has come.
template <class Ready>
bool Drive(Request& request, Ready ready) {
  ServerLink& link = *request.link;
  const DWORD gap_limit = std::max(request.settings.stall_limit_ms, kIdleGapFloorMs);
  uint64_t seen = Progress(request);
  DWORD last_progress = timeGetTime();
  while (!ready() && !request.finished) {
    int running = 0;
    if (curl.multi_perform(link.multi, &running) != CURLM_OK) return Fail(ERROR_INTERNET_INTERNAL_ERROR, "curl");
    CollectResults(link);
    if (const auto done = link.results.find(request.easy); done != link.results.end()) {
      request.finished = true;
      request.result = done->second;
      link.results.erase(done);
    }
    if (ready() || request.finished) break;
    const DWORD now = timeGetTime();
    if (const uint64_t progress = Progress(request); progress != seen) {
      seen = progress;
      last_progress = now;
    }
    DWORD wait_ms = 50;
    if (request.sending) {
      const DWORD idle = now - last_progress;
      if (idle >= gap_limit) return Fail(ERROR_INTERNET_TIMEOUT, "no data for " + std::to_string(gap_limit) + " ms");
      wait_ms = std::min(wait_ms, gap_limit - idle);
    }
    if (request.deadline) {
      const auto left = static_cast<int32_t>(*request.deadline - now);
      if (left <= 0) return Fail(ERROR_INTERNET_TIMEOUT, "the request's time limit ran out");
      wait_ms = std::min(wait_ms, static_cast<DWORD>(left));
    }
    curl.multi_poll(link.multi, nullptr, 0, static_cast<int>(std::max<DWORD>(wait_ms, 1)), nullptr);
  }
  if (request.finished && request.result != CURLE_OK && !request.stopped_at_redirect) {
    TransferEvidence evidence;
    evidence.sent = request.sending;
    evidence.resend_refused = request.resend_refused;
    evidence.header_line_over_limit = request.result == CURLE_OUT_OF_MEMORY && HeaderLineOverLimit(request);
    TransferFailure failure =
        DescribeTransferFailure(request.result, CurlText(request.result, request.error_text), evidence);
    return Fail(failure.code, std::move(failure.text));
  }
  return true;
}

// A request with a body goes as a POST unless its verb is another one.
bool HasBody(const Request& request) { return request.verb == "POST" || !request.body.empty(); }

bool SentMethodIsSafe(const Request& request) {
  return !HasBody(request) && IsSafeToRepeat(request.verb.c_str());
}

void SetMethodAndBody(CURL* easy, const Request& request) {
  if (HasBody(request)) {
    curl.easy_setopt(easy, CURLOPT_POST, 1L);
    curl.easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else if (request.verb == "HEAD") {
    curl.easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else {
    curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  // GET, HEAD and POST are left to curl, which turns a POST into a GET on a
  // 303 as it follows it; another verb is sent as it is.
  if (request.verb != "GET" && request.verb != "HEAD" && request.verb != "POST")
    curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.verb.c_str());
}

}  // namespace

void SetInternetCaFile(const std::string& path) {
  std::lock_guard lock(handles_mutex);
  ca_file = path;
}

BOOL SetInternetRequestTimeLimit(HINTERNET handle, DWORD milliseconds) {
  // An FTP connection keeps the limit for its uploads.
  if (const auto connection = Find<Connection>(handle, HandleKind::kConnection)) {
    if (connection->service != INTERNET_SERVICE_FTP)
      return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not an FTP connection");
    connection->ftp_deadline = timeGetTime() + milliseconds;
    return TRUE;
  }
  const auto request = Find<Request>(handle, HandleKind::kRequest);
  if (request == nullptr) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not a request handle");
  std::lock_guard lock(request->link->mutex);
  request->deadline = timeGetTime() + milliseconds;
  return TRUE;
}

std::string InternetLastErrorText() { return last_error_text; }

}  // namespace platform

using namespace platform;

DWORD InternetAttemptConnect(DWORD) { return 0; }

BOOL InternetGoOnline(LPCSTR, HWND, DWORD) { return TRUE; }

HINTERNET InternetOpenA(LPCSTR, DWORD access_type, LPCSTR, LPCSTR, DWORD) {
  if (!LoadCurl()) {
    Fail(ERROR_INTERNET_INTERNAL_ERROR, "curl");
    return nullptr;
  }
  auto session = std::make_shared<Session>();
  session->direct = access_type == INTERNET_OPEN_TYPE_DIRECT;
  return Register(std::move(session));
}

BOOL InternetSetOptionA(HINTERNET handle, DWORD option, void* buffer, DWORD length) {
  if (buffer == nullptr || length < sizeof(DWORD)) return Fail(ERROR_INTERNET_INVALID_OPTION, "bad option value");
  DWORD value = 0;
  std::memcpy(&value, buffer, sizeof value);
  // curl cannot tell an HTTP/1.0 server before it has connected: the one
  // limit applies to every server.
  if (option == INTERNET_OPTION_MAX_CONNS_PER_1_0_SERVER) return TRUE;
  if (option == INTERNET_OPTION_MAX_CONNS_PER_SERVER) {
    if (value == 0) return Fail(ERROR_INTERNET_INVALID_OPTION, "no connection allowed");
    std::lock_guard lock(handles_mutex);
    most_connections_per_server = static_cast<long>(value);
    return TRUE;
  }
  const auto session = Find<Session>(handle, HandleKind::kSession);
  if (session == nullptr) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not a session handle");
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT: session->connect_timeout_ms = value; return TRUE;
    case INTERNET_OPTION_CONNECT_RETRIES: return TRUE;
    case INTERNET_OPTION_SEND_TIMEOUT:
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
    case INTERNET_OPTION_DATA_SEND_TIMEOUT:
    case INTERNET_OPTION_DATA_RECEIVE_TIMEOUT: session->stall_limit_ms = value; return TRUE;
    default: return Fail(ERROR_INTERNET_INVALID_OPTION, "unknown option");
  }
}

HINTERNET InternetConnectA(HINTERNET handle, LPCSTR server, INTERNET_PORT port, LPCSTR user, LPCSTR password,
                           DWORD service, DWORD, DWORD_PTR) {
  const auto session = Find<Session>(handle, HandleKind::kSession);
  if (session == nullptr || (service != INTERNET_SERVICE_HTTP && service != INTERNET_SERVICE_FTP)) {
    Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not a session handle");
    return nullptr;
  }
  const std::optional<std::string> url_host = server != nullptr ? UrlHost(server) : std::nullopt;
  if (!url_host) {
    Fail(ERROR_INTERNET_INVALID_URL, "not a host name or address");
    return nullptr;
  }
  auto connection = std::make_shared<Connection>();
  connection->settings = *session;
  connection->service = service;
  connection->server = server;
  connection->url_host = *url_host;
  connection->port = port;
  connection->user = user != nullptr ? user : "anonymous";
  connection->password = password != nullptr ? password : "";
  if (service == INTERNET_SERVICE_HTTP) {
    long most_connections = 0;
    {
      std::lock_guard lock(handles_mutex);
      most_connections = most_connections_per_server;
    }
    connection->link = std::make_shared<ServerLink>(most_connections);
    if (connection->link->multi == nullptr) {
      Fail(ERROR_INTERNET_INTERNAL_ERROR, "curl");
      return nullptr;
    }
  }
  return Register(std::move(connection));
}

HINTERNET HttpOpenRequestA(HINTERNET handle, LPCSTR verb, LPCSTR object, LPCSTR, LPCSTR, LPCSTR*, DWORD flags,
                           DWORD_PTR) {
  const auto connection = Find<Connection>(handle, HandleKind::kConnection);
  if (connection == nullptr || connection->service != INTERNET_SERVICE_HTTP) {
    Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not an HTTP connection");
    return nullptr;
  }
  // A relative object name is taken from the root, as WinINet does.
  const std::string given = object != nullptr ? object : "";
  const std::string path = given.empty() || given[0] != '/' ? "/" + given : given;
  const std::string method = verb != nullptr ? verb : "GET";
  const bool token = !method.empty() && std::all_of(method.begin(), method.end(), [](char c) {
    return std::isupper(static_cast<unsigned char>(c));
  });
  if (!IsPathText(path.c_str()) || !token) {
    Fail(ERROR_INTERNET_INVALID_URL, "refused verb or path");
    return nullptr;
  }
  auto request = std::make_shared<Request>();
  request->settings = connection->settings;
  request->link = connection->link;
  request->verb = method;
  request->secure = (flags & INTERNET_FLAG_SECURE) != 0 || connection->port == INTERNET_DEFAULT_HTTPS_PORT;
  request->url = std::string(request->secure ? "https://" : "http://") + connection->url_host + ":" +
                 std::to_string(connection->port) + path;
  return Register(std::move(request));
}

BOOL HttpSendRequestA(HINTERNET handle, LPCSTR headers, DWORD headers_length, void* body, DWORD body_length) {
  const auto request = Find<Request>(handle, HandleKind::kRequest);
  if (request == nullptr) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not a new request");
  std::string extra_ca_file;
  {
    std::lock_guard lock(handles_mutex);
    extra_ca_file = ca_file;
  }
  std::lock_guard lock(request->link->mutex);
  if (request->easy != nullptr) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not a new request");
  std::string header_text;
  if (headers != nullptr) header_text = headers_length == static_cast<DWORD>(-1) ? headers : std::string(headers, headers_length);
  if (!SplitHeaders(header_text, request->header_list)) return Fail(ERROR_HTTP_INVALID_HEADER, "refused header text");
  if (body != nullptr) request->body.assign(static_cast<const char*>(body), body_length);

  request->easy = curl.easy_init();
  if (request->easy == nullptr) return Fail(ERROR_INTERNET_INTERNAL_ERROR, "curl");
  CURL* easy = request->easy;
  Request* const self = request.get();
  curl.easy_setopt(easy, CURLOPT_URL, request->url.c_str());
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Redirects are followed a few hops, never from https to http nor to
  // another scheme; a POST keeps its body except through a 303.
  curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
  curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, request->secure ? "https" : "http,https");
  curl.easy_setopt(easy, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_301 | CURL_REDIR_POST_302));
  SetMethodAndBody(easy, *request);
  // A request that is not safe to repeat never goes out on a connection
  // kept from an earlier request, which the server may close as it
  // arrives. curl may still reuse one for a redirect's later hop: OnSending
  // keeps it from sending such a request twice.
  if (!SentMethodIsSafe(*request)) curl.easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
  // No "Expect: 100-continue" wait before a body.
  request->header_list = curl.slist_append(request->header_list, "Expect:");
  curl.easy_setopt(easy, CURLOPT_HTTPHEADER, request->header_list);
  curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(std::max(request->settings.connect_timeout_ms, kConnectFloorMs)));
  if (request->settings.direct) curl.easy_setopt(easy, CURLOPT_PROXY, "");
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  SetTrust(easy, extra_ca_file);
  curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, request->error_text);
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, self);
  curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl.easy_setopt(easy, CURLOPT_HEADERDATA, self);
  curl.easy_setopt(easy, CURLOPT_PREREQFUNCTION, &OnSending);
  curl.easy_setopt(easy, CURLOPT_PREREQDATA, self);
  curl.easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &OnSocketOpened);
  curl.easy_setopt(easy, CURLOPT_SOCKOPTDATA, request->link.get());
  curl.easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &OnClosingSocket);
  curl.easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, request->link.get());
  if (curl.multi_add_handle(request->link->multi, easy) != CURLM_OK) return Fail(ERROR_INTERNET_INTERNAL_ERROR, "curl");
  return Drive(*request, [self] { return self->headers_done; }) ? TRUE : FALSE;
}

BOOL HttpQueryInfoA(HINTERNET handle, DWORD info_level, void* buffer, DWORD* length, DWORD*) {
  const auto request = Find<Request>(handle, HandleKind::kRequest);
  if (request == nullptr) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not sent");
  std::lock_guard lock(request->link->mutex);
  if (request->easy == nullptr) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not sent");
  if ((info_level & HTTP_QUERY_FLAG_NUMBER) == 0 || buffer == nullptr || length == nullptr || *length < sizeof(DWORD))
    return Fail(ERROR_INTERNET_INVALID_OPTION, "only numbers are answered");
  DWORD value = 0;
  switch (info_level & ~HTTP_QUERY_FLAG_NUMBER) {
    case HTTP_QUERY_STATUS_CODE: {
      long status = 0;
      curl.easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &status);
      value = static_cast<DWORD>(status);
      break;
    }
    case HTTP_QUERY_CONTENT_LENGTH: {
      curl_off_t bytes = -1;
      curl.easy_getinfo(request->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &bytes);
      if (bytes < 0 || bytes > curl_off_t{0xFFFFFFFF})
        return Fail(ERROR_HTTP_HEADER_NOT_FOUND, "no Content-Length that a DWORD holds");
      value = static_cast<DWORD>(bytes);
      break;
    }
    case HTTP_QUERY_RETRY_AFTER: {
      // Seconds only; a date is not a number.
      curl_header* header = nullptr;
      if (curl.easy_header(request->easy, "Retry-After", 0, CURLH_HEADER, -1, &header) != CURLHE_OK)
        return Fail(ERROR_HTTP_HEADER_NOT_FOUND, "no Retry-After");
      const std::string text = header->value;
      if (text.empty() || text.size() > 9 ||
          !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return Fail(ERROR_HTTP_HEADER_NOT_FOUND, "Retry-After is not a number of seconds");
      value = static_cast<DWORD>(std::stoul(text));
      break;
    }
    default:
      return Fail(ERROR_INTERNET_INVALID_OPTION, "only the status code, Content-Length and Retry-After are answered");
  }
  std::memcpy(buffer, &value, sizeof value);
  *length = sizeof value;
  return TRUE;
}

BOOL InternetReadFile(HINTERNET handle, void* buffer, DWORD to_read, DWORD* read) {
  const auto request = Find<Request>(handle, HandleKind::kRequest);
  if (read != nullptr) *read = 0;
  if (request == nullptr || buffer == nullptr || read == nullptr)
    return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not a sent request");
  std::lock_guard lock(request->link->mutex);
  if (request->easy == nullptr) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not a sent request");
  if (request->taken == request->received.size()) {
    request->received.clear();
    request->taken = 0;
    Request* const self = request.get();
    if (!Drive(*request, [self] { return !self->received.empty(); })) return FALSE;
  }
  const size_t count = std::min<size_t>(to_read, request->received.size() - request->taken);
  std::memcpy(buffer, request->received.data() + request->taken, count);
  request->taken += count;
  *read = static_cast<DWORD>(count);
  return TRUE;
}

BOOL FtpPutFileA(HINTERNET handle, LPCSTR local_file, LPCSTR remote_file, DWORD, DWORD_PTR) {
  const auto connection = Find<Connection>(handle, HandleKind::kConnection);
  if (connection == nullptr || connection->service != INTERNET_SERVICE_FTP)
    return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not an FTP connection");
  if (local_file == nullptr || remote_file == nullptr || remote_file[0] == '\0')
    return Fail(ERROR_INTERNET_INVALID_URL, "no file name");
  // Opened as the program opens what it reads: a regular file only, never
  // waited on, so that a named pipe at the path cannot hold the upload.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenFile(local_file, "rb"), &std::fclose);
  if (file == nullptr) {
    if (GetFileKind(local_file) == FileKind::kMissing)
      return Fail(ERROR_FILE_NOT_FOUND, std::string("no local file ") + local_file);
    return Fail(ERROR_ACCESS_DENIED, std::string(local_file) + " is not a regular file that can be read");
  }
  std::unique_ptr<CURL, void (*)(CURL*)> easy(curl.easy_init(), curl.easy_cleanup);
  if (easy == nullptr) return Fail(ERROR_INTERNET_INTERNAL_ERROR, "curl");
  char* escaped = curl.easy_escape(easy.get(), remote_file, 0);
  const std::string url = "ftp://" + connection->url_host + ":" + std::to_string(connection->port) + "/" + escaped;
  curl.free(escaped);
  char error_text[CURL_ERROR_SIZE] = {};
  CURL* transfer = easy.get();
  curl.easy_setopt(transfer, CURLOPT_URL, url.c_str());
  curl.easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, "ftp");
  curl.easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
  // The password must never cross in the clear: both connections use TLS,
  // and a server that cannot is left before the user name is sent.
  curl.easy_setopt(transfer, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl.easy_setopt(transfer, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easy_setopt(transfer, CURLOPT_SSL_VERIFYHOST, 2L);
  {
    std::lock_guard lock(handles_mutex);
    if (!ca_file.empty()) curl.easy_setopt(transfer, CURLOPT_CAINFO, ca_file.c_str());
  }
  if (connection->settings.direct) curl.easy_setopt(transfer, CURLOPT_PROXY, "");
  curl.easy_setopt(transfer, CURLOPT_USERNAME, connection->user.c_str());
  curl.easy_setopt(transfer, CURLOPT_PASSWORD, connection->password.c_str());
  curl.easy_setopt(transfer, CURLOPT_FTP_USE_EPSV, 1L);
  curl.easy_setopt(transfer, CURLOPT_TRANSFERTEXT, 0L);
  curl.easy_setopt(transfer, CURLOPT_UPLOAD, 1L);
  curl.easy_setopt(transfer, CURLOPT_READDATA, file.get());
  curl.easy_setopt(transfer, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connection->settings.connect_timeout_ms));
  // A stall of the transfer limit's length with not a byte a second ends it.
  // What is left of the connection's time limit bounds the whole upload,
  // each wait for a reply included, and any stall.
  DWORD stall_limit_ms = connection->settings.stall_limit_ms;
  if (connection->ftp_deadline) {
    const auto left = static_cast<int32_t>(*connection->ftp_deadline - timeGetTime());
    if (left <= 0) return Fail(ERROR_INTERNET_TIMEOUT, "no time left for the upload");
    stall_limit_ms = std::min(stall_limit_ms, static_cast<DWORD>(left));
    curl.easy_setopt(transfer, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
    curl.easy_setopt(transfer, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>((left + 999) / 1000));
  }
  curl.easy_setopt(transfer, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl.easy_setopt(transfer, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(stall_limit_ms / 1000)));
  curl.easy_setopt(transfer, CURLOPT_ERRORBUFFER, error_text);
  const CURLcode result = curl.easy_perform(transfer);
  if (result == CURLE_OK) return TRUE;
  std::string text = CurlText(result, error_text);
  // A 5xx to the user name or password refuses the login for good; a 4xx
  // is the server's "not now".
  long reply = 0;
  curl.easy_getinfo(transfer, CURLINFO_RESPONSE_CODE, &reply);
  if (result == CURLE_LOGIN_DENIED && reply >= 500) return Fail(ERROR_INTERNET_LOGIN_FAILURE, std::move(text));
  // Once the control connection is made the server has been spoken to.
  curl_off_t connect_time = 0;
  curl.easy_getinfo(transfer, CURLINFO_CONNECT_TIME_T, &connect_time);
  TransferEvidence evidence;
  evidence.sent = connect_time > 0;
  TransferFailure failure = DescribeTransferFailure(result, text, evidence);
  return Fail(failure.code, std::move(failure.text));
}

BOOL InternetCloseHandle(HINTERNET handle) {
  std::shared_ptr<InternetHandle> closed;
  {
    std::lock_guard lock(handles_mutex);
    const auto found = open_handles.find(static_cast<const InternetHandle*>(handle));
    if (found == open_handles.end()) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not an open handle");
    closed = std::move(found->second);
    open_handles.erase(found);
  }
  // Freed here, outside the lock, unless a call on another thread still
  // holds it; then that call frees it when it returns.
  return TRUE;
}

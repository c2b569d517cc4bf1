// WinINet over libcurl. An HTTP request is one easy handle driven by its own
// multi handle, so that sending can return once the headers are in and
// reading can hand out what has arrived; an FTP upload is one blocking
// transfer.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "platform/kernel_mutex.h"
#include "platform/wininet.h"

namespace platform {
namespace {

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

struct Connection : InternetHandle {
  Connection() : InternetHandle(HandleKind::kConnection) {}
  Session settings;
  DWORD service = INTERNET_SERVICE_HTTP;
  std::string server;
  INTERNET_PORT port = 0;
  std::string user;
  std::string password;
};

struct Request : InternetHandle {
  Request() : InternetHandle(HandleKind::kRequest) {}
  ~Request() override {
    if (multi != nullptr && easy != nullptr) curl_multi_remove_handle(multi, easy);
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (multi != nullptr) curl_multi_cleanup(multi);
    curl_slist_free_all(header_list);
  }
  Session settings;
  std::string url;
  std::string verb;
  std::string body;
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  curl_slist* header_list = nullptr;
  char error_text[CURL_ERROR_SIZE] = {};
  // Response bytes not yet handed out, from `taken` on.
  std::string received;
  size_t taken = 0;
  bool headers_done = false;
  bool finished = false;
  CURLcode result = CURLE_OK;
};

std::mutex handles_mutex;
std::set<InternetHandle*> open_handles;
std::string ca_file;
thread_local std::string last_error_text;

std::once_flag curl_once;

void InitCurl() {
  std::call_once(curl_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

BOOL Fail(DWORD code, std::string text) {
  last_error_text = std::move(text);
  SetLastError(code);
  return FALSE;
}

template <class T>
T* Find(HINTERNET handle, HandleKind kind) {
  std::lock_guard lock(handles_mutex);
  auto* found = static_cast<InternetHandle*>(handle);
  if (open_handles.count(found) == 0 || found->kind != kind) return nullptr;
  return static_cast<T*>(found);
}

HINTERNET Register(std::unique_ptr<InternetHandle> handle) {
  std::lock_guard lock(handles_mutex);
  open_handles.insert(handle.get());
  return handle.release();
}

bool IsHostName(const std::string& server) {
  if (server.empty() || server.size() > 253) return false;
  return std::all_of(server.begin(), server.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
  });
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
    list = curl_slist_append(list, line.c_str());
    pos = end + 2;
  }
  return true;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<Request*>(user);
  request->headers_done = true;
  request->received.append(data, size * count);
  return size * count;
}

// The last header line of the final response is the empty one; an interim
// 1xx response is followed by more headers.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<Request*>(user);
  const std::string_view line(data, size * count);
  if (line == "\r\n" || line == "\n") {
    long status = 0;
    curl_easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 200) request->headers_done = true;
  }
  return size * count;
}

DWORD ErrorCode(CURLcode result) {
  switch (result) {
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    default: return ERROR_INTERNET_CONNECTION_ABORTED;
  }
}

// Drives the transfer until `ready` holds, it ends, or no byte has moved
// for the stall limit. False on a stall or a failed transfer.
template <class Ready>
bool Drive(Request& request, Ready ready) {
  size_t seen = request.received.size();
  DWORD last_progress = timeGetTime();
  while (!ready() && !request.finished) {
    int running = 0;
    if (curl_multi_perform(request.multi, &running) != CURLM_OK) return Fail(ERROR_INTERNET_INTERNAL_ERROR, "curl");
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(request.multi, &queued)) {
      if (message->msg == CURLMSG_DONE) {
        request.finished = true;
        request.result = message->data.result;
      }
    }
    if (ready() || request.finished) break;
    if (request.received.size() != seen) {
      seen = request.received.size();
      last_progress = timeGetTime();
    }
    const DWORD stalled = timeGetTime() - last_progress;
    if (stalled >= request.settings.stall_limit_ms)
      return Fail(ERROR_INTERNET_TIMEOUT, "no data for " + std::to_string(request.settings.stall_limit_ms) + " ms");
    const int wait_ms = static_cast<int>(std::min<DWORD>(50, request.settings.stall_limit_ms - stalled));
    curl_multi_poll(request.multi, nullptr, 0, std::max(wait_ms, 1), nullptr);
  }
  if (request.finished && request.result != CURLE_OK)
    return Fail(ErrorCode(request.result), request.error_text[0] != '\0' ? request.error_text
                                                                         : curl_easy_strerror(request.result));
  return true;
}

}  // namespace

void SetInternetCaFile(const std::string& path) {
  std::lock_guard lock(handles_mutex);
  ca_file = path;
}

std::string InternetLastErrorText() { return last_error_text; }

}  // namespace platform

using namespace platform;

DWORD InternetAttemptConnect(DWORD) { return 0; }

BOOL InternetGoOnline(LPCSTR, HWND, DWORD) { return TRUE; }

HINTERNET InternetOpenA(LPCSTR, DWORD access_type, LPCSTR, LPCSTR, DWORD) {
  InitCurl();
  auto session = std::make_unique<Session>();
  session->direct = access_type == INTERNET_OPEN_TYPE_DIRECT;
  return Register(std::move(session));
}

BOOL InternetSetOptionA(HINTERNET handle, DWORD option, void* buffer, DWORD length) {
  if (option == INTERNET_OPTION_MAX_CONNS_PER_SERVER || option == INTERNET_OPTION_MAX_CONNS_PER_1_0_SERVER)
    return TRUE;  // each request has a connection of its own
  if (buffer == nullptr || length < sizeof(DWORD)) return Fail(ERROR_INTERNET_INVALID_OPTION, "bad option value");
  DWORD value = 0;
  std::memcpy(&value, buffer, sizeof value);
  auto* session = Find<Session>(handle, HandleKind::kSession);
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
  auto* session = Find<Session>(handle, HandleKind::kSession);
  if (session == nullptr || (service != INTERNET_SERVICE_HTTP && service != INTERNET_SERVICE_FTP)) {
    Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not a session handle");
    return nullptr;
  }
  if (server == nullptr || !IsHostName(server)) {
    Fail(ERROR_INTERNET_INVALID_URL, "not a host name");
    return nullptr;
  }
  auto connection = std::make_unique<Connection>();
  connection->settings = *session;
  connection->service = service;
  connection->server = server;
  connection->port = port;
  connection->user = user != nullptr ? user : "anonymous";
  connection->password = password != nullptr ? password : "";
  return Register(std::move(connection));
}

HINTERNET HttpOpenRequestA(HINTERNET handle, LPCSTR verb, LPCSTR object, LPCSTR, LPCSTR, LPCSTR*, DWORD flags,
                           DWORD_PTR) {
  auto* connection = Find<Connection>(handle, HandleKind::kConnection);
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
  const bool secure = (flags & INTERNET_FLAG_SECURE) != 0 || connection->port == INTERNET_DEFAULT_HTTPS_PORT;
  auto request = std::make_unique<Request>();
  request->settings = connection->settings;
  request->verb = method;
  request->url = std::string(secure ? "https://" : "http://") + connection->server + ":" +
                 std::to_string(connection->port) + path;
  return Register(std::move(request));
}

BOOL HttpSendRequestA(HINTERNET handle, LPCSTR headers, DWORD headers_length, void* body, DWORD body_length) {
  auto* request = Find<Request>(handle, HandleKind::kRequest);
  if (request == nullptr || request->easy != nullptr) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not a new request");
  std::string header_text;
  if (headers != nullptr) header_text = headers_length == static_cast<DWORD>(-1) ? headers : std::string(headers, headers_length);
  if (!SplitHeaders(header_text, request->header_list)) return Fail(ERROR_HTTP_INVALID_HEADER, "refused header text");
  if (body != nullptr) request->body.assign(static_cast<const char*>(body), body_length);

  request->easy = curl_easy_init();
  request->multi = curl_multi_init();
  if (request->easy == nullptr || request->multi == nullptr) return Fail(ERROR_INTERNET_INTERNAL_ERROR, "curl");
  CURL* easy = request->easy;
  curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request->verb.c_str());
  if (request->verb == "POST" || !request->body.empty()) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body.size()));
  } else if (request->verb == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  }
  // No "Expect: 100-continue" wait before a body.
  request->header_list = curl_slist_append(request->header_list, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, request->header_list);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request->settings.connect_timeout_ms));
  if (request->settings.direct) curl_easy_setopt(easy, CURLOPT_PROXY, "");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  {
    std::lock_guard lock(handles_mutex);
    if (!ca_file.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file.c_str());
  }
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->error_text);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, request);
  curl_multi_add_handle(request->multi, easy);
  return Drive(*request, [request] { return request->headers_done; }) ? TRUE : FALSE;
}

BOOL HttpQueryInfoA(HINTERNET handle, DWORD info_level, void* buffer, DWORD* length, DWORD*) {
  auto* request = Find<Request>(handle, HandleKind::kRequest);
  if (request == nullptr || request->easy == nullptr) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not sent");
  if (info_level != (HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER) || buffer == nullptr || length == nullptr ||
      *length < sizeof(DWORD))
    return Fail(ERROR_INTERNET_INVALID_OPTION, "only the status code is answered");
  long status = 0;
  curl_easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &status);
  const auto value = static_cast<DWORD>(status);
  std::memcpy(buffer, &value, sizeof value);
  *length = sizeof value;
  return TRUE;
}

BOOL InternetReadFile(HINTERNET handle, void* buffer, DWORD to_read, DWORD* read) {
  auto* request = Find<Request>(handle, HandleKind::kRequest);
  if (read != nullptr) *read = 0;
  if (request == nullptr || request->easy == nullptr || buffer == nullptr || read == nullptr)
    return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not a sent request");
  if (request->taken == request->received.size()) {
    request->received.clear();
    request->taken = 0;
    if (!Drive(*request, [request] { return !request->received.empty(); })) return FALSE;
  }
  const size_t count = std::min<size_t>(to_read, request->received.size() - request->taken);
  std::memcpy(buffer, request->received.data() + request->taken, count);
  request->taken += count;
  *read = static_cast<DWORD>(count);
  return TRUE;
}

BOOL FtpPutFileA(HINTERNET handle, LPCSTR local_file, LPCSTR remote_file, DWORD, DWORD_PTR) {
  auto* connection = Find<Connection>(handle, HandleKind::kConnection);
  if (connection == nullptr || connection->service != INTERNET_SERVICE_FTP)
    return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not an FTP connection");
  if (local_file == nullptr || remote_file == nullptr || remote_file[0] == '\0')
    return Fail(ERROR_INTERNET_INVALID_URL, "no file name");
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(ToHostPath(local_file).c_str(), "rb"),
                                                             &std::fclose);
  if (file == nullptr) return Fail(ERROR_INTERNET_INVALID_URL, std::string("cannot open ") + local_file);
  std::unique_ptr<CURL, void (*)(CURL*)> easy(curl_easy_init(), &curl_easy_cleanup);
  if (easy == nullptr) return Fail(ERROR_INTERNET_INTERNAL_ERROR, "curl");
  char* escaped = curl_easy_escape(easy.get(), remote_file, 0);
  const std::string url = "ftp://" + connection->server + ":" + std::to_string(connection->port) + "/" + escaped;
  curl_free(escaped);
  char error_text[CURL_ERROR_SIZE] = {};
  CURL* transfer = easy.get();
  curl_easy_setopt(transfer, CURLOPT_URL, url.c_str());
  curl_easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
  // The password must never cross in the clear: both connections use TLS,
  // and a server that cannot is left before the user name is sent.
  curl_easy_setopt(transfer, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYHOST, 2L);
  {
    std::lock_guard lock(handles_mutex);
    if (!ca_file.empty()) curl_easy_setopt(transfer, CURLOPT_CAINFO, ca_file.c_str());
  }
  if (connection->settings.direct) curl_easy_setopt(transfer, CURLOPT_PROXY, "");
  curl_easy_setopt(transfer, CURLOPT_USERNAME, connection->user.c_str());
  curl_easy_setopt(transfer, CURLOPT_PASSWORD, connection->password.c_str());
  curl_easy_setopt(transfer, CURLOPT_FTP_USE_EPSV, 1L);
  curl_easy_setopt(transfer, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(transfer, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(transfer, CURLOPT_READDATA, file.get());
  curl_easy_setopt(transfer, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connection->settings.connect_timeout_ms));
  // A stall of the transfer limit's length with not a byte a second ends it.
  curl_easy_setopt(transfer, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(transfer, CURLOPT_LOW_SPEED_TIME,
                   std::max(1L, static_cast<long>(connection->settings.stall_limit_ms / 1000)));
  curl_easy_setopt(transfer, CURLOPT_ERRORBUFFER, error_text);
  const CURLcode result = curl_easy_perform(transfer);
  if (result != CURLE_OK)
    return Fail(result == CURLE_USE_SSL_FAILED ? ERROR_INTERNET_SECURITY_CHANNEL_ERROR : ErrorCode(result),
                error_text[0] != '\0' ? error_text : curl_easy_strerror(result));
  return TRUE;
}

BOOL InternetCloseHandle(HINTERNET handle) {
  InternetHandle* found = nullptr;
  {
    std::lock_guard lock(handles_mutex);
    found = static_cast<InternetHandle*>(handle);
    if (open_handles.erase(found) == 0) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, "not an open handle");
  }
  delete found;
  return TRUE;
}

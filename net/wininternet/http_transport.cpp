/*
 * Maps each step of the transport interface onto one WinINet call, with no state of its own. Each
 * method passes its arguments through and turns a BOOL into bool. The three header queries share
 * one numeric lookup, and WinInetTransport hands every caller the same instance.
 */
#include "net/wininternet/http_transport.h"

#include "platform/kernel_mutex.h"

namespace net {
namespace {

class WinInet final : public IHttpTransport {
 public:
  DWORD AttemptConnect() override { return InternetAttemptConnect(0); }
  void GoOnline(const std::string& url) override { InternetGoOnline(url.c_str(), nullptr, 0); }
  HINTERNET Open() override {
    return InternetOpenA(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  }
  void SetOption(HINTERNET handle, DWORD option, DWORD value) override {
    // The value goes by address together with its size, so only DWORD-sized options can be set
    // through this method.
    InternetSetOptionA(handle, option, &value, sizeof value);
  }
  HINTERNET Connect(HINTERNET session, const std::string& server, INTERNET_PORT port) override {
    return InternetConnectA(session, server.c_str(), port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  }
  HINTERNET OpenRequest(HINTERNET connection, const char* verb, const char* path, DWORD flags) override {
    return HttpOpenRequestA(connection, verb, path, nullptr, nullptr, nullptr, flags, 0);
  }
  void LimitTime(HINTERNET request, DWORD milliseconds) override {
    platform::SetInternetRequestTimeLimit(request, milliseconds);
  }
  bool Send(HINTERNET request, const std::string& headers, const char* body, DWORD body_length) override {
    const char* header_text = headers.empty() ? nullptr : headers.c_str();
    // An empty header string is sent as null with length 0. Otherwise a length of -1 tells WinINet
    // that the headers run up to their terminating zero.
    const DWORD header_length = headers.empty() ? 0 : static_cast<DWORD>(-1);
    return HttpSendRequestA(request, header_text, header_length, const_cast<char*>(body), body_length) != FALSE;
  }
  // A status that is missing or cannot be read becomes 0, and 0 lies outside 2xx.
  DWORD Status(HINTERNET request) override { return QueryNumber(request, HTTP_QUERY_STATUS_CODE).value_or(0); }
  std::optional<DWORD> ContentLength(HINTERNET request) override {
    return QueryNumber(request, HTTP_QUERY_CONTENT_LENGTH);
  }
  DWORD RetryAfterSeconds(HINTERNET request) override {
    return QueryNumber(request, HTTP_QUERY_RETRY_AFTER).value_or(0);
  }
  bool Read(HINTERNET request, char* buffer, DWORD size, DWORD* read) override {
    return InternetReadFile(request, buffer, size, read) != FALSE;
  }
  bool Close(HINTERNET handle) override { return InternetCloseHandle(handle) != FALSE; }
  DWORD LastError() override { return GetLastError(); }
  std::string LastErrorText() override { return platform::InternetLastErrorText(); }

 private:
  // Nothing when the response does not have it.
  static std::optional<DWORD> QueryNumber(HINTERNET request, DWORD info) {
    DWORD value = 0;
    DWORD length = sizeof value;
    // HTTP_QUERY_FLAG_NUMBER asks WinINet to put the header into `value` as a DWORD. A call that
    // fails, such as for a header the response lacks, gives nothing instead.
    if (!HttpQueryInfoA(request, info | HTTP_QUERY_FLAG_NUMBER, &value, &length, nullptr)) return std::nullopt;
    return value;
  }
};

}  // namespace

IHttpTransport& WinInetTransport() {
  // This is a function-local static, built on the first call and shared by every caller after
  // that.
  static WinInet transport;
  return transport;
}

}  // namespace net

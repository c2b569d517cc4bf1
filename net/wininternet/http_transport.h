// The WinINet steps of an HTTP request, as CHttp takes them. The program
// uses WinINet itself; tests put a scripted transport in its place.
#pragma once

#include <optional>
#include <string>

#include "platform/wininet.h"

namespace net {

class IHttpTransport {
 public:
  virtual ~IHttpTransport() = default;
  // 0 when the network can be used.
  virtual DWORD AttemptConnect() = 0;
  virtual void GoOnline(const std::string& url) = 0;
  // A session that uses the system's proxy settings; null on failure.
  virtual HINTERNET Open() = 0;
  // A null handle sets a process-wide option.
  virtual void SetOption(HINTERNET handle, DWORD option, DWORD value) = 0;
  virtual HINTERNET Connect(HINTERNET session, const std::string& server, INTERNET_PORT port) = 0;
  virtual HINTERNET OpenRequest(HINTERNET connection, const char* verb, const char* path, DWORD flags) = 0;
  // The request fails once `milliseconds` have passed from now.
  virtual void LimitTime(HINTERNET request, DWORD milliseconds) = 0;
  // True once the response headers are in.
  virtual bool Send(HINTERNET request, const std::string& headers, const char* body, DWORD body_length) = 0;
  // The response's HTTP status; 0 when it cannot be read.
  virtual DWORD Status(HINTERNET request) = 0;
  // The response's Content-Length; nothing when it has none.
  virtual std::optional<DWORD> ContentLength(HINTERNET request) = 0;
  // The response's Retry-After in seconds; 0 when it has none.
  virtual DWORD RetryAfterSeconds(HINTERNET request) = 0;
  // What has arrived, up to `size` bytes; 0 bytes at the end.
  virtual bool Read(HINTERNET request, char* buffer, DWORD size, DWORD* read) = 0;
  virtual bool Close(HINTERNET handle) = 0;
  // The failure of the last step that failed: an ERROR_INTERNET_ code and text.
  virtual DWORD LastError() = 0;
  virtual std::string LastErrorText() = 0;
};

IHttpTransport& WinInetTransport();

}  // namespace net

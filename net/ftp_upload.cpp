#include "net/ftp_upload.h"

#include <algorithm>

#include "net/retry_pause.h"
#include "platform/clock.h"
#include "platform/kernel_mutex.h"
#include "platform/wininet.h"

namespace net {
namespace {

constexpr int kTries = 16;
constexpr DWORD kLimitMs = 10000;
constexpr int kCloseTries = 5;
constexpr DWORD kClosePauseMs = 16;

bool IsFinal(DWORD error) {
  return error == ERROR_INTERNET_LOGIN_FAILURE || error == ERROR_FILE_NOT_FOUND || error == ERROR_ACCESS_DENIED;
}

void Close(HINTERNET handle) {
  for (int i = 0; i < kCloseTries && !InternetCloseHandle(handle); ++i) Sleep(kClosePauseMs);
}

}  // namespace

bool FtpUploadFile(const std::string& server, const std::string& user, const std::string& password,
                   const std::string& local_path) {
  return FtpUploadFileTo(server, INTERNET_DEFAULT_FTP_PORT, user, password, local_path, kLimitMs);
}

bool FtpUploadFileTo(const std::string& server, uint16_t port, const std::string& user, const std::string& password,
                     const std::string& local_path, DWORD limit_ms) {
  const DWORD start = timeGetTime();
  const size_t slash = local_path.rfind('\\');
  const std::string remote_name = slash == std::string::npos ? local_path : local_path.substr(slash + 1);
  for (int tries = 1;; ++tries) {
    HINTERNET session = InternetOpenA(nullptr, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (session != nullptr) {
      HINTERNET connection = InternetConnectA(session, server.c_str(), port, user.c_str(), password.c_str(),
                                              INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0);
      if (connection != nullptr) {
        // The try may take what is left of the limit and no more.
        const DWORD elapsed = timeGetTime() - start;
        platform::SetInternetRequestTimeLimit(connection, elapsed < limit_ms ? limit_ms - elapsed : 0);
        const bool put = FtpPutFileA(connection, local_path.c_str(), remote_name.c_str(), FTP_TRANSFER_TYPE_BINARY, 0);
        const DWORD error = GetLastError();
        Close(connection);
        Close(session);
        if (put) return false;
        // The try's failure stays the upload's; a refused login is the
        // server's answer, which another try would only hear again, and a
        // local file that cannot be read will not be there at the next.
        SetLastError(error);
        if (IsFinal(error)) return true;
      } else {
        Close(session);
      }
    }
    const DWORD elapsed = timeGetTime() - start;
    if (tries == kTries || elapsed >= limit_ms) break;
    Sleep(std::min(RetryPause(tries), limit_ms - elapsed));
    if (timeGetTime() - start >= limit_ms) break;
  }
  return true;
}

}  // namespace net

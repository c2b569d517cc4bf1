// Uploading a file to the service by FTP, over TLS.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windef.h"

namespace net {

// Uploads the local file (a Windows path) under its name after the last
// "\" to port 21, trying up to 16 times within 10 s, with the HTTP client's
// back-off between tries: every try, its last included, ends when the time
// is up, even against a server that stops answering. A login that the
// server refuses (a 5xx to the user name or password) ends the upload at
// once, and so does a local file that cannot be read, before any
// connection. False when the file was uploaded, true on failure, with the
// last try's failure in GetLastError and platform::InternetLastErrorText
// (ERROR_INTERNET_LOGIN_FAILURE for a refused login, ERROR_FILE_NOT_FOUND
// for a missing local file, ERROR_ACCESS_DENIED for one that is not a
// regular file that can be read). Nothing is stored of user or password.
bool FtpUploadFile(const std::string& server, const std::string& user, const std::string& password,
                   const std::string& local_path);

// The same, to another port and within another time limit.
bool FtpUploadFileTo(const std::string& server, uint16_t port, const std::string& user, const std::string& password,
                     const std::string& local_path, DWORD limit_ms);

}  // namespace net

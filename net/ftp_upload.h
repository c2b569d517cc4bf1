// Uploading a file to the service by FTP, over TLS.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windef.h"

namespace net {

// Uploads the local file (a Windows path) under its name after the last
// "\" to port 21, trying up to 16 times within 10 s: every try, its last
// included, ends when the time is up, even against a server that stops
// answering. False when the file was uploaded, true on failure. Nothing is
// stored of user or password.
bool FtpUploadFile(const std::string& server, const std::string& user, const std::string& password,
                   const std::string& local_path);

// The same, to another port and within another time limit.
bool FtpUploadFileTo(const std::string& server, uint16_t port, const std::string& user, const std::string& password,
                     const std::string& local_path, DWORD limit_ms);

}  // namespace net

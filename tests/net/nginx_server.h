// The system's nginx as a server for the tests, on 127.0.0.1 (and ::1 where
// the machine has it): started by the test with a configuration written into
// a temporary folder, as one process in the foreground, and killed by its
// handle at the end. Its access log records for each request the
// connection's serial number and the request's number on that connection.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel_objects.h"

namespace net_test {

// One request as nginx logged it, after answering it.
struct NginxRequest {
  long connection = 0;           // $connection
  long request_on_connection = 0;  // $connection_requests
  std::string method;
  std::string uri;
  int status = 0;
  double logged_at = 0;  // $msec, in seconds
};

class NginxServer {
 public:
  NginxServer();
  ~NginxServer();
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;

  static bool Installed();
  // Whether the loopback interface has the IPv6 address ::1.
  static bool HasIpv6Loopback();
  // A port of 127.0.0.1 that nothing listens on now.
  static int FreePort();

  const std::filesystem::path& Folder() const { return folder_; }

  // Writes into the folder a test authority (ca.pem, and in the folder
  // authorities/ under its hash as OpenSSL looks it up) and, each with its
  // key (.key) beside it: good.pem for 127.0.0.1, ::1 and localhost signed
  // by the authority; wronghost.pem for other.invalid, signed by it;
  // expired.pem as good.pem but ended in 2020; self.pem, self-signed for the
  // same names. False, with openssl's output in `log`, when that fails.
  bool MakeCertificates(std::string& log);

  // Starts nginx with `servers` (server blocks) inside its http block.
  // False, with the reason in `log`, when it does not come up.
  bool Start(const std::string& servers, std::string& log);

  // The requests logged so far, waiting up to 20 s for `at_least` of them
  // (nginx logs a request just after it has answered it).
  std::vector<NginxRequest> Requests(size_t at_least = 0) const;

 private:
  std::filesystem::path folder_;
  HANDLE process_ = nullptr;
};

}  // namespace net_test

// A connection that the transport keeps open, as the game's connection to
// its server between two requests: a GET to a loopback peer that keeps the
// connection, read in whole. The connection handle stays open, and with it
// curl's connection, for as long as the object lives.
#pragma once

#include <string>
#include <vector>

#include "platform/wininet.h"
#include "tests/platform/inet/http_peer.h"

namespace inet_test {

class KeptConnection {
 public:
  KeptConnection()
      : peer_([](const PeerRequest&) { return PeerReply{PeerAction::kAnswer, HttpPeer::Answer(200, kBody)}; }) {
    session_ = InternetOpenA(nullptr, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    connection_ = InternetConnectA(session_, "127.0.0.1", static_cast<INTERNET_PORT>(peer_.Port()), nullptr, nullptr,
                                   INTERNET_SERVICE_HTTP, 0, 0);
    first_body_ = Get();
  }
  ~KeptConnection() {
    if (connection_ != nullptr) InternetCloseHandle(connection_);
    if (session_ != nullptr) InternetCloseHandle(session_);
  }
  KeptConnection(const KeptConnection&) = delete;
  KeptConnection& operator=(const KeptConnection&) = delete;

  // Whether the first GET was answered in whole.
  bool Answered() const { return first_body_ == kBody; }
  // Sends another GET; true when it is answered on the first GET's
  // connection, which curl so kept open all along.
  bool StillKept() {
    if (Get() != kBody) return false;
    const std::vector<PeerRequest> requests = peer_.Requests();
    return requests.size() == 2 && requests[0].connection == requests[1].connection;
  }

 private:
  static constexpr const char* kBody = "kept";

  // The whole body of a GET on the connection handle; empty on a failure.
  std::string Get() {
    HINTERNET request = HttpOpenRequestA(connection_, "GET", "/", nullptr, nullptr, nullptr, 0, 0);
    if (request == nullptr) return {};
    std::string body;
    char buffer[64];
    DWORD read = 0;
    bool reading = HttpSendRequestA(request, nullptr, 0, nullptr, 0) != FALSE;
    while (reading && (reading = InternetReadFile(request, buffer, sizeof buffer, &read) != FALSE) && read > 0)
      body.append(buffer, read);
    InternetCloseHandle(request);
    return reading ? body : std::string();
  }

  HttpPeer peer_;
  HINTERNET session_ = nullptr;
  HINTERNET connection_ = nullptr;
  std::string first_body_;
};

}  // namespace inet_test

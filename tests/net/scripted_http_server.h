// An HTTP server for the tests on 127.0.0.1 at an ephemeral port.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/net/loopback_peer.h"

namespace net_test {

// An HTTP server on 127.0.0.1 that hands each complete request, with its
// connection number, to a script that answers it.
class ScriptedHttpServer {
 public:
  using Script = std::function<void(LoopbackPeer& peer, int connection, const std::string& request)>;

  // The peer's handler forwards raw bytes to OnBytes; peer_ is declared last, so it is constructed
  // after script_, pending_ and the mutex that OnBytes uses.
  explicit ScriptedHttpServer(Script script)
      : script_(std::move(script)), peer_([this](LoopbackPeer& peer, int connection, std::string_view bytes) {
          OnBytes(peer, connection, bytes);
        }) {}

  int Port() const { return peer_.Port(); }
  int Connections() const { return peer_.Connections(); }
  std::vector<std::string> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // Only sets a flag that scripts can check through Stopping; it does not close the peer or its
  // connections.
  void Stop() { stop_ = true; }
  bool Stopping() const { return stop_; }

  static std::string Response(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " Scripted\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }
  // Answers and closes.
  static void Answer(LoopbackPeer& peer, int status, const std::string& body) {
    peer.Send(Response(status, body));
    peer.CloseConnection();
  }

 private:
  // Gathers bytes per connection until the headers end and Content-Length bytes of body have
  // arrived; for example, headers ending at offset 40 with Content-Length: 5 need 49 bytes (40 + 4
  // + 5) before the script runs.
  void OnBytes(LoopbackPeer& peer, int connection, std::string_view bytes) {
    std::string& pending = pending_[connection];
    pending.append(bytes);
    const size_t header_end = pending.find("\r\n\r\n");
    if (header_end == std::string::npos) return;
    size_t body_length = 0;
    const size_t length_at = pending.find("Content-Length: ");
    // Only a Content-Length inside the headers counts; 16 is the length of "Content-Length: ", and
    // without the header the body length stays 0.
    if (length_at != std::string::npos && length_at < header_end)
      body_length = std::stoul(pending.substr(length_at + 16));
    if (pending.size() < header_end + 4 + body_length) return;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(pending);
    }
    // The request is recorded before the script runs, so Requests shows it even while the script
    // is still answering.
    script_(peer, connection, pending);
  }

  Script script_;
  std::map<int, std::string> pending_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::atomic<bool> stop_{false};
  LoopbackPeer peer_;
};

}  // namespace net_test

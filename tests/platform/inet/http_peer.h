// An HTTP peer on 127.0.0.1 at an ephemeral port, for the transport's tests:
// each connection on a thread of its own, each complete request handed to a
// script that answers it, keeps the connection, or ends it unanswered.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace inet_test {

struct PeerRequest {
  int connection;  // numbered from 1 in the order accepted
  std::string method;
  std::string path;
};

enum class PeerAction {
  kAnswer,  // sends the answer and keeps the connection
  kClose,   // closes the connection without a word
  kReset,   // resets the connection (SO_LINGER 0) without a word
};

struct PeerReply {
  PeerAction action = PeerAction::kAnswer;
  std::string answer;
};

class HttpPeer {
 public:
  // Called on the connection's thread, with every earlier request already
  // in Requests().
  using Script = std::function<PeerReply(const PeerRequest& request)>;

  explicit HttpPeer(Script script);
  ~HttpPeer();
  HttpPeer(const HttpPeer&) = delete;
  HttpPeer& operator=(const HttpPeer&) = delete;

  int Port() const { return port_; }
  std::vector<PeerRequest> Requests() const;
  int Count(const std::string& method, const std::string& path) const;

  // An answer with a body, which keeps the connection open.
  static std::string Answer(int status, const std::string& body, const std::string& headers = "");

 private:
  void Accept();
  void Serve(int socket, int connection);

  Script script_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<PeerRequest> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace inet_test

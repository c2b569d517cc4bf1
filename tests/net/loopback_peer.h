// A session server for the tests: a thread that listens on 127.0.0.1 at an
// ephemeral port and hands every byte it receives to a handler, one
// connection at a time (a new connection replaces the old one, as a
// reconnecting client's does). Every wait is bounded, and the destructor
// stops and joins the thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "net/session_table.h"
#include "platform/winsock2.h"

namespace net_test {

class LoopbackPeer {
 public:
  // Called on the peer's thread with each connection's bytes as they come;
  // connections are numbered from 1.
  using Handler = std::function<void(LoopbackPeer& peer, int connection, std::string_view bytes)>;

  // `receive_buffer` sets the accepted sockets' kernel receive buffer (0
  // leaves the system's size).
  explicit LoopbackPeer(Handler handler, int receive_buffer = 0);
  ~LoopbackPeer();

  int Port() const { return port_; }
  // On the peer's thread: sends all bytes on the current connection, or
  // closes it when the client has taken nothing for kSendStallMs (a client
  // that stopped reading; a loaded machine can pause a reader for seconds)
  // or the peer is being destroyed.
  void Send(std::string_view bytes);
  static constexpr DWORD kSendStallMs = 30000;
  void CloseConnection();
  // Whether the peer reads its connection; a peer that does not read lets
  // the client's sends come to block.
  void SetReading(bool reading) { reading_ = reading; }

  int Connections() const { return connections_; }
  std::string Received() const;

 private:
  void Run();
  void Accept();
  void ReadConnection();

  Handler handler_;
  SOCKET listener_ = INVALID_SOCKET;
  WSAEVENT listener_event_ = nullptr;
  SOCKET connection_ = INVALID_SOCKET;
  WSAEVENT connection_event_ = nullptr;
  int receive_buffer_ = 0;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> reading_{true};
  std::atomic<int> connections_{0};
  mutable std::mutex received_mutex_;
  std::string received_;
  std::thread thread_;
};

// A handler that serves the session protocol through a CSessionTable:
// every message popped is answered by `answer` (which commits replies on
// the channel), and the frames built are sent, idle zero bytes left out.
// Bytes that hold only idle zero bytes are taken but not answered.
class SessionServer {
 public:
  using Answer = std::function<void(net::CMessageChannel& channel, const std::string& message)>;

  explicit SessionServer(Answer answer, net::RandomSource random = {}, net::SecondsClock clock = {});
  void operator()(LoopbackPeer& peer, int connection, std::string_view bytes);
  // Messages received in order, all connections together.
  std::vector<std::string> Messages() const;
  size_t MessageCount() const;

  // Commits `text` as a reply on the channel.
  static void Reply(net::CMessageChannel& channel, const std::string& text);

 private:
  Answer answer_;
  net::CSessionTable table_;
  mutable std::mutex mutex_;
  std::vector<std::string> messages_;
};

// Sends every frame the channel has, key frame first; nothing when idle.
std::string BuildAllFrames(net::CMessageChannel& channel, bool suppress_key_frame);

// The number of open file descriptors of this process.
int OpenDescriptors();

// The most memory this process has held resident since the last reset, in
// bytes (0 when the system does not tell).
size_t PeakResidentBytes();
void ResetPeakResidentBytes();

}  // namespace net_test

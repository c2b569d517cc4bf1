#include "tests/net/loopback_peer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/clock.h"

namespace net_test {

LoopbackPeer::LoopbackPeer(Handler handler, int receive_buffer)
    : handler_(std::move(handler)), receive_buffer_(receive_buffer) {
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = inet_addr("127.0.0.1");
  local.sin_port = 0;
  if (receive_buffer_ > 0) {
    setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&receive_buffer_), sizeof(int));
  }
  bind(listener_, reinterpret_cast<const sockaddr*>(&local), sizeof local);
  listen(listener_, 8);
  int length = sizeof local;
  // Port 0 left the choice to the system, and getsockname reads back the port it picked.
  getsockname(listener_, reinterpret_cast<sockaddr*>(&local), &length);
  port_ = ntohs(local.sin_port);
  listener_event_ = WSACreateEvent();
  WSAEventSelect(listener_, listener_event_, FD_ACCEPT);
  thread_ = std::thread([this] { Run(); });
}

LoopbackPeer::~LoopbackPeer() {
  // Run looks at stop_ at least every 20 ms and Send gives up on it, so the join is bounded. The
  // sockets and events are closed only after the join, so the thread never waits on a closed
  // handle.
  stop_ = true;
  thread_.join();
  CloseConnection();
  WSACloseEvent(listener_event_);
  closesocket(listener_);
}

void LoopbackPeer::CloseConnection() {
  if (connection_ == INVALID_SOCKET) return;
  WSACloseEvent(connection_event_);
  closesocket(connection_);
  connection_ = INVALID_SOCKET;
  connection_event_ = nullptr;
}

void LoopbackPeer::Send(std::string_view bytes) {
  // progress holds the tick of the last byte taken. Unsigned DWORD subtraction keeps the 30 s
  // stall measure right across tick wraparound.
  DWORD progress = GetTickCount();
  while (!bytes.empty() && connection_ != INVALID_SOCKET) {
    const int sent = send(connection_, bytes.data(), static_cast<int>(bytes.size()), 0);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
      progress = GetTickCount();
    } else if (WSAGetLastError() != WSAEWOULDBLOCK || stop_ || GetTickCount() - progress > kSendStallMs) {
      CloseConnection();
    } else {
      Sleep(1);
    }
  }
}

std::string LoopbackPeer::Received() const {
  std::lock_guard lock(received_mutex_);
  return received_;
}

void LoopbackPeer::Accept() {
  WSANETWORKEVENTS events;
  WSAEnumNetworkEvents(listener_, listener_event_, &events);
  const SOCKET accepted = accept(listener_, nullptr, nullptr);
  if (accepted == INVALID_SOCKET) return;
  CloseConnection();
  connection_ = accepted;
  connection_event_ = WSACreateEvent();
  // WSAEventSelect also makes the socket non-blocking, so a full send buffer gives WSAEWOULDBLOCK
  // in Send instead of stalling the thread.
  WSAEventSelect(connection_, connection_event_, FD_READ | FD_CLOSE);
  ++connections_;
}

void LoopbackPeer::ReadConnection() {
  WSANETWORKEVENTS events;
  if (WSAEnumNetworkEvents(connection_, connection_event_, &events) != 0) return;
  if ((events.lNetworkEvents & FD_READ) != 0) {
    char buffer[8192];
    // At most 8192 bytes are read per wakeup, and Winsock signals FD_READ again while data is
    // left. A larger send therefore reaches the handler over several calls.
    const int got = recv(connection_, buffer, sizeof buffer, 0);
    if (got > 0) {
      {
        std::lock_guard lock(received_mutex_);
        received_.append(buffer, static_cast<size_t>(got));
      }
      handler_(*this, connections_, std::string_view(buffer, static_cast<size_t>(got)));
    }
  }
  if ((events.lNetworkEvents & FD_CLOSE) != 0) CloseConnection();
}

void LoopbackPeer::Run() {
  while (!stop_) {
    WSAEVENT events[2] = {listener_event_, connection_event_};
    // With reading off, the peer waits only on the listener, so data piles up in the kernel
    // buffers until the client's sends block.
    const bool reading = reading_ && connection_ != INVALID_SOCKET;
    const DWORD woke = WSAWaitForMultipleEvents(reading ? 2 : 1, events, FALSE, 20, FALSE);
    if (woke == WSA_WAIT_EVENT_0) Accept();
    if (woke == WSA_WAIT_EVENT_0 + 1) ReadConnection();
  }
}

// When a key frame is pending and not suppressed, the first pass yields it alone, for example 5
// bytes for a four-byte key, and a second pass builds the frames that follow. Otherwise one pass
// is enough. A lone zero byte is the idle result and is dropped.
std::string BuildAllFrames(net::CMessageChannel& channel, bool suppress_key_frame) {
  std::string out;
  char buffer[4096];
  // The key frame comes alone; the frames built next follow it.
  for (int call = 0; call < 2; ++call) {
    const bool key_frame = channel.KeyFramePending() && !suppress_key_frame;
    size_t n = channel.BuildFrames(buffer, sizeof buffer, suppress_key_frame);
    if (!(n == 1 && buffer[0] == '\0')) out.append(buffer, n);
    while (channel.FrameBufferLength() > 0) {
      n = channel.BuildFrames(buffer, sizeof buffer, suppress_key_frame);
      out.append(buffer, n);
    }
    if (!key_frame) break;
  }
  return out;
}

SessionServer::SessionServer(Answer answer, net::RandomSource random, net::SecondsClock clock)
    : answer_(std::move(answer)), table_(std::move(random), std::move(clock)) {}

void SessionServer::Reply(net::CMessageChannel& channel, const std::string& text) {
  channel.AppendPayload(text.data(), text.size());
  channel.CommitPayload();
}

void SessionServer::operator()(LoopbackPeer& peer, int connection, std::string_view bytes) {
  // The table returns null for bytes it will not take, and the connection is then closed with no
  // reply.
  net::CMessageChannel* channel = table_.FeedConnection(connection, bytes.data(), bytes.size());
  if (channel == nullptr) {
    peer.CloseConnection();
    return;
  }
  while (channel->IsMessageReady()) {
    std::string message;
    channel->PopMessage(message);
    {
      std::lock_guard lock(mutex_);
      messages_.push_back(message);
    }
    if (answer_) answer_(*channel, message);
  }
  // Idle bytes are not answered, or the two sides would trade them for ever.
  if (bytes.find_first_not_of('\0') != std::string_view::npos) peer.Send(BuildAllFrames(*channel, false));
}

std::vector<std::string> SessionServer::Messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

size_t SessionServer::MessageCount() const {
  std::lock_guard lock(mutex_);
  return messages_.size();
}

int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

void ResetPeakResidentBytes() {
  // Linux sets the peak back to the present resident size on "5".
  std::ofstream("/proc/self/clear_refs") << "5";
}

size_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    size_t kilobytes = 0;
    // VmHWM is given in kilobytes. For "VmHWM:    2048 kB", substr(6) drops the prefix, the stream
    // skips the spaces and reads 2048, and the result is 2097152.
    if (line.rfind("VmHWM:", 0) == 0 && std::istringstream(line.substr(6)) >> kilobytes) return kilobytes * 1024;
  }
  return 0;
}

}  // namespace net_test

/*
 * Tests CSessionSocket against LoopbackPeer. A failed connect leaves no descriptor, and the send
 * and receive buffers double from 1,024 bytes, with receive stopping at kMaxReceiveCapacity. A
 * peer that stops reading stalls sends without losing order, and sending to a closed peer fails
 * without a signal. A peer's close is reported only after its data, and an idle wait times out.
 * PumpUntil drives the socket by calling WaitEvents in 20 ms steps until a condition holds,
 * because the socket moves data only while its events are handled.
 */
#include "net/wininternet/session_socket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/net/loopback_peer.h"

namespace {

using net::CSessionSocket;
using net_test::LoopbackPeer;

// A handler that ignores all bytes, for peers that only need to accept connections.
void Ignore(LoopbackPeer&, int, std::string_view) {}

// The longest wait for what must come soon: only a hang goes past it.
constexpr DWORD kHangMs = 30000;

// Waits until `done` holds, handling the socket's events; false after
// `limit_ms`.
template <class Done>
bool PumpUntil(CSessionSocket& socket, Done done, DWORD limit_ms = kHangMs) {
  // Subtracting unsigned tick counts stays correct across a wraparound.
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > limit_ms) return false;
    socket.WaitEvents(20);
  }
  return true;
}

TEST(SessionSocketTest, AFailedConnectLeavesNoDescriptor) {
  int port = 0;
  {
    LoopbackPeer gone(Ignore);
    // The peer is destroyed at the end of this block, so nothing accepts on its port when the loop
    // below connects.
    port = gone.Port();
  }
  const int before = net_test::OpenDescriptors();
  CSessionSocket socket;
  // Connect returns true on failure; repeated refused connects and an address that cannot be
  // parsed must leave the descriptor count unchanged.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(socket.Connect("127.0.0.1", port, 500));
  EXPECT_TRUE(socket.Connect("not an address", port, 500));
  EXPECT_FALSE(socket.IsConnected());
  EXPECT_EQ(net_test::OpenDescriptors(), before);
}

TEST(SessionSocketTest, BuffersGrowByDoubling) {
  std::atomic<int> chunks{0};
  LoopbackPeer peer([&](LoopbackPeer& p, int, std::string_view) {
    // Only the first chunk the peer receives triggers its one-byte reply.
    if (chunks++ == 0) p.Send("a");
  });
  CSessionSocket socket;
  ASSERT_FALSE(socket.Connect("127.0.0.1", peer.Port(), 1000));
  const std::string queued(1500, 'q');
  EXPECT_EQ(socket.QueueSend(queued.data(), queued.size()), 1500u);
  // Queuing 1,500 bytes doubles the send buffer once, from 1,024 to 2,048.
  EXPECT_EQ(socket.SendCapacity(), 2048u);
  ASSERT_TRUE(PumpUntil(socket, [&] { return socket.ReceiveLength() == 1; }));
  EXPECT_EQ(socket.ReceiveCapacity(), 1024u);
  // One byte held leaves less than 1,024 free: the next receive doubles first.
  EXPECT_EQ(socket.Receive(), 0);
  EXPECT_EQ(socket.ReceiveCapacity(), 2048u);
  char byte = 0;
  EXPECT_EQ(socket.Read(&byte, 1), 1u);
  EXPECT_EQ(byte, 'a');
}

TEST(SessionSocketTest, ASlowReaderBlocksTheSendsThenGetsEverythingInOrder) {
  // The peer takes a second argument of 4096 and stops reading, so the 8 MiB soon fill the
  // connection's buffers.
  LoopbackPeer peer(Ignore, 4096);
  peer.SetReading(false);
  CSessionSocket socket;
  ASSERT_FALSE(socket.Connect("127.0.0.1", peer.Port(), 1000));
  std::string data(8 << 20, '\0');
  // Each byte depends on its position and its 4 KiB block, so a dropped or reordered block fails
  // the comparison below.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('A' + (i * 7 + i / 4096) % 26);
  socket.QueueSend(data.data(), data.size());
  // The peer reads nothing: sends come to block with bytes still queued.
  for (int i = 0; i < 20; ++i) socket.WaitEvents(10);
  EXPECT_GT(socket.SendLength(), 0u);
  EXPECT_TRUE(socket.IsConnected());
  peer.SetReading(true);
  ASSERT_TRUE(PumpUntil(socket, [&] { return socket.SendLength() == 0; }));
  const DWORD start = GetTickCount();
  while (peer.Received().size() < data.size() && GetTickCount() - start < kHangMs) socket.WaitEvents(10);
  const std::string received = peer.Received();
  ASSERT_GE(received.size(), data.size());
  EXPECT_TRUE(received.compare(0, data.size(), data) == 0);
}

// A peer that sends more than the receive buffer may hold: the buffer stops
// at its cap while nothing is read, and the rest comes in order once it is.
TEST(SessionSocketTest, TheReceiveBufferStopsAtItsCapAndTakesTheRestOnceRead) {
  // Three times the cap ensures the peer sends more than a buffer that nothing reads can hold.
  std::string data(3 * CSessionSocket::kMaxReceiveCapacity, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('A' + (i * 7 + i / 4096) % 26);
  std::atomic<bool> sent{false};
  // In pieces, each sent whole once the client reads again.
  LoopbackPeer peer([&](LoopbackPeer& p, int, std::string_view) {
    if (sent.exchange(true)) return;
    for (size_t at = 0; at < data.size(); at += 1 << 16) p.Send(std::string_view(data).substr(at, 1 << 16));
  });
  CSessionSocket socket;
  ASSERT_FALSE(socket.Connect("127.0.0.1", peer.Port(), 1000));
  // The wait targets kMaxReceiveCapacity - 1 bytes, the fill at which the unread buffer stops; the
  // extra waits then show that it grows no further.
  ASSERT_TRUE(PumpUntil(
      socket, [&] { return socket.ReceiveLength() == CSessionSocket::kMaxReceiveCapacity - 1; }, 20000));
  for (int i = 0; i < 5; ++i) socket.WaitEvents(10);
  EXPECT_EQ(socket.ReceiveCapacity(), CSessionSocket::kMaxReceiveCapacity);
  EXPECT_EQ(socket.ReceiveLength(), CSessionSocket::kMaxReceiveCapacity - 1);
  std::string received;
  std::vector<char> piece(1 << 16);
  ASSERT_TRUE(PumpUntil(
      socket,
      [&] {
        while (size_t count = socket.Read(piece.data(), piece.size())) received.append(piece.data(), count);
        return received.size() >= data.size();
      },
      20000));
  EXPECT_TRUE(received == data);
  EXPECT_LE(socket.ReceiveCapacity(), CSessionSocket::kMaxReceiveCapacity);
}

TEST(SessionSocketTest, SendingToAClosedPeerFailsWithoutASignal) {
  LoopbackPeer peer([](LoopbackPeer& p, int, std::string_view) { p.CloseConnection(); });
  CSessionSocket socket;
  ASSERT_FALSE(socket.Connect("127.0.0.1", peer.Port(), 1000));
  const std::string chunk(1 << 16, 'x');
  bool failed = false;
  for (int i = 0; i < 200 && !failed; ++i) {
    // SendAll returns true on failure; the first chunks may still fit in the connection's buffers,
    // so sending is retried up to 200 times until the close is noticed.
    failed = socket.SendAll(chunk.data(), chunk.size(), 1000);
    Sleep(1);
  }
  EXPECT_TRUE(failed);
  EXPECT_FALSE(socket.IsConnected());
  // Once the socket has failed, WaitEvents reports -1.
  EXPECT_EQ(socket.WaitEvents(10), -1);
}

TEST(SessionSocketTest, APeerCloseIsReportedAfterItsData) {
  LoopbackPeer peer([](LoopbackPeer& p, int, std::string_view) {
    p.Send("last words");
    p.CloseConnection();
  });
  CSessionSocket socket;
  ASSERT_FALSE(socket.Connect("127.0.0.1", peer.Port(), 1000));
  std::string got;
  int result = 0;
  const DWORD start = GetTickCount();
  // Reads after every wait, so data that arrives together with the close is collected before -1
  // ends the loop.
  while (result != -1 && GetTickCount() - start < kHangMs) {
    result = socket.WaitEvents(50);
    char buffer[64];
    got.append(buffer, socket.Read(buffer, sizeof buffer));
  }
  EXPECT_EQ(got, "last words");
  EXPECT_FALSE(socket.IsConnected());
}

TEST(SessionSocketTest, ASilentPeerTimesTheWaitOut) {
  LoopbackPeer peer(Ignore);
  CSessionSocket socket;
  ASSERT_FALSE(socket.Connect("127.0.0.1", peer.Port(), 1000));
  // The first wait takes the connect's FD_WRITE and sends an idle byte.
  EXPECT_EQ(socket.WaitEvents(100), 0);
  const DWORD start = GetTickCount();
  // The second wait has nothing to take, so it returns 1 after about its 100 ms; 90 ms is the
  // lower bound, allowing for timer granularity.
  EXPECT_EQ(socket.WaitEvents(100), 1);
  EXPECT_GE(GetTickCount() - start, 90u);
  EXPECT_LT(GetTickCount() - start, kHangMs);
}

}  // namespace

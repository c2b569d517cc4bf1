// Many messages both ways through links that break: every message must
// arrive once, in order, and whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/rules/encoded_message.h"
#include "net/message_channel.h"
#include "net/wininternet/session_driver.h"
#include "net/wininternet/session_socket.h"
#include "platform/clock.h"
#include "tests/net/loopback_peer.h"

namespace {

using net::CMessageChannel;

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr uint32_t kMessages = 10000;
#else
constexpr uint32_t kMessages = 100000;
#endif

// A service message carrying its number in header word 3, of every kind in
// turn.
std::string ServiceMessage(uint32_t number, uint32_t sender) {
  static const std::vector<uint32_t> words(rules::MAX_MESSAGE_WORDS, 7);
  static const std::vector<uint8_t> bytes(rules::MAX_MESSAGE_BYTES, 9);
  std::string message;
  const int kind = static_cast<int>(number % rules::MESSAGE_KIND_COUNT);
  EXPECT_FALSE(rules::BuildEncodedMessage(message, kind, sender, number * 2654435761u, 5, number, words, bytes,
                                          "t" + std::to_string(number)));
  return message;
}

// Checks that `message` is the next one of `sender`'s sequence.
void ExpectNext(const std::string& message, uint32_t sender, uint32_t& next) {
  rules::EncodedMessage parsed;
  ASSERT_FALSE(rules::ParseEncodedMessage(message, parsed)) << next;
  ASSERT_EQ(parsed.header[0], sender);
  ASSERT_EQ(parsed.header[3], next) << "out of order or repeated";
  ASSERT_EQ(parsed.text, "t" + std::to_string(next));
  ++next;
}

// One side of an in-memory link: its channel and what it has sent and taken.
struct Side {
  explicit Side(int64_t& clock) : channel([&clock] { return clock; }) {}
  CMessageChannel channel;
  uint32_t sent = 0;
  uint32_t taken = 0;
};

TEST(SessionStressTest, ChannelsOverALinkThatBreaksPassEveryMessageOnceInOrder) {
  std::mt19937 random(20261214);
  int64_t clock = 0;
  Side a(clock), b(clock);
  Side* sides[2] = {&a, &b};
  char buffer[4096];
  int breaks = 0;
  for (int round = 0; round < 4000000 && (a.taken < kMessages || b.taken < kMessages); ++round) {
    if (round % 3 == 0) ++clock;
    for (int s = 0; s < 2; ++s) {
      Side& from = *sides[s];
      Side& to = *sides[1 - s];
      for (int k = 0; k < 4 && from.sent < kMessages; ++k) {
        const std::string message = ServiceMessage(from.sent, static_cast<uint32_t>(s));
        from.channel.AppendPayload(message.data(), message.size());
        from.channel.CommitPayload();
        ++from.sent;
      }
      std::string wire;
      do {
        wire.append(buffer, from.channel.BuildFrames(buffer, sizeof buffer, true));
      } while (from.channel.FrameBufferLength() > 0 && wire.size() < 65536);
      // Now and then the link breaks: the bytes from a random point on are
      // lost, and both ends start over on a new connection.
      if (random() % 64 == 0) {
        wire.resize(random() % (wire.size() + 1));
        ASSERT_TRUE(to.channel.Feed(wire.data(), wire.size()));
        a.channel.Reset();
        b.channel.Reset();
        ++breaks;
      } else {
        ASSERT_TRUE(to.channel.Feed(wire.data(), wire.size()));
      }
      while (to.channel.IsMessageReady()) {
        std::string message;
        to.channel.PopMessage(message);
        ExpectNext(message, static_cast<uint32_t>(s), to.taken);
        if (HasFatalFailure()) return;
      }
    }
  }
  EXPECT_EQ(a.taken, kMessages);
  EXPECT_EQ(b.taken, kMessages);
  EXPECT_GT(breaks, static_cast<int>(kMessages / 1000));
}

TEST(SessionStressTest, TheDriverPassesEveryMessageOnceInOrderWhileThePeerDropsConnections) {
  const uint32_t messages = kMessages;
  std::atomic<int64_t> server_clock{0};
  net_test::SessionServer server(
      [](CMessageChannel& channel, const std::string& message) {
        rules::EncodedMessage parsed;
        // The reply is the same service message from the server's side.
        if (!rules::ParseEncodedMessage(message, parsed)) {
          net_test::SessionServer::Reply(channel, ServiceMessage(parsed.header[3], 1));
        }
      },
      {}, [&server_clock] { return server_clock++; });
  std::mt19937 random(7);
  std::atomic<int> drops{0};
  net_test::LoopbackPeer peer([&](net_test::LoopbackPeer& p, int connection, std::string_view bytes) {
    server(p, connection, bytes);
    if (server.MessageCount() > 0 && random() % 200 == 0) {
      p.CloseConnection();
      ++drops;
    }
  });
  const net::SessionSettings saved = net::GetSessionSettings();
  int64_t client_clock = 0;
  net::GetSessionSettings().port = peer.Port();
  net::GetSessionSettings().request_timeout_ms = 300;
  net::GetSessionSettings().clock = [&client_clock] { return client_clock++; };
  net::SessionState = 1;
  net::SessionConnect("127.0.0.1");
  ASSERT_GT(net::SessionState, 1u);

  uint32_t sent = 0;
  uint32_t taken = 0;
  const DWORD start = GetTickCount();
  while (taken < messages && GetTickCount() - start < 120000) {
    net::SessionConnect("127.0.0.1");
    ASSERT_GT(net::SessionState, 1u) << "reconnect failed";
    std::string reply;
    // A request that fails leaves its message queued: a later one takes
    // its reply.
    if (net::SessionRequest(reply, ServiceMessage(sent++, 0))) continue;
    ExpectNext(reply, 1, taken);
    if (HasFatalFailure()) break;
  }
  net::ShutdownSessionSocket();
  net::SessionState = 0;
  net::GetSessionSettings() = saved;
  EXPECT_EQ(taken, messages);
  // The server took every message the client sent, once and in order, up to
  // those still in flight.
  const std::vector<std::string> received = server.Messages();
  uint32_t next = 0;
  for (const auto& message : received) {
    ExpectNext(message, 0, next);
    if (HasFatalFailure()) return;
  }
  EXPECT_GE(next, taken);
  EXPECT_GT(drops.load(), 10);
  EXPECT_GT(peer.Connections(), drops.load());
}

}  // namespace

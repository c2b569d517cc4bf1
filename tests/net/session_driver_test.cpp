#include "net/wininternet/session_driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "net/session_greeting.h"
#include "net/wininternet/session_socket.h"
#include "platform/clock.h"
#include "tests/net/loopback_peer.h"

using namespace std::string_literals;

namespace {

using net::SessionState;
using net_test::LoopbackPeer;

constexpr uint32_t kKeyABCD = 0x44434241;
// The handshake's and a request's time limit in these tests; a wait that must
// end by the limit (a hang is the fault) may take this much longer on a busy
// machine.
constexpr DWORD kLimit = 500;
constexpr DWORD kSlack = 20000;

std::string Frame(uint32_t number, const std::string& payload) {
  return "ABCDp" + std::to_string(number) + "$" + std::to_string(payload.size()) + "$" + payload + '\0';
}

class SessionDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = net::GetSessionSettings();
    net::GetSessionSettings().connect_timeout_ms = 1000;
    net::GetSessionSettings().handshake_timeout_ms = kLimit;
    net::GetSessionSettings().request_timeout_ms = kLimit;
    SessionState = 1;
  }
  void TearDown() override {
    net::ShutdownSessionSocket();
    SessionState = 0;
    net::GetSessionSettings() = saved_;
  }
  void Connect(const LoopbackPeer& peer) {
    net::GetSessionSettings().port = peer.Port();
    net::SessionConnect("127.0.0.1");
  }

  net::SessionSettings saved_;
};

// A peer that answers the greeting with scripted pieces, a pause between
// them, and then stays silent.
LoopbackPeer::Handler ScriptedAnswer(std::vector<std::string> pieces) {
  auto answered = std::make_shared<bool>(false);
  return [pieces = std::move(pieces), answered](LoopbackPeer& peer, int, std::string_view) {
    if (*answered) return;
    *answered = true;
    for (const auto& piece : pieces) {
      peer.Send(piece);
      Sleep(2);
    }
  };
}

struct HandshakeCase {
  const char* name;
  std::vector<std::string> answer;
  uint32_t state;
};

TEST_F(SessionDriverTest, TheHandshakeTakesTheKeyThatTheServerAnswers) {
  const std::vector<std::string> byte_by_byte = {"\0"s, "A", "B", "C", "D", "\0"s};
  const HandshakeCase cases[] = {
      {"key and NUL", {"ABCD\0"s}, kKeyABCD},
      {"leading NULs", {"\0\0\0ABCD\0"s}, kKeyABCD},
      {"split byte by byte", byte_by_byte, kKeyABCD},
      {"key then more frames", {"ABCD\0\0\0"s}, kKeyABCD},
      {"control byte", {"AB\x1F" "D\0"s}, 0},
      {"key without its fifth byte", {"ABCD"}, 0},
      {"silent", {}, 0},
      {"only NULs up to 1,024 bytes", {std::string(1024, '\0')}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackPeer peer(ScriptedAnswer(c.answer));
    SessionState = 1;
    const DWORD start = GetTickCount();
    Connect(peer);
    EXPECT_EQ(SessionState, c.state);
    EXPECT_LT(GetTickCount() - start, kLimit + kSlack);
    if (c.state == kKeyABCD) {
      EXPECT_EQ(net::GetSessionChannel()->KeyText(), "ABCD");
    }
    net::ShutdownSessionSocket();
  }
}

TEST_F(SessionDriverTest, AStateOfZeroOnlyMakesTheSessionObjects) {
  SessionState = 0;
  net::SessionConnect("127.0.0.1");
  ASSERT_NE(net::GetSessionSocket(), nullptr);
  EXPECT_FALSE(net::GetSessionSocket()->IsConnected());
  std::string reply = "old";
  EXPECT_TRUE(net::SessionRequest(reply, "m"));
  EXPECT_EQ(reply, "");
}

TEST_F(SessionDriverTest, ARequestGetsItsReplyThroughTheSessionTable) {
  net_test::SessionServer server([](net::CMessageChannel& channel, const std::string& message) {
    net_test::SessionServer::Reply(channel, "re:" + message);
  });
  LoopbackPeer peer(std::ref(server));
  Connect(peer);
  ASSERT_GT(SessionState, 1u);
  for (int i = 0; i < 20; ++i) {
    std::string reply;
    ASSERT_FALSE(net::SessionRequest(reply, "m" + std::to_string(i)));
    EXPECT_EQ(reply, "re:m" + std::to_string(i));
  }
  EXPECT_EQ(server.Messages().size(), 20u);
  std::string reply;
  EXPECT_TRUE(net::SessionRequest(reply, "zero\0byte"s));
}

TEST_F(SessionDriverTest, AnEmptyMessageIsAReply) {
  net_test::SessionServer server([](net::CMessageChannel& channel, const std::string&) {
    net_test::SessionServer::Reply(channel, "");
  });
  LoopbackPeer peer(std::ref(server));
  Connect(peer);
  std::string reply = "x";
  EXPECT_FALSE(net::SessionRequest(reply, "m"));
  EXPECT_EQ(reply, "");
}

// A peer that sends the key and then, for each message it receives, the
// frames that `respond` gives for that message's index.
LoopbackPeer::Handler RawServer(std::function<void(LoopbackPeer&, int)> respond) {
  auto state = std::make_shared<std::pair<std::string, int>>();
  return [respond, state](LoopbackPeer& peer, int, std::string_view bytes) {
    auto& [seen, answered] = *state;
    const bool first = seen.empty();
    seen.append(bytes);
    if (first) peer.Send("ABCD\0"s);
    while (seen.find("ABCDp" + std::to_string(answered) + "$") != std::string::npos) respond(peer, answered++);
  };
}

TEST_F(SessionDriverTest, RepliesArrivingTwoThenOneAreTakenInOrder) {
  LoopbackPeer peer(RawServer([](LoopbackPeer& p, int index) {
    if (index != 0) return;
    p.Send(Frame(1, "second"));
    Sleep(30);
    p.Send(Frame(0, "first"));
  }));
  Connect(peer);
  std::string reply;
  ASSERT_FALSE(net::SessionRequest(reply, "q0"));
  EXPECT_EQ(reply, "first");
  ASSERT_FALSE(net::SessionRequest(reply, "q1"));
  EXPECT_EQ(reply, "second");
}

// A reply already received is read without waiting for another network
// event, which would hold the request for its whole time-out, here a
// minute. The first request of the second case waits only for the peer's
// answer.
TEST_F(SessionDriverTest, RepliesThatHaveArrivedAreReadAtOnce) {
  constexpr DWORD kTimeOut = 60000;
  net::GetSessionSettings().request_timeout_ms = kTimeOut;
  const std::pair<const char*, LoopbackPeer::Handler> cases[] = {
      {"reply sent with the key", ScriptedAnswer({"ABCD\0"s + Frame(0, "first") + Frame(1, "second")})},
      {"two replies in one write", RawServer([](LoopbackPeer& p, int index) {
         if (index == 0) p.Send(Frame(0, "first") + Frame(1, "second"));
       })},
  };
  for (const auto& [name, handler] : cases) {
    SCOPED_TRACE(name);
    LoopbackPeer peer(handler);
    SessionState = 1;
    Connect(peer);
    ASSERT_EQ(SessionState, kKeyABCD);
    for (const char* expected : {"first", "second"}) {
      std::string reply;
      const DWORD start = GetTickCount();
      ASSERT_FALSE(net::SessionRequest(reply, "q"));
      EXPECT_EQ(reply, expected);
      EXPECT_LT(GetTickCount() - start, kTimeOut / 2);
    }
    net::ShutdownSessionSocket();
  }
}

TEST_F(SessionDriverTest, AReplySplitAtAnyByteIsTaken) {
  const std::string longest = Frame(99, "reply-99");
  LoopbackPeer peer(RawServer([](LoopbackPeer& p, int index) {
    const std::string frame = Frame(static_cast<uint32_t>(index), "reply-" + std::to_string(index));
    const size_t split = static_cast<size_t>(index) % (frame.size() + 1);
    p.Send(frame.substr(0, split));
    Sleep(2);
    p.Send(frame.substr(split));
  }));
  Connect(peer);
  for (size_t i = 0; i <= longest.size(); ++i) {
    std::string reply;
    ASSERT_FALSE(net::SessionRequest(reply, "q")) << i;
    EXPECT_EQ(reply, "reply-" + std::to_string(i));
  }
}

TEST_F(SessionDriverTest, AReplyFollowedAtOnceByACloseIsKept) {
  LoopbackPeer peer(RawServer([](LoopbackPeer& p, int) {
    p.Send(Frame(0, "bye"));
    p.CloseConnection();
  }));
  Connect(peer);
  std::string reply;
  EXPECT_FALSE(net::SessionRequest(reply, "q"));
  EXPECT_EQ(reply, "bye");
}

TEST_F(SessionDriverTest, ACloseWithoutReplyOrSilenceFailsWithinTheLimit) {
  const std::pair<const char*, std::function<void(LoopbackPeer&, int)>> cases[] = {
      {"close", [](LoopbackPeer& p, int) { p.CloseConnection(); }},
      {"silence", [](LoopbackPeer&, int) {}},
  };
  for (const auto& [name, respond] : cases) {
    SCOPED_TRACE(name);
    LoopbackPeer peer(RawServer(respond));
    SessionState = 1;
    Connect(peer);
    ASSERT_EQ(SessionState, kKeyABCD);
    const DWORD start = GetTickCount();
    std::string reply;
    EXPECT_TRUE(net::SessionRequest(reply, "q"));
    EXPECT_LT(GetTickCount() - start, kLimit + kSlack);
    EXPECT_FALSE(net::GetSessionSocket()->IsConnected());
    // The message stays for resending.
    EXPECT_EQ(net::GetSessionChannel()->SentMessages().size(), 1u);
    net::ShutdownSessionSocket();
  }
}

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr size_t kFloodMessages = 64;  // the sanitizers hold freed memory back
#else
constexpr size_t kFloodMessages = 1024;
#endif

// A peer that answers a request with a gigabyte of messages of the largest
// size, all out of order (numbers 2 to 1,023 again and again, while 0 is
// expected), and only then the reply: the session holds 8 MiB of them at
// most and drops them all when the request ends.
TEST_F(SessionDriverTest, AFloodOfMessagesOutOfOrderIsHeldWithinTheCap) {
  net::GetSessionSettings().request_timeout_ms = 120000;
  const std::string payload(net::CMessageChannel::kMaxPayloadLength, 'x');
  LoopbackPeer peer(RawServer([&payload](LoopbackPeer& p, int index) {
    if (index != 0) return;
    for (size_t i = 0; i < kFloodMessages; ++i) {
      p.Send(Frame(static_cast<uint32_t>(2 + i % (net::CMessageChannel::kReceiveWindow - 2)), payload));
    }
    p.Send(Frame(0, "reply"));
  }));
  Connect(peer);
  ASSERT_EQ(SessionState, kKeyABCD);
  net_test::ResetPeakResidentBytes();
  const size_t before = net_test::PeakResidentBytes();
  const DWORD start = GetTickCount();
  std::string reply;
  ASSERT_FALSE(net::SessionRequest(reply, "q"));
  EXPECT_EQ(reply, "reply");
  const size_t peak = net_test::PeakResidentBytes();
  std::printf("%zu MiB received in %lu ms, resident %zu MiB before, %zu MiB at most\n", kFloodMessages,
              static_cast<unsigned long>(GetTickCount() - start), before >> 20, peak >> 20);
#if !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
  // What the tests before this one left resident is not the session's.
  EXPECT_LT(peak - before, size_t{50} << 20);
#endif
  EXPECT_TRUE(net::GetSessionChannel()->ReceivedMessages().empty());
  EXPECT_EQ(net::GetSessionChannel()->HeldBytes(), 0u);
  // None of them is acknowledged: a real peer sends them again.
  EXPECT_EQ(net::GetSessionChannel()->PendingAcknowledgements(), (std::set<uint32_t>{0}));
}

TEST_F(SessionDriverTest, ThreeFailedReconnectsEndTheSession) {
  const int before = net_test::OpenDescriptors();
  {
    LoopbackPeer peer(RawServer([](LoopbackPeer& p, int) { p.CloseConnection(); }));
    Connect(peer);
    ASSERT_EQ(SessionState, kKeyABCD);
    std::string reply;
    EXPECT_TRUE(net::SessionRequest(reply, "q"));
    // Reconnects while the server is still there keep the key.
    net::SessionConnect("127.0.0.1");
    EXPECT_EQ(SessionState, kKeyABCD);
    EXPECT_TRUE(net::GetSessionSocket()->IsConnected());
  }
  net::GetSessionSocket()->Close();
  net::SessionConnect("127.0.0.1");
  EXPECT_EQ(SessionState, 0u);
  net::ShutdownSessionSocket();
  EXPECT_EQ(net_test::OpenDescriptors(), before);
}

}  // namespace

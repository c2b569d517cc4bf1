/*
 * Tests how the session table gives each connection a channel: a greeting gets a freshly drawn key
 * and a key frame in reply, a frame naming a key joins or starts that key's session, and a
 * connection keeps its channel until its bytes run overlong or it is reset. Keys come from an
 * injected random source, so each test scripts the draws with Sequence and can predict every key.
 * The frames fed here are written as key text, p, message number, $, text length, $, the text and
 * a NUL.
 */
#include "net/session_table.h"

#include <gtest/gtest.h>

#include <string>

#include "net/session_greeting.h"

using namespace std::string_literals;

namespace {

using net::CMessageChannel;
using net::CSessionTable;

// A random source that hands out the given values in turn.
net::RandomSource Sequence(std::vector<uint32_t> values) {
  // The counter sits behind a shared pointer so every copy of the callable advances one position,
  // and draws wrap round the list.
  auto next = std::make_shared<size_t>(0);
  return [values = std::move(values), next]() { return values[(*next)++ % values.size()]; };
}

TEST(SessionTableTest, KeyBytesBelowASpaceAreRaised) {
  // Each pair is a drawn value and the key it becomes: bytes below 0x20 rise to 0x20 and the rest
  // stay, so 0x1F20FF00 gives 0x2020FF20.
  const std::pair<uint32_t, uint32_t> cases[] = {
      {0x00000000, 0x20202020}, {0xFFFFFFFF, 0xFFFFFFFF}, {0x1F20FF00, 0x2020FF20},
      {0x41424344, 0x41424344}, {0x0000FF00, 0x2020FF20},
  };
  for (const auto& [drawn, key] : cases) EXPECT_EQ(net::RaiseKeyBytes(drawn), key) << std::hex << drawn;
}

TEST(SessionTableTest, NextKeyReturnsTheDrawnKeyAndDrawsTheNext) {
  // The first key is drawn when the table is built, so NextKey first hands out 0xFFFFFFFF, then
  // the zero draw raised to 0x20202020.
  CSessionTable table(Sequence({0xFFFFFFFF, 0x00000000}));
  EXPECT_EQ(table.NextKey(), 0xFFFFFFFFu);
  EXPECT_EQ(table.NextKey(), 0x20202020u);
}

TEST(SessionTableTest, AGreetingGetsAKeyAndItsKeyFrame) {
  CSessionTable table(Sequence({0x44434241, 0x48474645}));
  // The greeting takes the key drawn at construction; 0x44434241 shows as ABCD, lowest byte first.
  CMessageChannel* channel = table.FeedConnection(1, net::SessionGreeting, sizeof net::SessionGreeting);
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->KeyText(), "ABCD");
  char out[8];
  // The key frame is the four key characters and a NUL, five bytes, which fit the eight-byte
  // buffer.
  ASSERT_EQ(channel->BuildFrames(out, sizeof out, false), 5u);
  EXPECT_EQ(std::string(out, 5), "ABCD\0"s);
  EXPECT_EQ(table.ChannelOfKey(0x44434241), channel);
  // The same connection keeps its channel.
  const std::string frame = "ABCDp0$2$hi\0"s;
  EXPECT_EQ(table.FeedConnection(1, frame.data(), frame.size()), channel);
  std::string text;
  channel->PopMessage(text);
  EXPECT_EQ(text, "hi");
}

TEST(SessionTableTest, ALiveKeyIsNeverHandedOutAgain) {
  // The draw after the first key repeats it; by then it is live.
  CSessionTable table(Sequence({0x44434241, 0x44434241, 0x48474645}));
  // The greeting takes the first draw; the repeat that follows is skipped because that key is
  // live, leaving the third value on offer.
  ASSERT_NE(table.FeedConnection(1, net::SessionGreeting, 5), nullptr);
  EXPECT_EQ(table.NextKey(), 0x48474645u);
}

TEST(SessionTableTest, AReconnectingClientJoinsItsSession) {
  CSessionTable table(Sequence({0x44434241, 0x48474645}));
  CMessageChannel* session = table.FeedConnection(1, net::SessionGreeting, 5);
  ASSERT_NE(session, nullptr);
  const std::string first = "ABCDp0$2$m0\0"s;
  table.FeedConnection(1, first.data(), first.size());
  std::string text;
  session->PopMessage(text);
  ASSERT_EQ(text, "m0");

  // The new connection's first frame arrives cut before its key is whole.
  const std::string head = "\0\0\0AB"s;
  // Three NULs and half a key give connection 2 a waiting channel of its own until the key is
  // whole.
  CMessageChannel* waiting = table.FeedConnection(2, head.data(), head.size());
  ASSERT_NE(waiting, nullptr);
  EXPECT_NE(waiting, session);
  const std::string rest = "CDp0$2$m0\0ABCDp1$2$m1\0ABCDp2"s;
  // With ABCD whole the connection joins the live session; m0 is not handed out twice, so the next
  // pop gives m1, and ABCDp2 stays cut.
  EXPECT_EQ(table.FeedConnection(2, rest.data(), rest.size()), session);
  session->PopMessage(text);
  EXPECT_EQ(text, "m1");
  // The connection stays joined: its next bytes finish the cut frame.
  const std::string tail = "$2$m2\0"s;
  EXPECT_EQ(table.FeedConnection(2, tail.data(), tail.size()), session);
  session->PopMessage(text);
  EXPECT_EQ(text, "m2");
}

TEST(SessionTableTest, AReconnectFarIntoTheSessionReachesTheSession) {
  CSessionTable table(Sequence({0x44434241, 0x48474645}));
  CMessageChannel* session = table.FeedConnection(1, net::SessionGreeting, 5);
  std::string text;
  // Each frame is popped at once, so the session's expected number ends at 1500.
  for (int i = 0; i < 1500; ++i) {
    const std::string frame = "ABCDp" + std::to_string(i) + "$1$x" + '\0';
    table.FeedConnection(1, frame.data(), frame.size());
    session->PopMessage(text);
  }
  ASSERT_EQ(session->NextExpectedNumber(), 1500u);
  // Message 1,500 is beyond a fresh channel's window; the new connection's
  // frames must be read by the session itself.
  const std::string frame = "ABCDp1500$4$late\0"s;
  EXPECT_EQ(table.FeedConnection(2, frame.data(), frame.size()), session);
  session->PopMessage(text);
  EXPECT_EQ(text, "late");
}

TEST(SessionTableTest, AnUnknownKeyStartsASessionThatAnswersWithIt) {
  CSessionTable table(Sequence({0x44434241}));
  const std::string frame = "WXYZp0$2$hi\0"s;
  CMessageChannel* channel = table.FeedConnection(1, frame.data(), frame.size());
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(table.ChannelOfKey(0x5A595857), channel);
  EXPECT_EQ(channel->KeyText(), "WXYZ");
  std::string text;
  channel->PopMessage(text);
  EXPECT_EQ(text, "hi");
}

TEST(SessionTableTest, AnOverlongTokenAsksForTheConnectionToClose) {
  CSessionTable table(Sequence({0x44434241}));
  const std::string junk(CMessageChannel::kMaxTokenLength + 1, 'x');
  // More than kMaxTokenLength bytes with no frame in them make FeedConnection return nullptr, the
  // signal to close.
  EXPECT_EQ(table.FeedConnection(3, junk.data(), junk.size()), nullptr);
  // The connection's next bytes start afresh.
  EXPECT_NE(table.FeedConnection(3, net::SessionGreeting, 5), nullptr);
}

TEST(SessionTableTest, ResetConnectionDropsTheBytesInTransit) {
  CSessionTable table(Sequence({0x44434241}));
  const std::string partial = "****p0$"s;
  CMessageChannel* channel = table.FeedConnection(4, partial.data(), partial.size());
  ASSERT_NE(channel, nullptr);
  EXPECT_GT(channel->IncomingLength(), 0u);
  // The reset empties the bytes the channel holds, yet the channel itself stays usable.
  table.ResetConnection(4);
  EXPECT_EQ(channel->IncomingLength(), 0u);
  table.ResetConnection(99);  // unknown: nothing happens
}

}  // namespace

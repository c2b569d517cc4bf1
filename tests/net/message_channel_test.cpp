/*
 * Exercises net::CMessageChannel through its public methods: Feed parses incoming frames, and
 * BuildFrames emits outgoing ones. The tests check what is held, acknowledged and handed out.
 * Helpers build frames byte for byte in the layout the channel reads, so each expected value
 * follows from that layout. Several tests pass a clock lambda to decide on which second resends
 * happen.
 */
#include "net/message_channel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/bit_stream.h"

using namespace std::string_literals;

namespace {

using net::CMessageChannel;

// The layout is key, type 'p', number, '$', payload length, '$', payload and a closing zero byte.
// For example, MessageFrame("****", 0, "abc") gives "****p0$3$abc\0".
std::string MessageFrame(const std::string& key, uint32_t number, const std::string& payload) {
  return key + "p" + std::to_string(number) + "$" + std::to_string(payload.size()) + "$" + payload + '\0';
}

// An acknowledgement has type 'a' and number 0, and it carries the acknowledged numbers as a
// bit-stream list.
std::string AckFrame(const std::string& key, const std::vector<int32_t>& numbers) {
  std::string list;
  rules::BitStreamWriteIntVector(list, numbers);
  return key + "a0$" + std::to_string(list.size()) + "$" + list + '\0';
}

// Everything BuildFrames hands out until it has nothing but an idle byte.
std::string Drain(CMessageChannel& channel, size_t chunk = 4096, bool suppress = true) {
  std::string out;
  std::vector<char> buffer(chunk);
  // The loop stops after 1000 calls, so a frame buffer that never empties fails the test instead
  // of hanging. With nothing to send, one call returns just "\0".
  for (int i = 0; i < 1000; ++i) {
    const size_t n = channel.BuildFrames(buffer.data(), buffer.size(), suppress);
    out.append(buffer.data(), n);
    if (channel.FrameBufferLength() == 0) break;
  }
  return out;
}

void Send(CMessageChannel& channel, const std::string& text) {
  // Committing gives the message the next outgoing number, so the first two Send calls yield
  // messages 0 and 1.
  channel.AppendPayload(text.data(), text.size());
  channel.CommitPayload();
}

std::string Pop(CMessageChannel& channel) {
  std::string text;
  channel.PopMessage(text);
  return text;
}

struct FeedCase {
  const char* name;
  std::string bytes;
  bool stored;  // "abc" held under 0 and acknowledged
};

// Feed returns true in every case, because a malformed frame is skipped rather than ending the
// connection. The length field must match the payload exactly, and each number field may have at
// most 10 digits and must fit in 32 bits.
TEST(MessageChannelTest, ReceivedFramesAreStoredOnlyWhenWellFormed) {
  const FeedCase cases[] = {
      {"plain", "****p0$3$abc\0"s, true},
      {"leading idle bytes", "\0\0\0****p0$3$abc\0"s, true},
      {"length too long", "****p0$4$abc\0"s, false},
      {"length too short", "****p0$2$abc\0"s, false},
      {"no terminator yet", "****p0$3$abc"s, false},
      {"other type", "****x0$3$abc\0"s, false},
      {"short token", "****p0$\0"s, false},
      {"number of 11 digits", "****p00000000000$3$abc\0"s, false},
      {"length of 11 digits", "****p0$00000000003$abc\0"s, false},
      {"sequence 2^32", "****p4294967296$3$abc\0"s, false},
  };
  for (const auto& c : cases) {
    CMessageChannel channel([] { return 0; });
    EXPECT_TRUE(channel.Feed(c.bytes.data(), c.bytes.size())) << c.name;
    EXPECT_EQ(channel.IsMessageReady(), c.stored) << c.name;
    EXPECT_EQ(channel.PendingAcknowledgements().count(0), c.stored ? 1u : 0u) << c.name;
    if (c.stored) {
      EXPECT_EQ(Pop(channel), "abc") << c.name;
      EXPECT_EQ(channel.NextExpectedNumber(), 1u) << c.name;
    }
  }
}

// Every split point from 0 to the full length is tried. The partial token waits in the channel
// until the rest arrives, and the empty third pop shows that neither message is parsed twice.
TEST(MessageChannelTest, FramesSplitAtEveryByteAreParsedOnceWhole) {
  const std::string bytes = MessageFrame("****", 0, "hello") + MessageFrame("****", 1, "world");
  for (size_t split = 0; split <= bytes.size(); ++split) {
    CMessageChannel channel;
    ASSERT_TRUE(channel.Feed(bytes.data(), split));
    ASSERT_TRUE(channel.Feed(bytes.data() + split, bytes.size() - split));
    EXPECT_EQ(Pop(channel), "hello") << split;
    EXPECT_EQ(Pop(channel), "world") << split;
    EXPECT_EQ(Pop(channel), "") << split;
  }
}

TEST(MessageChannelTest, MessagesAreHandedOutInOrderAndALaterOneAloneWaits) {
  CMessageChannel channel;
  const std::string zero = MessageFrame("****", 0, "m0");
  channel.Feed(zero.data(), zero.size());
  EXPECT_EQ(Pop(channel), "m0");
  const std::string two = MessageFrame("****", 2, "m2");
  channel.Feed(two.data(), two.size());
  EXPECT_FALSE(channel.IsMessageReady());
  // Only the later message is held: the expected number must not move past 1.
  EXPECT_EQ(Pop(channel), "");
  EXPECT_EQ(channel.NextExpectedNumber(), 1u);
  const std::string one = MessageFrame("****", 1, "m1");
  channel.Feed(one.data(), one.size());
  EXPECT_EQ(Pop(channel), "m1");
  EXPECT_EQ(Pop(channel), "m2");
  EXPECT_EQ(channel.NextExpectedNumber(), 3u);
}

TEST(MessageChannelTest, OnlyMessagesInsideTheWindowAreHeldAndAcknowledged) {
  CMessageChannel channel;
  // With nothing taken yet the window starts at 0, so kReceiveWindow - 1 is the last number held.
  // 4294967295 does not wrap round into the window.
  const uint32_t last_inside = CMessageChannel::kReceiveWindow - 1;
  const std::string bytes = MessageFrame("****", last_inside, "in") +
                            MessageFrame("****", CMessageChannel::kReceiveWindow, "out") +
                            MessageFrame("****", 4294967295u, "far");
  channel.Feed(bytes.data(), bytes.size());
  EXPECT_EQ(channel.ReceivedMessages().size(), 1u);
  EXPECT_EQ(channel.PendingAcknowledgements(), (std::set<uint32_t>{last_inside}));
}

TEST(MessageChannelTest, PastTheByteCapTheOldestHeldMessagesAreDroppedButNeverTheNextInOrder) {
  CMessageChannel channel;
  // Each payload has the largest allowed length. HeldBytes counts payload bytes, so eight such
  // payloads fill kMaxHeldBytes exactly, as the check below shows.
  const std::string payload(CMessageChannel::kMaxPayloadLength, 'x');
  const auto feed = [&channel, &payload](uint32_t number) {
    const std::string frame = MessageFrame("****", number, payload);
    channel.Feed(frame.data(), frame.size());
  };
  // Nine messages of 1 MiB ahead of the expected 0, the highest first: the
  // first to come, 9, no longer fits.
  for (uint32_t number = 9; number >= 1; --number) feed(number);
  EXPECT_EQ(channel.ReceivedMessages().count(9), 0u);
  EXPECT_EQ(channel.ReceivedMessages().size(), 8u);
  EXPECT_EQ(channel.HeldBytes(), CMessageChannel::kMaxHeldBytes);
  // The next in order stays and pushes out the oldest left, 8; neither
  // dropped message is acknowledged, so the peer sends them again.
  feed(0);
  EXPECT_EQ(channel.ReceivedMessages().count(0), 1u);
  EXPECT_EQ(channel.ReceivedMessages().count(8), 0u);
  // Acknowledgements are recorded only for the messages still held, so 8 and 9 are missing.
  EXPECT_EQ(channel.PendingAcknowledgements(), (std::set<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  for (uint32_t number = 0; number <= 7; ++number) EXPECT_EQ(Pop(channel), payload) << number;
  EXPECT_FALSE(channel.IsMessageReady());
  EXPECT_EQ(channel.HeldBytes(), 0u);
}

TEST(MessageChannelTest, DroppingMessagesOutOfOrderKeepsTheRunInOrder) {
  CMessageChannel channel;
  const std::string bytes = MessageFrame("****", 0, "m0") + MessageFrame("****", 1, "m1") +
                            MessageFrame("****", 2, "m2") + MessageFrame("****", 4, "m4") +
                            MessageFrame("****", 6, "m6");
  channel.Feed(bytes.data(), bytes.size());
  EXPECT_EQ(Pop(channel), "m0");
  // After m0 is taken, the run in order is m1 and m2. m4 and m6 lie past the gap at 3, so they are
  // dropped, leaving 4 held bytes, and their acknowledgements are withdrawn.
  channel.DropMessagesOutOfOrder();
  EXPECT_EQ(channel.ReceivedMessages().size(), 2u);
  EXPECT_EQ(channel.HeldBytes(), 4u);
  EXPECT_EQ(channel.PendingAcknowledgements(), (std::set<uint32_t>{0, 1, 2}));
  EXPECT_EQ(Pop(channel), "m1");
  EXPECT_EQ(Pop(channel), "m2");
  // The dropped ones are taken when they come again.
  const std::string again = MessageFrame("****", 4, "m4") + MessageFrame("****", 3, "m3");
  channel.Feed(again.data(), again.size());
  EXPECT_EQ(Pop(channel), "m3");
  EXPECT_EQ(Pop(channel), "m4");
}

TEST(MessageChannelTest, NumbersUpTo2To32Minus1AreRead) {
  // An acknowledgement's own number field is read like a message's.
  struct Case {
    const char* number;
    bool read;
  };
  // 2^32 - 1 is the largest number read. A larger number makes the whole acknowledgement ignored,
  // so message 0 stays in SentMessages.
  const Case cases[] = {{"0", true}, {"4294967295", true}, {"4294967296", false}, {"99999999999", false}};
  for (const auto& c : cases) {
    CMessageChannel channel;
    Send(channel, "m");
    std::string list;
    rules::BitStreamWriteIntVector(list, std::vector<int32_t>{0});
    const std::string ack = "****a"s + c.number + "$" + std::to_string(list.size()) + "$" + list + '\0';
    channel.Feed(ack.data(), ack.size());
    EXPECT_EQ(channel.SentMessages().empty(), c.read) << c.number;
  }
}

// Drain first sends the pending acknowledgement. The repeated frame is then not held again but is
// acknowledged again, so the sender can stop resending it.
TEST(MessageChannelTest, AMessageAlreadyTakenIsAcknowledgedAgainButNotHeld) {
  CMessageChannel channel;
  const std::string zero = MessageFrame("****", 0, "m0");
  channel.Feed(zero.data(), zero.size());
  EXPECT_EQ(Pop(channel), "m0");
  Drain(channel);
  EXPECT_TRUE(channel.PendingAcknowledgements().empty());
  channel.Feed(zero.data(), zero.size());
  EXPECT_TRUE(channel.ReceivedMessages().empty());
  EXPECT_EQ(channel.PendingAcknowledgements(), (std::set<uint32_t>{0}));
}

// A token that grows past kMaxTokenLength makes Feed return false and discards the incoming bytes.
// The limit still lies above the length of a frame carrying a full kMaxPayloadLength payload.
TEST(MessageChannelTest, ATokenLongerThanAnyFrameEndsTheConnection) {
  CMessageChannel channel;
  const std::string start = "****p0$";
  ASSERT_TRUE(channel.Feed(start.data(), start.size()));
  const std::string filler(CMessageChannel::kMaxTokenLength, 'x');
  EXPECT_FALSE(channel.Feed(filler.data(), filler.size()));
  EXPECT_EQ(channel.IncomingLength(), 0u);
  // A token of the largest frame's length is still fine.
  CMessageChannel fine;
  const std::string payload(CMessageChannel::kMaxPayloadLength, 'y');
  const std::string frame = MessageFrame("****", 0, payload);
  EXPECT_TRUE(fine.Feed(frame.data(), frame.size()));
  EXPECT_EQ(Pop(fine), payload);
}

// Frames under another key are ignored whatever their type. The "ABCE" message is not held, and
// the "ABCE" acknowledgement leaves message 0 in SentMessages until an "ABCD" one arrives.
TEST(MessageChannelTest, OnceKeyedFramesWithAnotherKeyAreIgnored) {
  CMessageChannel channel;
  channel.SetKey(0x44434241);  // "ABCD"
  EXPECT_EQ(channel.KeyText(), "ABCD");
  Send(channel, "keep");
  const std::string bytes = MessageFrame("ABCE", 0, "bad") + AckFrame("ABCE", {0}) + MessageFrame("ABCD", 1, "ok");
  channel.Feed(bytes.data(), bytes.size());
  EXPECT_EQ(channel.ReceivedMessages().size(), 1u);
  EXPECT_EQ(channel.ReceivedMessages().count(1), 1u);
  EXPECT_EQ(channel.PendingAcknowledgements(), (std::set<uint32_t>{1}));
  EXPECT_EQ(channel.SentMessages().size(), 1u);
  const std::string ack = AckFrame("ABCD", {0});
  channel.Feed(ack.data(), ack.size());
  EXPECT_TRUE(channel.SentMessages().empty());
}

// Only 1 and 3 are removed; 77 was never sent and is ignored.
TEST(MessageChannelTest, AnAcknowledgementRemovesExactlyTheListedNumbers) {
  CMessageChannel channel;
  for (int i = 0; i < 5; ++i) Send(channel, "m" + std::to_string(i));
  const std::string ack = AckFrame("****", {1, 3, 77});
  channel.Feed(ack.data(), ack.size());
  std::vector<uint32_t> left;
  for (const auto& entry : channel.SentMessages()) left.push_back(entry.first);
  EXPECT_EQ(left, (std::vector<uint32_t>{0, 2, 4}));
}

// At second 100 the first drain has nothing to send and yields the idle byte. New messages go out
// as soon as they are committed. When the clock moves to 101, every unacknowledged message is sent
// again in number order.
TEST(MessageChannelTest, ANewSecondSendsEveryUnacknowledgedMessageTheSameSecondOnlyTheNewest) {
  int64_t now = 100;
  CMessageChannel channel([&now] { return now; });
  EXPECT_EQ(Drain(channel), "\0"s);
  Send(channel, "a");
  Send(channel, "bb");
  EXPECT_EQ(Drain(channel), MessageFrame("****", 0, "a") + MessageFrame("****", 1, "bb"));
  Send(channel, "ccc");
  EXPECT_EQ(Drain(channel), MessageFrame("****", 2, "ccc"));
  now = 101;
  EXPECT_EQ(Drain(channel), MessageFrame("****", 0, "a") + MessageFrame("****", 1, "bb") +
                                MessageFrame("****", 2, "ccc"));
}

TEST(MessageChannelTest, AcknowledgementsFollowTheMessagesAndFramesWaitForRoom) {
  CMessageChannel channel([] { return 7; });
  const std::string in = MessageFrame("****", 0, "x") + MessageFrame("****", 1, "y");
  channel.Feed(in.data(), in.size());
  Send(channel, "out");
  const std::string expected = MessageFrame("****", 0, "out") + AckFrame("****", {0, 1});
  // Three bytes at a time: the rest waits in the frame buffer, nothing new
  // is built meanwhile.
  EXPECT_EQ(Drain(channel, 3), expected);
  // Once they are built into frames, the acknowledgements are no longer pending.
  EXPECT_TRUE(channel.PendingAcknowledgements().empty());
}

TEST(MessageChannelTest, TheKeyFrameComesFirstUnlessSuppressed) {
  CMessageChannel channel;
  channel.SetKey(0x24232221);
  char small[4];
  // The key frame needs 5 bytes: the four key bytes, lowest first, and a zero byte. A 4-byte
  // buffer gets only the idle byte, and the key frame stays pending.
  EXPECT_EQ(channel.BuildFrames(small, sizeof small, false), 1u);
  EXPECT_EQ(small[0], '\0');
  char out[16];
  ASSERT_EQ(channel.BuildFrames(out, sizeof out, false), 5u);
  EXPECT_EQ(std::string(out, 5), "!\"#$\0"s);
  // The key frame is sent once, so this call has only the idle byte.
  EXPECT_EQ(channel.BuildFrames(out, sizeof out, false), 1u);

  CMessageChannel client;
  client.SetKey(0x24232221);
  EXPECT_EQ(client.BuildFrames(out, sizeof out, true), 1u);
  EXPECT_EQ(out[0], '\0');
}

TEST(MessageChannelTest, AKeyWithAZeroByteHasAShortText) {
  CMessageChannel channel;
  // The key text is the key's bytes, lowest first, up to the first zero byte, so only the two
  // lowest bytes count here.
  channel.SetKey(0x41004241);
  EXPECT_EQ(channel.KeyText(), "AB");
}

TEST(MessageChannelTest, TheGreetingTokenIsRecognised) {
  CMessageChannel channel;
  const std::string greeting = "KVS1\0"s;
  channel.Feed(greeting.data(), greeting.size());
  EXPECT_TRUE(channel.GreetingSeen());
  const std::string other = "KVS2\0"s;
  // A later token that differs clears the flag again.
  channel.Feed(other.data(), other.size());
  EXPECT_FALSE(channel.GreetingSeen());
}

struct ReconnectKeyCase {
  std::string bytes;
  uint32_t key;
};

// The key is the first token's four bytes read lowest first, after any leading zero bytes, so
// "ABCD" gives 0x44434241. Fewer than four bytes, or a zero byte among the first four, gives 0.
// The token needs no terminator.
TEST(MessageChannelTest, TheReconnectKeyIsTheFirstTokensFirstFourBytes) {
  const ReconnectKeyCase cases[] = {
      {"ABCDp0$1$x\0"s, 0x44434241},
      {"\0\0ABCDa0$"s, 0x44434241},
      {"ABC"s, 0},
      {"AB\0CD"s, 0},
      {"\0\0\0"s, 0},
  };
  for (const auto& c : cases) {
    CMessageChannel channel;
    channel.AppendIncoming(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(channel.ReadReconnectKey(), c.key) << c.bytes;
  }
}

TEST(MessageChannelTest, MergeTakesTheOthersBytesAndJoinsTheMessages) {
  CMessageChannel session;
  session.SetKey(0x44434241);
  Send(session, "s0");
  Send(session, "s1");
  const std::string in = MessageFrame("ABCD", 0, "r0");
  session.Feed(in.data(), in.size());

  CMessageChannel other;
  Send(other, "o0");
  const std::string other_in = MessageFrame("ABCD", 0, "dup") + MessageFrame("ABCD", 1, "r1") + "ABCDp2$";
  other.Feed(other_in.data(), other_in.size());

  // The session keeps its key, its outgoing numbering and its own message 0. The other channel's
  // "dup" under 0 is dropped and r1 is added. The other channel's unfinished 7-byte token
  // "ABCDp2$" moves into the session's incoming bytes.
  session.MergeFrom(other);
  EXPECT_EQ(session.KeyText(), "ABCD");
  EXPECT_EQ(session.NextOutgoingNumber(), 2u);
  EXPECT_EQ(session.SentMessages().at(0), "s0");
  EXPECT_EQ(session.ReceivedMessages().at(0).text, "r0");
  EXPECT_EQ(session.ReceivedMessages().at(1).text, "r1");
  EXPECT_EQ(session.IncomingLength(), 7u);
  EXPECT_EQ(Pop(session), "r0");
  EXPECT_EQ(Pop(session), "r1");
}

TEST(MessageChannelTest, ResetDropsOnlyTheBytesInTransit) {
  CMessageChannel channel([] { return 1; });
  Send(channel, "keep");
  const std::string partial = "****p0$";
  channel.Feed(partial.data(), partial.size());
  char out[4];
  // A 4-byte buffer leaves most of the frame waiting in the frame buffer.
  channel.BuildFrames(out, sizeof out, true);
  ASSERT_GT(channel.FrameBufferLength(), 0u);
  // Reset clears the half-sent frame buffer and the unfinished incoming token but keeps
  // unacknowledged messages so they can be sent again.
  channel.Reset();
  EXPECT_EQ(channel.FrameBufferLength(), 0u);
  EXPECT_EQ(channel.IncomingLength(), 0u);
  EXPECT_EQ(channel.SentMessages().size(), 1u);
}

}  // namespace

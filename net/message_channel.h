// A reliable, ordered exchange of messages over a byte stream that may break
// and be reconnected.
//
// Frames, each ended by one zero byte:
//   message          KKKK "p" <number> "$" <length> "$" <payload>
//   acknowledgement  KKKK "a0$" <length> "$" <BitStream int vector>
//   key              the four key bytes, lowest first
//   empty            (nothing: the zero byte alone)
// KKKK is the session key's text, "****" until a key is set. Numbers are
// decimal, unsigned, at most 10 digits and 2^32 - 1.
//
// Each outgoing message keeps its number until the peer acknowledges it and
// is framed again whenever frames are built in a new second. Incoming
// messages are held by number, within a window ahead of the next expected
// one, acknowledged, and handed out strictly in order.
//
// The messages held may take 8 MiB in all: past that the oldest to arrive
// are dropped first, never the next one in order. A dropped message is taken
// back from the acknowledgements still to be sent, so the peer sends it again.
//
// The bytes come from the network, so the parser trusts nothing: a token
// longer than any frame ends the connection (Feed answers false), numbers
// out of range and frames whose length does not match are ignored, and once
// a key is set, frames that carry another key are neither stored nor
// acknowledged. The key is a bearer token that travels in every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "net/growing_buffer.h"

namespace net {

// Seconds of wall-clock time; the channel asks it when it builds frames.
using SecondsClock = std::function<int64_t()>;

class CMessageChannel {
 public:
  // The largest payload a message frame may carry.
  static constexpr size_t kMaxPayloadLength = 1 << 20;
  // Key, type, two numbers of at most 10 digits, two "$" and the payload.
  static constexpr size_t kMaxTokenLength = 4 + 1 + 10 + 1 + 10 + 1 + kMaxPayloadLength;
  // Messages numbered this far or more ahead of the next expected one are
  // dropped unacknowledged; the sender sends them again.
  static constexpr uint32_t kReceiveWindow = 1024;
  // The payload bytes of all held messages together.
  static constexpr size_t kMaxHeldBytes = 8 << 20;

  struct HeldMessage {
    std::string text;
    uint64_t arrival = 0;  // the order in which held messages came
  };

  // The clock defaults to the C library's time().
  explicit CMessageChannel(SecondsClock clock = {});

  void AppendPayload(const char* bytes, size_t count);
  // Stores the payload under the next outgoing number and empties it.
  void CommitPayload();

  // Places up to `size` frame bytes in `destination` and returns their count.
  // `suppress_key_frame` is set by the client, which never sends a key frame.
  size_t BuildFrames(char* destination, size_t size, bool suppress_key_frame);

  // Takes received bytes and parses every complete frame. False when the
  // bytes hold a token longer than any frame: the incoming bytes are dropped
  // and the connection must be closed.
  bool Feed(const char* bytes, size_t count);
  // The two halves of Feed, for the accepting side, which looks at the
  // connection's first token before it is parsed.
  void AppendIncoming(const char* bytes, size_t count);
  bool ParseIncoming();

  bool IsMessageReady() const;
  // The next message in order, removed; empty when it has not arrived (the
  // expected number then stays where it is).
  void PopMessage(std::string& text);
  // Drops the held messages that cannot be handed out in order yet (a
  // number before them has not come), and their acknowledgements not yet
  // sent, so that the peer sends them again: a request that ends keeps
  // nothing out of order.
  void DropMessagesOutOfOrder();

  // Drops the bytes in transit (incoming, payload and frame buffers); the
  // messages, acknowledgements and counters stay.
  void Reset();
  void SetKey(uint32_t key);

  void AppendFrameBytes(const char* bytes, size_t count) { frames_.Append(bytes, count); }
  void EndFrame();

  // The key in the first four bytes of the first token of the incoming
  // buffer (leading zero bytes skipped), the first byte lowest; 0 when a
  // zero byte or the end of the buffer comes first.
  uint32_t ReadReconnectKey() const;
  // Whether more than `length` bytes of the incoming buffer's first token
  // (leading zero bytes skipped) have arrived.
  bool FirstTokenLongerThan(size_t length) const;
  // Joins a reconnected connection's channel into this one.
  void MergeFrom(const CMessageChannel& other);

  const std::string& KeyText() const { return key_text_; }
  uint32_t KeyValue() const { return key_value_; }
  bool GreetingSeen() const { return greeting_seen_; }
  bool KeyFramePending() const { return key_pending_; }
  uint32_t NextOutgoingNumber() const { return next_outgoing_; }
  uint32_t NextExpectedNumber() const { return next_expected_; }
  const std::map<uint32_t, std::string>& SentMessages() const { return sent_; }
  const std::map<uint32_t, HeldMessage>& ReceivedMessages() const { return received_; }
  size_t HeldBytes() const { return held_bytes_; }
  const std::set<uint32_t>& PendingAcknowledgements() const { return acknowledgements_; }
  size_t IncomingLength() const { return incoming_.Length(); }
  size_t FrameBufferLength() const { return frames_.Length(); }

 private:
  void AppendMessageFrame(uint32_t number, const std::string& payload);
  void AppendAcknowledgementFrame();
  void ClearIncoming();
  void ParseToken(std::string_view token);
  void ReceiveMessage(uint32_t number, std::string_view payload);
  void Hold(uint32_t number, std::string text);
  // Removes a held message and returns its text.
  std::string Forget(std::map<uint32_t, HeldMessage>::iterator held);
  // Drops the oldest held messages but the next in order while they take
  // more than kMaxHeldBytes.
  void KeepHeldBytesWithinCap();

  SecondsClock clock_;
  GrowingBuffer incoming_;
  // How many bytes of the incomplete token at the front of the incoming
  // buffer were already searched for its end.
  size_t incoming_searched_ = 0;
  GrowingBuffer payload_;
  GrowingBuffer frames_;
  std::optional<int64_t> last_full_send_;
  bool key_pending_ = false;
  uint32_t key_value_ = 0;
  std::string key_text_ = "****";
  bool key_set_ = false;
  bool greeting_seen_ = false;
  std::map<uint32_t, std::string> sent_;
  std::map<uint32_t, HeldMessage> received_;
  std::map<uint64_t, uint32_t> arrivals_;  // arrival to number, of every held message
  uint64_t next_arrival_ = 0;
  size_t held_bytes_ = 0;
  uint32_t next_outgoing_ = 0;
  uint32_t next_expected_ = 0;
  std::set<uint32_t> acknowledgements_;
};

}  // namespace net

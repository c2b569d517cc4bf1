/*
 * Carries numbered messages and their acknowledgements as zero-ended frames over a byte stream.
 * Payloads gather in payload_; CommitPayload numbers them into sent_, and BuildFrames turns sent_,
 * the pending acknowledgements and a pending key into frames and drains them into the caller's
 * buffer. Incoming bytes gather in incoming_, where ParseIncoming splits them at zero bytes and
 * ParseToken either erases acknowledged numbers from sent_ or holds messages in received_.
 * received_, arrivals_ and held_bytes_ change only together, through Hold and Forget. PopMessage
 * hands messages out by next_expected_.
 */
#include "net/message_channel.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "game/rules/bit_stream.h"
#include "net/session_greeting.h"

namespace net {
namespace {

// Ten digits are enough for 2^32 - 1 = 4294967295.
constexpr size_t kMaxDigits = 10;

// The decimal number at the front of `field`, read up to its first
// non-digit; no digits read as 0. Nothing when it has more than ten digits
// or exceeds 2^32 - 1.
std::optional<uint32_t> ReadDecimal(std::string_view field) {
  uint64_t value = 0;
  size_t digits = 0;
  while (digits < field.size() && field[digits] >= '0' && field[digits] <= '9') {
    // Digits are counted before they are added, so at most ten are summed and the 64-bit value
    // cannot overflow.
    if (++digits > kMaxDigits) return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(field[digits - 1] - '0');
  }
  // Example: "4294967296" has ten digits but exceeds 2^32 - 1, so it gives nothing.
  if (value > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(value);
}

void AppendDecimal(std::string& text, uint64_t value) {
  text += std::to_string(value);
}

int64_t WallClockSeconds() {
  return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace

CMessageChannel::CMessageChannel(SecondsClock clock) : clock_(std::move(clock)) {
  // An empty function stands for no clock given.
  if (!clock_) clock_ = WallClockSeconds;
}

void CMessageChannel::AppendPayload(const char* bytes, size_t count) {
  payload_.Append(bytes, count);
}

void CMessageChannel::CommitPayload() {
  // The message stays in sent_, framed again by BuildFrames, until an acknowledgement names its
  // number.
  sent_[next_outgoing_] = std::string(payload_.Data(), payload_.Length());
  ++next_outgoing_;
  payload_.Clear();
}

void CMessageChannel::EndFrame() {
  const char zero = '\0';
  frames_.Append(&zero, 1);
}

void CMessageChannel::AppendMessageFrame(uint32_t number, const std::string& payload) {
  // Example: key "****", number 7 and payload "hi" give "****p7$2$hi" and a zero byte.
  std::string head = key_text_;
  head += 'p';
  AppendDecimal(head, number);
  head += '$';
  AppendDecimal(head, payload.size());
  head += '$';
  AppendFrameBytes(head.data(), head.size());
  AppendFrameBytes(payload.data(), payload.size());
  EndFrame();
}

void CMessageChannel::AppendAcknowledgementFrame() {
  std::vector<int32_t> numbers;
  numbers.reserve(acknowledgements_.size());
  // The numbers travel as signed 32-bit values; ParseToken casts them back to unsigned.
  for (const uint32_t number : acknowledgements_) numbers.push_back(static_cast<int32_t>(number));
  // Each number is sent once here; ParseIncoming adds every still-held number again after it
  // parses a token.
  acknowledgements_.clear();
  std::string list;
  rules::BitStreamWriteIntVector(list, numbers);
  std::string head = key_text_ + "a0$";
  AppendDecimal(head, list.size());
  head += '$';
  AppendFrameBytes(head.data(), head.size());
  AppendFrameBytes(list.data(), list.size());
  EndFrame();
}

size_t CMessageChannel::BuildFrames(char* destination, size_t size, bool suppress_key_frame) {
  if (size == 0) return 0;
  if (key_pending_ && !suppress_key_frame) {
    // A key frame cannot fit in fewer than five bytes, so only an empty frame goes out and the key
    // stays pending.
    if (size < 5) {
      destination[0] = '\0';
      return 1;
    }
    // Lowest byte first, as ReadReconnectKey reads it back.
    for (int i = 0; i < 4; ++i) destination[i] = static_cast<char>((key_value_ >> (8 * i)) & 0xFF);
    destination[4] = '\0';
    key_pending_ = false;
    return 5;
  }
  // New frames are built only when the earlier ones were fully handed out, so a frame split across
  // calls is finished first.
  if (frames_.Empty()) {
    if (!sent_.empty()) {
      const int64_t now = clock_();
      // The first build in each new second repeats every unacknowledged message; later builds in
      // the same second repeat only the newest one.
      if (!last_full_send_ || *last_full_send_ != now) {
        last_full_send_ = now;
        for (const auto& [number, payload] : sent_) AppendMessageFrame(number, payload);
      } else {
        const auto& [number, payload] = *sent_.rbegin();
        AppendMessageFrame(number, payload);
      }
    } else if (acknowledgements_.empty()) {
      // With nothing to send, the output is one empty frame.
      destination[0] = '\0';
      return 1;
    }
    // Acknowledgements follow the message frames of the same build.
    if (!acknowledgements_.empty()) AppendAcknowledgementFrame();
  }
  // What does not fit stays in frames_ for the next call.
  const size_t count = std::min(size, frames_.Length());
  std::memcpy(destination, frames_.Data(), count);
  frames_.Consume(count);
  return count;
}

bool CMessageChannel::Feed(const char* bytes, size_t count) {
  AppendIncoming(bytes, count);
  return ParseIncoming();
}

void CMessageChannel::AppendIncoming(const char* bytes, size_t count) {
  incoming_.Append(bytes, count);
}

bool CMessageChannel::ParseIncoming() {
  const std::string_view held(incoming_.Data(), incoming_.Length());
  size_t position = 0;
  bool parsed_any = false;
  for (;;) {
    // Leading zero bytes, including the previous token's end, are skipped.
    const size_t start = held.find_first_not_of('\0', position);
    if (start == std::string_view::npos) {
      // Only zero bytes are left: one stays, as the end of a token would.
      ClearIncoming();
      if (!held.empty()) AppendIncoming("", 1);
      break;
    }
    // A long token arrives in many pieces: its end is searched for only in
    // the bytes that came since the last search.
    const size_t end = held.find('\0', std::max(start, incoming_searched_));
    if (end == std::string_view::npos) {
      // An incomplete token already longer than any frame cannot become valid.
      if (held.size() - start > kMaxTokenLength) {
        ClearIncoming();
        return false;
      }
      // Drops the parsed tokens and the zero bytes before the incomplete one, so it starts the
      // buffer; the count searched is then relative to that start.
      incoming_.Consume(start);
      incoming_searched_ = held.size() - start;
      break;
    }
    if (end - start > kMaxTokenLength) {
      ClearIncoming();
      return false;
    }
    ParseToken(held.substr(start, end - start));
    parsed_any = true;
    // The next search starts at this token's zero byte, which find_first_not_of skips.
    position = end;
  }
  if (parsed_any) {
    // Every message still held is acknowledged again after each parse that found a token, until
    // PopMessage removes it.
    for (const auto& entry : received_) acknowledgements_.insert(entry.first);
  }
  return true;
}

void CMessageChannel::ClearIncoming() {
  incoming_.Clear();
  incoming_searched_ = 0;
}

void CMessageChannel::ParseToken(std::string_view token) {
  // A token of exactly the greeting's length is treated only as a greeting; any other content of
  // that length clears greeting_seen_.
  if (token.size() == static_cast<size_t>(SessionGreetingTokenLength)) {
    greeting_seen_ = token == std::string_view(SessionGreeting, SessionGreetingTokenLength);
    return;
  }
  if (token.size() < 8) return;
  // Once this side has a key, only frames that carry it count.
  if (key_set_ && token.substr(0, key_text_.size()) != key_text_) return;
  // The type sits right after the four key bytes, with the number following it.
  const char type = token[4];
  const std::optional<uint32_t> number = ReadDecimal(token.substr(5));
  // The number has at least one digit at position 5, so its '$' cannot come before position 6.
  const size_t first_dollar = token.find('$', 6);
  const size_t length_start = first_dollar == std::string_view::npos ? token.size() : first_dollar + 1;
  const std::optional<uint32_t> length = ReadDecimal(token.substr(length_start));
  const size_t second_dollar = token.find('$', length_start);
  const size_t payload_start = second_dollar == std::string_view::npos ? token.size() : second_dollar + 1;
  const std::string_view payload = token.substr(payload_start);
  // Example: "****p7$2$hi" gives type 'p', number 7, length 2 and payload "hi", whose size
  // matches, so it is taken.
  if (!number || !length || payload.size() != *length) return;
  if (type == 'a') {
    std::vector<int32_t> numbers;
    rules::BitStreamReadIntVector(std::string(payload), 0, numbers);
    // Numbers not in sent_ are ignored by erase.
    for (const int32_t acknowledged : numbers) sent_.erase(static_cast<uint32_t>(acknowledged));
  } else if (type == 'p') {
    ReceiveMessage(*number, payload);
  }
}

void CMessageChannel::ReceiveMessage(uint32_t number, std::string_view payload) {
  // A message already taken comes again when its acknowledgement was lost:
  // it is acknowledged again but not held.
  if (number < next_expected_) {
    acknowledgements_.insert(number);
  } else if (number - next_expected_ < kReceiveWindow) {
    Hold(number, std::string(payload));
  }
}

void CMessageChannel::Hold(uint32_t number, std::string text) {
  // A message that comes again replaces the earlier text and counts as new.
  const auto earlier = received_.find(number);
  if (earlier != received_.end()) Forget(earlier);
  held_bytes_ += text.size();
  // Arrival numbers only grow, so arrivals_ runs from oldest to newest.
  arrivals_.emplace(next_arrival_, number);
  received_.emplace(number, HeldMessage{std::move(text), next_arrival_++});
  // The cap is applied after the message is added and may drop that message itself.
  KeepHeldBytesWithinCap();
}

std::string CMessageChannel::Forget(std::map<uint32_t, HeldMessage>::iterator held) {
  std::string text = std::move(held->second.text);
  // held_bytes_, arrivals_ and received_ are updated together, so the byte count keeps matching
  // the texts held.
  held_bytes_ -= text.size();
  arrivals_.erase(held->second.arrival);
  received_.erase(held);
  return text;
}

void CMessageChannel::KeepHeldBytesWithinCap() {
  auto oldest = arrivals_.begin();
  while (held_bytes_ > kMaxHeldBytes && oldest != arrivals_.end()) {
    const uint32_t number = oldest->second;
    // The iterator moves on before Forget erases its entry.
    ++oldest;
    // The next message in order is kept even when it alone exceeds the cap.
    if (number == next_expected_) continue;
    Forget(received_.find(number));
    // With its acknowledgement withdrawn, the peer sends the dropped message again.
    acknowledgements_.erase(number);
  }
}

void CMessageChannel::DropMessagesOutOfOrder() {
  // The run of numbers from the next expected one on is in order.
  auto held = received_.lower_bound(next_expected_);
  // Example: with 5 expected and 5, 6, 8 and 9 held, the run stops at 8, and 8 and 9 are dropped.
  for (uint32_t next = next_expected_; held != received_.end() && held->first == next; ++next) ++held;
  while (held != received_.end()) {
    acknowledgements_.erase(held->first);
    Forget(held++);
  }
}

bool CMessageChannel::IsMessageReady() const {
  return received_.count(next_expected_) != 0;
}

void CMessageChannel::PopMessage(std::string& text) {
  text.clear();
  while (!received_.empty() && received_.begin()->first < next_expected_) Forget(received_.begin());
  const auto found = received_.find(next_expected_);
  if (found == received_.end()) return;
  text = Forget(found);
  // Unsigned arithmetic makes the expected number wrap from 2^32 - 1 to 0.
  ++next_expected_;
}

void CMessageChannel::Reset() {
  ClearIncoming();
  payload_.Clear();
  frames_.Clear();
}

void CMessageChannel::SetKey(uint32_t key) {
  key_value_ = key;
  key_pending_ = true;
  key_text_.clear();
  // The key text ends at the first zero byte; key 0x44434241 gives "ABCD".
  for (int i = 0; i < 4; ++i) {
    const char byte = static_cast<char>((key >> (8 * i)) & 0xFF);
    if (byte == '\0') break;
    key_text_ += byte;
  }
  key_set_ = true;
  // After a key change, a greeting has to arrive again.
  greeting_seen_ = false;
}

uint32_t CMessageChannel::ReadReconnectKey() const {
  const std::string_view held(incoming_.Data(), incoming_.Length());
  const size_t start = held.find_first_not_of('\0');
  // A token shorter than four bytes holds no key.
  if (start == std::string_view::npos || held.size() - start < 4) return 0;
  uint32_t key = 0;
  for (int i = 0; i < 4; ++i) {
    const auto byte = static_cast<unsigned char>(held[start + static_cast<size_t>(i)]);
    if (byte == 0) return 0;
    key |= static_cast<uint32_t>(byte) << (8 * i);
  }
  return key;
}

bool CMessageChannel::FirstTokenLongerThan(size_t length) const {
  const std::string_view held(incoming_.Data(), incoming_.Length());
  const size_t start = held.find_first_not_of('\0');
  if (start == std::string_view::npos) return false;
  // Without a zero byte, the token's bytes so far are counted.
  const size_t end = std::min(held.find('\0', start), held.size());
  return end - start > length;
}

void CMessageChannel::MergeFrom(const CMessageChannel& other) {
  // The in-transit buffers and the pending key come from the other channel; the counters take
  // whichever is further.
  incoming_.ReplaceWith(other.incoming_);
  incoming_searched_ = other.incoming_searched_;
  payload_.ReplaceWith(other.payload_);
  frames_.ReplaceWith(other.frames_);
  key_pending_ = other.key_pending_;
  key_value_ = other.key_value_;
  next_outgoing_ = std::max(next_outgoing_, other.next_outgoing_);
  next_expected_ = std::max(next_expected_, other.next_expected_);
  // Map and set insertion keep this channel's entry for a number both hold.
  sent_.insert(other.sent_.begin(), other.sent_.end());
  acknowledgements_.insert(other.acknowledgements_.begin(), other.acknowledgements_.end());
  // The other's messages come after this one's, in the order they came there.
  for (const auto& [arrival, number] : other.arrivals_) {
    // A number this channel already holds keeps its own text; at cannot fail, as arrivals_ lists
    // only held numbers.
    if (received_.count(number) == 0) Hold(number, other.received_.at(number).text);
  }
}

}  // namespace net

// Encoded service messages: one printable text per message, in the record
// text coding (record_text_codec.h).
//
//   0   2 chars  message kind, 12-bit masked field
//   2   3 chars  length of the plain text tail, 18-bit masked field
//   5   2 chars  number of extra words, 12-bit masked field
//   7   2 chars  number of payload bytes, 12-bit masked field
//   9  22 chars  the four header words, encoded
//  31            the extra words, then the payload bytes, encoded
//                the plain text tail, unchanged
//
// Masked fields are written most significant digit first, XOR-ed with a mask.
// Header word 1 is the masking word: every mask of the message is derived
// from it, and header words 0 and 2 are XOR-ed with two of them.
//
// The masks are framing, not security: word 1 travels in the clear, so anyone
// can undo them. Nothing here authenticates a message. Header word 0 names
// the sender as the sender wrote it and proves nothing about who sent it;
// a reader must not trust it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

inline constexpr int MESSAGE_KIND_COUNT = 88;
inline constexpr int MESSAGE_KIND_INVALID = 88;
inline constexpr size_t MESSAGE_HEADER_POSITION = 9;
inline constexpr size_t MESSAGE_BODY_POSITION = 31;  // also the shortest message
// The text length travels in an 18-bit field, so 0x3FFFF is the most it can say.
inline constexpr size_t MAX_MESSAGE_TEXT_LENGTH = 0x3FFFF;
inline constexpr size_t MAX_MESSAGE_WORDS = 256;
inline constexpr size_t MAX_MESSAGE_BYTES = 1024;

// What the builder writes for a kind: extra words and payload bytes.
struct MessageKindShape {
  uint16_t words = 0;
  uint16_t bytes = 0;
};
extern const std::array<MessageKindShape, MESSAGE_KIND_COUNT> MessageKindTable;

// Word 0 the sender as written, word 1 the masking word, word 2 a protocol
// value, word 3 the message sequence number.
using MessageHeader = std::array<uint32_t, 4>;

// The masks of one message, all derived from its masking word.
struct MessageMasks {
  uint32_t kind, textLength, wordCount, byteCount, word0, word2;
};
MessageMasks DeriveMessageMasks(uint32_t maskWord);

void EncodeMaskedField12(std::string& text, uint32_t value, uint32_t mask);
void EncodeMaskedField18(std::string& text, uint32_t value, uint32_t mask);
// The kind 0-87 in the field's first two characters; MESSAGE_KIND_INVALID for
// a character outside the alphabet or a kind above 87.
int DecodeMaskedKind(std::string_view field, uint32_t mask);
// The value in the field's first two or three characters; -1 when a character
// is outside the alphabet or the field is short.
int32_t DecodeMaskedField12(std::string_view field, uint32_t mask);
int32_t DecodeMaskedField18(std::string_view field, uint32_t mask);

// Writes one message into `output`: the kind's extra words and payload bytes
// (MessageKindTable) are taken from the front of `extraWords` and `payload`,
// and the text ends at its first NUL, if any. Returns true on failure, with
// `output` empty: a kind outside 0-87, fewer words or bytes than the kind
// needs, or a text longer than MAX_MESSAGE_TEXT_LENGTH.
bool BuildEncodedMessage(std::string& output, int kind, uint32_t word0, uint32_t maskWord, uint32_t word2,
                         uint32_t word3, std::span<const uint32_t> extraWords, std::span<const uint8_t> payload,
                         std::string_view text);

// Reads the kind and the unmasked header words of a message. Returns true on
// failure: a message shorter than MESSAGE_BODY_POSITION gives kind 0 and
// leaves `header` untouched; an invalid kind gives MESSAGE_KIND_INVALID with
// the header read.
bool ParseMessageHeader(std::string_view message, int& kind, MessageHeader& header);

struct EncodedMessage {
  int kind = 0;
  MessageHeader header{};
  std::vector<uint32_t> words;
  std::vector<uint8_t> bytes;
  std::string text;
};

// Reads a whole message, taking its counts from its own prefix; characters
// after the message are ignored. Returns true on any error (short text,
// invalid kind, an invalid or excessive count, a message shorter than its
// counts announce), leaving `parsed` untouched.
bool ParseEncodedMessage(std::string_view message, EncodedMessage& parsed);

// The position just behind the first message of `messages` when another
// message follows it; nothing when the first message is malformed or cut
// short, or is followed by the end of the text, a NUL or ".".
std::optional<size_t> FindNextEncodedMessage(std::string_view messages);

}  // namespace rules

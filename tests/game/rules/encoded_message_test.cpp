/*
 * Exercises the encoded-message format. The builder writes a 31-character head, with masked count
 * fields at offsets 0, 2, 5 and 7 and the four header words from offset 9, followed by the kind's
 * words, its bytes and the text; the parsers read it back. The builder and both parsers answer
 * false on success and true on refusal: a refused build empties its output, and a refused full
 * parse leaves its output as it was. Each field's mask comes from DeriveMessageMasks of the
 * masking word, and FindNextEncodedMessage steps from one message to the next until a dot, a NUL
 * or the end.
 */
#include "game/rules/encoded_message.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "game/rules/record_text_codec.h"

namespace rules {
namespace {

constexpr uint32_t kSender = 4711;
constexpr uint32_t kMaskWord = 1765432109;  // callers pass the time in seconds
constexpr uint32_t kProtocol = 0x10622;

// Buffers as large as the largest kind needs, with values that differ.
struct Buffers {
  std::vector<uint32_t> words = std::vector<uint32_t>(58);
  std::vector<uint8_t> bytes = std::vector<uint8_t>(24);
  Buffers() {
    // Each word is i + 1 times one odd constant, and multiplying by an odd number is one-to-one
    // modulo 2^32, so all 58 words differ and a word read from the wrong slot fails the
    // comparison.
    for (size_t i = 0; i < words.size(); ++i) words[i] = 0x9E3779B9u * static_cast<uint32_t>(i + 1);
    // Bytes run from 200 to 223, all distinct and below 256, so none wraps.
    std::iota(bytes.begin(), bytes.end(), uint8_t{200});
  }
};

// The builder takes only as many words and bytes as the kind needs. A refusal fails the calling
// test, and whatever the builder left in the string is still returned.
std::string Build(int kind, std::string_view text = "", uint32_t sequence = 0) {
  const Buffers buffers;
  std::string message;
  EXPECT_FALSE(BuildEncodedMessage(message, kind, kSender, kMaskWord, kProtocol, sequence, buffers.words,
                                   buffers.bytes, text));
  return message;
}

// Rewrites one prefix field of a built message with the masks it was built with.
std::string WithField(std::string message, size_t position, uint32_t value, bool wide = false) {
  // The mask follows the position: 0 for the kind, 2 for the text length, 5 for the word count and
  // anything else for the byte count. The 18-bit encoding is three characters and the 12-bit one
  // two, so replace overwrites exactly that field; WithField(good, 5, 257) thus claims 257 words.
  const MessageMasks masks = DeriveMessageMasks(kMaskWord);
  const uint32_t mask = position == 0 ? masks.kind : position == 2 ? masks.textLength
                        : position == 5 ? masks.wordCount : masks.byteCount;
  std::string field;
  if (wide) EncodeMaskedField18(field, value, mask);
  else EncodeMaskedField12(field, value, mask);
  return message.replace(position, field.size(), field);
}

TEST(EncodedMessageTest, EveryKindRoundTrips) {
  const Buffers buffers;
  for (int kind = 0; kind < MESSAGE_KIND_COUNT; ++kind) {
    // Every third kind (0, 3, 6 and so on) gets no text; the others get a multi-byte text, which
    // the size check counts in bytes.
    const std::string text = kind % 3 == 0 ? "" : "麻雀 " + std::to_string(kind);
    const std::string message = Build(kind, text, static_cast<uint32_t>(kind) * 7);
    const MessageKindShape shape = MessageKindTable[kind];
    EXPECT_EQ(message.size(), 31 + EncodedWordLength(shape.words) + EncodedByteLength(shape.bytes) + text.size());

    EncodedMessage parsed;
    ASSERT_FALSE(ParseEncodedMessage(message, parsed)) << kind;
    EXPECT_EQ(parsed.kind, kind);
    EXPECT_EQ(parsed.header, (MessageHeader{kSender, kMaskWord, kProtocol, static_cast<uint32_t>(kind) * 7}));
    EXPECT_EQ(parsed.words, std::vector<uint32_t>(buffers.words.begin(), buffers.words.begin() + shape.words));
    EXPECT_EQ(parsed.bytes, std::vector<uint8_t>(buffers.bytes.begin(), buffers.bytes.begin() + shape.bytes));
    EXPECT_EQ(parsed.text, text);

    int headerKind = -1;
    MessageHeader header{};
    EXPECT_FALSE(ParseMessageHeader(message, headerKind, header));
    EXPECT_EQ(headerKind, kind);
    EXPECT_EQ(header, parsed.header);
  }
  // Spot checks of the kind table.
  EXPECT_EQ(MessageKindTable[2].words + MessageKindTable[2].bytes, 0);
  // Kind 42 is the one that needs the 58 words and 24 bytes that Buffers provides.
  EXPECT_EQ(MessageKindTable[42].words, 58);
  EXPECT_EQ(MessageKindTable[42].bytes, 24);
  EXPECT_EQ(MessageKindTable[87].words, 1);
}

TEST(EncodedMessageTest, AnEmptyMessageIsThirtyOneCharacters) {
  const std::string message = Build(2);
  EXPECT_EQ(message.size(), 31u);
  EXPECT_EQ(message.c_str()[31], '\0');
  for (char c : message) EXPECT_GE(DecodeTextDigit(c), 0) << message;
  // Thirty characters are not a message.
  int kind = 5;
  // Kind and header are preset so the checks below show what a refused header read writes: the
  // kind becomes 0 and the header keeps these values.
  MessageHeader header = {1, 2, 3, 4};
  EXPECT_TRUE(ParseMessageHeader(message.substr(0, 30), kind, header));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(header, (MessageHeader{1, 2, 3, 4}));
  EncodedMessage parsed;
  EXPECT_TRUE(ParseEncodedMessage(message.substr(0, 30), parsed));
}

TEST(EncodedMessageTest, HeaderWordsAreMaskedAndOnlyTheMaskingWordIsPlain) {
  const std::string message = Build(2, "", 99);
  MessageHeader raw{};
  // DecodeWords reads the four header words at offset 9 as stored, without unmasking, so words 0
  // and 2 show masked and words 1 and 3 plain.
  DecodeWords(std::string_view(message).substr(9), raw);
  EXPECT_NE(raw[0], kSender);
  EXPECT_EQ(raw[1], kMaskWord);
  EXPECT_NE(raw[2], kProtocol);
  EXPECT_EQ(raw[3], 99u);
  // Another masking word changes the prefix and the masked words.
  const Buffers buffers;
  std::string other;
  BuildEncodedMessage(other, 2, kSender, kMaskWord + 1, kProtocol, 99, buffers.words, buffers.bytes, "");
  EXPECT_NE(other.substr(0, 9), message.substr(0, 9));
  EncodedMessage parsed;
  ASSERT_FALSE(ParseEncodedMessage(other, parsed));
  // The parser can unmask with the plain word 1, so the sender still reads back under the other
  // masking word.
  EXPECT_EQ(parsed.header[0], kSender);
}

TEST(EncodedMessageTest, MaskedFieldsRoundTripAndRejectForeignCharacters) {
  for (uint32_t mask : {0u, 0xFFFFFFFFu, 0x12345678u}) {
    // Every 12-bit value round-trips through the field, but DecodeMaskedKind accepts only values
    // below 88: 87 decodes as a kind, while 88 and 0xFFF give MESSAGE_KIND_INVALID.
    for (uint32_t value : {0u, 1u, 87u, 88u, 0xFFFu}) {
      std::string field;
      EncodeMaskedField12(field, value, mask);
      ASSERT_EQ(field.size(), 2u);
      EXPECT_EQ(DecodeMaskedField12(field, mask), static_cast<int32_t>(value));
      EXPECT_EQ(DecodeMaskedKind(field, mask), value < 88 ? static_cast<int>(value) : MESSAGE_KIND_INVALID);
    }
    for (uint32_t value : {0u, 0x20000u, 0x3FFFFu}) {
      std::string field;
      EncodeMaskedField18(field, value, mask);
      ASSERT_EQ(field.size(), 3u);
      EXPECT_EQ(DecodeMaskedField18(field, mask), static_cast<int32_t>(value));
    }
    // A dot is no field character and gives -1; two characters are too few for the three that an
    // 18-bit field takes.
    EXPECT_EQ(DecodeMaskedField12("A.", mask), -1);
    EXPECT_EQ(DecodeMaskedField18("AA", mask), -1);
    EXPECT_EQ(DecodeMaskedKind(" A", mask), MESSAGE_KIND_INVALID);
  }
  // Each field has its own mask.
  const MessageMasks m = DeriveMessageMasks(kMaskWord);
  // A set drops duplicates, so six elements mean no two of the six masks are equal.
  const std::set<uint32_t> distinct = {m.kind, m.textLength, m.wordCount, m.byteCount, m.word0, m.word2};
  EXPECT_EQ(distinct.size(), 6u);
}

TEST(EncodedMessageTest, TheTextLimitIsWhatItsFieldCanHold) {
  // MAX_MESSAGE_TEXT_LENGTH is 0x3FFFF, the largest value the 18-bit length field holds.
  const std::string longest(MAX_MESSAGE_TEXT_LENGTH, 'x');
  const std::string message = Build(2, longest);
  EncodedMessage parsed;
  ASSERT_FALSE(ParseEncodedMessage(message, parsed));
  EXPECT_EQ(parsed.text.size(), 0x3FFFFu);
  // 0x40000 would read back as a length of 0: refused, the output left empty.
  const Buffers buffers;
  std::string output = "stale";
  EXPECT_TRUE(BuildEncodedMessage(output, 2, kSender, kMaskWord, kProtocol, 0, buffers.words, buffers.bytes,
                                  std::string(0x40000, 'x')));
  EXPECT_TRUE(output.empty());
}

TEST(EncodedMessageTest, BuilderRefusals) {
  const Buffers buffers;
  const std::vector<uint8_t> oneByte = {7};
  // Each row breaks one precondition: a kind outside 0 to 87, a byte span shorter than kind 4
  // needs, or only the first 42 words for kind 33.
  const struct {
    const char* name;
    int kind;
    std::span<const uint32_t> words;
    std::span<const uint8_t> bytes;
  } cases[] = {
      {"negative kind", -1, buffers.words, buffers.bytes},
      {"kind 88", 88, buffers.words, buffers.bytes},
      {"payload shorter than kind 4 needs", 4, buffers.words, oneByte},
      {"fewer words than kind 33 needs", 33, std::span(buffers.words).first(42), buffers.bytes},
  };
  for (const auto& c : cases) {
    std::string output = "stale";
    EXPECT_TRUE(BuildEncodedMessage(output, c.kind, 1, 2, 3, 4, c.words, c.bytes, "")) << c.name;
    EXPECT_TRUE(output.empty()) << c.name;
  }
  // The text ends at its first NUL, as a terminated text does.
  EncodedMessage parsed;
  ASSERT_FALSE(ParseEncodedMessage(Build(2, std::string_view("ab\0cd", 5)), parsed));
  EXPECT_EQ(parsed.text, "ab");
}

TEST(EncodedMessageTest, MalformedMessagesAreRefused) {
  const std::string good = Build(3, "tail");  // one word, one byte
  // badPrefix marks rows whose count fields are out of range, unreadable or larger than the
  // message. The last two rows keep a readable prefix and fail later: on a text length of 5
  // against the four-character tail, or on a message one character short.
  const struct {
    const char* name;
    std::string message;
    bool badPrefix;  // then the walk cannot step past it either
  } cases[] = {
      {"kind 88", WithField(good, 0, 88), true},
      {"kind 4095", WithField(good, 0, 4095), true},
      {"foreign character in the kind", "." + good.substr(1), true},
      {"foreign character in the text length", good.substr(0, 3) + "*" + good.substr(4), true},
      {"257 words", WithField(good, 5, 257), true},
      {"1025 bytes", WithField(good, 7, 1025), true},
      {"foreign character in the byte count", good.substr(0, 8) + " " + good.substr(9), true},
      {"more words than the message holds", WithField(good, 5, 40), true},
      {"text longer than the message", WithField(good, 2, 5, true), false},
      {"message cut short", good.substr(0, good.size() - 1), false},
  };
  for (const auto& c : cases) {
    EncodedMessage parsed;
    parsed.text = "untouched";
    EXPECT_TRUE(ParseEncodedMessage(c.message, parsed)) << c.name;
    EXPECT_EQ(parsed.text, "untouched") << c.name;
    if (c.badPrefix) {
      // Appending a good message shows the walk does not skip over a bad one to reach it.
      EXPECT_FALSE(FindNextEncodedMessage(c.message + good).has_value()) << c.name;
    }
  }
  // An invalid kind fails the header reader too, which still reports the header.
  for (const std::string& bad : {WithField(good, 0, 88), "." + good.substr(1)}) {
    int kind = 0;
    MessageHeader header{};
    // The masking word travels plain, so the header still reads even when the kind is refused.
    EXPECT_TRUE(ParseMessageHeader(bad, kind, header));
    EXPECT_EQ(kind, MESSAGE_KIND_INVALID);
    EXPECT_EQ(header[1], kMaskWord);
  }
}

TEST(EncodedMessageTest, ConcatenatedMessagesAreWalkedUpToADot) {
  const std::vector<std::string> messages = {Build(2), Build(42, "first"), Build(3, "x"), Build(87)};
  std::string all;
  for (const std::string& m : messages) all += m;
  all += ".";
  all += Build(5);  // behind the dot: not reached

  std::vector<int> kinds;
  std::string_view rest = all;
  for (;;) {
    EncodedMessage parsed;
    ASSERT_FALSE(ParseEncodedMessage(rest, parsed));
    kinds.push_back(parsed.kind);
    // The answer is the offset of the next message, which is the length of the current one, or
    // nothing at a dot, a NUL or the end.
    const std::optional<size_t> next = FindNextEncodedMessage(rest);
    if (!next) break;
    EXPECT_EQ(*next, messages[kinds.size() - 1].size());
    rest.remove_prefix(*next);
  }
  EXPECT_EQ(kinds, (std::vector<int>{2, 42, 3, 87}));
  // The end of the text or a NUL ends the walk as well.
  EXPECT_FALSE(FindNextEncodedMessage(messages[0]).has_value());
  EXPECT_FALSE(FindNextEncodedMessage(messages[0] + '\0' + messages[1]).has_value());
  // A NUL within the first 31 characters is no message.
  std::string withNul = messages[0] + messages[1];
  // Index 30 is the last of the first message's 31 head characters.
  withNul[30] = '\0';
  EXPECT_FALSE(FindNextEncodedMessage(withNul).has_value());
}

}  // namespace
}  // namespace rules

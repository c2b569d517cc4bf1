/*
 * Builds and reads the masked service messages laid out in the header. A kind table fixes how many
 * extra words and payload bytes each kind carries, and every masked field is XOR-ed with a mask
 * derived from header word 1 through Mix. BuildEncodedMessage writes the prefix, header, words,
 * bytes and text in layout order. On the reading side, ParseMessageHeader unmasks the header and
 * the kind, and ReadFrame adds the three counts. ParseEncodedMessage and FindNextEncodedMessage
 * use that frame to slice out a whole message or to step to the next one. The reader takes its
 * counts from the message itself, not from the kind table.
 */
#include "game/rules/encoded_message.h"

#include "game/rules/record_text_codec.h"

namespace rules {

namespace {

// One row of the kind table: the kind number and the counts of extra words and payload bytes that
// the builder writes for it.
struct KindEntry {
  int kind;
  uint16_t words;
  uint16_t bytes;
};

// Kinds with extra words or payload bytes; every other kind has neither.
constexpr KindEntry kKindEntries[] = {
    {1, 0, 2},   {3, 1, 1},   {4, 0, 2},   {5, 0, 1},   {11, 0, 1},  {13, 0, 1},  {14, 0, 1},  {15, 0, 2},
    {16, 0, 2},  {18, 0, 4},  {19, 1, 4},  {20, 1, 1},  {21, 1, 1},  {22, 1, 1},  {23, 1, 1},  {24, 1, 1},
    {25, 1, 2},  {26, 0, 1},  {27, 1, 4},  {29, 0, 1},  {31, 1, 1},  {32, 4, 0},  {33, 43, 0}, {34, 1, 0},
    {35, 0, 2},  {36, 3, 0},  {37, 3, 0},  {38, 0, 1},  {39, 49, 14}, {40, 0, 5}, {42, 58, 24}, {43, 4, 8},
    {44, 4, 4},  {45, 0, 3},  {46, 0, 2},  {47, 0, 2},  {49, 0, 2},  {50, 0, 2},  {52, 4, 4},  {53, 0, 15},
    {54, 0, 16}, {55, 0, 1},  {56, 0, 1},  {57, 0, 1},  {58, 1, 2},  {61, 0, 3},  {62, 0, 1},  {63, 0, 2},
    {64, 0, 11}, {65, 0, 6},  {67, 0, 2},  {68, 1, 2},  {69, 0, 7},  {70, 0, 10}, {72, 0, 1},  {73, 0, 2},
    {75, 0, 1},  {76, 0, 2},  {77, 0, 2},  {79, 0, 1},  {80, 0, 2},  {81, 0, 1},  {84, 7, 0},  {87, 1, 0},
};

// The table starts value-initialised, so a kind without a row gets zero words and zero bytes; kind
// 2, for example, has no row and stays {0, 0}.
constexpr std::array<MessageKindShape, MESSAGE_KIND_COUNT> MakeKindTable() {
  std::array<MessageKindShape, MESSAGE_KIND_COUNT> table{};
  for (const KindEntry& e : kKindEntries) table[e.kind] = {e.words, e.bytes};
  return table;
}

// Checked at compile time because ReadFrame rejects counts above MAX_MESSAGE_WORDS or
// MAX_MESSAGE_BYTES, so a row over them would let the builder write messages its own parser
// refuses.
constexpr bool KindsFitTheLimits() {
  for (const KindEntry& e : kKindEntries)
    if (e.words > MAX_MESSAGE_WORDS || e.bytes > MAX_MESSAGE_BYTES) return false;
  return true;
}
static_assert(KindsFitTheLimits());

// A 32-bit integer mix: every bit of the input moves every bit of the output.
uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

// Emits `digits` characters, highest first: the value is XOR-ed with the mask and shifted right by
// six bits more for each earlier digit, so two digits take the shifts 6 and 0.
void EncodeMaskedField(std::string& text, uint32_t value, uint32_t mask, int digits) {
  const uint32_t masked = value ^ mask;
  for (int digit = digits - 1; digit >= 0; --digit) text.push_back(EncodeTextDigit(static_cast<int>(masked >> (6 * digit))));
}

// Reverses EncodeMaskedField: it reads six bits per character, XORs with the mask and keeps the
// low 6*digits bits. With two digits 1 and 2 the value is 1*64+2 = 66, returned as (66 ^ mask) &
// 0xFFF. Short input or a character that DecodeTextDigit rejects gives -1, which a 12- or 18-bit
// result can never be.
int32_t DecodeMaskedField(std::string_view field, uint32_t mask, int digits) {
  if (field.size() < static_cast<size_t>(digits)) return -1;
  uint32_t value = 0;
  for (int i = 0; i < digits; ++i) {
    const int digit = DecodeTextDigit(field[i]);
    if (digit < 0) return -1;
    value = (value << 6) | static_cast<uint32_t>(digit);
  }
  const uint32_t bits = (1u << (6 * digits)) - 1;
  return static_cast<int32_t>((value ^ mask) & bits);
}

// The counts of a message after its kind and header have been read.
struct MessageFrame {
  uint32_t textLength = 0;
  uint32_t wordCount = 0;
  uint32_t byteCount = 0;

  // Sections follow one another from the body position (words, then bytes, then text), so each
  // position adds the encoded length of the section before it, and Length is where the message
  // ends.
  size_t WordsPosition() const { return MESSAGE_BODY_POSITION; }
  size_t BytesPosition() const { return WordsPosition() + EncodedWordLength(wordCount); }
  size_t TextPosition() const { return BytesPosition() + EncodedByteLength(byteCount); }
  size_t Length() const { return TextPosition() + textLength; }
};

// Reads the prefix and header of a message that has a valid kind and counts
// within the limits.
std::optional<MessageFrame> ReadFrame(std::string_view message, int& kind, MessageHeader& header) {
  // A short message or an invalid kind fails here. Header word 1 is never masked, so the masks of
  // the counts can be derived from it as read.
  if (ParseMessageHeader(message, kind, header)) return std::nullopt;
  const MessageMasks masks = DeriveMessageMasks(header[1]);
  // Offsets 2, 5 and 7 are the text length, word count and byte count fields of the layout.
  const int32_t textLength = DecodeMaskedField18(message.substr(2), masks.textLength);
  const int32_t wordCount = DecodeMaskedField12(message.substr(5), masks.wordCount);
  const int32_t byteCount = DecodeMaskedField12(message.substr(7), masks.byteCount);
  if (textLength < 0 || wordCount < 0 || byteCount < 0) return std::nullopt;
  MessageFrame frame{static_cast<uint32_t>(textLength), static_cast<uint32_t>(wordCount),
                     static_cast<uint32_t>(byteCount)};
  // Bounding the counts bounds the vectors that ParseEncodedMessage sizes from them.
  if (frame.textLength > MAX_MESSAGE_TEXT_LENGTH || frame.wordCount > MAX_MESSAGE_WORDS ||
      frame.byteCount > MAX_MESSAGE_BYTES)
    return std::nullopt;
  return frame;
}

}  // namespace

// Filled from kKindEntries by MakeKindTable.
const std::array<MessageKindShape, MESSAGE_KIND_COUNT> MessageKindTable = MakeKindTable();

// Sender and reader agree on the masks only through header word 1, so a decoder must derive them
// from the same word.
MessageMasks DeriveMessageMasks(uint32_t maskWord) {
  // One salt per mask, so that no two fields share a mask.
  return {Mix(maskWord ^ 0x1D5A0C37u), Mix(maskWord ^ 0x6E21B94Fu), Mix(maskWord ^ 0x93C4E681u),
          Mix(maskWord ^ 0xA7F3125Du), Mix(maskWord ^ 0x4B86D7E3u), Mix(maskWord ^ 0xF0193A6Bu)};
}

// Two characters carry a 12-bit field and three carry an 18-bit one, six bits each.
void EncodeMaskedField12(std::string& text, uint32_t value, uint32_t mask) { EncodeMaskedField(text, value, mask, 2); }

void EncodeMaskedField18(std::string& text, uint32_t value, uint32_t mask) { EncodeMaskedField(text, value, mask, 3); }

// A decode failure (-1) and a value from 88 to 4095 both become MESSAGE_KIND_INVALID, which
// ParseMessageHeader treats as failure.
int DecodeMaskedKind(std::string_view field, uint32_t mask) {
  const int32_t kind = DecodeMaskedField12(field, mask);
  return (kind < 0 || kind >= MESSAGE_KIND_COUNT) ? MESSAGE_KIND_INVALID : kind;
}

int32_t DecodeMaskedField12(std::string_view field, uint32_t mask) { return DecodeMaskedField(field, mask, 2); }

int32_t DecodeMaskedField18(std::string_view field, uint32_t mask) { return DecodeMaskedField(field, mask, 3); }

bool BuildEncodedMessage(std::string& output, int kind, uint32_t word0, uint32_t maskWord, uint32_t word2,
                         uint32_t word3, std::span<const uint32_t> extraWords, std::span<const uint8_t> payload,
                         std::string_view text) {
  // Cleared first so that every failure return leaves `output` empty.
  output.clear();
  // The cut at the first NUL comes before the length check, so a text with a NUL is measured only
  // up to it. When there is no NUL, find returns npos and substr keeps the whole text.
  text = text.substr(0, text.find('\0'));
  if (kind < 0 || kind >= MESSAGE_KIND_COUNT) return true;
  const MessageKindShape shape = MessageKindTable[kind];
  // These checks keep the first() calls below within the spans; elements beyond the kind's shape
  // are ignored.
  if (extraWords.size() < shape.words || payload.size() < shape.bytes || text.size() > MAX_MESSAGE_TEXT_LENGTH)
    return true;

  const MessageMasks masks = DeriveMessageMasks(maskWord);
  output.reserve(MESSAGE_BODY_POSITION + EncodedWordLength(shape.words) + EncodedByteLength(shape.bytes) +
                 text.size());
  // The fields are written in layout order, with counts taken from the kind's shape rather than
  // from the spans' sizes, so a parser that reads the counts finds exactly what follows.
  EncodeMaskedField12(output, static_cast<uint32_t>(kind), masks.kind);
  EncodeMaskedField18(output, static_cast<uint32_t>(text.size()), masks.textLength);
  EncodeMaskedField12(output, shape.words, masks.wordCount);
  EncodeMaskedField12(output, shape.bytes, masks.byteCount);
  // Words 0 and 2 are masked. Word 1 must stay in the clear because the reader derives the masks
  // from it, and word 3 goes as given.
  const MessageHeader header = {word0 ^ masks.word0, maskWord, word2 ^ masks.word2, word3};
  EncodeWords(output, header);
  EncodeWords(output, extraWords.first(shape.words));
  EncodeBytes(output, payload.first(shape.bytes));
  output.append(text);
  return false;
}

bool ParseMessageHeader(std::string_view message, int& kind, MessageHeader& header) {
  // On this path `header` is left untouched.
  if (message.size() < MESSAGE_BODY_POSITION) {
    kind = 0;
    return true;
  }
  // The header is decoded before the kind because the kind's mask comes from word 1.
  DecodeWords(message.substr(MESSAGE_HEADER_POSITION), header);
  const MessageMasks masks = DeriveMessageMasks(header[1]);
  header[0] ^= masks.word0;
  header[2] ^= masks.word2;
  // The kind field is the first two characters of the message itself.
  kind = DecodeMaskedKind(message, masks.kind);
  return kind == MESSAGE_KIND_INVALID;
}

bool ParseEncodedMessage(std::string_view message, EncodedMessage& parsed) {
  // Everything is read into a local and moved into `parsed` only on success, so a failure leaves
  // `parsed` as it was.
  EncodedMessage read;
  const std::optional<MessageFrame> frame = ReadFrame(message, read.kind, read.header);
  // A message shorter than its counts announce fails here, which also keeps the substr calls below
  // inside the text; characters past Length are ignored.
  if (!frame || message.size() < frame->Length()) return true;
  read.words.resize(frame->wordCount);
  read.bytes.resize(frame->byteCount);
  DecodeWords(message.substr(frame->WordsPosition()), read.words);
  DecodeBytes(message.substr(frame->BytesPosition()), read.bytes);
  read.text = message.substr(frame->TextPosition(), frame->textLength);
  parsed = std::move(read);
  return false;
}

std::optional<size_t> FindNextEncodedMessage(std::string_view messages) {
  // A NUL anywhere in the fixed prefix and header ends the search before any field is decoded.
  if (messages.size() < MESSAGE_BODY_POSITION ||
      messages.substr(0, MESSAGE_BODY_POSITION).find('\0') != std::string_view::npos)
    return std::nullopt;
  int kind = 0;
  MessageHeader header{};
  const std::optional<MessageFrame> frame = ReadFrame(messages, kind, header);
  // Length must be strictly less than the size, so that at least one character follows the first
  // message.
  if (!frame || frame->Length() >= messages.size()) return std::nullopt;
  const char next = messages[frame->Length()];
  // A '.' or a NUL after the first message marks the end of the sequence; anything else is taken
  // as the start of the next message.
  if (next == '.' || next == '\0') return std::nullopt;
  return frame->Length();
}

}  // namespace rules

#include "game/rules/bit_stream.h"

#include <array>

namespace rules {

namespace {

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Both foreign values have bit 5 set, so inside a value they read as 1 bits
// and end it at the next pair.
constexpr int kPadDigit = 126;
constexpr int kForeignDigit = 127;

constexpr std::array<uint8_t, 256> MakeDecodeTable() {
  std::array<uint8_t, 256> table{};
  for (auto& entry : table) entry = kForeignDigit;
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kDigits[i])] = static_cast<uint8_t>(i);
  table['='] = kPadDigit;
  return table;
}

constexpr std::array<uint8_t, 256> kDecodeTable = MakeDecodeTable();

// Packs bits into digits, most significant bit of each digit first.
class DigitWriter {
 public:
  explicit DigitWriter(std::string& text) : text_(text), start_(text.size()) {}

  void Put(unsigned bit) {
    digit_ = (digit_ << 1) | bit;
    if (++bits_ == 6) {
      text_.push_back(kDigits[digit_]);
      digit_ = 0;
      bits_ = 0;
    }
  }

  // Pads the last digit with 1 bits and reports the characters appended.
  int Finish() {
    while (bits_ != 0) Put(1);
    return static_cast<int>(text_.size() - start_);
  }

 private:
  std::string& text_;
  size_t start_;
  unsigned digit_ = 0;
  int bits_ = 0;
};

// Takes bits from the digits at the position on; past the end of the text a
// digit reads as a foreign character.
class DigitReader {
 public:
  DigitReader(const std::string& text, size_t pos) : text_(text), pos_(pos) {}

  unsigned Take() {
    if (left_ == 0) {
      digit_ = pos_ < text_.size() ? kDecodeTable[static_cast<uint8_t>(text_[pos_])] : kForeignDigit;
      ++pos_;
      left_ = 6;
    }
    --left_;
    return (digit_ >> left_) & 1u;
  }

  size_t pos() const { return pos_; }

 private:
  const std::string& text_;
  size_t pos_;
  unsigned digit_ = 0;
  int left_ = 0;
};

int WriteMagnitude(std::string& text, uint32_t magnitude, unsigned sign) {
  DigitWriter writer(text);
  for (; magnitude != 0; magnitude >>= 1) {
    writer.Put(0);
    writer.Put(magnitude & 1u);
  }
  writer.Put(1);
  writer.Put(sign);
  return writer.Finish();
}

// Reads pairs up to the terminator. Bits beyond the 32nd cannot belong to a
// written value and are dropped.
size_t ReadMagnitude(const std::string& text, size_t pos, uint32_t& magnitude, bool& negative) {
  magnitude = 0;
  negative = false;
  if (pos >= text.size()) return pos;
  DigitReader reader(text, pos);
  for (unsigned k = 0;; ++k) {
    const unsigned terminator = reader.Take();
    const unsigned bit = reader.Take();
    if (terminator) {
      negative = bit != 0;
      break;
    }
    if (k < 32) magnitude |= bit << k;
  }
  return reader.pos();
}

}  // namespace

char BitStreamEncodeDigit(int value) { return kDigits[value & 63]; }

int BitStreamDecodeDigit(char c) { return kDecodeTable[static_cast<uint8_t>(c)]; }

int BitStreamWriteSigned(std::string& text, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  return WriteMagnitude(text, value < 0 ? 0u - bits : bits, value < 0 ? 1u : 0u);
}

int BitStreamWriteUnsigned(std::string& text, uint32_t value) { return WriteMagnitude(text, value, 0); }

size_t BitStreamReadSigned(const std::string& text, size_t pos, int32_t& value) {
  uint32_t magnitude = 0;
  bool negative = false;
  pos = ReadMagnitude(text, pos, magnitude, negative);
  value = static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
  return pos;
}

size_t BitStreamReadUnsigned(const std::string& text, size_t pos, uint32_t& value) {
  bool negative = false;
  return ReadMagnitude(text, pos, value, negative);
}

int BitStreamWriteString(std::string& text, const std::string& value) {
  const int written = BitStreamWriteUnsigned(text, static_cast<uint32_t>(value.size()));
  text += value;
  return written + static_cast<int>(value.size());
}

// A stored length that runs past the end yields the rest of the text; the
// position still moves by the stored length, so later reads of the same text
// find nothing.
size_t BitStreamReadString(const std::string& text, size_t pos, std::string& value) {
  value.clear();
  if (pos >= text.size()) return pos;
  uint32_t length = 0;
  pos = BitStreamReadUnsigned(text, pos, length);
  if (pos < text.size()) value.assign(text, pos, length);
  return pos + length;
}

}  // namespace rules

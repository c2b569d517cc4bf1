/*
 * Computes an MD5 digest. Data enters through update, which keeps partial 64-byte blocks in
 * buffer_ and passes each full block to Transform, while bit_count_ holds the message length in
 * bits as two 32-bit words, low word first. finalize pads the data, appends that length and writes
 * state_ out as the digest bytes; after it, update and finalize refuse, and only raw_digest and
 * hex_digest answer. The text, file and stream constructors finalize at once.
 */
#include "sdk/misc/md5.h"

#include <bit>
#include <cstring>
#include <iostream>

namespace tamskGameSDK3rd {
namespace {

constexpr std::size_t kReadBlock = 1024;

// floor(|sin(i + 1)| × 2^32) for the 64 steps.
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Rotation amounts: four per round.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Byte 0 is the lowest: the bytes 01 02 03 04 load as 0x04030201.
std::uint32_t LoadLittleEndian(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

void StoreLittleEndian(std::uint32_t value, std::uint8_t* bytes) {
  for (int i = 0; i < 4; ++i) {
    bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

}  // namespace

MD5::MD5() : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

MD5::MD5(const char* text) : MD5() {
  update(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::uint32_t>(std::strlen(text)));
  finalize();
}

// Reads the file to its end in 1024-byte pieces and closes it, so the caller must not use or close
// it again.
MD5::MD5(std::FILE* file) : MD5() {
  std::uint8_t block[kReadBlock];
  std::size_t length;
  while ((length = std::fread(block, 1, sizeof block, file)) > 0) {
    update(block, static_cast<std::uint32_t>(length));
  }
  std::fclose(file);
  finalize();
}

MD5::MD5(std::istream& stream) : MD5() {
  char block[kReadBlock];
  // The last read may be short or empty; gcount gives its size, and an update of 0 bytes changes
  // nothing.
  while (stream) {
    stream.read(block, sizeof block);
    update(reinterpret_cast<const std::uint8_t*>(block), static_cast<std::uint32_t>(stream.gcount()));
  }
  finalize();
}

void MD5::update(const std::uint8_t* input, std::uint32_t length) {
  if (finalized_) {
    std::cerr << "MD5::update:  Can't update a finalized digest!" << std::endl;
    return;
  }
  // Bytes already buffered: after 70 bytes the count is 560 bits, which gives index 6.
  std::uint32_t index = (bit_count_[0] >> 3) & 0x3F;
  const std::uint32_t added_bits = length << 3;
  bit_count_[0] += added_bits;
  if (bit_count_[0] < added_bits) {
    ++bit_count_[1];
  }
  // length >> 29 carries the bits of length << 3 that do not fit in the low word.
  bit_count_[1] += length >> 29;

  const std::uint32_t space = 64 - index;
  std::uint32_t consumed = 0;
  if (length >= space) {
    std::memcpy(&buffer_[index], input, space);
    Transform(buffer_.data());
    // Example: index 6 and 200 bytes fill the buffer with 58 bytes, transform the input blocks at
    // 58 and 122, and buffer the last 14.
    for (consumed = space; consumed + 63 < length; consumed += 64) {
      Transform(input + consumed);
    }
    index = 0;
  }
  if (length > consumed) {
    std::memcpy(&buffer_[index], input + consumed, length - consumed);
  }
}

void MD5::finalize() {
  if (finalized_) {
    std::cerr << "MD5::finalize:  Already finalized this digest!" << std::endl;
    return;
  }
  std::uint8_t length_bytes[8];
  // The length is taken before padding, because the padding updates below also add to bit_count_.
  StoreLittleEndian(bit_count_[0], length_bytes);
  StoreLittleEndian(bit_count_[1], length_bytes + 4);

  // Pad with 0x80 and zeros to 56 bytes modulo 64, then the bit length.
  static constexpr std::uint8_t kPadding[64] = {0x80};
  const std::uint32_t index = (bit_count_[0] >> 3) & 0x3F;
  // Index 10 pads 46 bytes and index 60 pads 60; both end at 56 modulo 64, so the 8 length bytes
  // complete a block.
  update(kPadding, index < 56 ? 56 - index : 120 - index);
  update(length_bytes, 8);

  for (int i = 0; i < 4; ++i) {
    StoreLittleEndian(state_[i], &digest_[4 * i]);
  }
  buffer_.fill(0);
  finalized_ = true;
}

MD5::Digest MD5::raw_digest() const {
  if (!finalized_) {
    std::cerr << "MD5::raw_digest:  Can't get digest if you haven't finalized the digest!" << std::endl;
    return Digest{};
  }
  return digest_;
}

std::string MD5::hex_digest() const {
  if (!finalized_) {
    std::cerr << "MD5::hex_digest:  Can't get digest if you haven't finalized the digest!" << std::endl;
    return {};
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t byte : digest_) {
    // High nibble first, so the byte 0x3a gives "3a".
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0F]);
  }
  return hex;
}

void MD5::Transform(const std::uint8_t* block) {
  std::uint32_t words[16];
  for (int i = 0; i < 16; ++i) {
    words[i] = LoadLittleEndian(block + 4 * i);
  }
  std::uint32_t a = state_[0];
  std::uint32_t b = state_[1];
  std::uint32_t c = state_[2];
  std::uint32_t d = state_[3];
  for (int step = 0; step < 64; ++step) {
    const int round = step / 16;
    std::uint32_t mixed;
    int word;
    // Each round reads the words in its own order: step 17 reads word 6, step 32 word 5 and step
    // 48 word 0.
    switch (round) {
      case 0:
        mixed = (b & c) | (~b & d);
        word = step;
        break;
      case 1:
        mixed = (b & d) | (c & ~d);
        word = (5 * step + 1) % 16;
        break;
      case 2:
        mixed = b ^ c ^ d;
        word = (3 * step + 5) % 16;
        break;
      default:
        mixed = c ^ (b | ~d);
        word = (7 * step) % 16;
        break;
    }
    const std::uint32_t rotated = std::rotl(a + mixed + words[word] + kSine[step], kShift[round][step % 4]);
    // The registers shift one place each step, and b takes the new sum.
    a = d;
    d = c;
    c = b;
    b += rotated;
  }
  // Adding into state_ chains this block onto the blocks before it.
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

std::ostream& operator<<(std::ostream& out, const MD5& md5) {
  return out << md5.hex_digest();
}

}  // namespace tamskGameSDK3rd

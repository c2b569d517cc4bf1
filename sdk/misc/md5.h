// The MD5 message digest of RFC 1321 over bytes, a text, a file or a stream,
// as 16 raw bytes or 32 lower-case hexadecimal digits. Misuse (updating a
// finished digest, reading an unfinished one) is reported on the standard
// error stream and otherwise ignored.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <ostream>
#include <string>

namespace tamskGameSDK3rd {

class MD5 {
 public:
  using Digest = std::array<std::uint8_t, 16>;

  MD5();
  // The digest of a zero-terminated text.
  explicit MD5(const char* text);
  // The digest of an open file read to its end; the file is closed.
  explicit MD5(std::FILE* file);
  // The digest of a stream read to its end.
  explicit MD5(std::istream& stream);

  void update(const std::uint8_t* input, std::uint32_t length);
  void finalize();

  // All zeros before finalize.
  Digest raw_digest() const;
  // Empty before finalize.
  std::string hex_digest() const;

 private:
  void Transform(const std::uint8_t* block);

  std::array<std::uint32_t, 4> state_;
  // The message length in bits, low word then high word.
  std::array<std::uint32_t, 2> bit_count_{};
  std::array<std::uint8_t, 64> buffer_{};
  Digest digest_{};
  bool finalized_ = false;
};

// Writes the hexadecimal digest.
std::ostream& operator<<(std::ostream& out, const MD5& md5);

}  // namespace tamskGameSDK3rd

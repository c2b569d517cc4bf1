// The SDK's LZSS coder: a 4,096-byte window that starts zero-filled with the
// write index at 4,078, matches of 3 to 18 bytes found through 256 binary
// search trees, one flag byte (least significant bit first, 1 = literal) per
// eight items, and references of two bytes A, B naming the window position
// A | (B & 0xF0) << 4 and the length (B & 0x0F) + 3. The stream carries no
// header; the reader is told the decoded size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/core/counted_ptr.h"

namespace tamskGameSDK3rd {

class ICompressor {
 public:
  // Decode into the buffer's current element, which must have room for
  // decoded_length bytes (else OKR::CIndexOutOfBoundsException), or, for an
  // empty buffer, into a new array that the buffer then owns.
  virtual int DecodeToBuffer(const char* stream, size_t stream_length, counted_ptr<char>& buffer,
                             uint32_t decoded_length) = 0;
  // 0 decoded; 1 when decoded_length is 0; 2 when the stream ends before
  // decoded_length bytes were produced. With allocate, output receives a new
  // buffer (new[]) of decoded_length bytes, freed again on failure; without
  // it, output must hold decoded_length bytes.
  virtual int Decode(const char* stream, size_t stream_length, char*& output, uint32_t decoded_length,
                     bool allocate) = 0;
  // Encode into the buffer's current element, which must have room for
  // source_length - 8 bytes, or, for an empty buffer, into a new array that
  // the buffer then owns with output_length elements.
  virtual int EncodeToBuffer(const char* source, counted_ptr<char>& buffer, uint32_t source_length,
                             uint32_t& output_length) = 0;
  // 0 encoded; 1 when the source has 16 bytes or fewer or its encoded form
  // would reach source_length - 8 bytes. With allocate, output receives a new
  // buffer (new[]) of source_length - 8 bytes, freed and nulled on failure;
  // without it, output must hold source_length - 8 bytes.
  virtual int Encode(const char* source, char*& output, uint32_t source_length, uint32_t& output_length,
                     bool allocate) = 0;
  virtual ~ICompressor() = default;
};

class CLZSS : public ICompressor {
 public:
  static constexpr int kWindowSize = 4096;
  static constexpr int kMaxMatch = 18;
  static constexpr int kThreshold = 2;  // a match must be longer to pay off
  static constexpr int kStartIndex = kWindowSize - kMaxMatch;

  int DecodeToBuffer(const char* stream, size_t stream_length, counted_ptr<char>& buffer,
                     uint32_t decoded_length) override;
  int Decode(const char* stream, size_t stream_length, char*& output, uint32_t decoded_length,
             bool allocate) override;
  int EncodeToBuffer(const char* source, counted_ptr<char>& buffer, uint32_t source_length,
                     uint32_t& output_length) override;
  int Encode(const char* source, char*& output, uint32_t source_length, uint32_t& output_length,
             bool allocate) override;

 private:
  static constexpr int kNone = kWindowSize;

  void InitTrees();
  void InsertNode(int r);
  void DeleteNode(int p);

  uint8_t ring_[kWindowSize + kMaxMatch - 1];
  int parent_[kWindowSize + 1];
  int left_[kWindowSize + 1];
  int right_[kWindowSize + 257];  // entries 4,097 to 4,352 root the tree of each first byte
  int match_position_ = 0;
  int match_length_ = 0;
};

}  // namespace tamskGameSDK3rd

/*
 * Keeps the held bytes at an offset inside a vector. Each write or growth first compacts them to
 * the front, so the free space behind them is one contiguous block. Consume only moves the offset
 * forward.
 */
#include "net/growing_buffer.h"

#include <cstring>

namespace net {

void GrowingBuffer::Compact() {
  if (start_ == 0) return;
  // The source and destination may overlap when fewer bytes were consumed than are held, which
  // memmove allows.
  std::memmove(bytes_.data(), bytes_.data() + start_, length_);
  start_ = 0;
}

void GrowingBuffer::GrowFor(size_t count) {
  Compact();
  size_t capacity = bytes_.size();
  while (capacity <= length_ + count) capacity *= 2;
  bytes_.resize(capacity);
}

void GrowingBuffer::Double() {
  Compact();
  bytes_.resize(bytes_.size() * 2);
}

char* GrowingBuffer::End() {
  Compact();
  return bytes_.data() + length_;
}

void GrowingBuffer::Append(const char* bytes, size_t count) {
  if (count == 0) return;
  GrowFor(count);
  std::memcpy(bytes_.data() + length_, bytes, count);
  length_ += count;
}

void GrowingBuffer::Consume(size_t count) {
  // Consuming everything also resets the offset to 0, so the next write needs no move.
  if (count >= length_) {
    Clear();
    return;
  }
  start_ += count;
  length_ -= count;
}

void GrowingBuffer::ReplaceWith(const GrowingBuffer& other) {
  // Clearing first makes Append's growth count from an empty buffer.
  Clear();
  Append(other.Data(), other.Length());
}

}  // namespace net

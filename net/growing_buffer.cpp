#include "net/growing_buffer.h"

#include <cstring>

namespace net {

void GrowingBuffer::GrowFor(size_t count) {
  size_t capacity = bytes_.size();
  while (capacity <= length_ + count) capacity *= 2;
  bytes_.resize(capacity);
}

void GrowingBuffer::Double() {
  bytes_.resize(bytes_.size() * 2);
}

void GrowingBuffer::Append(const char* bytes, size_t count) {
  if (count == 0) return;
  GrowFor(count);
  std::memcpy(bytes_.data() + length_, bytes, count);
  length_ += count;
}

void GrowingBuffer::Consume(size_t count) {
  if (count >= length_) {
    length_ = 0;
    return;
  }
  std::memmove(bytes_.data(), bytes_.data() + count, length_ - count);
  length_ -= count;
}

void GrowingBuffer::ReplaceWith(const GrowingBuffer& other) {
  length_ = 0;
  Append(other.Data(), other.Length());
}

}  // namespace net

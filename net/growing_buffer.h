// A byte buffer that keeps its length and capacity apart, as the network
// library's buffers do: it grows by doubling while the capacity is not more
// than what it must hold, and never shrinks.
#pragma once

#include <cstddef>
#include <vector>

namespace net {

class GrowingBuffer {
 public:
  static constexpr size_t kInitialCapacity = 1024;

  explicit GrowingBuffer(size_t capacity = kInitialCapacity) : bytes_(capacity) {}

  const char* Data() const { return bytes_.data(); }
  char* Data() { return bytes_.data(); }
  size_t Length() const { return length_; }
  size_t Capacity() const { return bytes_.size(); }
  bool Empty() const { return length_ == 0; }

  void Append(const char* bytes, size_t count);
  // Doubles the capacity while it is not more than length + count.
  void GrowFor(size_t count);
  // Doubles the capacity once (the receive path's growth step).
  void Double();
  // Marks `count` more bytes behind the held ones as held (written in place).
  void Commit(size_t count) { length_ += count; }
  // Drops `count` bytes from the front; the rest moves to the front.
  void Consume(size_t count);
  void Clear() { length_ = 0; }
  // Takes the other's contents; the capacity doubles until they fit.
  void ReplaceWith(const GrowingBuffer& other);

 private:
  std::vector<char> bytes_;
  size_t length_ = 0;
};

}  // namespace net

// A byte buffer that keeps its length and capacity apart, as the network
// library's buffers do: it grows by doubling while the capacity is not more
// than what it must hold, and never shrinks.
//
// Bytes taken from the front are only skipped; the held bytes move back to
// the front when more are written. Reading a large buffer in small pieces
// thus costs no more than reading it at once.
#pragma once

#include <cstddef>
#include <vector>

namespace net {

class GrowingBuffer {
 public:
  static constexpr size_t kInitialCapacity = 1024;

  explicit GrowingBuffer(size_t capacity = kInitialCapacity) : bytes_(capacity) {}

  const char* Data() const { return bytes_.data() + start_; }
  size_t Length() const { return length_; }
  size_t Capacity() const { return bytes_.size(); }
  bool Empty() const { return length_ == 0; }

  void Append(const char* bytes, size_t count);
  // Doubles the capacity while it is not more than length + count.
  void GrowFor(size_t count);
  // Doubles the capacity once (the receive path's growth step).
  void Double();
  // Where bytes written in place go, behind the held ones; Capacity() -
  // Length() of them fit. Commit marks `count` of them as held.
  char* End();
  void Commit(size_t count) { length_ += count; }
  // Drops `count` bytes from the front.
  void Consume(size_t count);
  void Clear() { start_ = length_ = 0; }
  // Takes the other's contents; the capacity doubles until they fit.
  void ReplaceWith(const GrowingBuffer& other);

 private:
  // Moves the held bytes to the front.
  void Compact();

  std::vector<char> bytes_;
  size_t start_ = 0;
  size_t length_ = 0;
};

}  // namespace net

// Test memory whose last byte is followed at once by a page that can be
// neither read nor written: a pixel kernel that reads or writes past the end
// of a plane faults in every build, not only under the address sanitizer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kv_test {

class FencedMemory {
 public:
  explicit FencedMemory(std::size_t size);
  ~FencedMemory();
  FencedMemory(const FencedMemory&) = delete;
  FencedMemory& operator=(const FencedMemory&) = delete;

  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  void* mapping_ = nullptr;
  std::size_t mappingSize_ = 0;
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace kv_test

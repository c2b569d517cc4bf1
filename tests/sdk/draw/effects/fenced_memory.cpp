// Test support: the one place of the pixel tests that asks the system for
// pages and protects them.
#include "tests/sdk/draw/effects/fenced_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>
#include <stdexcept>

namespace kv_test {

FencedMemory::FencedMemory(std::size_t size) : size_(size) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t usable = (size + page - 1) / page * page;
  mappingSize_ = usable + page;
  mapping_ = mmap(nullptr, mappingSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping_ == MAP_FAILED) {
    throw std::bad_alloc();
  }
  auto* const base = static_cast<std::uint8_t*>(mapping_);
  if (mprotect(base + usable, page, PROT_NONE) != 0) {
    munmap(mapping_, mappingSize_);
    throw std::runtime_error("mprotect of the fence page failed");
  }
  data_ = base + usable - size;
}

FencedMemory::~FencedMemory() { munmap(mapping_, mappingSize_); }

}  // namespace kv_test

// Test support: the one place of the pixel tests that asks the system for
// pages and protects them.
#include "tests/sdk/draw/effects/fenced_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

namespace kv_test {
namespace {

std::size_t PageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

// Usable pages followed by one fence page.
void* MapFenced(std::size_t usable) {
  void* mapping = mmap(nullptr, usable + PageSize(), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) {
    throw std::bad_alloc();
  }
  if (mprotect(static_cast<std::uint8_t*>(mapping) + usable, PageSize(), PROT_NONE) != 0) {
    munmap(mapping, usable + PageSize());
    throw std::runtime_error("mprotect of the fence page failed");
  }
  return mapping;
}

// Blocks of one usable page come back for reuse: the harness makes tens of
// thousands of small planes, and a mapping per plane would cost more than
// the tests themselves.
std::mutex poolLock;
std::vector<void*> pool;

}  // namespace

FencedMemory::FencedMemory(std::size_t size) : size_(size) {
  const std::size_t page = PageSize();
  const std::size_t usable = size <= page ? page : (size + page - 1) / page * page;
  if (usable == page) {
    const std::lock_guard<std::mutex> lock(poolLock);
    if (!pool.empty()) {
      mapping_ = pool.back();
      pool.pop_back();
    }
  }
  if (mapping_ == nullptr) {
    mapping_ = MapFenced(usable);
  }
  mappingSize_ = usable + page;
  data_ = static_cast<std::uint8_t*>(mapping_) + usable - size;
}

FencedMemory::~FencedMemory() {
  if (mappingSize_ == 2 * PageSize()) {
    const std::lock_guard<std::mutex> lock(poolLock);
    pool.push_back(mapping_);
    return;
  }
  munmap(mapping_, mappingSize_);
}

}  // namespace kv_test

/*
 * Keeps a process-wide, mutex-guarded map from each registered block's start address to its size,
 * and names blocks "!<address>,<size>" in lowercase hexadecimal. Registering the same address
 * again replaces its size. FindMemoryBlock parses a name and accepts it only when the named range
 * lies inside one registered block. It then returns the address and count from the name, which may
 * be a part of that block.
 */
#include "sdk/file/memory_block.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>

namespace tamskGameSDK3rd {
namespace {

struct Registry {
  std::mutex lock;
  std::map<uintptr_t, uint32_t> blocks;  // start address -> byte count
};

Registry& GetRegistry() {
  // A function-local static, built on first use under the language's initialisation guarantee.
  static Registry registry;
  return registry;
}

// Reads 1 to 16 hexadecimal digits.
std::optional<uint64_t> ParseHex(std::string_view text) {
  // More than 16 digits could not fit in 64 bits.
  if (text.empty() || text.size() > 16) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    value = value << 4 | static_cast<uint64_t>(digit);
  }
  return value;
}

}  // namespace

std::string RegisterMemoryBlock(const void* data, uint32_t size) {
  Registry& registry = GetRegistry();
  const uintptr_t address = reinterpret_cast<uintptr_t>(data);
  {
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.blocks[address] = size;
  }
  char name[40];
  // For example, 256 bytes at 0x1000 are named "!1000,100".
  std::snprintf(name, sizeof name, "!%llx,%x", static_cast<unsigned long long>(address), size);
  return name;
}

void UnregisterMemoryBlock(const void* data) {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  registry.blocks.erase(reinterpret_cast<uintptr_t>(data));
}

bool FindMemoryBlock(std::string_view name, char*& data, uint32_t& size) {
  if (!IsMemoryBlockName(name)) return false;
  const size_t comma = name.find(',');
  if (comma == std::string_view::npos) return false;
  const std::optional<uint64_t> address = ParseHex(name.substr(1, comma - 1));
  const std::optional<uint64_t> count = ParseHex(name.substr(comma + 1));
  if (!address || !count) return false;
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // Stepping back from upper_bound gives the block with the greatest start at or below the
  // address.
  auto block = registry.blocks.upper_bound(static_cast<uintptr_t>(*address));
  if (block == registry.blocks.begin()) return false;
  --block;
  const uint64_t offset = *address - block->first;
  // The test subtracts rather than adds, so it cannot overflow. For a block at 0x1000 of 0x100
  // bytes, "!1080,80" is accepted and "!1080,81" is refused.
  if (offset > block->second || *count > block->second - offset) return false;
  data = reinterpret_cast<char*>(static_cast<uintptr_t>(*address));
  size = static_cast<uint32_t>(*count);
  return true;
}

}  // namespace tamskGameSDK3rd

// The definition-file loader on arbitrary files, read from a memory block,
// and every typed read of what it found.
#include <cstdint>
#include <string>

#include "sdk/file/memory_block.h"
#include "sdk/file/string_map.h"

using namespace tamskGameSDK3rd;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CStringMap map;
  const std::string name = RegisterMemoryBlock(data, static_cast<uint32_t>(size));
  map.Load(name);
  UnregisterMemoryBlock(data);
  for (const auto& [key, value] : map.GetMap()) {
    map.GetIntOr(key, 0);
    map.GetInt64Or(key, 0);
  }
  return 0;
}

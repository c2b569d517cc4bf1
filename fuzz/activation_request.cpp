// Bytes as another copy of the game sends them over the activation socket:
// a request is read, or refused, without reading past the bytes given.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/instance_activation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string sought_name, class_name;
  if (platform::ParseActivationRequest(std::string_view(reinterpret_cast<const char*>(data), size), sought_name,
                                       class_name)) {
    // What a request names always fits in it.
    if (sought_name.size() + class_name.size() + 2 != size) __builtin_trap();
  }
  return 0;
}

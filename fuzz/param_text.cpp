// A parameter file of arbitrary bytes, plain or compressed, read from a
// memory block into a parameter table, then every lookup of what it found.
// A compressed file that does not inflate ends the program by design, with
// an exception.
#include <cstdint>
#include <string>

#include "game/frame/param_table.h"
#include "sdk/core/exceptions.h"
#include "sdk/file/memory_block.h"

using namespace tamskGameSDK3rd;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::ParamTable table;
  const std::string name = RegisterMemoryBlock(data, static_cast<uint32_t>(size));
  try {
    table.LoadFile(name);
  } catch (const OKR::CRuntimeException&) {
  }
  UnregisterMemoryBlock(data);
  table.BuildNumbers();
  app::ParamTexts texts;
  app::ParseParamText(app::StripControlBytes(std::string(reinterpret_cast<const char*>(data), size)), texts);
  for (const auto& [key, text] : texts) {
    table.GetString(key);
    table.GetInt(key);
  }
  return 0;
}

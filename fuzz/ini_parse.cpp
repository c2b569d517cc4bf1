// The INI parser on arbitrary texts, and every read on what it found.
#include <cstdint>
#include <string>

#include "sdk/file/ini_file.h"

using tamskGameSDK3rd::CIniFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CIniFile ini;
  ini.Parse(std::string(reinterpret_cast<const char*>(data), size));
  for (const std::string& section : ini.GetSectionNames()) {
    for (const std::string& key : ini.GetKeyNames(section)) {
      ini.GetString(section, key);
      ini.GetInt(section, key, 1);
      ini.GetBool(section, key);
    }
  }
  return 0;
}

// The online service's record of one player, exchanged as a key/value map of
// bit-stream texts. The service sends its texts in EUC-JP; reading converts
// name, area and profile text to Shift_JIS. Writing keeps them as held.
#pragma once

#include <cstdint>
#include <string>

namespace net {

struct PlayerProfile {
  uint32_t number = 0;
  std::string name;
  std::string area;
  // Free text; a line break travels as the byte 7.
  std::string profile_text;
  int32_t lv = 0;
  int32_t ex = 0;
  int32_t w = 0;
  int32_t w2 = 0;
  int32_t ht = 0;
  int32_t md = 0;
  int32_t bl = 0;
  int32_t mf = 0;
  int32_t sc = 0;
  std::string cp;

  // Replaces every field; a key the text lacks reads as 0 or empty.
  void Read(const std::string& text);
  std::string Write() const;
};

}  // namespace net

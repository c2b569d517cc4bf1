// Reads outside bytes as a player profile from the service. Whatever reads
// must write a text whose numbers read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/rules/eastern_prefecture.h"
#include "net/player_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  net::PlayerProfile profile;
  profile.Read(std::string(reinterpret_cast<const char*>(data), size));
  net::PlayerProfile again;
  again.Read(profile.Write());
  if (again.number != profile.number || again.lv != profile.lv || again.sc != profile.sc || again.mf != profile.mf)
    std::abort();
  rules::IsEasternPrefecture(profile.area);
  return 0;
}

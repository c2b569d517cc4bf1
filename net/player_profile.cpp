/*
 * Converts a player record to and from one text holding a map of bit-stream fields, each under a
 * short key. Read fills every field from the map and then re-encodes name, area and profile text
 * with the SDK's kanji-code conversion, while Write stores the fields under the same keys without
 * that conversion.
 */
#include "net/player_profile.h"

#include <algorithm>

#include "game/rules/bit_stream.h"
#include "game/rules/serializable.h"
#include "sdk/file/kanji_code.h"

namespace net {
namespace {

// The byte that stands for a line break in the service's profile text; Read and Write swap it with
// '\n'.
constexpr char kServiceLineBreak = 7;

void FromServiceText(std::string& text) {
  tamskGameSDK3rd::ConvertKanjiCode(text, tamskGameSDK3rd::KANJI_CODE_SHIFT_JIS, tamskGameSDK3rd::KANJI_CODE_EUC_JP);
}

}  // namespace

void PlayerProfile::Read(const std::string& text) {
  rules::KeyValueMap map;
  rules::BitStreamReadStringMap(text, 0, map);
  *this = PlayerProfile{};
  // The record was reset just above, and operator[] gives a missing key an empty text, so each
  // field is read starting from its default.
  rules::BitStreamReadUnsigned(map["no"], 0, number);
  rules::BitStreamReadString(map["nm"], 0, name);
  rules::BitStreamReadString(map["ar"], 0, area);
  rules::BitStreamReadString(map["prof"], 0, profile_text);
  rules::BitStreamReadInt32(map["lv"], 0, lv);
  rules::BitStreamReadInt32(map["ex"], 0, ex);
  rules::BitStreamReadInt32(map["w"], 0, w);
  rules::BitStreamReadInt32(map["w2"], 0, w2);
  rules::BitStreamReadInt32(map["sc"], 0, sc);
  rules::BitStreamReadInt32(map["ht"], 0, ht);
  rules::BitStreamReadInt32(map["md"], 0, md);
  rules::BitStreamReadInt32(map["bl"], 0, bl);
  rules::BitStreamReadInt32(map["mf"], 0, mf);
  rules::BitStreamReadString(map["cp"], 0, cp);
  FromServiceText(name);
  FromServiceText(area);
  // Line breaks are restored before the profile text is re-encoded.
  std::replace(profile_text.begin(), profile_text.end(), kServiceLineBreak, '\n');
  FromServiceText(profile_text);
}

std::string PlayerProfile::Write() const {
  rules::KeyValueMap map;
  rules::BitStreamWriteUnsigned(map["no"], number);
  rules::BitStreamWriteString(map["nm"], name);
  rules::BitStreamWriteString(map["ar"], area);
  std::string service_text = profile_text;
  // Works on a copy so that the held text keeps its '\n' bytes while the sent text carries byte 7.
  std::replace(service_text.begin(), service_text.end(), '\n', kServiceLineBreak);
  rules::BitStreamWriteString(map["prof"], service_text);
  rules::BitStreamWriteInt32(map["lv"], lv);
  rules::BitStreamWriteInt32(map["ex"], ex);
  rules::BitStreamWriteInt32(map["w"], w);
  rules::BitStreamWriteInt32(map["w2"], w2);
  rules::BitStreamWriteInt32(map["sc"], sc);
  rules::BitStreamWriteInt32(map["ht"], ht);
  rules::BitStreamWriteInt32(map["md"], md);
  rules::BitStreamWriteInt32(map["bl"], bl);
  rules::BitStreamWriteInt32(map["mf"], mf);
  rules::BitStreamWriteString(map["cp"], cp);
  std::string text;
  rules::BitStreamWriteStringMap(text, map);
  return text;
}

}  // namespace net

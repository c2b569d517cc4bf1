/*
 * Tests net::PlayerProfile's Write and Read. A fresh profile round-trips as zeros, and every field
 * survives a round trip. Line breaks in the profile text travel as byte 7. Read converts the
 * service's text fields except cp, replaces all earlier values, and reads absent keys as zero. The
 * tests build and inspect the serialized text directly as a rules bit-stream string map keyed by
 * short names such as prof, ar, nm and cp.
 */
#include "net/player_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "game/rules/bit_stream.h"
#include "game/rules/eastern_prefecture.h"
#include "game/rules/serializable.h"

using namespace std::string_literals;

namespace {

using net::PlayerProfile;

TEST(PlayerProfileTest, NewProfileHoldsZerosAndWritesThem) {
  PlayerProfile written;
  PlayerProfile read;
  read.Read(written.Write());
  EXPECT_EQ(read.number, 0u);
  EXPECT_EQ(read.lv, 0);
  EXPECT_EQ(read.mf, 0);
  EXPECT_EQ(read.Write(), written.Write());
}

TEST(PlayerProfileTest, RoundTripKeepsEveryFieldAndCarriesLineBreaksAsByteSeven) {
  PlayerProfile profile;
  // 4000000000 lies beyond the signed 32-bit range, so the round trip shows that number is carried
  // unsigned.
  profile.number = 4000000000u;
  profile.name = "ABC";
  profile.area = "東京";
  profile.profile_text = "first\nsecond\nthird";
  profile.lv = 1, profile.ex = -2, profile.w = 3, profile.w2 = 4, profile.ht = 5;
  profile.md = 6, profile.bl = 7, profile.mf = 8, profile.sc = -9;
  profile.cp = "raw";
  const std::string text = profile.Write();

  rules::KeyValueMap map;
  // Decodes the written text as a key-value map to see the raw values the service receives.
  rules::BitStreamReadStringMap(text, 0, map);
  std::string service_text;
  rules::BitStreamReadString(map["prof"], 0, service_text);
  EXPECT_EQ(service_text, "first\x07second\x07third");
  std::string area;
  rules::BitStreamReadString(map["ar"], 0, area);
  EXPECT_EQ(area, "東京") << "written as held, without conversion";

  PlayerProfile read;
  read.Read(text);
  EXPECT_EQ(read.profile_text, "first\nsecond\nthird");
  EXPECT_EQ(read.number, 4000000000u);
  EXPECT_EQ(read.name, "ABC");
  EXPECT_EQ(read.ex, -2);
  EXPECT_EQ(read.sc, -9);
  EXPECT_EQ(read.cp, "raw");
  EXPECT_EQ(read.Write(), text);
}

TEST(PlayerProfileTest, ReadConvertsServiceTextFromEucJp) {
  rules::KeyValueMap map;
  // The expected name differs from the bytes written, so Read converts nm, ar and prof, and the
  // converted area must be recognized by IsEasternPrefecture.
  rules::BitStreamWriteString(map["nm"], "\xC5\xEC\xB5\xFE");
  rules::BitStreamWriteString(map["ar"], "\xC5\xEC\xB5\xFE");
  // The byte 7 inside prof must come back as a newline after conversion.
  rules::BitStreamWriteString(map["prof"], "\xC5\xEC\x07\xB5\xFE");
  rules::BitStreamWriteString(map["cp"], "\xC5\xEC");
  std::string text;
  rules::BitStreamWriteStringMap(text, map);

  PlayerProfile profile;
  profile.Read(text);
  EXPECT_EQ(profile.name, "\x93\x8C\x8B\x9E");
  EXPECT_EQ(profile.area, "東京");
  EXPECT_TRUE(rules::IsEasternPrefecture(profile.area));
  EXPECT_EQ(profile.profile_text, "\x93\x8C\n\x8B\x9E");
  EXPECT_EQ(profile.cp, "\xC5\xEC") << "cp is carried without conversion";
}

TEST(PlayerProfileTest, ReadingReplacesEarlierValuesAndAbsentKeysReadZero) {
  PlayerProfile profile;
  profile.number = 5;
  profile.lv = 3;
  profile.name = "old";
  rules::KeyValueMap map;
  rules::BitStreamWriteInt32(map["lv"], 12);
  std::string text;
  rules::BitStreamWriteStringMap(text, map);
  profile.Read(text);
  EXPECT_EQ(profile.lv, 12);
  // Keys missing from the map reset their fields to zero or empty instead of keeping the earlier
  // values.
  EXPECT_EQ(profile.number, 0u);
  EXPECT_EQ(profile.name, "");
  // Text that is not a map at all also zeroes every field, including the lv read just before.
  profile.Read("not a map at all");
  EXPECT_EQ(profile.lv, 0);
}

}  // namespace

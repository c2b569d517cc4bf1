/*
 * Checks how ReadCampaignUrls fills CampaignUrl and ThanksUrl from a config.ini written through
 * the user-data fixture: each value is the home page with the key's text appended. A final test
 * checks that the version text is the number followed by a trailing blank.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/frame/campaign_urls.h"
#include "game/frame/version_text.h"
#include "sdk/file/ini_file.h"
#include "tests/game/frame/user_data_fixture.h"

namespace app {
namespace {

class CampaignUrlsTest : public UserDataTest {
 protected:
  void TearDown() override {
    tamskGameSDK3rd::CIniFile::CloseAll();
    UserDataTest::TearDown();
  }
  // Writes the text as C:\config.ini and reads the URLs from it. The ini files are closed first,
  // so each case reads the text it just wrote.
  void ReadFrom(const std::string& ini_text) {
    tamskGameSDK3rd::CIniFile::CloseAll();
    WriteBytes("C:\\config.ini", ini_text);
    ReadCampaignUrls("C:\\config.ini");
  }
};

TEST_F(CampaignUrlsTest, ValuesOfTheCampaignSectionFollowTheHomePage) {
  const std::string home = kServiceHomeUrl;
  // With this value the home page plus CP_URL makes 256 bytes, so CampaignUrl comes out empty.
  // THANKS_URL is one byte shorter, makes 255 bytes and is kept.
  const std::string long_value(256 - home.size(), 'x');  // one byte too many
  const struct {
    const char* name;
    std::string ini;
    std::string campaign;
    std::string thanks;
  } cases[] = {
      {"no section", "[OTHER]\nCP_URL=a\n", home, home},
      {"both keys", "[CAMPAIGN]\nCP_URL=cp/index.html\nTHANKS_URL=thanks.html\n", home + "cp/index.html",
       home + "thanks.html"},
      {"one key", "[CAMPAIGN]\nTHANKS_URL=t\n", home, home + "t"},
      {"over 255 bytes", "[CAMPAIGN]\nCP_URL=" + long_value + "\nTHANKS_URL=" + long_value.substr(1) + "\n", "",
       home + long_value.substr(1)},
  };
  for (const auto& c : cases) {
    ReadFrom(c.ini);
    EXPECT_EQ(CampaignUrl, c.campaign) << c.name;
    EXPECT_EQ(ThanksUrl, c.thanks) << c.name;
  }
}

TEST_F(CampaignUrlsTest, MissingFileReadsAsEmptyValues) {
  tamskGameSDK3rd::CIniFile::CloseAll();
  // With no file at all, ThanksUrl still holds the home page alone.
  ReadCampaignUrls("C:\\absent\\config.ini");
  EXPECT_EQ(std::string(ThanksUrl), kServiceHomeUrl);
}

TEST(VersionText, IsTheNumberAndATrailingBlank) { EXPECT_EQ(GetVersionText(), "305 "); }

}  // namespace
}  // namespace app

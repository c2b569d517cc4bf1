// The profile card: its markup from a player's facts (colours by the title
// lines' Shift_JIS bytes, the streak line, escaped outside text) and the
// plane it keeps while its markup does not change.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/frame/game_frame.h"
#include "game/table/panels/profile_card.h"
#include "tests/game/frame/game_harness.h"

namespace app {
namespace {

// Splits the built markup at each line feed and returns the text between them; because start moves
// past every feed found, text after the last feed is never collected, and the check below reports
// it. For "a\nb\n" the loop yields {"a", "b"} and ends with start at 4, the markup's size.
std::vector<std::string> ProfileCardLines(const ProfileCardFacts& facts) {
  std::vector<std::string> lines;
  const std::string markup = BuildProfileCardMarkup(facts);
  size_t start = 0;
  for (size_t end = markup.find('\n'); end != std::string::npos; end = markup.find('\n', start)) {
    lines.push_back(markup.substr(start, end - start));
    start = end + 1;
  }
  // Also holds for empty markup, where no feed is found and start stays 0.
  EXPECT_EQ(start, markup.size()) << "every line ends with a line feed";
  return lines;
}

// Fixes name, area, level 12 and flags 3, so in the tests that use it only the title varies and
// the first two markup lines stay the same.
ProfileCardFacts ProfileCardPlayer(const std::string& title) {
  ProfileCardFacts facts;
  facts.title = title;
  facts.name = "山田";
  facts.area = "大阪";
  facts.level = 12;
  facts.flags = 3;
  return facts;
}

// Default facts give Lv.0, 旗×0 and the 男 mark; the six-byte title is coloured and followed by two
// empty title lines, and only the last line lacks its closing </s>.
TEST(ProfileCardMarkup, AnUnknownPlayersCard) {
  ProfileCardFacts facts;
  facts.title = "未設定";
  facts.name = "未設定";
  facts.area = "不明";
  EXPECT_EQ(BuildProfileCardMarkup(facts),
            "<c><g><l0><s23><u>未設定</u></s>\n"
            "<c><g><l0><s16>(<#9999ff>不明</#>・<#ff6666>男</#>) </s><s20> Lv.0 旗×0</s>\n"
            "<l0><s18><#66ffff>未設定</#> </s>\n"
            "<l0><s18></s>\n"
            "<l0><s18>\n");
}

// Each case gives a title and the three title lines expected; a coloured line gains a trailing
// space after </#>. 王 and ab both have two bytes and both stay plain, while abc, with three, is
// coloured, so bytes are counted, not characters.
TEST(ProfileCardMarkup, TitleLinesAreColouredByTheirBytes) {
  const struct {
    const char* title;
    const char* l1;
    const char* l2;
    const char* l3;
  } cases[] = {
      // One full-width character is two bytes: no colour, no blank.
      {"王\n王\nあい", "王", "王", "あい"},
      {"初心者", "<#ffff66>初心者</#> ", "", ""},
      {"初心者です", "<#66ffff>初心者です</#> ", "", ""},
      {"雀王\n名人位王", "<#0099ff>雀王</#> ", "<#0099ff>名人位王</#> ", ""},
      {"ab\nabc\nabcde", "ab", "<#66ffff>abc</#> ", "abcde"},
      {"x\ny\n★大会参加", "x", "y", "<#66ff66>★大会参加</#> "},
      {"x\ny\n●記念品", "x", "y", "<#66ff66>●記念品</#> "},
      {"x\ny\nKORVANE STAFF", "x", "y", "<#66ff66>KORVANE STAFF</#> "},
      {"x\ny\n春季大会優勝", "x", "y", "<#0099ff>春季大会優勝</#> "},
      {"x\ny\n最優秀賞", "x", "y", "<#0099ff>最優秀賞</#> "},
      {"x\ny\n天下無双の雀王", "x", "y", "<#0099ff>天下無双の雀王</#> "},
      {"x\ny\nabcdef", "x", "y", "<#66ffff>abcdef</#> "},
      // Text after a third line feed is dropped.
      {"a\nb\nc\nd", "a", "b", "c"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = ProfileCardLines(ProfileCardPlayer(c.title));
    // A wrong count ends the whole test here, so lines[4] is never read out of range.
    ASSERT_EQ(lines.size(), 5u) << c.title;
    EXPECT_EQ(lines[2], std::string("<l0><s18>") + c.l1 + "</s>") << c.title;
    EXPECT_EQ(lines[3], std::string("<l0><s18>") + c.l2 + "</s>") << c.title;
    EXPECT_EQ(lines[4], std::string("<l0><s18>") + c.l3) << c.title;
  }
}

// A streak above one adds a line after the area line, naming both streaks when both count and
// otherwise only the one above one; with three title lines the second is dropped so the card keeps
// five lines.
TEST(ProfileCardMarkup, AStreakLineMakesRoomByDroppingTheSecondTitleLine) {
  const struct {
    int east;
    int east_south;
    const char* title;
    std::vector<std::string> lines;
  } cases[] = {
      {3, 2, "a\nb\nc",
       {"<c><l0><s16><g><#0099ff>東風戦 3連勝/東南戦 2連勝</#></s>", "<l0><s18>a</s>", "<l0><s18>c"}},
      {0, 4, "a\nb\nc", {"<c><l0><s16><g><#0099ff>東南戦 4連勝</#></s>", "<l0><s18>a</s>", "<l0><s18>c"}},
      // Without a third line the second stays.
      {5, 1, "a\nb", {"<c><l0><s16><g><#0099ff>東風戦 5連勝</#></s>", "<l0><s18>a</s>", "<l0><s18>b</s>", "<l0><s18>"}},
      // A streak of one is no streak.
      {1, 1, "a\nb\nc", {"<l0><s18>a</s>", "<l0><s18>b</s>", "<l0><s18>c"}},
  };
  for (const auto& c : cases) {
    ProfileCardFacts facts = ProfileCardPlayer(c.title);
    facts.east_streak = c.east;
    facts.east_south_streak = c.east_south;
    std::vector<std::string> lines = ProfileCardLines(facts);
    // The name and area lines do not change between cases, so each expected list begins at the
    // streak line or the first title line.
    lines.erase(lines.begin(), lines.begin() + 2);
    EXPECT_EQ(lines, c.lines) << c.east << " " << c.east_south;
  }
}

// Text from the facts has each '<' turned into the full-width '＜' while '>' stays, so it cannot
// open a tag; the card's own tags around it are untouched.
TEST(ProfileCardMarkup, AreaSexAndOutsideText) {
  ProfileCardFacts facts = ProfileCardPlayer("<b>強い</b>");
  facts.name = "<u>名無し";
  facts.area = "東京";
  facts.male = false;
  facts.level = 45;
  facts.flags = 120;
  const std::vector<std::string> lines = ProfileCardLines(facts);
  ASSERT_EQ(lines.size(), 5u);
  // A tag in text from the service shows as text.
  EXPECT_EQ(lines[0], "<c><g><l0><s23><u>＜u>名無し</u></s>");
  EXPECT_EQ(lines[1], "<c><g><l0><s16>(<#ff9999>東京</#>・<#6666ff>女</#>) </s><s20> Lv.45 旗×120</s>");
  EXPECT_EQ(lines[2], "<l0><s18><#66ffff>＜b>強い＜/b></#> </s>");

  // A colour tag as the area is escaped the same way; its colour 9999ff differs from the ff9999
  // that 東京 got with the same sex, so the area colour follows the area text too.
  facts.area = "<#0000ff>";
  EXPECT_EQ(ProfileCardLines(facts)[1],
            "<c><g><l0><s16>(<#9999ff>＜#0000ff></#>・<#6666ff>女</#>) </s><s20> Lv.45 旗×120</s>");
}

class ProfileCardPlaneTest : public harness::GameHarness {};

TEST_F(ProfileCardPlaneTest, UnchangedMarkupKeepsThePlaneAndAMissingBackgroundGivesNone) {
  // The harness's empty data set has no card background.
  struct Seen {
    bool plane = true;
    std::string markup;
    int flag = -1;
  } without_background;
  // The card lives only inside the frame 2 script, so what is checked is copied out before it is
  // destroyed.
  AtFrame(2, [&] {
    CProfileCard card;
    card.SetText("<s20>a\n");
    without_background = {card.GetPlane() != nullptr, card.GetMarkup(), card.GetChangeFlag()};
  });
  Run(3);
  EXPECT_FALSE(without_background.plane);
  EXPECT_EQ(without_background.markup, "<s20>a\n");
  EXPECT_EQ(without_background.flag, 1);

  // The built data folder is found beside the test binary's directory through /proc/self/exe; the
  // test stops if its image.kvd is missing.
  const std::filesystem::path built =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "game";
  ASSERT_TRUE(std::filesystem::exists(built / "image.kvd"));
  UseDataFolder(built);
  std::vector<const void*> planes;
  std::vector<int> flags;
  int width = 0;
  int height = 0;
  AtFrame(2, [&] {
    // The table images are loaded before the card is made so that its background exists.
    Frame().GetImageStore().LoadTableImageSet();
    CProfileCard card;
    // The same markup twice, then a different one; the checks below require the repeat to return
    // the very plane of the first call and compare the change flags as one list.
    for (const char* markup : {"<s20>a\n", "<s20>a\n", "<s20>b\n"}) {
      card.SetText(markup);
      planes.push_back(card.GetPlane());
      flags.push_back(card.GetChangeFlag());
    }
    // Read here, while the card still exists.
    if (card.GetPlane() != nullptr) card.GetPlane()->GetSize(&width, &height);
  });
  Run(3);
  ASSERT_EQ(planes.size(), 3u);
  EXPECT_NE(planes[0], nullptr);
  EXPECT_EQ(planes[1], planes[0]);
  EXPECT_EQ(flags, (std::vector<int>{1, 1, 0}));
  EXPECT_NE(planes[2], nullptr);
  // The card's picture has the background's size.
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
}

}  // namespace
}  // namespace app

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/frame/campaign_urls.h"
#include "game/frame/play_record_file.h"
#include "game/frame/scene_command.h"
#include "game/frame/sound_effect_list.h"
#include "platform/files/code_page.h"
#include "platform/user32.h"
#include "tests/game/scenes/screens_fixture.h"

namespace app {
namespace {

// The screens a player meets first, played through on the built data set:
// boot, title, welcome panel, main menu, options (volume down, records
// erased), back to the menu and quit. With KV_FRAMES_DIR set, the frames of
// each screen are written there as PNG to be looked at.
class FrontScreensRunTest : public ScreensTest {};

TEST_F(FrontScreensRunTest, TitleToMenuToOptionsAndBackThenQuit) {
  UseDataFolder(BuiltDataSet());
  PlayRecord record{};
  SetPlayRecordDefaults(record);
  record.exams = 3;
  ASSERT_TRUE(SavePlayRecord(record));

  struct Shot {
    int frame;
    const char* name;
  };
  // The title is made in frame 6; its pulse comes round to a clear prompt
  // in frame 69.
  const Shot shots[] = {{3, "boot"},     {69, "title"},         {78, "intro"},         {88, "menu"},
                        {102, "options"}, {114, "options_after"}, {122, "menu_again"}};
  for (const Shot& shot : shots) CaptureFrame(shot.frame);

  ClickAt(72, 500, 400);            // title: start
  MoveMouseAt(75, 10, 700);         // the pointer leaves the menu's buttons
  PressKey(80, kKeyEnter);          // welcome panel: on to the menu
  for (int frame : {90, 92, 94}) PressKey(frame, kKeyDown);
  PressKey(96, kKeyEnter);          // menu: options
  PressKey(104, kKeyLeft);          // volume 9 -> 8
  PressKey(107, kKeyDown);          // to the clearing button
  PressKey(110, kKeyEnter);         // clear: Yes, then OK
  AnswerMessageBox(IDYES);
  int volume = -1;
  AtFrame(113, [&] { volume = GetSoundEffectList().GetMasterVolume(); });
  PressKey(116, kKeyEscape);        // options: back to the menu
  for (int frame : {124, 126, 128, 130}) PressKey(frame, kKeyDown);
  PressKey(132, kKeyEnter);         // menu: quit
  const int frames = Run(200);

  EXPECT_LT(frames, 140) << "the game did not quit";
  std::vector<int> screens;
  for (int command : Commands()) {
    if (command != 0 && (screens.empty() || screens.back() != command)) screens.push_back(command);
  }
  EXPECT_EQ(screens, (std::vector<int>{SCENE_BOOT, SCENE_TITLE, SCENE_MENU_INTRO, SCENE_OPTIONS, SCENE_MENU,
                                       SCENE_QUIT}));
  EXPECT_EQ(volume, 8);

  ASSERT_EQ(MessageBoxes().size(), 2u);
  EXPECT_EQ(MessageBoxes()[1].text, platform::ShiftJisToUtf8("消去しました。"));
  EXPECT_FALSE(Exists(PlayRecordPath()));
  PlayRecord defaults{};
  SetPlayRecordDefaults(defaults);
  EXPECT_EQ(Data().play_record, defaults);

  // The game ended by closing its window, with no exception report, so the
  // exit steps open the thank-you page, and only that page: nothing opened
  // one on the way.
  int closes = 0;
  for (const harness::WindowCall& call : WindowCalls()) closes += call.kind == harness::WindowCall::kRequestClose;
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(ExitCode().has_value());
  EXPECT_FALSE(SkipThanksPage.load());
  EXPECT_EQ(std::string(ThanksUrl), std::string(kServiceHomeUrl) + "thanks/index.html");
  EXPECT_TRUE(OpenedPages().empty());

  ASSERT_EQ(CapturedFrames().size(), std::size(shots));
  for (const Shot& shot : shots) {
    const harness::FrameImage& image = CapturedFrames().at(shot.frame);
    EXPECT_EQ(image.width, 1024) << shot.name;
    EXPECT_EQ(image.height, 768) << shot.name;
  }
  // Lowering the volume redrew its number.
  EXPECT_NE(CapturedFrames().at(102).Crc(), CapturedFrames().at(114).Crc());
  if (const char* folder = std::getenv("KV_FRAMES_DIR")) {
    for (const Shot& shot : shots) {
      const std::filesystem::path path =
          std::filesystem::path(folder) / (std::to_string(shot.frame) + "_" + shot.name + ".png");
      EXPECT_TRUE(CapturedFrames().at(shot.frame).SavePng(path)) << path;
    }
  }
}

}  // namespace
}  // namespace app

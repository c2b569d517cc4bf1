/*
 * Fills the shared scene-maker table, which maps each scene command to the function that builds
 * its screen, and sets the makers for the caption buttons and the profile card. Some commands
 * share one maker: both menu commands build the menu scene, and both the examination and practice
 * commands build the puzzle scene.
 */
#include "game/app/screens/register_screens.h"

#include "game/app/scene_command.h"
#include "game/app/scene_makers.h"
#include "game/app/screens/boot_scene.h"
#include "game/app/screens/caption_buttons.h"
#include "game/app/screens/exam_result_scene.h"
#include "game/app/screens/menu_scene.h"
#include "game/app/screens/options_scene.h"
#include "game/app/screens/puzzle_scene.h"
#include "game/app/screens/records_scene.h"
#include "game/app/screens/title_scene.h"
#include "game/table/panels/profile_card.h"

namespace app {
namespace {

struct SceneRow {
  int command;
  SceneMaker maker;
};

constexpr SceneRow kSceneRows[] = {
    {SCENE_BOOT, &MakeBootScene},
    {SCENE_TITLE, &MakeTitleScene},
    {SCENE_MENU, &MakeMenuScene},
    {SCENE_MENU_INTRO, &MakeMenuScene},
    {SCENE_OPTIONS, &MakeOptionsScene},
    {SCENE_EXAM, &MakePuzzleScene},
    {SCENE_PRACTICE, &MakePuzzleScene},
    {SCENE_EXAM_RESULT, &MakeExamResultScene},
    {SCENE_RECORDS, &MakeRecordsScene},
};

}  // namespace

void RegisterScreens() {
  SceneMakers& makers = GetSceneMakers();
  // The row's command is used directly as the index into makers.scenes. If two rows named the same
  // command, the later row would win.
  for (const SceneRow& row : kSceneRows) makers.scenes[row.command] = row.maker;
  makers.caption_buttons = &MakeCaptionButtons;
  makers.profile_card = &MakeProfileCard;
}

}  // namespace app

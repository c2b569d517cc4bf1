/*
 * Writes the maker of each scene command into the shared maker table, together with the makers of
 * the caption buttons and the profile card.
 */
#include "game/scenes/register_screens.h"

#include "game/frame/scene_command.h"
#include "game/frame/scene_makers.h"
#include "game/scenes/boot_scene.h"
#include "game/scenes/caption_buttons.h"
#include "game/scenes/exam_result_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/options_scene.h"
#include "game/scenes/puzzle_scene.h"
#include "game/scenes/records_scene.h"
#include "game/scenes/title_scene.h"
#include "game/table/panels/profile_card.h"

namespace app {
namespace {

struct SceneRow {
  int command;
  SceneMaker maker;
};

// Commands may share a maker: the menu and its intro both make the menu scene, and the examination
// and practice both make the puzzle scene, which receives the command.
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
  // Rows are written in order, so a later row for the same command would replace an earlier one.
  for (const SceneRow& row : kSceneRows) makers.scenes[row.command] = row.maker;
  makers.caption_buttons = &MakeCaptionButtons;
  makers.profile_card = &MakeProfileCard;
}

}  // namespace app

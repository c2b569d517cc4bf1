// The scene numbers that screens push into the scene-command queue, and the
// window mode each gives.
#pragma once

namespace app {

enum SceneCommand : int {
  SCENE_NONE = 0,
  SCENE_LOAD_TABLE = 1,
  SCENE_BOOT = 4,
  SCENE_TITLE = 5,
  SCENE_MENU = 6,
  SCENE_OPTIONS = 7,
  // Nothing pushes 8, 10 or 23; they keep the window effects they were
  // given: 8 the round window, 10 and 23 the whole-width drag strip.
  SCENE_SPARE_ROUND = 8,
  SCENE_MENU_INTRO = 9,
  SCENE_SPARE_WIDE_DRAG = 10,
  SCENE_ONLINE_RETURN = 17,
  SCENE_EXAM = 18,
  SCENE_PRACTICE = 19,
  SCENE_EXAM_RESULT = 21,
  SCENE_RECORDS = 22,
  SCENE_SPARE_WIDE_DRAG_2 = 23,
  SCENE_ROUND_WINDOW = 24,
  SCENE_APPLY_SAVED_TABLE = 26,
  SCENE_QUIT = 27,
  SCENE_QUIT_FLAGGED = 28,
};

// How the window looks: 1 whole, 2 round, 3 full rectangle with the caption
// buttons, 4 as it was made (nothing shows).
enum WindowMode : int {
  WINDOW_UNCHANGED = 0,
  WINDOW_WHOLE = 1,
  WINDOW_ROUND = 2,
  WINDOW_FULL = 3,
  WINDOW_AS_CREATED = 4,
};

// The window mode of a command; WINDOW_UNCHANGED for the quit commands and
// ids above 28.
WindowMode WindowModeOf(int command);

}  // namespace app

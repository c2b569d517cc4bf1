/*
 * Turns queued scene commands into window shapes, caption-button settings and scene tasks, and
 * keeps the four profile cards that the round window needs. ChangeScene reads the queue's front
 * before the tree moves, acts only while no scene is shown, and pops the command once its scene is
 * made. AfterMove runs after the tree has moved: it ends the current scene when another command
 * waits, and it pushes a boot command when no scene exists. Scenes, caption buttons and cards come
 * from the maker table, and window changes go through the frame's scene window.
 */
#include "game/frame/scene_manager.h"

#include <array>
#include <memory>
#include <string>

#include "game/frame/game_frame.h"
#include "game/frame/param_table.h"
#include "game/frame/play_record_notices.h"
#include "game/frame/scene_window.h"
#include "platform/gdi32.h"
#include "platform/process_exit.h"
#include "platform/user32.h"
#include "sdk/draw/planes/fast_draw.h"

namespace app {
namespace {

constexpr int kPlayerSeats = 4;
// File-scope rather than members, so GetProfileCard can reach them without a manager; the
// manager's destructor empties them.
std::array<std::unique_ptr<IProfileCard>, kPlayerSeats> profile_cards;

// Fills only seats that are still empty, so showing the round window again keeps the existing
// cards; with no card maker every seat stays null.
void MakeProfileCards(CGameFrame* frame) {
  const ProfileCardMaker maker = GetSceneMakers().profile_card;
  if (maker == nullptr) return;
  for (int seat = 0; seat < kPlayerSeats; ++seat) {
    if (!profile_cards[seat]) profile_cards[seat] = maker(frame, seat);
  }
}

// The region a mode gives the window; mode 1 has none.
HRGN RegionOf(WindowMode mode) {
  // Round is the rectangle from (120,120) to (904,648) with corners rounded by 64-pixel ellipses;
  // full is the whole 1024 by 768 area; every other mode gives null, that is, no region.
  switch (mode) {
    case WINDOW_ROUND: return CreateRoundRectRgn(120, 120, 904, 648, 64, 64);
    case WINDOW_FULL: return CreateRectRgn(0, 0, 1024, 768);
    default: return nullptr;
  }
}

}  // namespace

// Every id up to 28 that is not listed gives the full window, 0 and negative ids included: the
// examination, 18, is full; 29 is unchanged.
WindowMode WindowModeOf(int command) {
  switch (command) {
    case SCENE_LOAD_TABLE: return WINDOW_WHOLE;
    case SCENE_BOOT: return WINDOW_AS_CREATED;
    case SCENE_TITLE:
    case SCENE_SPARE_ROUND:
    case SCENE_ROUND_WINDOW: return WINDOW_ROUND;
    case SCENE_QUIT:
    case SCENE_QUIT_FLAGGED: return WINDOW_UNCHANGED;
    default: return command > SCENE_QUIT_FLAGGED ? WINDOW_UNCHANGED : WINDOW_FULL;
  }
}

IProfileCard* GetProfileCard(int seat) {
  // Any seat outside 0 to 3 answers null rather than indexing the array.
  return seat >= 0 && seat < kPlayerSeats ? profile_cards[seat].get() : nullptr;
}

void CheckHaipaiOut() {
  // Any text other than exactly "OFF" leads to the message box and the exit.
  if (GetParamString("HAIPAIOUT") == "OFF") return;
  MessageBoxA(nullptr,
              "正しくインストールされていない状態でゲームを実行しようとしました。\n"
              "プログラムファイルかデータファイルが壊れてしまった可能性があります。\n\n"
              "お手数ですが、インストールしなおしてから再度実行してください。",
              "実行できません", MB_TOPMOST | MB_SYSTEMMODAL | MB_ICONERROR);
  // ExitProcess does not return, so a boot command that fails the check never reaches its scene
  // maker.
  ExitProcess(1);
}

// The frame pointer is kept and used on every command, so the frame must outlive the manager.
CSceneManager::CSceneManager(CGameFrame* frame) : frame_(frame), data_(frame->GetGameData()) {}

CSceneManager::~CSceneManager() {
  // Empty seats let a later manager's round window make fresh cards.
  for (auto& card : profile_cards) card.reset();
}

void CSceneManager::ChangeScene(CTask* root) {
  // Raised on every call, including frames in which no command waits.
  ++FrameCounter;
  tamskGameSDK3rd::Draw::CFastDraw::ClearPaintMark();
  SceneCommandQueue& queue = data_.Get()->scene_commands;
  // An empty queue reads as SCENE_NONE; a 0 at the front is popped so that the command behind it
  // is read in the next frame.
  const int command = queue.empty() ? SCENE_NONE : queue.front();
  if (command == SCENE_NONE) {
    if (!queue.empty()) queue.pop_front();
    return;
  }
  // The command waits until AfterMove has ended the scene.
  if (scene_ != nullptr) return;

  const WindowMode mode = WindowModeOf(command);
  if (mode == WINDOW_ROUND) MakeProfileCards(frame_);
  // The window changes only when the mode does: title (5, round) to menu (6, full) switches it,
  // while menu to options (7, full) does not.
  if (mode != WINDOW_UNCHANGED && mode != window_mode_) SwitchWindow(mode, root);
  // Runs for every command taken, even when the window stayed as it was.
  SetCaptionButtons(command);

  CGameData& data = *data_.Get();
  // Once, when the first screen is shown: the player learns that the stored
  // record was damaged and where it was put.
  if (!data.play_record_notice.empty()) {
    // The move and the clear leave the notice empty, so the box shows once.
    const std::string notice = std::move(data.play_record_notice);
    data.play_record_notice.clear();
    MessageBoxA(nullptr, notice.c_str(), kDamagedRecordCaption, MB_OK | MB_ICONWARNING);
  }
  // A flagged quit is recorded as a plain quit, and the round-window command 24 leaves the
  // recorded command as it was.
  if (command == SCENE_QUIT_FLAGGED) data.current_command = SCENE_QUIT;
  else if (command != SCENE_ROUND_WINDOW) data.current_command = command;

  CTask* scene = nullptr;
  switch (command) {
    case SCENE_QUIT:
    case SCENE_QUIT_FLAGGED:
      frame_->GetSceneWindow().RequestClose();
      break;
    case SCENE_APPLY_SAVED_TABLE:
      ApplySavedTable(data);
      break;
    default: {
      if (command == SCENE_BOOT) CheckHaipaiOut();
      const auto& makers = GetSceneMakers().scenes;
      // A command without a maker leaves scene null; AfterMove then pushes a boot command.
      if (const auto maker = makers.find(command); maker != makers.end()) scene = maker->second(frame_, command);
      break;
    }
  }
  if (scene != nullptr) {
    // This runs during the root's pre-move, before the walk over the root's children begins, so
    // the new scene moves and draws in this same frame.
    AttachTask(scene, root);
    scene_ = scene;
    // Keeps this frame's AfterMove from ending the scene that was just made.
    scene_is_new_ = true;
  }
  // A scene's constructor may have pushed commands of its own behind this one.
  if (!queue.empty() && queue.front() == command) queue.pop_front();
}

// The mode is recorded first. Round kills the caption strip, which is deleted at the frame's end.
// Full makes the strip once and attaches it to the root. The as-created mode leaves the region
// alone. Whole sets a null region, which removes any region.
void CSceneManager::SwitchWindow(WindowMode mode, CTask* root) {
  window_mode_ = mode;
  ISceneWindow& window = frame_->GetSceneWindow();
  if (mode == WINDOW_ROUND && caption_buttons_ != nullptr) {
    caption_buttons_->Kill();
    caption_buttons_ = nullptr;
  }
  if (mode == WINDOW_FULL) {
    if (caption_buttons_ == nullptr) {
      if (const CaptionButtonsMaker maker = GetSceneMakers().caption_buttons) {
        caption_buttons_ = maker(frame_);
        if (caption_buttons_ != nullptr) AttachTask(caption_buttons_, root);
      }
    }
    // The input-method editor is closed on each switch to the full window.
    window.CloseIme();
  }
  if (mode != WINDOW_AS_CREATED) window.SetRegion(RegionOf(mode));
  window.Show();
}

void CSceneManager::SetCaptionButtons(int command) {
  // Before the first full window there is no strip, so nothing is set.
  if (caption_buttons_ == nullptr) return;
  const bool banner_off = command == SCENE_BOOT || command == SCENE_TITLE || command == SCENE_MENU ||
                          command == SCENE_MENU_INTRO;
  caption_buttons_->SetCampaignLinkEnabled(!banner_off);
  // Ids above 28 leave the drag width as it was.
  if (command <= SCENE_QUIT_FLAGGED) {
    caption_buttons_->SetFullWidthDrag(command == SCENE_MENU_INTRO || command == SCENE_SPARE_WIDE_DRAG ||
                                       command == SCENE_SPARE_WIDE_DRAG_2);
  }
}

void CSceneManager::AfterMove() {
  CGameData& data = *data_.Get();
  // Each frame that ends without a scene adds one more boot command behind whatever already waits.
  if (scene_ == nullptr) data.scene_commands.push_back(SCENE_BOOT);
  // A scene shows for at least the frame it was made in, so commands
  // pushed together are taken one per two frames.
  if (scene_is_new_) {
    scene_is_new_ = false;
    return;
  }
  if (!data.scene_commands.empty() && scene_ != nullptr) {
    // Kill hides the scene at once; DeleteKilledTasks deletes it at the frame's end, and the next
    // ChangeScene then acts on the waiting command.
    scene_->Kill();
    scene_ = nullptr;
  }
}

}  // namespace app

// The online table waiting to be resumed: a dialog over the table while the
// game state is received, with a button that ends the game (or Escape),
// and a screen of its own with the side menu for the same wait.
#pragma once

#include "game/frame/task.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace app {

using tamskGameSDK3rd::Draw::CTextFastPlane;

class CTextButton;

// What the wait is about, under the "再開待ち" title.
inline constexpr char kResumeWaitMessage[] =
    "ゲームの状態を受信中です。\n\n　次のツモ番から\n　ゲームを再開します。";

class CResumeWaitDialog : public CTask {
 public:
  CResumeWaitDialog();

  void OnPreDraw() override;
  // The quit button asks the scene manager to end the game.
  void OnMove() override;

 private:
  CTextButton* quitButton_;
  CTextFastPlane title_;
  CTextFastPlane message_;
};

class CResumeWaitScreen : public CTask {
 public:
  // Paints the table's background, plays the waiting sound and adds the
  // short side menu.
  CResumeWaitScreen();

  void OnPreDraw() override;

 private:
  CTextFastPlane title_;
  CTextFastPlane message_;
};

}  // namespace app

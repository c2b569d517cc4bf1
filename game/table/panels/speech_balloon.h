// Speech balloons: when a seat calls, declares riichi or wins, a balloon
// with the call's word shows in front of that seat for two seconds, with the
// seat's voice. Each seat has a slot (a child of the table information
// panel) that holds at most one balloon.
#pragma once

#include <string>

#include "game/frame/task.h"
#include "game/frame/task_ref.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace app {

using tamskGameSDK3rd::Draw::CTextFastPlane;

class CSpeechBalloon : public CTask {
 public:
  static constexpr int kBalloonSheet = 14;

  // Text size 24, 36 or 48 by style (0..2); placed `distance` nearer the
  // centre than the table's edge, in front of the seat.
  CSpeechBalloon(const std::string& text, int seat, int style, int life, int distance);

  // Counts its life down and removes itself when it has run out.
  void OnMove() override;
  void OnDraw() override;

  CTextFastPlane text;
  int x;
  int y;
  int life;
  int seat;
  int angle;
  int style;
};

class CSpeechSlot : public CTask {
 public:
  // Frames a balloon stays unless its own life ends first.
  static constexpr int kShowFrames = 60;

  explicit CSpeechSlot(int seat) : seat(seat) {}

  // Removes the balloon once its frames have run out.
  void OnMove() override;
  // The balloon shown, null once it has gone (by the slot or by its own
  // life).
  CSpeechBalloon* Balloon() const { return balloon_.Get(); }
  // Shows `balloon` (a new one, made for this slot's seat) for kShowFrames,
  // in place of the one shown.
  void Show(CSpeechBalloon* balloon);

  int seat;
  int framesLeft = 0;

 private:
  CTaskRef<CSpeechBalloon> balloon_;
};

// Shows line `line` of the speech texts in a balloon of `style` for the
// slot's seat, replacing the balloon shown there; lines up to 5 are spoken
// in the seat's voice.
void ShowSpeechBalloon(CSpeechSlot& slot, int style, int line, int life, int distance);

}  // namespace app

#include "game/table/panels/speech_balloon.h"

#include "game/frame/game_data.h"
#include "game/frame/game_frame.h"
#include "game/frame/param_table.h"
#include "game/table/panels/panel_sound.h"
#include "game/table/panels/panel_text.h"
#include "game/table/panels/seat_geometry.h"

namespace app {
namespace {

constexpr int kBalloonLayer = 500;
constexpr int kTextLayer = 501;
// Distance of a balloon's centre from the table centre before the picture's
// half height and the caller's distance are taken off.
constexpr int kEdgeRadius = 343;
// The player's balloon keeps clear of the hand.
constexpr int kPlayerExtraDistance = 24;
// ... and stands left of the player's river (whose left edge is 76 pixels
// left of the centre line), this far clear of it: in front of the river it
// would cover the discards and, at a win, the score panel's total.
constexpr int kRiverLeftEdge = 76;
constexpr int kRiverClearance = 8;
constexpr int kLastSpokenLine = 5;
constexpr int kFirstMaleVoice = 6;
constexpr int kFirstFemaleVoice = 24;

bool IsMaleSeat(int seat) {
  const rules::CTable& table = GetGlobalTable();
  const int absolute = table.HasViewSeat() ? table.stats[table.viewSeat].up_r2i[WrapSeat(seat)] : WrapSeat(seat);
  return table.stats[absolute].up_mflg == 1;
}

}  // namespace

CSpeechBalloon::CSpeechBalloon(const std::string& line, int seat, int style, int life, int distance)
    : life(life), seat(seat), angle(WrapSeat(seat) * kQuarterTurn), style(style) {
  RenderPanelText(text, {12 * (style + 2), kTextWhite, 0, 0, 0, kFaceGothic, 700}, line);
  int pictureWidth = 0;
  int pictureHeight = 0;
  if (CGameFrame* frame = GetContext()) {
    if (auto* picture = frame->GetImageStore().Get(kBalloonSheet, style)) {
      picture->GetSize(&pictureWidth, &pictureHeight);
    }
  }
  int r = kEdgeRadius - pictureHeight / 2 - distance;
  int side = 0;
  if (distance != 0 && seat == 0) {
    r -= kPlayerExtraDistance;
    side = -(kRiverLeftEdge + kRiverClearance + pictureWidth / 2);
  }
  x = kTableCentre.x + kSeatSine[WrapSeat(seat)] * r + side;
  y = kTableCentre.y + kSeatCosine[WrapSeat(seat)] * r;
}

void CSpeechBalloon::OnMove() {
  if (!IsAlive()) return;
  if (--life >= 0) return;
  Kill();
}

void CSpeechBalloon::OnDraw() {
  CGameFrame* frame = GetContext();
  if (frame == nullptr) return;
  table::CSpriteRenderer& renderer = frame->GetRenderer();
  renderer.AddImage(frame->GetImageStore().Get(kBalloonSheet, style), x, y, angle, kBalloonLayer, table::SHADOW_NONE, 0,
                    0);
  renderer.AddImage(&text, x, y, angle, kTextLayer, table::SHADOW_NONE, 0, 0);
}

void CSpeechSlot::OnMove() {
  if (framesLeft <= 0) return;
  if (--framesLeft > 0) return;
  if (CSpeechBalloon* shown = Balloon()) shown->Kill();
  balloon_ = {};
}

void CSpeechSlot::Show(CSpeechBalloon* balloon) {
  if (CSpeechBalloon* shown = Balloon()) shown->Kill();
  AttachTask(balloon, this);
  balloon_ = CTaskRef<CSpeechBalloon>(balloon);
  framesLeft = kShowFrames;
}

void ShowSpeechBalloon(CSpeechSlot& slot, int style, int line, int life, int distance) {
  if (style < 0 || style > 2) style = 1;
  if (line >= 0 && line <= kLastSpokenLine) {
    const int first = IsMaleSeat(slot.seat) ? kFirstMaleVoice : kFirstFemaleVoice;
    if (CSoundEffectList* sounds = PanelSounds(slot)) sounds->PlaySeat(first + 3 * line + style, slot.seat);
  }
  slot.Show(new CSpeechBalloon(GetParamStringAt("SERIF_STRING", line), slot.seat, style, life, distance));
}

}  // namespace app

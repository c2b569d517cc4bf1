/*
 * Shows a discard's warning words above the discard for two seconds, and may spawn the call-mode
 * hint, which draws two stored pictures and a text block for five seconds. Both tasks time out
 * against the frame clock's milliseconds and kill themselves. The hint is made at most once per
 * run, because the warning clears the shared CallModeHintPending before attaching it, and only
 * when CallModeHintEnabled is set.
 */
#include "game/scenes/discard_warning.h"

#include <cstdint>

#include "game/frame/game_frame.h"
#include "game/widgets/frame_box.h"
#include "game/widgets/text_block.h"
#include "game/table/panels/panel_text.h"

namespace app {
namespace {

constexpr int kCallsFlag = 4;

DWORD Now() { return CGameFrame::GetFrameClock().GetTime(); }

// Whether the millisecond clock has passed `expiry`, across its wrap.
bool Expired(DWORD expiry) { return static_cast<int32_t>(Now() - expiry) > 0; }

}  // namespace

std::string CDiscardWarning::WarningText(int flags) {
  static constexpr const char* kWords[] = {"フリテン", "役無し", "鳴き無し"};
  std::string joined;
  for (int bit = 0; bit < 3; ++bit) {
    // Bits 0 to 2 pick the words in order; higher bits are ignored, and flags 0 give an empty
    // string. For example, flags 5 gives the furiten word, a line feed, then the no-calls word.
    if ((flags & (1 << bit)) == 0) continue;
    if (!joined.empty()) joined += "\n";
    joined += kWords[bit];
  }
  return joined;
}

CDiscardWarning::CDiscardWarning(int x, int y, int flags)
    : x(x),
      y(y),
      flags(flags),
      expiry(Now() + kLifeMilliseconds),
      text(WarningText(flags)),
      plane(nullptr),
      callsWarning((flags & kCallsFlag) != 0) {
  // The text is rendered into the plane once here; OnDraw only places it.
  RenderPanelText(plane, PanelTextStyle{24, 0xFFFFFF, 0, 0, 0, kFacePGothic}, text);
}

void CDiscardWarning::OnMove() {
  if (Expired(expiry)) {
    Kill();
    return;
  }
  // A parent is needed because the hint is attached to it, so the hint outlives this warning.
  if (callsWarning && CallModeHintPending && CallModeHintEnabled && GetParent() != nullptr) {
    CallModeHintPending = false;
    AttachTask(new CCallModeHint, GetParent());
  }
}

void CDiscardWarning::OnDraw() {
  int w = 0;
  int h = 0;
  if (plane.GetSize(&w, &h) != 0) return;
  table::CSpriteRenderer& renderer = GetContext()->GetRenderer();
  // The text is centred on x with its bottom 25 pixels above y; the box behind it sits one layer
  // lower with a 2-pixel margin.
  renderer.AddRotatedPlane(&plane, x - w / 2, y - h - 25, 0, 3002, table::PLANE_NORMAL);
  DrawFrameBox(renderer, x - w / 2 - 2, y - h - 27, w + 4, h + 4, 0x60000000, 0xFFFFFFFF, table::RECT_BLEND, 3001);
}

CCallModeHint::CCallModeHint() : expiry(Now() + kLifeMilliseconds) {
  AttachTask(new CTextBlock(POINT{623, 347},
                            "<l0><s20><g>右のボタンを\nクリックすると、\n鳴き有りモードに\n切り替えられます。\n", 128,
                            1002),
             this);
}

void CCallModeHint::OnMove() {
  if (Expired(expiry)) Kill();
}

void CCallModeHint::OnDraw() {
  CGameFrame& context = *GetContext();
  table::CSpriteRenderer& renderer = context.GetRenderer();
  renderer.AddRotatedPlane(context.GetImageStore().Get(41, 0, 0), 587, 317, 0, 1000, table::PLANE_NORMAL);
  renderer.AddRotatedPlane(context.GetImageStore().Get(41, 1, 0), 767, 367, 0, 1001, table::PLANE_NORMAL);
}

}  // namespace app

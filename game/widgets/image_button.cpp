#include "game/widgets/image_button.h"

#include "game/frame/game_frame.h"
#include "game/frame/pointer_flags.h"
#include "game/widgets/button_behaviour.h"
#include "game/widgets/widget_text.h"

namespace app {
namespace {

constexpr int kDisabledLook = 3;

struct FacePair {
  std::uint32_t a;
  std::uint32_t b;
};

// The face colours of label schemes 1 to 3.
constexpr FacePair kSchemes[] = {{0x798AA6, 0x43546C}, {0xFF6583, 0xB33047}, {0xC6B7AA, 0x857B72}};

}  // namespace

CImageButton::CImageButton(POINT point, int sheet, int index, int key1, int key2, bool* clickedFlag,
                           bool* hoverFlag)
    : x(point.x), y(point.y), key1(key1), key2(key2), clickedFlag_(clickedFlag), hoverFlag_(hoverFlag) {
  table::CImageStore& store = GetContext()->GetImageStore();
  for (int variant = 0; variant < 3; ++variant) looks_[variant] = store.Get(sheet, index, variant);
  const SIZE size = LoadedPictureSize(looks_[0]);
  width = size.cx;
  height = size.cy;
  StorePointer();
}

CImageButton::CImageButton(POINT point, const std::string& text, int key1, int key2, bool* clickedFlag,
                           bool* hoverFlag, std::optional<SIZE> size, int fontSize, int scheme,
                           std::uint32_t colourA, std::uint32_t colourB)
    : x(point.x),
      y(point.y),
      width(size.value_or(kCaptionButtonSize).cx),
      height(size.value_or(kCaptionButtonSize).cy),
      fontSize(fontSize),
      colourA(colourA),
      colourB(colourB),
      key1(key1),
      key2(key2),
      clickedFlag_(clickedFlag),
      hoverFlag_(hoverFlag) {
  if (scheme >= 1 && scheme <= 3) {
    this->colourA = kSchemes[scheme - 1].a;
    this->colourB = kSchemes[scheme - 1].b;
  }
  MakeCaptionButtonPlanes(ownPlanes_, text, fontSize, width, height, this->colourA, this->colourB);
  for (int look = 0; look < 3; ++look) looks_[look] = &ownPlanes_[look];
  StorePointer();
}

void CImageButton::StorePointer() { GetContext()->GetMouseInput().GetXY(pressX, pressY); }

void CImageButton::OnMove() {
  if (clickedFlag_ != nullptr) *clickedFlag_ = false;
  if (hoverFlag_ != nullptr) *hoverFlag_ = false;
  if (hidden) return;
  tamskGameSDK3rd::CMouseInput& mouse = GetContext()->GetMouseInput();
  const tamskGameSDK3rd::CKeyInput& keys = GetContext()->GetKeyInput();
  int mx = 0;
  int my = 0;
  mouse.GetXY(mx, my);
  const bool leftPush = mouse.IsLButtonPush();
  const bool rightPush = mouse.IsRButtonPush();
  // A pointer that has left the place where the button was armed wakes it
  // at once: a click that comes in the same frame as the move presses it.
  const int dx = mx - pressX;
  const int dy = my - pressY;
  if (armed && dx * dx + dy * dy > kArmedDistanceSquared) armed = false;
  if (!armed && PointerInside(x, y, width, height, mx, my)) {
    PointerOverButtonFlag = true;
    if (hoverFlag_ != nullptr) {
      // The owner follows the hover through the flag; the button's own hover
      // is then the owner's to set.
      *hoverFlag_ = true;
    } else {
      if (!hover) PlayButtonSound(*this, kButtonHoverSound);
      hover = true;
    }
    pressed = FollowPress(pressed, mouse.IsLButton(), leftPush);
  } else {
    if (hoverFlag_ == nullptr) hover = false;
    pressed = false;
    // Resting, the pointer's first push only wakes the button.
    if (armed && (leftPush || rightPush)) armed = false;
  }
  if (keysEnabled && !leftPush) pressed = FollowKeys(pressed, keys, key1, key2);
  ReportPress(*this, pressed, wasPressed, clickedFlag_);
  look = disabled ? kDisabledLook : pressed ? 2 : hover ? 1 : 0;
  frame = (frame + 1) % 20;
}

CFastPlane* CImageButton::LookPlane() const {
  // A disabled button has no picture of its own: it shows its normal look,
  // without blinking.
  if (look == kDisabledLook) return looks_[0];
  return looks_[BlinkLook(look, blink)];
}

void CImageButton::OnDraw() {
  if (hidden) return;
  CGameFrame& context = *GetContext();
  table::CSpriteRenderer& renderer = context.GetRenderer();
  renderer.AddRotatedPlane(LookPlane(), x, y, 0, 1000, table::PLANE_NORMAL);
  if (pointerMark && hover) {
    renderer.AddRotatedPlane(context.GetImageStore().Get(kPointerMarkSheet, kPointerMarkIndex), x + frame / 10 - 28,
                             y + height / 2 - 22, 0, 1100, table::PLANE_NORMAL);
  }
}

}  // namespace app

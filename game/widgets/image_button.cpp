/*
 * Menu buttons whose normal, hovered and pressed looks come from the image store or from planes
 * drawn around a caption. OnDraw adds the look DrawnLook picks on layer 1000, and the pointer mark
 * on 1100 while hovered.
 */
#include "game/widgets/image_button.h"

#include "game/frame/game_frame.h"
#include "game/widgets/button_behaviour.h"
#include "game/widgets/widget_text.h"

namespace app {
namespace {

// The face colours of label schemes 1 to 3.
constexpr CImageButton::FaceColours kSchemes[] = {
    {0x798AA6, 0x43546C}, {0xFF6583, 0xB33047}, {0xC6B7AA, 0x857B72}};

}  // namespace

CImageButton::FaceColours CImageButton::SchemeColours(int scheme, std::uint32_t colourA, std::uint32_t colourB) {
  // Schemes 1 to 3 index the table, so scheme 2 gives 0xFF6583 and 0xB33047.
  if (scheme >= 1 && scheme <= 3) return kSchemes[scheme - 1];
  return {colourA, colourB};
}

CImageButton::CImageButton(POINT point, int sheet, int index, int key1, int key2)
    : CButton(point, LoadedPictureSize(GetCurrentFrame()->GetImageStore().Get(sheet, index, 0)), key1, key2) {
  table::CImageStore& store = GetContext()->GetImageStore();
  for (int variant = 0; variant < 3; ++variant) looks_[variant] = store.Get(sheet, index, variant);
}

CImageButton::CImageButton(POINT point, const std::string& text, int key1, int key2, std::optional<SIZE> size,
                           int fontSize, int scheme, std::uint32_t colourA, std::uint32_t colourB)
    : CButton(point, size.value_or(kCaptionButtonSize), key1, key2) {
  const FaceColours face = SchemeColours(scheme, colourA, colourB);
  MakeCaptionButtonPlanes(ownPlanes_, text, fontSize, width, height, face.a, face.b);
  // Label looks point at the button's own planes, so they live exactly as long as the button.
  for (int look = 0; look < 3; ++look) looks_[look] = &ownPlanes_[look];
}

void CImageButton::OnDraw() {
  if (disabled) return;
  CGameFrame& context = *GetContext();
  table::CSpriteRenderer& renderer = context.GetRenderer();
  renderer.AddRotatedPlane(looks_[DrawnLook()], x, y, 0, 1000, table::PLANE_NORMAL);
  // Because frame counts 0..19, frame / 10 is 0 or 1. The mark sits 28 pixels left of the button
  // and 22 above its middle, and shifts one pixel right for ten OnMoved calls out of every twenty.
  if (pointerMark && hover) {
    renderer.AddRotatedPlane(context.GetImageStore().Get(kPointerMarkSheet, kPointerMarkIndex), x + frame / 10 - 28,
                             y + height / 2 - 22, 0, 1100, table::PLANE_NORMAL);
  }
}

}  // namespace app

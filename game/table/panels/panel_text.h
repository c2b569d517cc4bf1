// The look of a table panel's text and the one way the panels set it: the
// font set and the text rendered 4 x 4 antialiased with alpha into the same
// plane, which keeps its memory, and its rendering when nothing changed.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/draw/planes/text_fast_plane.h"

namespace app {

using tamskGameSDK3rd::Draw::CTextFastPlane;

inline constexpr char kFaceGothic[] = "ＭＳ ゴシック";
inline constexpr char kFacePGothic[] = "ＭＳ Ｐゴシック";
inline constexpr char kFaceMincho[] = "ＭＳ 明朝";

// Text colours are Windows colour values, 0x00BBGGRR.
inline constexpr std::int32_t kTextWhite = 0xFFFFFF;
inline constexpr std::int32_t kTextRed = 0x0000FF;
// The shadow colour a new font has, for texts whose shadow colour is not set.
inline constexpr std::int32_t kDefaultShadowColour = 0x808080;

// The digits 0 to 9 in full width, as the panels show single digits.
inline constexpr const char* kFullWidthDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
// 0..9 as one full-width digit "０".."９"; other values in ASCII digits.
std::string FullWidthNumber(int value);

struct PanelTextStyle {
  int size;
  std::int32_t colour;  // Windows colour value 0x00BBGGRR
  std::int32_t shadowColour;
  int shadowX;
  int shadowY;
  const char* face;
  int weight = 0;     // 0 keeps the font's default
  int linePitch = 0;  // 0 keeps the pitch that the size sets
};

// Sets style and text and renders; false when the plane cannot be made.
bool RenderPanelText(CTextFastPlane& plane, const PanelTextStyle& style, const std::string& text);

}  // namespace app

// CFont: a text together with everything that decides how it looks (face,
// height, line pitch, weight, colours, shadow), measured and drawn through
// GDI. Every measuring or drawing call makes its own GDI font and deletes
// it before returning. Colours are GDI colour values (0x00BBGGRR), -1
// meaning "none".
#pragma once

#include <cstdint>
#include <string>

#include "platform/windef.h"

namespace tamskGameSDK3rd::Draw {

class CFont {
 public:
  CFont();
  virtual ~CFont() = default;
  CFont(const CFont&) = default;
  CFont& operator=(const CFont&) = default;
  bool operator==(const CFont&) const = default;

  void SetText(const std::string& newText) { text = newText; }
  // Formats with a fixed format into at most 1,023 bytes; text from
  // outside goes through SetText, never as a format.
  void SetTextFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void SetFaceName(const std::string& face);
  // 0 "ＭＳ ゴシック", 1 "ＭＳ Ｐゴシック", 2 "ＭＳ 明朝", 3 "ＭＳ Ｐ明朝"; an
  // empty face for any other kind.
  void SetFaceKind(int kind);
  void SetSize(int size) { height = linePitch = size; }
  void SetLinePitch(int pitch) { linePitch = pitch; }
  void SetWeight(int newWeight) { weight = newWeight; }
  void SetColor(std::int32_t newColor) { color = newColor; }
  void SetShadowColor(std::int32_t newColor) { shadowColor = newColor; }
  void SetShadowOffset(int x, int y) { shadowOffsetX = x, shadowOffsetY = y; }
  // 0 default, 1 draft, 2 proof, 3 antialiased, 4 non-antialiased; any
  // other kind is ignored.
  void SetQuality(int kind);

  // The face, with an at-sign in front when writing vertically.
  std::string GetFaceName() const;
  // The size a Draw at 0, 0 covers: 0 done, 1 (0 x 0) for an empty text or
  // a font that cannot be made.
  int GetSize(int* outWidth, int* outHeight) const;
  // Draws the shadow, then the text; a background is painted once.
  void Draw(HDC context, int x, int y) const;
  // Draws each line at (x, y), moving down by linePitch after each break.
  void TextOutLines(HDC context, int x, int y, const std::string& lines) const;

  std::string text;
  std::int32_t quality;
  std::int32_t color = 0xFFFFFF;
  std::int32_t shadowColor = 0x808080;
  std::int32_t backColor = -1;
  std::int32_t height = 16;
  std::string faceName;
  std::int32_t linePitch = 20;
  std::int32_t weight = 300;
  std::uint8_t italic = 0, underline = 0, strikeOut = 0;
  std::uint8_t vertical = 0;
  std::int32_t shadowOffsetX = 2, shadowOffsetY = 2;

 private:
  // Null for an empty text or a font GDI refuses.
  HFONT MakeFont() const;
};

}  // namespace tamskGameSDK3rd::Draw

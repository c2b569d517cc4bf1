/*
 * Measures and draws a CFont's text, which may span several lines, through GDI. GetSize and Draw
 * each build a GDI font from the fields through MakeFont and select it into a context. They walk
 * the text line by line with ForEachLine, then restore the old font and delete the new one. Lines
 * are split at '\n' and placed linePitch apart. The vertical flag changes only the face name,
 * adding an at-sign.
 */
#include "sdk/draw/planes/text_font.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "platform/gdi32.h"

namespace tamskGameSDK3rd::Draw {
namespace {

constexpr const char* kFaceKinds[] = {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝"};
constexpr std::int32_t kNone = -1;
constexpr std::size_t kFormatBytes = 1024;

// Calls `line` with each line of the text and its index; lines are not
// limited in length (a long line is drawn whole).
template <typename Line>
int ForEachLine(std::string_view text, Line line) {
  int index = 0;
  // An empty text or a trailing break still yields a last, empty line: "a\n" calls `line` with "a"
  // and then "", and returns 2.
  for (std::size_t start = 0;; ++index) {
    const std::size_t end = text.find('\n', start);
    // When no break is left, substr with npos takes the rest of the text as the last line.
    line(text.substr(start, end == std::string_view::npos ? end : end - start), index);
    if (end == std::string_view::npos) return index + 1;
    start = end + 1;
  }
}

// The background of the next TextOutLines: opaque in backColor, or none.
void SetBackground(HDC context, std::int32_t backColor) {
  if (backColor != kNone) {
    SetBkMode(context, OPAQUE);
    SetBkColor(context, static_cast<COLORREF>(backColor));
  } else {
    SetBkMode(context, TRANSPARENT);
  }
}

}  // namespace

CFont::CFont() : quality(PROOF_QUALITY), faceName(kFaceKinds[0]) {}

void CFont::SetTextFormat(const char* format, ...) {
  char buffer[kFormatBytes];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  text = buffer;
}

void CFont::SetFaceName(const std::string& face) {
  if (faceName != face) faceName = face;
}

void CFont::SetFaceKind(int kind) {
  // Any kind outside 0..3 sets an empty face, which GetFaceName still prefixes with '@' when
  // vertical.
  SetFaceName(kind >= 0 && kind < 4 ? kFaceKinds[kind] : "");
}

void CFont::SetQuality(int kind) {
  static constexpr DWORD kQualities[] = {DEFAULT_QUALITY, DRAFT_QUALITY, PROOF_QUALITY,
                                         ANTIALIASED_QUALITY, NONANTIALIASED_QUALITY};
  if (kind >= 0 && kind < 5) quality = static_cast<std::int32_t>(kQualities[kind]);
}

std::string CFont::GetFaceName() const {
  // The prefix is added only once, so when vertical both "@x" and "x" give "@x".
  if (vertical && (faceName.empty() || faceName.front() != '@')) return "@" + faceName;
  return faceName;
}

HFONT CFont::MakeFont() const {
  if (text.empty()) return nullptr;
  return CreateFontA(height, 0, 0, 0, weight, italic, underline, strikeOut, SHIFTJIS_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, static_cast<DWORD>(quality),
                     FF_MODERN, GetFaceName().c_str());
}

int CFont::GetSize(int* outWidth, int* outHeight) const {
  *outWidth = *outHeight = 0;
  HFONT font = MakeFont();
  if (!font) return 1;
  HDC context = CreateCompatibleDC(::GetDC(nullptr));
  HGDIOBJ oldFont = SelectObject(context, font);
  int widest = 0, lastHeight = 0;
  const int lines = ForEachLine(text, [&](std::string_view line, int) {
    SIZE size{};
    GetTextExtentPoint32A(context, line.data(), static_cast<int>(line.size()), &size);
    // Italic lines are widened by a quarter of the height to leave room for the slant; height 16
    // adds 4 pixels.
    if (italic) size.cx += height / 4;
    widest = std::max<int>(widest, size.cx);
    lastHeight = size.cy;
  });
  SelectObject(context, oldFont);
  DeleteDC(context);
  DeleteObject(font);
  *outWidth = widest + 3;
  *outHeight = linePitch * (lines - 1) + lastHeight + 3;
  return 0;
}

void CFont::Draw(HDC context, int x, int y) const {
  HFONT font = MakeFont();
  if (!font) return;
  HGDIOBJ oldFont = SelectObject(context, font);
  const bool shadow = shadowColor != kNone;
  if (shadow) {
    // The shadow is drawn first, so the text drawn after it lands on top.
    SetTextColor(context, static_cast<COLORREF>(shadowColor));
    SetBackground(context, backColor);
    TextOutLines(context, x + shadowOffsetX, y + shadowOffsetY, text);
  }
  if (color != kNone) {
    // The background lies under the shadow already: paint it only once.
    SetBackground(context, shadow ? kNone : backColor);
    SetTextColor(context, static_cast<COLORREF>(color));
    TextOutLines(context, x, y, text);
  }
  SelectObject(context, oldFont);
  DeleteObject(font);
}

void CFont::TextOutLines(HDC context, int x, int y, const std::string& lines) const {
  ForEachLine(lines, [&](std::string_view line, int index) {
    // Each line starts at the same x and moves down by index * linePitch, whatever the line's own
    // height.
    TextOutA(context, x, y + index * linePitch, line.data(), static_cast<int>(line.size()));
  });
}

}  // namespace tamskGameSDK3rd::Draw

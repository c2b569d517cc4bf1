/*
 * Shift_JIS text is rendered on the SDK's text plane, its pixels are copied into a Picture, and
 * the plane's alpha becomes the coverage of a one-colour caption. Centred drawing measures that
 * caption's inked bounds and refuses any placement that would cut a glyph at an edge, then lays an
 * optional outline and the glyphs over the target.
 */
#include "data/tool/caption.h"

#include <algorithm>
#include <stdexcept>

#include "data/tool/joined.h"
#include "platform/files/code_page.h"

namespace data {

using tamskGameSDK3rd::Draw::CFastPlane;
using tamskGameSDK3rd::Draw::CTextFastPlane;

std::unique_ptr<CTextFastPlane> RenderCaptionPlane(const std::string& text, const CaptionStyle& style) {
  auto plane = std::make_unique<CTextFastPlane>();
  plane->font.SetFaceKind(style.face);
  plane->font.SetSize(style.size);
  plane->font.SetWeight(style.bold ? 700 : 400);
  plane->font.SetColor(0xFFFFFF);
  plane->font.SetShadowColor(-1);
  plane->font.SetShadowOffset(0, 0);
  plane->font.SetText(text);
  if (plane->UpdateTextAlpha() != 0) throw std::runtime_error("a caption could not be rendered");
  return plane;
}

Picture FromPlane(CFastPlane& plane) {
  int w = 0, h = 0;
  if (plane.GetSize(&w, &h) != 0) return {};
  const auto* surface = plane.GetSurfaceInfo();
  Picture out(w, h);
  for (int y = 0; y < h; ++y) {
    // Rows are found by the surface's pitch in bytes, not by the width, so any padding at the end
    // of a row is skipped.
    const auto* row = reinterpret_cast<const Colour*>(surface->pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < w; ++x) out.At(x, y) = row[x];
  }
  return out;
}

Picture RenderCaption(const std::string& text, const CaptionStyle& style, Colour colour) {
  auto plane = RenderCaptionPlane(text, style);
  Picture coverage = FromPlane(*plane);
  if (coverage.Width() == 0) throw std::runtime_error("a caption rendered empty");
  Picture out(coverage.Width(), coverage.Height());
  for (int y = 0; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) {
      // The caption's alpha is the coverage times the colour's own alpha: coverage 128 with colour
      // alpha 128 gives 128 * 128 / 255 = 64.
      const int alpha = static_cast<int>(coverage.At(x, y) >> 24) * static_cast<int>(colour >> 24) / 255;
      out.At(x, y) = alpha == 0 ? 0 : WithAlpha(colour, alpha);
    }
  }
  return out;
}

InkBox InkOf(const Picture& picture) {
  // The box starts inverted, with left at the width and right at 0, so the first inked pixel sets
  // every side; a lone inked pixel at (3, 5) gives {3, 5, 4, 6}.
  InkBox box{picture.Width(), picture.Height(), 0, 0};
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if ((picture.At(x, y) >> 24) == 0) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  }
  return box.right > box.left ? box : InkBox{};
}

void DrawCaptionCentred(Picture& picture, const std::string& text, const CaptionStyle& style, double cx,
                        double cy, Colour colour, Colour outline) {
  const Picture glyphs = RenderCaption(text, style, colour);
  const int x = static_cast<int>(cx - glyphs.Width() / 2.0), y = static_cast<int>(cy - glyphs.Height() / 2.0);
  const InkBox ink = InkOf(glyphs);
  // Only the ink is checked, so the transparent margins of the rendered plane may hang past the
  // edges.
  if (x + ink.left < 0 || y + ink.top < 0 || x + ink.right > picture.Width() || y + ink.bottom > picture.Height()) {
    throw std::runtime_error(Joined({"the caption \"", platform::ShiftJisToUtf8(text), "\" runs past its ",
                                     std::to_string(picture.Width()), " x ", std::to_string(picture.Height()),
                                     " picture"}));
  }
  if (outline >> 24) {
    const Picture rim = RenderCaption(text, style, outline);
    // The rim is drawn at the 21 offsets within radius sqrt 5, which is the 5 x 5 square without
    // its corners, each at half opacity, so overlapping copies build a solid border; the glyphs go
    // on last, over it.
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        if (dx * dx + dy * dy <= 5) picture.Draw(rim, x + dx, y + dy, 0.5);
      }
    }
  }
  picture.Draw(glyphs, x, y);
}

}  // namespace data

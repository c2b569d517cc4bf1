// Every text drawn in a rendered frame, read from the renderer's sprites: the
// text, where its ink lies, the panel it is drawn on, and the contrast of its
// colour against the composed pixels around its glyphs; for a text that a box
// hides, how much of it shows through.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/render/locked_pixels.h"
#include "game/render/sprite_record.h"
#include "game/render/sprite_renderer.h"
#include "platform/files/code_page.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace app {

struct DrawnLabel {
  std::string text;  // UTF-8
  int x = 0, y = 0, z = 0;
  RECT ink{0, 0, 0, 0};    // the pixels the plane covers, on screen
  RECT panel{0, 0, 0, 0};  // the box it is drawn on (see SurveyLabels); the screen when none
  double contrast = 0;     // against the pixels between its glyphs, 90 % of them at least this
  // A text that a box drawn above it hides: `contrast` is then how far its
  // glyphs still stand out from the pixels beside them (1 when nothing
  // shows through).
  bool hidden = false;
};

// WCAG's relative luminance of an sRGB colour.
inline double RelativeLuminance(int r, int g, int b) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

inline double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

inline bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// A text that a box drawn above it covers at its origin is out of sight,
// as the table's labels are under a dialog's backdrop.
inline bool HiddenUnderABox(const table::SpriteRecord& text, const std::vector<table::SpriteRecord>& rects) {
  for (const table::SpriteRecord& rect : rects) {
    const bool covers = rect.x <= text.x && text.x < rect.x + rect.width && rect.y <= text.y &&
                        text.y < rect.y + rect.height;
    const bool opaque = rect.mode == table::RECT_FILL || (rect.colour >> 24) >= 0x80;
    if (rect.z > text.z && covers && opaque) return true;
  }
  return false;
}

// The labels of the frame the renderer last composed: text planes drawn
// upright at their top-left corner.
inline std::vector<DrawnLabel> SurveyLabels(table::CSpriteRenderer& renderer) {
  using tamskGameSDK3rd::Draw::CTextFastPlane;
  std::vector<table::SpriteRecord> rects;
  std::vector<const table::SpriteRecord*> texts;
  std::vector<table::SpriteRecord> all;
  renderer.ForEachSprite([&](const table::SpriteRecord& record) { all.push_back(record); });
  for (const table::SpriteRecord& record : all) {
    // Boxes, not the one-pixel rims and rules around them.
    if (record.kind == table::SPRITE_RECT && record.width >= 8 && record.height >= 8) rects.push_back(record);
  }
  table::CLockedPixels screen(&renderer.ComposedPlane());
  std::vector<DrawnLabel> labels;
  if (!screen) return labels;
  const RECT whole = screen.Bounds();
  for (const table::SpriteRecord& record : all) {
    auto* plane = dynamic_cast<CTextFastPlane*>(record.plane);
    if (record.kind != table::SPRITE_PLANE || plane == nullptr || plane->font.text.empty() || record.angle != 0) {
      continue;
    }
    const bool hidden = HiddenUnderABox(record, rects);
    table::CLockedPixels glyphs(plane);
    if (!glyphs) continue;
    DrawnLabel label;
    label.text = platform::ShiftJisToUtf8(plane->font.text);
    label.x = record.x;
    label.y = record.y;
    label.z = record.z;
    label.hidden = hidden;
    label.ink = {whole.right, whole.bottom, 0, 0};
    // A text without a colour of its own is drawn only as its shadow.
    const std::int32_t colour = plane->font.color >= 0 ? plane->font.color : plane->font.shadowColor;
    const double text_luminance = RelativeLuminance(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
    for (int py = 0; py < glyphs.Height(); ++py) {
      for (int px = 0; px < glyphs.Width(); ++px) {
        const int sx = record.x + px, sy = record.y + py;
        if (sx < 0 || sy < 0 || sx >= whole.right || sy >= whole.bottom || (glyphs.At(px, py) >> 24) == 0) continue;
        label.ink = {std::min<LONG>(label.ink.left, sx), std::min<LONG>(label.ink.top, sy),
                     std::max<LONG>(label.ink.right, sx + 1), std::max<LONG>(label.ink.bottom, sy + 1)};
      }
    }
    if (label.ink.right <= label.ink.left) continue;
    if (hidden) {
      // Under a box: each glyph pixel against the nearest pixel beside it
      // that no glyph covers, both as composed; the median of those pairs,
      // so that the edges of what is drawn above do not count.
      const auto luminance_at = [&screen](LONG sx, LONG sy) {
        const std::uint32_t at = screen.At(sx, sy);
        return RelativeLuminance(at >> 16 & 0xFF, at >> 8 & 0xFF, at & 0xFF);
      };
      const auto ink_at = [&](LONG sx, LONG sy) {
        return sx >= record.x && sx < record.x + glyphs.Width() &&
               (glyphs.At(sx - record.x, sy - record.y) >> 24) >= 0x80;
      };
      std::vector<double> pairs;
      for (LONG sy = label.ink.top; sy < label.ink.bottom; ++sy) {
        for (LONG sx = label.ink.left; sx < label.ink.right; ++sx) {
          if (!ink_at(sx, sy)) continue;
          for (const LONG beside : {sx + 1, sx - 1, sx + 2, sx - 2}) {
            if (beside < 0 || beside >= whole.right || ink_at(beside, sy)) continue;
            pairs.push_back(ContrastRatio(luminance_at(sx, sy), luminance_at(beside, sy)));
            break;
          }
        }
      }
      if (pairs.empty()) continue;
      std::nth_element(pairs.begin(), pairs.begin() + pairs.size() / 2, pairs.end());
      label.contrast = pairs[pairs.size() / 2];
      labels.push_back(label);
      continue;
    }
    // What lies under the text: the pixels between its glyphs, within the
    // box of its ink, so that a neighbour's blank margin does not count.
    std::vector<double> ratios;
    for (LONG sy = label.ink.top; sy < label.ink.bottom; ++sy) {
      for (LONG sx = label.ink.left; sx < label.ink.right; ++sx) {
        if ((glyphs.At(sx - record.x, sy - record.y) >> 24) != 0) continue;
        const std::uint32_t under = screen.At(sx, sy);
        ratios.push_back(
            ContrastRatio(text_luminance, RelativeLuminance(under >> 16 & 0xFF, under >> 8 & 0xFF, under & 0xFF)));
      }
    }
    if (ratios.empty()) continue;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 10, ratios.end());
    label.contrast = ratios[ratios.size() / 10];
    // The panel is the box the text is drawn on: the topmost below it that
    // holds its origin, the smallest of those on one layer.
    label.panel = whole;
    int panel_z = INT32_MIN;
    for (const table::SpriteRecord& rect : rects) {
      const RECT box{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
      const bool holds_origin = box.left <= record.x && record.x < box.right && box.top <= record.y &&
                                record.y < box.bottom;
      const auto area = [](const RECT& r) { return static_cast<long>(r.right - r.left) * (r.bottom - r.top); };
      if (rect.z >= record.z || !holds_origin) continue;
      if (rect.z > panel_z || (rect.z == panel_z && area(box) < area(label.panel))) {
        label.panel = box;
        panel_z = rect.z;
      }
    }
    labels.push_back(label);
  }
  return labels;
}

}  // namespace app

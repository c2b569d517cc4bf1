#include "sdk/draw/planes/text_fast_plane.h"


namespace tamskGameSDK3rd::Draw {
namespace {

constexpr BltInfo kWholePlane{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};

// The plane's size for `font`: the text as the section lays it out, with
// the at-sign face and turned when vertical.
void MeasureText(const CFont& font, bool vertical, int* w, int* h) {
  if (!vertical) {
    font.GetSize(w, h);
    return;
  }
  CFont line = font;
  line.vertical = 1;
  line.GetSize(h, w);
}

// A section of the plane's text, placed and turned as the plane says.
void Prepare(CTextDIB& section, const CTextFastPlane& plane) {
  section.font = plane.font;
  section.x = plane.textX;
  section.y = plane.textY;
  section.SetVertical(plane.vertical != 0);
}

}  // namespace

int CTextFastPlane::UpdateTextPlain() {
  renderMode = 1;
  int w = 0, h = 0;
  MeasureText(font, vertical, &w, &h);
  // Made first, so that the key is the fill colour of the top-left pixel.
  if (Create(w, h, false) != 0) return 1;
  CTextDIB section;
  Prepare(section, *this);
  section.GetSurfaceInfo()->fillColor = GetFillColor();
  section.RenderPlain();
  Blt(BltCommand{BLT_COPY, section.GetSurfaceInfo(), &kWholePlane, nullptr});
  return 0;
}

int CTextFastPlane::UpdateText2x() { return UpdateAntialiased(2); }

int CTextFastPlane::UpdateTextAlpha() { return UpdateAntialiased(3); }

int CTextFastPlane::UpdateAntialiased(int mode) {
  renderMode = mode;
  const SectionKey key{font, textX, textY, vertical, mode};
  const bool kept = sectionKey == key;
  int w = 0, h = 0;
  if (kept) {
    w = section.GetSurfaceInfo()->width;
    h = section.GetSurfaceInfo()->height;
  } else {
    sectionKey.reset();
    MeasureText(font, vertical, &w, &h);
  }
  if (w == 0 || h == 0) {
    // Nothing to draw: no picture of an earlier text stays behind.
    Release();
    return mode == 3 ? 0 : 1;
  }
  if (CreateDIB(w, h, ST_ARGB8888) != 0) return 1;
  if (!kept) {
    Prepare(section, *this);
    const int rendered = mode == 3 ? section.Render4x() : section.Render2x();
    // A memory plane starts with whatever its memory held: cleared when the
    // section is not made and copies nothing.
    if (rendered == 1) Clear(nullptr);
    if (rendered == 0) sectionKey = key;
  }
  Blt(BltCommand{BLT_COPY, section.GetSurfaceInfo(), &kWholePlane, nullptr});
  return 0;
}

int CTextFastPlane::UpdateText() {
  switch (renderMode) {
    case 1: return UpdateTextPlain();
    case 2: return UpdateText2x();
    case 3: return UpdateTextAlpha();
    default: return 0;
  }
}

}  // namespace tamskGameSDK3rd::Draw

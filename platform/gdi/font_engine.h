// The rasteriser behind GDI fonts: fontconfig finds the installed face a
// face name stands for, FreeType draws its glyphs. A font instance is a face
// at one cell height and style; it caches every glyph it has drawn, because
// the game re-renders the same short texts (counts, labels) again and again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// What CreateFontA asked for, in the terms the rasteriser needs.
struct FontRequest {
  std::string face;  // Shift_JIS, as the caller gave it; "@" in front: vertical
  int height = 0;    // positive: cell height; negative: character height
  int weight = 0;
  bool italic = false;
  bool monochrome = false;  // coverage 0 or 255 only

  bool operator==(const FontRequest&) const = default;
};

// A glyph's coverage placed relative to the pen: x from the pen position,
// y from the top of the character cell.
struct GlyphImage {
  int x = 0, y = 0;
  int width = 0, rows = 0;
  int advance = 0;
  // A glyph has one of the two. Coverage: width x rows, 0..255. Ink, when
  // every coverage would be 0 or 255 (a monochrome glyph): one bit a pixel,
  // rows of InkPitch() bytes, the leftmost pixel in the high bit, so that
  // large glyphs stay small and one-bit bitmaps take them a byte at a time.
  std::vector<std::uint8_t> coverage;
  std::vector<std::uint8_t> ink;

  int InkPitch() const { return (width + 7) / 8; }
  // Row `row` of the coverage; an ink row is spread into `spread` first.
  const std::uint8_t* CoverageRow(int row, std::vector<std::uint8_t>& spread) const;
};

class FontInstance {
 public:
  virtual ~FontInstance() = default;
  int CellHeight() const { return cell_height_; }
  int Ascent() const { return ascent_; }
  // Underline and strike-out bars: top row from the cell top and thickness.
  int UnderlineTop() const { return underline_top_; }
  int StrikeOutTop() const { return strike_out_top_; }
  int LineThickness() const { return line_thickness_; }
  bool Vertical() const { return vertical_; }

  // The glyph of a Unicode code point, drawn once and then cached. In a
  // vertical font, full-width glyphs lie turned a quarter anticlockwise,
  // so that the line turned a quarter clockwise reads top to bottom.
  const GlyphImage& Glyph(char32_t code);
  // The glyph's advance, Glyph(code).advance; a glyph not drawn yet is
  // only measured, as measuring a text needs no pixels, except in a
  // monochrome font: those draw the large texts that antialiasing counts,
  // which are measured just before they are drawn.
  int Advance(char32_t code);

  // Readies every glyph of a text, as Glyph does one at a time.
  void DrawGlyphs(std::u32string_view codes);
  // Readies the advances of a text for Advance: a monochrome font, which
  // measures by drawing, draws the text's glyphs together.
  void MeasureAdvances(std::u32string_view codes);

 protected:
  virtual GlyphImage Draw(char32_t code) = 0;
  // What Draw(code).advance would be; by default the glyph is drawn.
  virtual int MeasureAdvance(char32_t code) { return Draw(code).advance; }

  int cell_height_ = 0, ascent_ = 0;
  int underline_top_ = 0, strike_out_top_ = 0, line_thickness_ = 1;
  bool vertical_ = false;
  bool monochrome_ = false;

 private:
  std::unordered_map<char32_t, GlyphImage> glyphs_;
  std::unordered_map<char32_t, int> advances_;
};

// The instance for a request, made on first use and kept for the process.
// The first call checks that a Japanese face is installed and ends the
// program with a clear message when none is. Callers hold the lock of
// FontEngineLock() while they use the instance.
FontInstance& FindFontInstance(const FontRequest& request);

// Tests put a rasteriser whose glyphs they know in place of FreeType: while
// a source is set, it answers every request. Null gives FreeType back.
// Answers the source it replaces.
using FontInstanceSource = FontInstance& (*)(const FontRequest& request);
FontInstanceSource SetFontInstanceSource(FontInstanceSource source);

class FontEngineLock {
 public:
  FontEngineLock();
  ~FontEngineLock();
  FontEngineLock(const FontEngineLock&) = delete;
  FontEngineLock& operator=(const FontEngineLock&) = delete;
};

// Decodes UTF-8 into code points (the text arrives as Shift_JIS and is
// converted once per call at the GDI boundary).
std::u32string DecodeUtf8(const std::string& utf8);

}  // namespace platform

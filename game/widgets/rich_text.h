// CRichText: one marked-up Shift_JIS string laid out as text. Each run of
// plain characters becomes its own antialiased text plane in the style the
// tags set, each picture tag a picture of the image store; the runs and
// pictures are placed in lines, split only at line breaks, and aligned left,
// centred or right within a width. The finished planes are handed to the
// sprite renderer every frame or drawn once onto a plane.
//
// Tags: <#hex> colour, <b> bold, <u> underline, <whex> shadow colour, <sN>
// size, each with its closer (</#> ...); <g> Gothic, <m> Mincho, <i>
// proportional, <o> fixed pitch; <lN> the line-gap divisor; <pS,I,V> a
// picture; <c> the next alignment segment of the line. A line whose first
// tag starts with "<t" opens a hidden block, one starting with "</t" ends it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/draw/planes/fast_plane.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace table {
class CSpriteRenderer;
}

namespace app {

using tamskGameSDK3rd::Draw::CFastPlane;
using tamskGameSDK3rd::Draw::CTextFastPlane;

// One text run or picture, with the style in force when it was made.
struct RichTextItem {
  std::unique_ptr<CTextFastPlane> textPlane;  // the rendered run; null for a picture
  CFastPlane* picture = nullptr;              // borrowed from the image store; null for a run
  int x = 0;                                  // top-left corner from the text's origin
  int y = 0;
  int width = 0;  // the plane's size, read once when the item was made
  int height = 0;
  std::uint8_t underline = 0;
  std::uint8_t bold = 0;
  std::uint8_t shadowOn = 0;
  std::int32_t colour = -1;  // 0x00BBGGRR, -1 for none (drawn white)
  std::int32_t shadowColour = -1;
  int pitchDivisor = 4;
};

// The items of one alignment: segment 0 starts at the left edge, 1 is
// centred, 2 ends at the right edge, any further one starts at the left.
struct RichTextSegment {
  std::vector<RichTextItem> items;
  int width = 0;  // the sum of the items' widths
};

struct RichTextLine {
  std::vector<RichTextSegment> segments;
  int height = 0;  // the tallest item; 0 for tags only; the font size for an empty line
  std::uint8_t inBlock = 0;
  std::uint8_t closesBlock = 0;
};

// Renders a run into its plane once the run's font is set. The game's
// renders 4 x 4 antialiased with alpha; tests measure with a stand-in.
using RichTextRunRenderer = std::function<void(CTextFastPlane& plane)>;

class CRichText {
 public:
  CRichText();
  explicit CRichText(RichTextRunRenderer renderRun);
  // An empty text that lays out `markup` at once.
  CRichText(const std::string& markup, int width);
  ~CRichText();
  CRichText(const CRichText&) = delete;
  CRichText& operator=(const CRichText&) = delete;

  // Lays `markup` out and appends its lines to those held; `width` places
  // the centred and right-aligned segments. The style starts afresh with
  // each call and carries from line to line within it.
  void Layout(const std::string& markup, int width);
  // Adds every item to the renderer for this frame with the text's origin
  // at (x, y): underlines on layer z, runs and pictures on z + 1.
  void AddToRenderer(table::CSpriteRenderer* renderer, int x, int y, int z) const;
  // Draws every item onto `destination` with the text's origin at (x, y).
  void DrawToPlane(CFastPlane* destination, int x, int y) const;
  // Deletes the runs' planes (pictures stay with the store) and the lines.
  void Clear();

  const std::vector<RichTextLine>& Lines() const { return lines_; }

 private:
  RichTextRunRenderer renderRun_;
  std::vector<RichTextLine> lines_;
};

// `text` with every '<' replaced by the full-width '＜', so that text from
// outside (a player's name) pasted into markup is shown and never read as
// a tag. The second byte of a two-byte character is left alone.
std::string EscapeRichText(const std::string& text);

}  // namespace app

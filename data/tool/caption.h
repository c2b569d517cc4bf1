// Captions: Shift_JIS text rendered through the game's own text planes
// with the installed Japanese fonts, as pictures the data tool lays over
// its drawings, and the planes the button art reads its labels from.
#pragma once

#include <memory>
#include <string>

#include "data/tool/picture.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace data {

// The font faces of the game: 0 fixed gothic, 1 proportional gothic,
// 2 fixed mincho, 3 proportional mincho.
enum FaceKind { kGothic = 0, kPGothic = 1, kMincho = 2, kPMincho = 3 };

struct CaptionStyle {
  int size = 24;
  FaceKind face = kPGothic;
  bool bold = false;
};

// The text plane, antialiased: its alpha byte is each pixel's coverage.
// Throws std::runtime_error when the text cannot be rendered.
std::unique_ptr<tamskGameSDK3rd::Draw::CTextFastPlane> RenderCaptionPlane(const std::string& text,
                                                                          const CaptionStyle& style);

// The caption in `colour`, its pixels' alpha the glyph coverage.
Picture RenderCaption(const std::string& text, const CaptionStyle& style, Colour colour);

// The box of the picture's pixels that have any alpha: empty (left = right)
// for a picture without any.
struct InkBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};
InkBox InkOf(const Picture& picture);

// The caption centred on (cx, cy) of the picture, with a dark outline when
// `outline` has alpha. Throws std::runtime_error when its ink would run past
// the picture: a caption never loses a character at an edge.
void DrawCaptionCentred(Picture& picture, const std::string& text, const CaptionStyle& style, double cx,
                        double cy, Colour colour, Colour outline = 0);

// A plane's ARGB8888 pixels as a picture.
Picture FromPlane(tamskGameSDK3rd::Draw::CFastPlane& plane);

}  // namespace data

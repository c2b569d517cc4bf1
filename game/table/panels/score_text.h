// The texts of a won hand's score, in the Shift_JIS bytes the panels
// render: yaku lines with their han, the fu and han line, points right
// aligned in ten columns, honba and deposit lines, and the limit class with
// its sound.
#pragma once

#include <string>

#include "game/table/panels/panel_text.h"

namespace app {

// (width - d) blanks, d the count of decimal digits of v (1 below 10 up to
// 8 below 100 000 000, 0 from there); empty when d >= width.
std::string LeadingBlanks(int value, int width);

// A yaku line: the name, blanks up to nine bytes, the han and "飜".
std::string YakuLine(const std::string& name, int han);

// "合計  " and the han so far.
std::string RunningTotalLine(int hanTotal);

struct ScoreLines {
  int points;
  int honba;
  int deposit;
};

// The score text after the first line (the fu and han line, or the yakuman
// name): the points, then the honba lines when honba > 0 (300 each) and the
// deposit lines when deposit > 0.
std::string ScoreLinesText(const ScoreLines& lines);

// "30符  ３飜" for the fu and han of a hand below yakuman.
std::string FuHanLine(int fu, int hanTotal);

struct LimitClass {
  int index;  // into the MANGAN_NAME texts
  int sound;  // sound effect
};

// The limit of a win: a yakuman 6, else by han (13+ 5, 11+ 4, 8+ 3, 6+ 2),
// else mangan (1) when the points are the dealer's 12000 or another's
// 8000, else 0; the sound rises with the class from 128 (127 at one han).
LimitClass LimitOf(int points, bool dealer, int han, bool yakuman);

// The length in bytes of the Shift_JIS character starting at text[pos]:
// 2 for a lead byte with a byte after it, else 1.
int ShiftJisCharLength(const std::string& text, size_t pos);

}  // namespace app

/*
 * Formats the text lines of a win's score breakdown: yaku lines padded to a column, han and fu
 * totals, and points right-aligned to ten columns. Honba and deposit lines are added only when
 * nonzero. LimitOf maps a win to a limit index and a sound id. ShiftJisCharLength tells whether a
 * byte starts a two-byte Shift_JIS character.
 */
#include "game/table/panels/score_text.h"

namespace app {
namespace {

constexpr int kNameColumns = 9;
constexpr int kPointColumns = 10;
constexpr int kHonbaPoints = 300;
constexpr int kFirstScoreSound = 127;

std::string PointsLine(int points) {
  return LeadingBlanks(points, kPointColumns) + std::to_string(points) + "点\n";
}

}  // namespace

std::string LeadingBlanks(int value, int width) {
  // Counted up to eight digits; a longer value counts as none.
  int digits = 1;
  // The limit is long long so that multiplying past 10^9 cannot overflow. 12345 gives 5 digits and
  // 5 blanks in a width of 10; a negative value counts as 1 digit.
  for (long long limit = 10; value >= limit && digits <= 8; limit *= 10) ++digits;
  if (digits > 8) digits = 0;
  return digits >= width ? std::string() : std::string(static_cast<size_t>(width - digits), ' ');
}

std::string YakuLine(const std::string& name, int han) {
  std::string line = name;
  // The padding counts bytes, so a name of 9 or more bytes gets no blanks.
  const int blanks = kNameColumns - static_cast<int>(name.size());
  if (blanks > 0) line.append(static_cast<size_t>(blanks), ' ');
  return line + FullWidthNumber(han) + "飜\n";
}

std::string RunningTotalLine(int hanTotal) { return "合計  " + FullWidthNumber(hanTotal) + "飜\n"; }

std::string FuHanLine(int fu, int hanTotal) {
  return std::to_string(fu) + "符  " + FullWidthNumber(hanTotal) + "飜\n";
}

std::string ScoreLinesText(const ScoreLines& lines) {
  std::string text = PointsLine(lines.points);
  if (lines.honba > 0) {
    text += FullWidthNumber(lines.honba) + "本場\n";
    // Each honba adds 300 points, so 2 honba prints a 600-point line.
    text += PointsLine(lines.honba * kHonbaPoints);
  }
  if (lines.deposit > 0) {
    text += "供託\n";
    text += PointsLine(lines.deposit);
  }
  return text;
}

LimitClass LimitOf(int points, bool dealer, int han, bool yakuman) {
  int index = 0;
  int offset = 0;
  // Exact mangan points set index 1, but any han of 6 or more or a yakuman overrides it. A
  // non-dealer 8000 at 5 han gives index 1 and sound 129.
  if (points == (dealer ? 12000 : 8000)) {
    index = 1;
    offset = 2;
  }
  if (yakuman) {
    index = offset = 6;
  } else if (han >= 13) {
    index = 5;
    offset = 6;
  } else if (han >= 11) {
    index = 4;
    offset = 5;
  } else if (han >= 8) {
    index = 3;
    offset = 4;
  } else if (han >= 6) {
    index = 2;
    offset = 3;
  } else if (index == 0) {
    // Below mangan, 1 han plays 127 and anything else plays 128.
    offset = han == 1 ? 0 : 1;
  }
  return {index, kFirstScoreSound + offset};
}

int ShiftJisCharLength(const std::string& text, size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  // A lead byte as the last byte has no partner, so it counts as one byte.
  return isLead && pos + 1 < text.size() ? 2 : 1;
}

}  // namespace app

// Laying markup out: lines, tokens, segments and places, worked out with
// the half-cell run renderer, and the style each run is made with.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/widgets/rich_text.h"
#include "tests/game/widgets/rich_text_fixture.h"
#include "tests/sdk/core/error_log_capture.h"

namespace app::rich_text_tests {
namespace {

// Printable ASCII as it stands, every other byte as \xNN.
std::string RichTextVisibleBytes(const std::string& bytes) {
  std::string shown;
  // Each byte is read as unsigned char, so bytes at 0x80 and above don't compare as negative: 0x83
  // fails the printable test and becomes \x83.
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else {
      char hex[8];
      // An escape takes five bytes with its terminator, inside the eight the buffer holds; %02X
      // gives upper-case digits, as in \xB1.
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    }
  }
  return shown;
}

// One line per "h<height>[ t][ e]" (t: in a block, e: closes it), then each
// segment in brackets with its items: "text@x,y" for a run, "<w>x<h>@x,y"
// for a picture. Lines are joined by " / ".
std::string RichTextGeometry(const CRichText& text) {
  std::string out;
  for (const RichTextLine& line : text.Lines()) {
    if (!out.empty()) out += " / ";
    // For example, a 24-high line inside a block that also closes it starts "h24 t e ", and a
    // plain line drops both flags.
    out += "h" + std::to_string(line.height) + (line.inBlock ? " t" : "") + (line.closesBlock ? " e" : "") + " ";
    for (const RichTextSegment& segment : line.segments) {
      out += "[";
      for (std::size_t i = 0; i < segment.items.size(); ++i) {
        const RichTextItem& item = segment.items[i];
        if (i > 0) out += " ";
        // An item without a text plane is a picture and is shown by its size only, so picture 45,3
        // prints as 10x6.
        out += item.textPlane != nullptr
                   ? RichTextVisibleBytes(item.textPlane->font.text)
                   : std::to_string(item.width) + "x" + std::to_string(item.height);
        out += "@" + std::to_string(item.x) + "," + std::to_string(item.y);
      }
      out += "]";
    }
  }
  return out;
}

// Flattens every item in line, segment and item order, so index i is the i-th item in reading
// order; the pointers point into text.
std::vector<const RichTextItem*> RichTextItems(const CRichText& text) {
  std::vector<const RichTextItem*> items;
  for (const RichTextLine& line : text.Lines()) {
    for (const RichTextSegment& segment : line.segments) {
      for (const RichTextItem& item : segment.items) items.push_back(&item);
    }
  }
  return items;
}

using RichTextLayout = RichTextTest;

// A run is bytes times size / 2 wide and size high, so at the default size 24 "a" is 12 wide, "<>"
// after it starts at 12 and "b" at 36. A line advances by its height plus height / divisor: 24 +
// 24 / 4 = 30 by default, 24 + 24 / 2 = 36 under <l2>, and with divisor 0 there is no gap. A line
// holding only tags advances nothing.
TEST_F(RichTextLayout, PlacesRunsAndPicturesInLinesAndSegments) {
  struct Case {
    const char* name;
    std::string markup;
    int width;
    std::string geometry;
  };
  // Centring halves the slack: "C" is 12 wide in 200 and lands at 94, while 51 wide leaves 149 and
  // lands at 75. A fourth segment starts again at 0. Pictures and smaller runs are centred down
  // the line: 6 high in 24 sits at 9, and 9 high sits at 7. Block lines sit at y 0 and advance
  // nothing, lines holding only block tags vanish, and a place that would pass 2^30 stops at
  // 1073741824.
  const Case cases[] = {
      {"a tags-only line takes no room", "<l0><s20><g>\nab\ncd", 200, "h0 [] / h20 [ab@0,0] / h20 [cd@0,20]"},
      {"an empty line has the size and its gap", "a\n\nb", 200, "h24 [a@0,0] / h24 [] / h24 [b@0,60]"},
      {"the gap's divisor carries to a line without items", "<l2>a\n\nb", 200,
       "h24 [a@0,0] / h24 [] / h24 [b@0,72]"},
      {"three <c> make four segments", "L<c>C<c>R<c>X", 200, "h24 [L@0,0][C@94,0][R@188,0][X@0,0]"},
      {"centred 50 wide", "<c><s20>abcde", 200, "h20 [][abcde@75,0]"},
      {"centred 51 wide", "<c><s34>abc", 200, "h34 [][abc@75,0]"},
      {"pictures by sheet, index and variant", "<p45,3>x<p46>", 200, "h24 [10x6@0,9 x@10,0 7x9@22,7]"},
      {"smaller items centred in the line", "<s10>a<s20>b", 200, "h20 [a@0,5 b@5,0]"},
      {"<> and a lone < are text", "a<>b<", 200, "h24 [a@0,0 <>@12,0 b@36,0 <@48,0]"},
      {"<x at the line's end is text", "a<x", 200, "h24 [a@0,0 <x@12,0]"},
      {"tags of other letters show nothing", "<z>a</z><>", 200, "h24 [a@0,0 <>@12,0]"},
      {"a second byte 0x3C stays text", "\x83<b>x", 200, "h24 [\\x83<b>x@0,0]"},
      {"a lead byte ending the line is one character", "a\x83\nb", 200, "h24 [a\\x83@0,0] / h24 [b@0,30]"},
      {"half-width katakana is one byte", "\xB1<b>x", 200, "h24 [\\xB1@0,0 x@12,0]"},
      {"CR LF, LF and a lone CR end lines", "a\r\nb\nc\rd", 200,
       "h24 [a@0,0] / h24 [b@0,30] / h24 [c@0,60] / h24 [d@0,90]"},
      {"a final break adds no line", "a\n", 200, "h24 [a@0,0]"},
      {"two breaks are two empty lines", "\n\n", 200, "h24 [] / h24 []"},
      {"a block's lines take no room", "a\n<t>\nb\nc\n</t>\nd", 200,
       "h24 [a@0,0] / h24 t [b@0,0] / h24 t e [c@0,0] / h24 [d@0,30]"},
      {"tags after a block tag are dropped", "<t><b>a\nb", 200, "h24 t [b@0,0]"},
      {"<t and </t elsewhere are nothing", "a<t></t>b", 200, "h24 [a@0,0 b@12,0]"},
      {"a short closer is text", "</", 200, "h24 [</@0,0]"},
      {"places stop 2^30 pixels out", "<s2147483647>\n\n</s>a", 200,
       "h0 [] / h2147483647 [] / h24 [a@0,1073741824]"},
  };
  // Each case gets a fresh text, because Layout appends below any lines already held.
  for (const Case& c : cases) {
    CRichText text(RenderHalfCellRun);
    text.Layout(c.markup, c.width);
    EXPECT_EQ(RichTextGeometry(text), c.geometry) << c.name;
  }
}

TEST_F(RichTextLayout, EachRunTakesTheStyleInForceWhichCarriesAcrossLines) {
  // Per run: colour, size, weight, face, shadow on and its colour, the font's
  // shadow colour, underline.
  const auto style = [](const RichTextItem& item) {
    const auto& font = item.textPlane->font;
    char text[160];
    // Colours print as unsigned hex, so the default colour -1 shows as FFFFFFFF.
    std::snprintf(text, sizeof text, "c%X s%d w%d %s sh%d:%X/%X u%d", static_cast<unsigned>(font.color),
                  font.height, font.weight, RichTextVisibleBytes(font.faceName).c_str(), item.shadowOn,
                  static_cast<unsigned>(item.shadowColour), static_cast<unsigned>(font.shadowColor),
                  item.underline);
    return std::string(text);
  };
  CRichText probe(RenderHalfCellRun);
  probe.Layout("a", 100);
  // The probe's single run gives the plain style that an empty entry in a case stands for.
  // Asserting it first pins the defaults: colour -1, size 24, weight 300, no shadow, no underline.
  const std::string plain = style(*RichTextItems(probe)[0]);
  ASSERT_EQ(plain, "cFFFFFFFF s24 w300 " + RichTextVisibleBytes("ＭＳ Ｐ明朝") + " sh0:FFFFFFFF/808080 u0");

  struct Case {
    std::string markup;
    std::vector<std::string> runs;  // each run's style, or "" for the plain one
  };
  const std::string gothic = RichTextVisibleBytes("ＭＳ ゴシック");
  const std::string pGothic = RichTextVisibleBytes("ＭＳ Ｐゴシック");
  const std::string mincho = RichTextVisibleBytes("ＭＳ 明朝");
  const std::string pMincho = RichTextVisibleBytes("ＭＳ Ｐ明朝");
  // After </w> the run's shadow colour is 0 rather than the default FFFFFFFF, so that run is not
  // plain. <#123456789> keeps only the low eight hex digits, and <i> returns to the default face.
  const Case cases[] = {
      {"<#0099ff>a</#>b", {"c99FF s24 w300 " + pMincho + " sh0:FFFFFFFF/808080 u0", ""}},
      {"<#123456789>a", {"c23456789 s24 w300 " + pMincho + " sh0:FFFFFFFF/808080 u0"}},
      // Closers without openers leave the defaults in place.
      {"</#></s></#></s>a<s30>b</s></s>c", {"", "cFFFFFFFF s30 w300 " + pMincho + " sh0:FFFFFFFF/808080 u0", ""}},
      {"<b>a\nb</b>c",
       {"cFFFFFFFF s24 w700 " + pMincho + " sh0:FFFFFFFF/808080 u0",
        "cFFFFFFFF s24 w700 " + pMincho + " sh0:FFFFFFFF/808080 u0", ""}},
      {"<g>a<o>b<m>c<i>d",
       {"cFFFFFFFF s24 w300 " + pGothic + " sh0:FFFFFFFF/808080 u0",
        "cFFFFFFFF s24 w300 " + gothic + " sh0:FFFFFFFF/808080 u0",
        "cFFFFFFFF s24 w300 " + mincho + " sh0:FFFFFFFF/808080 u0", ""}},
      {"<wff>a</w>b",
       {"cFFFFFFFF s24 w300 " + pMincho + " sh1:FF/FF u0", "cFFFFFFFF s24 w300 " + pMincho + " sh0:0/808080 u0"}},
      {"<u>a\nb</u>c",
       {"cFFFFFFFF s24 w300 " + pMincho + " sh0:FFFFFFFF/808080 u1",
        "cFFFFFFFF s24 w300 " + pMincho + " sh0:FFFFFFFF/808080 u1", ""}},
  };
  for (const Case& c : cases) {
    CRichText text(RenderHalfCellRun);
    text.Layout(c.markup, 100);
    const std::vector<const RichTextItem*> items = RichTextItems(text);
    ASSERT_EQ(items.size(), c.runs.size()) << c.markup;
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(style(*items[i]), c.runs[i].empty() ? plain : c.runs[i]) << c.markup << " run " << i;
      // No markup here sets a shadow offset, and every run keeps 0 on both axes.
      EXPECT_EQ(items[i]->textPlane->font.shadowOffsetX, 0);
      EXPECT_EQ(items[i]->textPlane->font.shadowOffsetY, 0);
    }
  }
}

TEST_F(RichTextLayout, EachLayoutStartsFromTheDefaultsAndAppendsItsLinesBelow) {
  CRichText text(RenderHalfCellRun);
  // The first layout's bold, colour, size 10 and divisor 0 don't reach the second: "b" gets weight
  // 300, colour -1 and divisor 4. It is placed at y 10, since a size-10 line with divisor 0 adds
  // no gap.
  text.Layout("<b><#ff><s10><l0>a", 100);
  text.Layout("b", 100);
  const std::vector<const RichTextItem*> items = RichTextItems(text);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1]->textPlane->font.weight, 300);
  EXPECT_EQ(items[1]->colour, -1);
  EXPECT_EQ(items[1]->pitchDivisor, 4);
  EXPECT_EQ(RichTextGeometry(text), "h10 [a@0,0] / h24 [b@0,10]");
  text.Clear();
  EXPECT_TRUE(text.Lines().empty());
}

TEST_F(RichTextLayout, APictureTheStoreLacksIsLeftOutAndLogged) {
  tamskGameSDK3rd::testing::ErrorLogCapture log;
  CRichText text(RenderHalfCellRun);
  // <p1,2,3> is absent, <p47> names the picture the fixture failed to load, and <p999,-5,300> is
  // logged as 255,0,255, with each value held to 0..255. None of them takes width, so "b" sits at
  // 12 and picture 46,0,0 at 24, with y (24 - 9) / 2 rounded down to 7.
  text.Layout("<p1,2,3>a<p47>b<p999,-5,300><p46,0,0>", 100);
  EXPECT_EQ(RichTextGeometry(text), "h24 [a@0,0 b@12,0 7x9@24,7]");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"rich text: no picture 1,2,3", "rich text: no picture 47,0,0",
                                                   "rich text: no picture 255,0,255"}));
}

TEST(RichTextEscape, OutsideTextShowsAsItStands) {
  struct Case {
    std::string outside;
    std::string escaped;
  };
  // Only a '<' that starts a character becomes the two-byte ＜; '>' stays as it is and the other
  // bytes pass unchanged.
  const Case cases[] = {
      {"", ""},
      {"<p45,3>", "＜p45,3>"},
      {"a<b>c</b>", "a＜b>c＜/b>"},
      {"名<", "名＜"},
      {"\x83<", "\x83<"},        // the second byte of a two-byte character
      {"\xB1<", "\xB1＜"},       // half-width katakana is one byte
      {"<\x83", "＜\x83"},       // a lead byte at the end
  };
  for (const Case& c : cases) {
    // The failure message shows the input as visible bytes, since raw high bytes would print
    // unreadably.
    EXPECT_EQ(EscapeRichText(c.outside), c.escaped) << RichTextVisibleBytes(c.outside);
  }
}

TEST_F(RichTextLayout, EscapedNamesLayOutAsOneRunOfTheirOwnText) {
  tamskGameSDK3rd::testing::ErrorLogCapture log;
  CRichText text(RenderHalfCellRun);
  // Once escaped, the picture tag, the closer and the size tag are plain text inside one <u> run,
  // which stays underlined up to the real </u>.
  text.Layout("<u>" + EscapeRichText("<p45,3></u><s200>") + "</u>", 100);
  const std::vector<const RichTextItem*> items = RichTextItems(text);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->textPlane->font.text, "＜p45,3>＜/u>＜s200>");
  EXPECT_EQ(items[0]->underline, 1);
  // Nothing is logged, because the escaped <p45,3> is never read as a picture tag.
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace app::rich_text_tests

// A message box's face and answers, drawn with a font whose glyphs are
// known blocks, so that every glyph drawn can be counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/font_engine.h"
#include "platform/user32.h"
#include "platform/virtual_keys.h"
#include "platform/window/message_box_view.h"

namespace platform {
namespace {

// Every glyph fills the cell height; a code point below 0x100 is half the
// cell wide, any other a whole cell, and ' ' draws nothing.
class BlockFont : public FontInstance {
 public:
  explicit BlockFont(int height) { cell_height_ = ascent_ = height; }

 protected:
  GlyphImage Draw(char32_t code) override {
    GlyphImage glyph;
    glyph.advance = code < 0x100 ? cell_height_ / 2 : cell_height_;
    if (code == ' ') return glyph;
    glyph.width = glyph.advance;
    glyph.rows = cell_height_;
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.rows, 255);
    return glyph;
  }
};

FontInstance& BlockFontFor(const FontRequest& request) {
  static BlockFont font(std::abs(request.height));
  return font;
}

class MessageBoxViewTest : public testing::Test {
 protected:
  void SetUp() override { previous_ = SetFontInstanceSource(&BlockFontFor); }
  void TearDown() override { SetFontInstanceSource(previous_); }

  static int Cell() {
    FontEngineLock lock;
    return FindFontInstance(FontRequest{"MS UI Gothic", -16}).CellHeight();
  }

  // The area a text of `half` half-width and `full` full-width glyphs covers.
  static int Ink(int half, int full) { return (half * Cell() / 2 + full * Cell()) * Cell(); }

  static int Count(const std::vector<std::uint32_t>& pixels, std::uint32_t colour) {
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
  }

  FontInstanceSource previous_ = nullptr;
};

constexpr UINT kClose = 0;  // stands for the desktop's close request among keys
constexpr UINT kShiftUp = 0x10000;  // stands for Shift's release

TEST_F(MessageBoxViewTest, KeysChooseTheFocusedButtonAndEscOrACloseTheEscapeChoice) {
  struct Case {
    UINT type;
    std::vector<UINT> keys;  // each pressed and released, but for the stand-ins
    std::optional<int> answer;
  };
  const Case cases[] = {
      {MB_YESNO, {VK_RETURN}, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
      {MB_YESNO, {VK_ESCAPE}, IDNO},
      {MB_YESNO, {kClose}, IDNO},
      {MB_OK, {VK_ESCAPE}, IDOK},
      {MB_YESNOCANCEL, {kClose}, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON3, {VK_RETURN}, IDOK},  // out of range: the first button
      {MB_YESNO, {VK_TAB, VK_RETURN}, IDNO},
      {MB_YESNOCANCEL, {VK_RIGHT, VK_DOWN, VK_SPACE}, IDCANCEL},
      {MB_YESNOCANCEL, {VK_LEFT, VK_RETURN}, IDCANCEL},  // round from the first to the last
      {MB_YESNOCANCEL, {VK_TAB, VK_TAB, VK_TAB, VK_RETURN}, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, {VK_SHIFT, VK_TAB, kShiftUp, VK_TAB, VK_TAB, VK_RETURN}, IDYES},
      {MB_YESNO, {VK_UP, VK_ESCAPE}, IDNO},  // Esc whatever has the focus
      {MB_YESNO, {VK_RETURN, VK_TAB, VK_ESCAPE}, IDYES},  // the first choice stays
      {MB_YESNO, {VK_TAB, 'Y', VK_F4}, std::nullopt},
  };
  for (const Case& c : cases) {
    MessageBoxView view("t", "c", c.type);
    for (const UINT key : c.keys) {
      if (key == kClose) {
        view.Close();
      } else if (key == kShiftUp) {
        view.Key(VK_SHIFT, false);
      } else {
        view.Key(key, true);
        if (key != VK_SHIFT) view.Key(key, false);
      }
    }
    EXPECT_EQ(view.Answer(), c.answer) << "type " << c.type << ", keys " << c.keys.size();
  }
}

TEST_F(MessageBoxViewTest, AClickChoosesTheButtonItWasPressedAndReleasedOn) {
  MessageBoxView probe("t", "c", MB_YESNOCANCEL);
  const std::vector<RECT> buttons = probe.ButtonRects();
  ASSERT_EQ(buttons.size(), 3u);
  const auto inside = [&](int i) { return POINT{buttons[i].left + 3, buttons[i].bottom - 3}; };
  const POINT between{(buttons[0].right + buttons[1].left) / 2, buttons[0].top + 3};
  struct Case {
    const char* name;
    POINT down;
    POINT up;
    std::optional<int> answer;
  };
  const Case cases[] = {
      {"on the second", inside(1), inside(1), IDNO},
      {"on the last", inside(2), inside(2), IDCANCEL},
      {"moved off before the release", inside(0), inside(1), std::nullopt},
      {"pressed beside the buttons", between, inside(0), std::nullopt},
      {"pressed on the text", POINT{4, buttons[0].top - 10}, inside(0), std::nullopt},
  };
  for (const Case& c : cases) {
    MessageBoxView view("t", "c", MB_YESNOCANCEL);
    view.Button(c.down, true);
    view.Button(c.up, false);
    EXPECT_EQ(view.Answer(), c.answer) << c.name;
  }
  // A press moves the focus, so that Enter then chooses the pressed button.
  MessageBoxView view("t", "c", MB_YESNOCANCEL);
  view.Button(inside(2), true);
  view.Button(between, false);
  view.Key(VK_RETURN, true);
  EXPECT_EQ(view.Answer(), IDCANCEL);
}

TEST_F(MessageBoxViewTest, TitleTextAndLabelsAreEachDrawnWholeInsideTheBox) {
  // はい and いいえ are five full-width glyphs, the title two, the text
  // five half-width ones on two lines.
  MessageBoxView view("abc\nde", "AB", MB_YESNO);
  const std::vector<std::uint32_t> pixels = view.Draw();
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(view.Size().cx) * view.Size().cy);
  EXPECT_EQ(Count(pixels, 0xFFFFFF), Ink(2, 0));
  EXPECT_EQ(Count(pixels, 0x000000), Ink(5, 5));
  for (const RECT& button : view.ButtonRects()) {
    EXPECT_GE(button.left, 0);
    EXPECT_LE(button.right, view.Size().cx);
    EXPECT_LE(button.bottom, view.Size().cy);
  }
  // Each line break and each blank line takes a line's height.
  const int one_line = MessageBoxView("abcde", "AB", MB_YESNO).Size().cy;
  EXPECT_GE(view.Size().cy, one_line + Cell());
  EXPECT_GE(MessageBoxView("abc\n\nde", "AB", MB_YESNO).Size().cy, view.Size().cy + Cell());
  EXPECT_EQ(MessageBoxView("abc\r\nde\n", "AB", MB_YESNO).Size().cy, view.Size().cy);
}

TEST_F(MessageBoxViewTest, ALongLineIsWrappedWithNothingLost) {
  const std::string long_line(200, 'x');
  MessageBoxView view(long_line, "AB", MB_OK);
  EXPECT_LT(view.Size().cx, 200 * Cell() / 2 / 2);
  EXPECT_GE(view.Size().cy, MessageBoxView("x", "AB", MB_OK).Size().cy + 2 * Cell());
  EXPECT_EQ(Count(view.Draw(), 0x000000), Ink(200 + 2, 0));  // the text and "OK"
}

}  // namespace
}  // namespace platform

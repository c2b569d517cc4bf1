/*
 * Lays out, draws and drives a message box that a back end shows as a plain pixel buffer. The
 * constructor takes the buttons from the type and focuses the default one. Layout then measures
 * the caption, the wrapped text lines and the button labels with one font to fix the box size and
 * the button rectangles. Draw paints a fresh 0x00RRGGBB buffer from that layout, the focus and the
 * pressed button. Key and Button move the focus, the press and the answer, and once an answer is
 * set further presses and clicks are ignored.
 */
#include "platform/window/message_box_view.h"

#include <algorithm>

#include "platform/gdi/font_engine.h"
#include "platform/user32.h"
#include "platform/virtual_keys.h"

namespace platform {
namespace {

// The face of the system's own dialogs, at a size read at a glance on the
// game's 1024 x 768 screen.
FontRequest BoxFont() {
  FontRequest request;
  request.face = "MS UI Gothic";
  request.height = -16;
  return request;
}

constexpr int kMargin = 16;          // left and right of the text, above it
constexpr int kMaxTextWidth = 640;   // wider lines are wrapped
constexpr int kMinWidth = 280;
constexpr int kLineGap = 3;          // between lines of the text
constexpr int kButtonsGap = 20;      // between the text and the buttons
constexpr int kBottomMargin = 14;
constexpr int kButtonPadding = 14;   // left and right of a label
constexpr int kMinButtonWidth = 88;
constexpr int kButtonSpacing = 10;

constexpr std::uint32_t kBackground = 0xF0F0F0;
constexpr std::uint32_t kFrame = 0x5A5A5A;
constexpr std::uint32_t kTitleStrip = 0x2B4C7E;
constexpr std::uint32_t kTitleText = 0xFFFFFF;
constexpr std::uint32_t kText = 0x000000;
constexpr std::uint32_t kButtonFace = 0xE1E1E1;
constexpr std::uint32_t kPressedFace = 0xCCE4F7;
constexpr std::uint32_t kButtonBorder = 0xADADAD;
constexpr std::uint32_t kFocusBorder = 0x0078D7;

// Right and bottom are exclusive here too.
bool Contains(const RECT& r, POINT at) { return at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom; }

// A pixel buffer of the box's size.
struct Canvas {
  std::vector<std::uint32_t>& pixels;
  int width;
  int height;

  void Fill(const RECT& r, std::uint32_t colour) {
    // Clipped to the canvas, so a rectangle partly outside is drawn only where it overlaps.
    for (int y = std::max<int>(0, r.top); y < std::min<int>(height, r.bottom); ++y) {
      for (int x = std::max<int>(0, r.left); x < std::min<int>(width, r.right); ++x) pixels[y * width + x] = colour;
    }
  }

  void Border(const RECT& r, int thickness, std::uint32_t colour) {
    // The border lies inside r, thickness pixels wide on every side; the corners are filled twice.
    Fill({r.left, r.top, r.right, r.top + thickness}, colour);
    Fill({r.left, r.bottom - thickness, r.right, r.bottom}, colour);
    Fill({r.left, r.top, r.left + thickness, r.bottom}, colour);
    Fill({r.right - thickness, r.top, r.right, r.bottom}, colour);
  }

  // Blends `colour` over what is there by the glyphs' coverage; (x, y) is
  // the pen at the top of the character cell.
  void Text(FontInstance& font, const std::u32string& text, int x, int y, std::uint32_t colour) {
    std::vector<std::uint8_t> spread;
    for (const char32_t code : text) {
      const GlyphImage& glyph = font.Glyph(code);
      for (int row = 0; row < glyph.rows; ++row) {
        // Rows and columns outside the canvas are skipped, so a text too long for the box is cut
        // off at its edge.
        const int target_y = y + glyph.y + row;
        if (target_y < 0 || target_y >= height) continue;
        const std::uint8_t* coverage = glyph.CoverageRow(row, spread);
        for (int column = 0; column < glyph.width; ++column) {
          const int target_x = x + glyph.x + column;
          if (target_x < 0 || target_x >= width || coverage[column] == 0) continue;
          std::uint32_t& pixel = pixels[target_y * width + target_x];
          pixel = Blend(pixel, colour, coverage[column]);
        }
      }
      // The pen moves by the glyph's advance, not by its bitmap width.
      x += glyph.advance;
    }
  }

  static std::uint32_t Blend(std::uint32_t under, std::uint32_t over, unsigned coverage) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const unsigned a = (under >> shift) & 0xFF;
      const unsigned b = (over >> shift) & 0xFF;
      // Each channel is mixed with rounding: black at coverage 128 over 0xF0 gives (240 * 127 +
      // 127) / 255 = 120.
      out |= ((a * (255 - coverage) + b * coverage + 127) / 255) << shift;
    }
    return out;
  }
};

int Width(FontInstance& font, const std::u32string& text) {
  int width = 0;
  for (const char32_t code : text) width += font.Advance(code);
  return width;
}

}  // namespace

MessageBoxView::MessageBoxView(const std::string& text, const std::string& caption, UINT type)
    : type_(type), buttons_(MessageBoxButtons(type)) {
  const int default_answer = DefaultMessageBoxAnswer(type);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // DefaultMessageBoxAnswer picks from the same button list, so one of them always matches.
    if (buttons_[i].id == default_answer) focus_ = static_cast<int>(i);
  }
  Layout(text, caption);
}

void MessageBoxView::Layout(const std::string& text, const std::string& caption) {
  // Held for the whole layout, while the font instance is measured.
  FontEngineLock lock;
  FontInstance& font = FindFontInstance(BoxFont());
  cell_height_ = font.CellHeight();

  title_.text = DecodeUtf8(caption);
  title_.width = Width(font, title_.text);
  // Lines end at '\n' (a '\r' before it is dropped, a tab is a space) and
  // wrap before the character that would pass the widest a line may be.
  Line line;
  auto end_line = [&] {
    lines_.push_back(std::move(line));
    line = Line{};
  };
  for (char32_t code : DecodeUtf8(text)) {
    if (code == U'\r') continue;
    if (code == U'\n') {
      end_line();
      continue;
    }
    if (code == U'\t') code = U' ';
    const int advance = font.Advance(code);
    // A line breaks only when it already holds text, so a character wider than kMaxTextWidth still
    // gets a line to itself.
    if (!line.text.empty() && line.width + advance > kMaxTextWidth) end_line();
    line.text += code;
    line.width += advance;
  }
  // A text that ends its last line with '\n' has no empty line after it.
  if (!line.text.empty() || lines_.empty()) end_line();

  int buttons_width = 0;
  std::vector<int> widths;
  for (const MessageBoxButton& button : buttons_) {
    labels_.push_back(DecodeUtf8(button.label));
    widths.push_back(std::max(kMinButtonWidth, Width(font, labels_.back()) + 2 * kButtonPadding));
    buttons_width += widths.back();
  }
  // Spacing goes only between buttons, so three buttons add two gaps; the list always holds at
  // least one button.
  buttons_width += kButtonSpacing * static_cast<int>(buttons_.size() - 1);

  int text_width = title_.width;
  for (const Line& each : lines_) text_width = std::max(text_width, each.width);
  size_.cx = std::max({kMinWidth, text_width + 2 * kMargin, buttons_width + 2 * kMargin});
  const int title_height = TitleStrip().bottom;
  // No gap after the last line: two lines with a 16-pixel cell give 16 + 3 + 16 = 35.
  const int text_height = static_cast<int>(lines_.size()) * (cell_height_ + kLineGap) - kLineGap;
  const int buttons_top = title_height + kMargin + text_height + kButtonsGap;
  // Twelve pixels taller than a line of text, with the label centred in it by Draw.
  const int button_height = cell_height_ + 12;
  size_.cy = buttons_top + button_height + kBottomMargin;

  // The buttons stand centred in a row, in MessageBoxButtons order.
  int x = (size_.cx - buttons_width) / 2;
  // Integer halving puts an odd leftover pixel on the right: a 300-wide box with 201 pixels of
  // buttons starts them at 49.
  for (const int width : widths) {
    button_rects_.push_back(RECT{x, buttons_top, x + width, buttons_top + button_height});
    x += width + kButtonSpacing;
  }
}

std::vector<std::uint32_t> MessageBoxView::Draw() const {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size_.cx) * size_.cy, kBackground);
  Canvas canvas{pixels, size_.cx, size_.cy};
  const RECT strip = TitleStrip();
  canvas.Fill(strip, kTitleStrip);
  // Drawn after the strip, so the one-pixel frame lies over its edge.
  canvas.Border({0, 0, size_.cx, size_.cy}, 1, kFrame);

  FontEngineLock lock;
  FontInstance& font = FindFontInstance(BoxFont());
  canvas.Text(font, title_.text, kMargin / 2 + 2, kTitlePadding, kTitleText);
  int y = strip.bottom + kMargin;
  for (const Line& line : lines_) {
    canvas.Text(font, line.text, kMargin, y, kText);
    y += cell_height_ + kLineGap;
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const RECT& r = button_rects_[i];
    const bool focused = static_cast<int>(i) == focus_;
    // Pressing lightens the face; focus shows as a two-pixel border in its own colour.
    canvas.Fill(r, static_cast<int>(i) == pressed_ ? kPressedFace : kButtonFace);
    canvas.Border(r, focused ? 2 : 1, focused ? kFocusBorder : kButtonBorder);
    const int label_x = r.left + (r.right - r.left - Width(font, labels_[i])) / 2;
    canvas.Text(font, labels_[i], label_x, r.top + (r.bottom - r.top - cell_height_) / 2, kText);
  }
  return pixels;
}

void MessageBoxView::Key(UINT virtual_key, bool down) {
  // Shift is tracked on release too and even after an answer, so Shift+Tab steps back.
  if (virtual_key == VK_SHIFT) shift_ = down;
  // Releases, and any key after an answer, change nothing more.
  if (!down || answer_) return;
  switch (virtual_key) {
    case VK_RETURN:
    case VK_SPACE: answer_ = buttons_[focus_].id; break;
    case VK_ESCAPE: Close(); break;
    case VK_TAB: MoveFocus(shift_ ? -1 : 1); break;
    case VK_LEFT:
    case VK_UP: MoveFocus(-1); break;
    case VK_RIGHT:
    case VK_DOWN: MoveFocus(1); break;
    default: break;
  }
}

void MessageBoxView::Button(POINT at, bool down) {
  if (answer_) return;
  const int under = ButtonAt(at);
  if (down) {
    pressed_ = under;
    if (under >= 0) focus_ = under;
    return;
  }
  // Only a release on the same button that was pressed answers; pressing one and releasing
  // elsewhere just clears the press.
  if (under >= 0 && under == pressed_) answer_ = buttons_[under].id;
  pressed_ = -1;
}

void MessageBoxView::Close() {
  // An answer already chosen is never replaced.
  if (!answer_) answer_ = EscapeMessageBoxAnswer(type_);
}

void MessageBoxView::MoveFocus(int step) {
  const int count = static_cast<int>(buttons_.size());
  // Wraps around: adding count keeps the sum non-negative, so one step back from 0 of three
  // buttons gives 2.
  focus_ = (focus_ + step + count) % count;
}

bool MessageBoxView::OnTitleStrip(POINT at) const { return Contains(TitleStrip(), at); }

int MessageBoxView::ButtonAt(POINT at) const {
  for (std::size_t i = 0; i < button_rects_.size(); ++i) {
    // The first rectangle containing the point wins; -1 when none does.
    if (Contains(button_rects_[i], at)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace platform

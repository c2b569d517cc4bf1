// A message box as the program draws it in a window of its own, apart from
// the desktop that shows it: a title strip, the text and the buttons the
// MB_ type asks for, drawn with the game's text engine (so Japanese reads
// whatever fonts the desktop has), and the answer that keys, the mouse or a
// close request choose.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/message_box_buttons.h"
#include "platform/windef.h"

namespace platform {

class MessageBoxView {
 public:
  // Texts are UTF-8; the text's lines end with '\n', and a line wider than
  // the box may be is wrapped.
  MessageBoxView(const std::string& text, const std::string& caption, UINT type);

  SIZE Size() const { return size_; }
  // The box as it looks now, 0x00RRGGBB, Size().cx pixels a row.
  std::vector<std::uint32_t> Draw() const;

  // Input, in the box's coordinates. Enter and Space choose the focused
  // button (the default one at first), Esc the escape choice; Tab, Shift+Tab
  // and the arrows move the focus. A left click chooses the button it was
  // both pressed and released on.
  void Key(UINT virtual_key, bool down);
  void Button(POINT at, bool down);
  // The desktop asked to close the box: it answers its escape choice.
  void Close();

  // The chosen IDOK/IDNO/... value, once there is one.
  std::optional<int> Answer() const { return answer_; }
  // The rectangle of each button, in MessageBoxButtons order.
  const std::vector<RECT>& ButtonRects() const { return button_rects_; }
  // True when `at` lies on the title strip along the top, by which the box
  // is dragged.
  bool OnTitleStrip(POINT at) const;

 private:
  struct Line {
    std::u32string text;
    int width = 0;
  };

  static constexpr int kTitlePadding = 6;  // above and below the title

  RECT TitleStrip() const { return RECT{0, 0, size_.cx, cell_height_ + 2 * kTitlePadding}; }

  void Layout(const std::string& text, const std::string& caption);
  void MoveFocus(int step);
  int ButtonAt(POINT at) const;

  UINT type_;
  std::vector<MessageBoxButton> buttons_;
  std::vector<std::u32string> labels_;
  std::vector<RECT> button_rects_;
  Line title_;
  std::vector<Line> lines_;
  int cell_height_ = 0;
  SIZE size_{};
  int focus_ = 0;
  int pressed_ = -1;  // the button the left button went down on; -1 none
  bool shift_ = false;
  std::optional<int> answer_;
};

}  // namespace platform

/*
 * Maps the low four type bits of a message box to its buttons in display order, and picks from
 * them the default answer and the escape answer.
 */
#include "platform/window/message_box_buttons.h"

#include "platform/user32.h"

namespace platform {
namespace {

// Labels are UTF-8 whatever the execution character set.
const char* Label(const char8_t* text) { return reinterpret_cast<const char*>(text); }

}  // namespace

std::vector<MessageBoxButton> MessageBoxButtons(UINT type) {
  const MessageBoxButton ok{IDOK, Label(u8"OK")};
  const MessageBoxButton cancel{IDCANCEL, Label(u8"キャンセル")};
  const MessageBoxButton yes{IDYES, Label(u8"はい")};
  const MessageBoxButton no{IDNO, Label(u8"いいえ")};
  const MessageBoxButton retry{IDRETRY, Label(u8"再試行")};
  // Only the low four bits choose the set; any value not listed gives a lone OK.
  switch (type & 0xF) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, Label(u8"中止")}, retry, {IDIGNORE, Label(u8"無視")}};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    default: return {ok};
  }
}

int DefaultMessageBoxAnswer(UINT type) {
  const auto buttons = MessageBoxButtons(type);
  // Bits 8 to 11 hold the default button's index: MB_DEFBUTTON2 (0x100) gives index 1, so Yes/No
  // answers IDNO; an index past the last button falls back to the first.
  const std::size_t index = (type >> 8) & 0xF;
  return buttons[index < buttons.size() ? index : 0].id;
}

int EscapeMessageBoxAnswer(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
  }
}

}  // namespace platform

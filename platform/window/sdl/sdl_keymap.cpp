/*
 * Maps an SDL scan code to the Windows virtual key, set-1 scan code and extended flag of the same
 * physical key. Letters, the digit row, F1 to F10 and the keypad digits are computed from their
 * runs in SDL's scan code order, and every other key comes from a table searched in order. A key
 * found in none of these gets an empty WindowsKey, which TranslateEvent drops by its zero virtual
 * key.
 */
#include "platform/window/sdl/sdl_keymap.h"

#include "platform/virtual_keys.h"

namespace platform::sdl {
namespace {

// One table row: the SDL scan code and the Windows key it stands for.
struct Entry {
  SDL_Scancode scancode;
  WindowsKey key;
};

// Set-1 scan codes of the letters A to Z.
constexpr BYTE kLetterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                   0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                   0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// The keypad digits 1 to 9, then 0.
constexpr BYTE kKeypadScans[10] = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0x52};

// Names the third WindowsKey field in the table, so extended keys read apart from plain ones.
constexpr bool kExt = true;

// The extended flag tells apart keys that share a scan code, as Return and keypad Enter (both
// 0x1C) or left and right Control (both 0x1D); BACKSLASH and NONUSHASH both give VK_OEM_5 with
// 0x2B.
const Entry kOtherKeys[] = {
    {SDL_SCANCODE_RETURN, {VK_RETURN, 0x1C}},
    {SDL_SCANCODE_ESCAPE, {VK_ESCAPE, 0x01}},
    {SDL_SCANCODE_BACKSPACE, {VK_BACK, 0x0E}},
    {SDL_SCANCODE_TAB, {VK_TAB, 0x0F}},
    {SDL_SCANCODE_SPACE, {VK_SPACE, 0x39}},
    {SDL_SCANCODE_MINUS, {VK_OEM_MINUS, 0x0C}},
    {SDL_SCANCODE_EQUALS, {VK_OEM_PLUS, 0x0D}},
    {SDL_SCANCODE_LEFTBRACKET, {VK_OEM_4, 0x1A}},
    {SDL_SCANCODE_RIGHTBRACKET, {VK_OEM_6, 0x1B}},
    {SDL_SCANCODE_BACKSLASH, {VK_OEM_5, 0x2B}},
    {SDL_SCANCODE_NONUSHASH, {VK_OEM_5, 0x2B}},
    {SDL_SCANCODE_SEMICOLON, {VK_OEM_1, 0x27}},
    {SDL_SCANCODE_APOSTROPHE, {VK_OEM_7, 0x28}},
    {SDL_SCANCODE_GRAVE, {VK_OEM_3, 0x29}},
    {SDL_SCANCODE_COMMA, {VK_OEM_COMMA, 0x33}},
    {SDL_SCANCODE_PERIOD, {VK_OEM_PERIOD, 0x34}},
    {SDL_SCANCODE_SLASH, {VK_OEM_2, 0x35}},
    {SDL_SCANCODE_CAPSLOCK, {VK_CAPITAL, 0x3A}},
    {SDL_SCANCODE_F11, {VK_F1 + 10, 0x57}},
    {SDL_SCANCODE_F12, {VK_F1 + 11, 0x58}},
    {SDL_SCANCODE_PRINTSCREEN, {VK_SNAPSHOT, 0x37, kExt}},
    {SDL_SCANCODE_SCROLLLOCK, {VK_SCROLL, 0x46}},
    {SDL_SCANCODE_PAUSE, {VK_PAUSE, 0x45}},
    {SDL_SCANCODE_INSERT, {VK_INSERT, 0x52, kExt}},
    {SDL_SCANCODE_HOME, {VK_HOME, 0x47, kExt}},
    {SDL_SCANCODE_PAGEUP, {VK_PRIOR, 0x49, kExt}},
    {SDL_SCANCODE_DELETE, {VK_DELETE, 0x53, kExt}},
    {SDL_SCANCODE_END, {VK_END, 0x4F, kExt}},
    {SDL_SCANCODE_PAGEDOWN, {VK_NEXT, 0x51, kExt}},
    {SDL_SCANCODE_RIGHT, {VK_RIGHT, 0x4D, kExt}},
    {SDL_SCANCODE_LEFT, {VK_LEFT, 0x4B, kExt}},
    {SDL_SCANCODE_DOWN, {VK_DOWN, 0x50, kExt}},
    {SDL_SCANCODE_UP, {VK_UP, 0x48, kExt}},
    {SDL_SCANCODE_NUMLOCKCLEAR, {VK_NUMLOCK, 0x45, kExt}},
    {SDL_SCANCODE_KP_DIVIDE, {VK_DIVIDE, 0x35, kExt}},
    {SDL_SCANCODE_KP_MULTIPLY, {VK_MULTIPLY, 0x37}},
    {SDL_SCANCODE_KP_MINUS, {VK_SUBTRACT, 0x4A}},
    {SDL_SCANCODE_KP_PLUS, {VK_ADD, 0x4E}},
    {SDL_SCANCODE_KP_ENTER, {VK_RETURN, 0x1C, kExt}},
    {SDL_SCANCODE_KP_PERIOD, {VK_DECIMAL, 0x53}},
    {SDL_SCANCODE_NONUSBACKSLASH, {VK_OEM_102, 0x56}},
    {SDL_SCANCODE_APPLICATION, {VK_APPS, 0x5D, kExt}},
    {SDL_SCANCODE_INTERNATIONAL1, {VK_OEM_102, 0x73}},     // ろ
    {SDL_SCANCODE_INTERNATIONAL2, {VK_KANA, 0x70}},        // カタカナ/ひらがな
    {SDL_SCANCODE_INTERNATIONAL3, {VK_OEM_5, 0x7D}},       // ￥
    {SDL_SCANCODE_INTERNATIONAL4, {VK_CONVERT, 0x79}},     // 変換
    {SDL_SCANCODE_INTERNATIONAL5, {VK_NONCONVERT, 0x7B}},  // 無変換
    {SDL_SCANCODE_LCTRL, {VK_CONTROL, 0x1D}},
    {SDL_SCANCODE_LSHIFT, {VK_SHIFT, 0x2A}},
    {SDL_SCANCODE_LALT, {VK_MENU, 0x38}},
    {SDL_SCANCODE_LGUI, {VK_LWIN, 0x5B, kExt}},
    {SDL_SCANCODE_RCTRL, {VK_CONTROL, 0x1D, kExt}},
    {SDL_SCANCODE_RSHIFT, {VK_SHIFT, 0x36}},
    {SDL_SCANCODE_RALT, {VK_MENU, 0x38, kExt}},
    {SDL_SCANCODE_RGUI, {VK_RWIN, 0x5C, kExt}},
};

}  // namespace

// The contiguous runs are checked first; only keys outside them cost a walk through kOtherKeys.
WindowsKey KeyOf(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    const int index = scancode - SDL_SCANCODE_A;
    // The virtual key of a letter is its capital's character code: SDL_SCANCODE_C has index 2 and
    // gives 'C' with kLetterScans[2].
    return {static_cast<UINT>('A' + index), kLetterScans[index]};
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
    const int index = scancode - SDL_SCANCODE_1;  // 1..9, then 0
    // SDL orders the row 1 to 9 and then 0, so index 9 is '0'; scan codes run from 0x02 for '1' to
    // 0x0B for '0'.
    return {static_cast<UINT>(index == 9 ? '0' : '1' + index), static_cast<UINT>(0x02 + index)};
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    const int index = scancode - SDL_SCANCODE_F1;
    // F1 to F10 have consecutive scan codes from 0x3B; F11 and F12 do not continue that run (0x57,
    // 0x58) and sit in the table.
    return {VK_F1 + index, static_cast<UINT>(0x3B + index)};
  }
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) {
    const int index = scancode - SDL_SCANCODE_KP_1;  // 1..9, then 0
    // The keypad run is also 1 to 9, then 0: SDL_SCANCODE_KP_5 has index 4 and gives VK_NUMPAD0 +
    // 5, and index 9 gives VK_NUMPAD0.
    return {VK_NUMPAD0 + (index == 9 ? 0 : index + 1), kKeypadScans[index]};
  }
  for (const Entry& entry : kOtherKeys) {
    // The first matching row wins.
    if (entry.scancode == scancode) return entry.key;
  }
  return {};
}

}  // namespace platform::sdl

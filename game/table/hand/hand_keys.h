// DirectInput codes of the keys the hand panel reads. The circumflex, yen
// and at-sign keys exist on a JIS keyboard only.
#pragma once

#include <array>

namespace app::hand_keys {

inline constexpr int kEscape = 0x01;
inline constexpr int kEnter = 0x1C;
inline constexpr int kPadEnter = 0x9C;
inline constexpr int kSpace = 0x39;
inline constexpr int kLeftCtrl = 0x1D;
inline constexpr int kRightCtrl = 0x9D;
inline constexpr int kLeftShift = 0x2A;
inline constexpr int kRightShift = 0x36;
inline constexpr int kA = 0x1E;
inline constexpr int kS = 0x1F;
inline constexpr int kUp = 0xC8;
inline constexpr int kDown = 0xD0;
inline constexpr int kLeft = 0xCB;
inline constexpr int kRight = 0xCD;

// Frames a held arrow key waits before it repeats.
inline constexpr int kKeyRepeatFrames = 5;

// By hand position: 1 to 9, 0, minus, circumflex, yen, backspace.
inline constexpr std::array<int, 14> kHandKeys = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                                                  0x09, 0x0A, 0x0B, 0x0C, 0x90, 0x7D, 0x0E};
// By gap of the split view: Q W E R T Y U I O P, at sign, left bracket.
inline constexpr std::array<int, 12> kRowKeys = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15,
                                                 0x16, 0x17, 0x18, 0x19, 0x91, 0x1A};
// By action code: chi C, pon X, kan Z, riichi space, ron V, tsumo V, nine
// terminals none (0), pass Escape.
inline constexpr std::array<int, 8> kCommandKeys = {0x2E, 0x2D, 0x2C, 0x39, 0x2F, 0x2F, 0x00, 0x01};

}  // namespace app::hand_keys

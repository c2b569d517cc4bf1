// How the SDL back end names keys and turns SDL's events into desktop events.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/virtual_keys.h"
#include "platform/window/sdl/sdl_events.h"
#include "platform/window/sdl/sdl_keymap.h"

namespace platform::sdl {
namespace {

using Kind = NativeEvent::Kind;

// Each row gives an SDL scancode and the Windows virtual key, Set 1 scan code and extended flag
// that KeyOf must return for it. Keys that share a virtual key, such as Return and keypad Enter or
// left and right Alt, differ only in the extended flag. A key with no Windows counterpart must
// come back as zero, zero and false.
TEST(SdlKeyMap, KeysCarryTheirVirtualKeyAndSet1ScanCode) {
  const struct {
    SDL_Scancode scancode;
    UINT virtual_key;
    UINT scan_code;
    bool extended;
  } cases[] = {
      {SDL_SCANCODE_A, 'A', 0x1E, false},
      {SDL_SCANCODE_Z, 'Z', 0x2C, false},
      {SDL_SCANCODE_1, '1', 0x02, false},
      {SDL_SCANCODE_0, '0', 0x0B, false},
      {SDL_SCANCODE_F1, VK_F1, 0x3B, false},
      {SDL_SCANCODE_F10, VK_F1 + 9, 0x44, false},
      {SDL_SCANCODE_F12, VK_F1 + 11, 0x58, false},
      {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1, 0x4F, false},
      {SDL_SCANCODE_KP_0, VK_NUMPAD0, 0x52, false},
      {SDL_SCANCODE_RETURN, VK_RETURN, 0x1C, false},
      {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C, true},
      {SDL_SCANCODE_LEFT, VK_LEFT, 0x4B, true},
      {SDL_SCANCODE_LALT, VK_MENU, 0x38, false},
      {SDL_SCANCODE_RALT, VK_MENU, 0x38, true},
      {SDL_SCANCODE_RCTRL, VK_CONTROL, 0x1D, true},
      {SDL_SCANCODE_INTERNATIONAL3, VK_OEM_5, 0x7D, false},  // the yen key
      {SDL_SCANCODE_INTERNATIONAL4, VK_CONVERT, 0x79, false},
      {SDL_SCANCODE_AUDIOPLAY, 0, 0, false},  // a key the system never knew
  };
  // Every failure message carries SDL's own name for the scancode, so a broken row can be found
  // without counting rows.
  for (const auto& c : cases) {
    const WindowsKey key = KeyOf(c.scancode);
    EXPECT_EQ(key.virtual_key, c.virtual_key) << SDL_GetScancodeName(c.scancode);
    EXPECT_EQ(key.scan_code, c.scan_code) << SDL_GetScancodeName(c.scancode);
    EXPECT_EQ(key.extended, c.extended) << SDL_GetScancodeName(c.scancode);
  }
}

// Builds a window event for window 7 with the given SDL id and data fields. The
// zero-initialisation keeps every field that is not set here at zero.
SDL_Event WindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = 7;
  event.window.event = static_cast<Uint8>(id);
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

// The loop feeds 640 and 480 as data1 and data2 to every id. So each translated event must keep
// window 7 and report those two numbers as x and y, whatever its kind.
TEST(SdlEvents, WindowEventsBecomeDesktopEventsOfTheirWindow) {
  const struct {
    SDL_WindowEventID id;
    Kind kind;
  } cases[] = {
      {SDL_WINDOWEVENT_CLOSE, Kind::kClose},
      {SDL_WINDOWEVENT_MOVED, Kind::kMoved},
      {SDL_WINDOWEVENT_SIZE_CHANGED, Kind::kResized},
      {SDL_WINDOWEVENT_MINIMIZED, Kind::kMinimized},
      {SDL_WINDOWEVENT_MAXIMIZED, Kind::kMaximized},
      {SDL_WINDOWEVENT_RESTORED, Kind::kRestored},
      {SDL_WINDOWEVENT_FOCUS_GAINED, Kind::kFocusGained},
      {SDL_WINDOWEVENT_FOCUS_LOST, Kind::kFocusLost},
      {SDL_WINDOWEVENT_EXPOSED, Kind::kExposed},
  };
  for (const auto& c : cases) {
    const auto event = TranslateEvent(WindowEvent(c.id, 640, 480));
    // Asserting inside the loop stops at the first id that translates to nothing, so the
    // dereferences below never touch an empty result.
    ASSERT_TRUE(event) << c.id;
    EXPECT_EQ(event->kind, c.kind) << c.id;
    EXPECT_EQ(event->window, 7u);
    EXPECT_EQ(event->x, 640);
    EXPECT_EQ(event->y, 480);
  }
  // SDL reports every resize twice; only the final size counts.
  EXPECT_FALSE(TranslateEvent(WindowEvent(SDL_WINDOWEVENT_RESIZED, 640, 480)));
  // Enter stands for the window events that have no desktop kind; these also translate to nothing.
  EXPECT_FALSE(TranslateEvent(WindowEvent(SDL_WINDOWEVENT_ENTER)));
}

// Key, button, wheel and user events each keep only the fields the window layer reads. Events the
// layer cannot name yield no event at all.
TEST(SdlEvents, KeysAndButtonsKeepWhatTheWindowLayerNeeds) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = 3;
  // A nonzero SDL repeat count must come through as a true repeat flag.
  key.key.repeat = 1;
  // Keypad Enter is used because its extended flag must come from the key map through to the
  // event, not just its virtual key.
  key.key.keysym.scancode = SDL_SCANCODE_KP_ENTER;
  auto event = TranslateEvent(key);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->kind, Kind::kKeyDown);
  EXPECT_EQ(event->window, 3u);
  EXPECT_EQ(event->virtual_key, static_cast<UINT>(VK_RETURN));
  EXPECT_EQ(event->scan_code, 0x1Cu);
  EXPECT_TRUE(event->extended);
  EXPECT_TRUE(event->repeat);
  // The same event is reused as a key-up with an unmapped scancode. This shows that releases are
  // dropped too, not only presses.
  key.type = SDL_KEYUP;
  key.key.keysym.scancode = SDL_SCANCODE_AUDIOPLAY;
  EXPECT_FALSE(TranslateEvent(key)) << "keys without a Windows name are dropped";

  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONUP;
  button.button.windowID = 3;
  button.button.button = SDL_BUTTON_RIGHT;
  button.button.x = 12;
  button.button.y = 34;
  event = TranslateEvent(button);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->kind, Kind::kButtonUp);
  EXPECT_EQ(event->button, NativeEvent::Button::kRight);
  EXPECT_EQ(event->x, 12);
  EXPECT_EQ(event->y, 34);
  // Only SDL's extra buttons are tested for dropping. Left, middle and right are the buttons the
  // window layer names.
  button.button.button = SDL_BUTTON_X1;
  EXPECT_FALSE(TranslateEvent(button)) << "extra buttons are dropped";

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  // With y at 2 and the flipped direction set, the expected wheel_steps is -2: the sign turns over
  // and the size stays.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  event = TranslateEvent(wheel);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->kind, Kind::kWheel);
  EXPECT_EQ(event->wheel_steps, -2) << "a flipped wheel turns the other way";

  SDL_Event user{};
  // A bare user event, with no window or data, must give no desktop event.
  user.type = SDL_USEREVENT;
  EXPECT_FALSE(TranslateEvent(user)) << "the back end's own wake-ups report nothing";
}

}  // namespace
}  // namespace platform::sdl

/*
 * Maps the SDL events the window layer uses onto NativeEvents: window changes, keys, pointer
 * motion, three mouse buttons and the wheel, each tagged with SDL's window ID. Any other event,
 * and keys or buttons with no Windows counterpart, yields none.
 */
#include "platform/window/sdl/sdl_events.h"

#include "platform/window/sdl/sdl_keymap.h"

namespace platform::sdl {

using Kind = NativeEvent::Kind;

std::optional<NativeEvent> TranslateEvent(const SDL_Event& event) {
  NativeEvent out;
  switch (event.type) {
    case SDL_WINDOWEVENT:
      out.window = event.window.windowID;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.kind = Kind::kClose; break;
        case SDL_WINDOWEVENT_MOVED: out.kind = Kind::kMoved; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: out.kind = Kind::kResized; break;
        case SDL_WINDOWEVENT_MINIMIZED: out.kind = Kind::kMinimized; break;
        case SDL_WINDOWEVENT_MAXIMIZED: out.kind = Kind::kMaximized; break;
        case SDL_WINDOWEVENT_RESTORED: out.kind = Kind::kRestored; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = Kind::kFocusGained; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.kind = Kind::kFocusLost; break;
        case SDL_WINDOWEVENT_EXPOSED: out.kind = Kind::kExposed; break;
        default: return std::nullopt;
      }
      // For a move data1 and data2 are the new position, for a size change the new width and
      // height, which is how Apply reads x and y.
      out.x = event.window.data1;
      out.y = event.window.data2;
      return out;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const WindowsKey key = KeyOf(event.key.keysym.scancode);
      // A key KeyOf does not map has a zero virtual key and is dropped.
      if (!key.virtual_key) return std::nullopt;
      out.kind = event.type == SDL_KEYDOWN ? Kind::kKeyDown : Kind::kKeyUp;
      out.window = event.key.windowID;
      out.virtual_key = key.virtual_key;
      out.scan_code = key.scan_code;
      out.extended = key.extended;
      // SDL's repeat count becomes a flag that DeliverKey puts into bit 30 of lParam.
      out.repeat = event.key.repeat != 0;
      return out;
    }
    case SDL_MOUSEMOTION:
      out.kind = Kind::kMouseMove;
      out.window = event.motion.windowID;
      out.x = event.motion.x;
      out.y = event.motion.y;
      return out;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::kButtonDown : Kind::kButtonUp;
      out.window = event.button.windowID;
      out.x = event.button.x;
      out.y = event.button.y;
      switch (event.button.button) {
        case SDL_BUTTON_LEFT: out.button = NativeEvent::Button::kLeft; break;
        case SDL_BUTTON_RIGHT: out.button = NativeEvent::Button::kRight; break;
        case SDL_BUTTON_MIDDLE: out.button = NativeEvent::Button::kMiddle; break;
        // Buttons beyond the three, such as SDL's X1 and X2, produce nothing.
        default: return std::nullopt;
      }
      return out;
    case SDL_MOUSEWHEEL:
      out.kind = Kind::kWheel;
      out.window = event.wheel.windowID;
      // A flipped wheel is negated, so the sign means the same turn whatever the desktop's scroll
      // direction.
      out.wheel_steps =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      // The wheel event carries no position, so the pointer's current one is read.
      SDL_GetMouseState(&out.x, &out.y);
      return out;
    default:
      return std::nullopt;
  }
}

}  // namespace platform::sdl

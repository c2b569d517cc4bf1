// Shows presented frames in SDL windows through one streaming XRGB8888
// texture per window: each presented rectangle is uploaded into its place
// in the texture (a plain row copy for XRGB8888 frames, the display's
// format), drawn by a software renderer onto the window's surface and shown
// as that rectangle alone, so a frame of small dirty rectangles sends only
// those to the screen. Presenting never waits for the screen's refresh; the
// game's frame timer paces it.
#pragma once

#include <SDL2/SDL.h>

#include <map>

#include "platform/window/video_backend.h"

namespace platform::sdl {

class SdlFramePresenter {
 public:
  SdlFramePresenter() = default;
  SdlFramePresenter(const SdlFramePresenter&) = delete;
  SdlFramePresenter& operator=(const SdlFramePresenter&) = delete;

  // Draws `frame` with its top-left corner at client point (x, y); what
  // falls outside the window is cut off.
  void Present(SDL_Window* window, const FrameView& frame, int x, int y);
  // Before the window is destroyed, which would take its renderer along.
  void Forget(SDL_Window* window);
  void ForgetAll();

 private:
  struct Target {
    SDL_Surface* surface = nullptr;  // the window surface the renderer draws on
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  // The window's renderer and texture for its current surface (a new one
  // after the window was resized), or null.
  Target* TargetOf(SDL_Window* window);

  std::map<SDL_Window*, Target> targets_;
};

}  // namespace platform::sdl

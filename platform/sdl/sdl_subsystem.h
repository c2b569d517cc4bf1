// SDL2 counts each subsystem's users without a lock, and audio and video
// both start its event subsystem; nor does it lock its hints, which each
// subsystem reads as it starts. So every start and stop of a subsystem in
// the platform goes through these, one at a time, and the platform's hints
// are set here once, before the first start.
#pragma once

#include <cstdint>

namespace platform::sdl {

// SDL_InitSubSystem(flags); false when it failed (SDL_GetError says why).
bool InitSubSystem(std::uint32_t flags);
// SDL_QuitSubSystem(flags).
void QuitSubSystem(std::uint32_t flags);

}  // namespace platform::sdl

// A minimise asked for under a held mouse button waits for the release.
#include "platform/window/sdl/minimize_after_release.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a button event with only the type and button set and every other field zeroed.
SDL_Event ButtonEvent(Uint32 type, Uint8 button) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  return event;
}

TEST(MinimizeAfterRelease, WaitsForTheLastButtonUnlessRestoredMeanwhile) {
  MinimizeAfterRelease minimize;
  EXPECT_TRUE(minimize.Request(7)) << "no button held: at once";

  EXPECT_THAT(minimize.Follow(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)), IsEmpty());
  EXPECT_THAT(minimize.Follow(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT)), IsEmpty());
  // Requests made while any button is held are deferred and answer false; a repeated id is kept
  // once, so the final release yields 7 then 9 in request order.
  EXPECT_FALSE(minimize.Request(7));
  EXPECT_FALSE(minimize.Request(7)) << "asked twice, kept once";
  EXPECT_FALSE(minimize.Request(9));
  EXPECT_THAT(minimize.Follow(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT)), IsEmpty())
      << "the right button is still down";
  EXPECT_THAT(minimize.Follow(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT)), ElementsAre(7, 9));
  EXPECT_TRUE(minimize.Request(7));

  minimize.Follow(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
  EXPECT_FALSE(minimize.Request(7));
  // Cancel drops the pending id, so the release has nothing to report.
  minimize.Cancel(7);
  EXPECT_THAT(minimize.Follow(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT)), IsEmpty())
      << "restored before the release";
}

}  // namespace
}  // namespace platform::sdl

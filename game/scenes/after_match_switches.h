// The switches of an unattended run of the after-match panel. Nothing in the
// game sets them, so they stay false; a test sets one to steer the panel's
// choice. The strategy and always-throw switches are the ones the computer's
// discard for the player is meant to share.
#pragma once

namespace app {

inline bool StrategySwitch = false;
inline bool AlwaysThrowSwitch = false;
// Chooses for the player and notes each choice in the test log.
inline bool AutomaticTestSwitch = false;
// A 10-second countdown, at whose end the choice may be to continue.
inline bool ShortCountdownSwitch = false;

}  // namespace app

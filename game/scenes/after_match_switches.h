// The switches of an unattended run of the after-match panel, given to the
// panel as it is made. The game makes its panels with every switch off; a
// test turns one on to steer the panel's choice. The strategy and
// always-throw switches are the ones the computer's discard for the player
// is meant to share.
#pragma once

namespace app {

struct AfterMatchSwitches {
  bool strategy = false;
  bool alwaysThrow = false;
  // Chooses for the player and notes each choice in the test log.
  bool automaticTest = false;
  // A 10-second countdown, at whose end the choice may be to continue.
  bool shortCountdown = false;
};

}  // namespace app

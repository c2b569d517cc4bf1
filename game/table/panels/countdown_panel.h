// The decision countdown: seconds left in large digits over a timer picture,
// with an optional bank of extra seconds that is used up once the normal
// time has run out. The owner learns of the end through its links.
#pragma once

#include <functional>

#include "game/frame/task.h"
#include "game/widgets/button_notify.h"
#include "platform/clock.h"
#include "platform/windef.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace app {

using tamskGameSDK3rd::Draw::CTextFastPlane;

class CCountdownDigits : public CTask {
 public:
  // Shows max(value, 0) at (x, y) without the warning sound. `warning` (may
  // be null) blinks while 1 to 3 seconds are shown: the button that the
  // countdown will press.
  CCountdownDigits(int x, int y, int value, CButtonNotify* warning);

  void OnDraw() override;

  CButtonNotify* warning;
  CTextFastPlane text;
  int x;
  int y;
  int layerToggle = 0;
  int value = -1;
  // Until the first change after construction: no warning sound yet.
  bool first = true;
};

// Shows max(value, 0): full-width below 10, "**" from 100, red and larger
// from 3 down, with the warning sound for 1 to 3. An unchanged value is left
// alone unless forced.
void SetCountdownValue(CCountdownDigits& digits, int value, bool force);

// How a countdown and its owner talk; any link may be empty.
struct CountdownLinks {
  // Asked every move while the count runs: the owner wants it stopped.
  std::function<bool()> stopAsked;
  // The count stopped: it ran out or the owner asked.
  std::function<void()> stopped;
  // The bank began (true) or ended (false) paying for the seconds.
  std::function<void(bool)> bankInUse;
};

class CCountdownPanel : public CTask {
 public:
  static constexpr int kBankOffsetX = 66;

  // Without a bank the count starts at once and the panel removes itself
  // when it stops (an owner's checked reference to it then answers null);
  // with one the bank starts with `seconds` and the panel waits for Start.
  CCountdownPanel(int x, int y, CountdownLinks links, bool hasBank, CButtonNotify* warningTarget, int seconds,
                  platform::IClock& clock = platform::SystemClock());
  // Stops the bank's looping sound.
  ~CCountdownPanel() override;

  // Counts down from `seconds`; with bankMode the bank follows.
  void Start(int seconds, bool bankMode);

  void OnMove() override;
  void OnDraw() override;

  int x;
  int y;
  DWORD startTime = 0;
  DWORD now = 0;
  int remaining = 0;
  int seconds = 10;
  int bankLeft = 0;
  int bankStart = 0;
  CountdownLinks links;
  bool running = false;
  bool hasBank;
  bool bankStarted = false;
  bool bankMode = false;
  CCountdownDigits* mainDigits = nullptr;
  CCountdownDigits* bankDigits = nullptr;
  CButtonNotify* warningTarget;

 private:
  void Stop();
  // The bank value the hand panel posted, taken once.
  void TakePostedBank();

  platform::IClock* clock_;
};

}  // namespace app

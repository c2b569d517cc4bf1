// CPostGamePanel: closes a game at an online table. Over the table it shows
// the winner with the winner's streak and the final ranking, three seconds
// later each rank's experience gain and flags, two seconds later a menu to
// continue at the table (free for the winner, at a price in points for the
// others), go back to the lobby or quit, under a countdown that chooses the
// lobby. In the report flow (the computer finished the player's last game)
// it shows that game's report, the ranking, experience and flags at once,
// rebuilds the profile cards and offers the lobby only. A box shows the
// player's points, which the panel asks the service to refresh.
//
// It reads the table model as the online game-state decoder fills it. The
// owner reads finalChoice once the state is kFinished.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/frame/task.h"
#include "game/scenes/after_match_switches.h"
#include "game/table/panels/panel_text.h"
#include "platform/clock.h"
#include "platform/seconds_clock.h"

namespace app {

class CExpBarPanel;
class CSelector;
class CTableInfoPanel;
class CTextButton;

class CPostGamePanel : public CTask {
 public:
  enum State : int {
    kStart = 0,
    kWinnerShown = 1,      // to kExperienceShown after 3000 ms
    kExperienceShown = 2,  // to kMenuDue after 2000 ms
    kMenuDue = 3,
    kReportShown = 4,
    kChoosing = 5,         // normal flow
    kChoosingReport = 6,   // report flow
    kCountingPoints = 7,
    kDecided = 8,
    kFinished = 9,
  };
  enum Choice : int { kNoChoice = -1, kContinue = 0, kLobby = 1, kQuit = 2 };
  static constexpr DWORD kExperienceDelay = 3000;  // ms
  static constexpr DWORD kMenuDelay = 2000;        // ms

  // infoPanel (may be null) gives the key help and the plates. The clocks
  // are the frame loop's (timeGetTime's) and the calendar's by default; the
  // game runs the panel with every unattended switch off.
  CPostGamePanel(CTableInfoPanel* infoPanel, bool reportMode,
                 platform::IClock& milliseconds = DefaultMillisecondClock(),
                 platform::ISecondsClock& seconds = platform::SystemSecondsClock(), AfterMatchSwitches switches = {});

  void OnMove() override;
  void OnDraw() override;

  // Shows the value in the points box ("------P" below 0).
  void SetPoints(int value);
  // Marks the line of the player shown at display position 0..3 as
  // continuing or leaving.
  void AddStayLeaveMark(int position, bool continuing);
  static platform::IClock& DefaultMillisecondClock();

  int frameCounter = -1;
  std::int64_t deadline = 0;
  int state = kStart;
  CTextFastPlane pointsText;
  std::string shownPointsText;
  bool reportMode;
  bool countdownDone = false;
  int choice = kNoChoice;
  int finalChoice = kNoChoice;
  // Asks the service for the player's fresh points on the next choosing
  // frame: set from the start, so that the first choosing frame sends the
  // request (the report flow's only one), and by the refresh button.
  bool refreshRequested = true;
  int ownRank = -1;
  std::array<int, 4> seatByRank{};
  std::array<int, 4> rankBySeat{};
  int points = -1;
  int pointsTarget = -1;
  int requiredPoints = 0;
  int pointsStep = 0;
  int pointsLayerToggle = 0;
  DWORD timerStart = 0;
  CTableInfoPanel* infoPanel;
  CSelector* menuSelector = nullptr;
  CTextButton* refreshButton = nullptr;
  std::array<CExpBarPanel*, 4> expBars{};

 private:
  void ShowWinner();
  void ShowGameReport();
  void ShowRanking();
  void ShowExpAndFlags();
  void BuildMenu();
  void BuildProfileCards();
  void DecideNormalFlow();
  void DecideReportFlow();
  // The refresh button's end with the decision, else a requested refresh
  // message; then the points read back every 8 frames.
  void FollowPoints();
  void CountPointsDown();
  // The choice of an unattended run, when a test switch is on.
  void ChooseUnattended();
  void AppendMessage();
  void ResetDeadline();
  std::int64_t NowSeconds() { return seconds_->GetSeconds(); }
  DWORD NowMilliseconds() { return milliseconds_->GetTime(); }

  platform::IClock* milliseconds_;
  platform::ISecondsClock* seconds_;
  AfterMatchSwitches switches_;
};

}  // namespace app

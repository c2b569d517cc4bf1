/*
 * The panel is a per-frame state machine run from OnMove. It builds the winner or the report,
 * waits on the millisecond clock, then builds the menu. In the choosing states it merges the
 * selector's choice, the countdown's end and the unattended switches. A paid continue passes
 * through kCountingPoints, and every decision ends in kDecided, which copies choice to finalChoice
 * and removes the menu. Labels, experience bars, buttons and the countdown are attached as child
 * tasks, and the ranking is computed once in the constructor.
 */
#include "game/scenes/after_match_panel.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "game/frame/game_data.h"
#include "game/frame/game_frame.h"
#include "game/frame/scene_manager.h"
#include "game/scenes/after_match_boxes.h"
#include "game/scenes/after_match_exp_bar.h"
#include "game/scenes/after_match_message.h"
#include "game/scenes/after_match_banners.h"
#include "game/scenes/after_match_ranking.h"
#include "game/scenes/after_match_texts.h"
#include "game/widgets/faded_panel.h"
#include "game/widgets/image_button.h"
#include "game/widgets/label.h"
#include "game/widgets/selector.h"
#include "game/widgets/text_button.h"
#include "game/rules/runtime_random.h"
#include "game/rules/table.h"
#include "game/table/panels/countdown_panel.h"
#include "game/table/panels/player_plates.h"
#include "game/table/panels/profile_card.h"
#include "game/table/panels/table_info_panel.h"
#include "platform/user32.h"
#include "platform/virtual_keys.h"
#include "sdk/core/error_log.h"
#include "sdk/file/file_operations.h"

namespace app {
namespace {

constexpr SoundEffectId kOpeningSound = 109;
constexpr SoundEffectId kContinueSound = 111;

constexpr int kTableWidth = 768;
constexpr std::uint32_t kBackdropColour = 0xFF000000;
constexpr int kRowTop = 352;
constexpr int kRowPitch = 40;
constexpr int kReportPause = 30;  // seconds before an unattended run may choose
constexpr int kShortCountdown = 10;
constexpr int kRefreshKey = 0x13;  // R
constexpr int kRefreshInterval = 8;  // frames
constexpr char kTestLogPath[] = "c:\\logintest.log";

struct MenuButton {
  const char* caption;
  int scheme;
  POINT point;
};
// The slot order matches the Choice values kContinue, kLobby and kQuit, because BuildMenu uses
// each slot as the selector index that DecideNormalFlow compares with them.
constexpr MenuButton kMenuButtons[3] = {
    {"ゲーム続行", 1, {264, 560}},
    {"ロビーに戻る", 3, {264, 608}},
    {"ゲーム終了", 3, {264, 656}},
};
// In the report flow the single lobby button stands here rather than at its normal point.
constexpr POINT kReportLobbyPoint = {360, 608};

const PanelTextStyle kPointsStyle = {32, kTextWhite, 0, 0, 0, kFaceGothic};

CLabel* AddLabel(CTask* parent, const std::string& text, int x, int y, int size, int linePitch = 0,
                 bool framed = false) {
  return AttachAfterMatchLabel(parent, text, {x, y}, size, linePitch, framed);
}

// Centres a text of `bytes` bytes at `perByte` pixels a byte on the table,
// never left of its edge.
int CentredX(std::size_t bytes, int perByte) {
  // Worked in long long so a long text cannot overflow; 10 bytes at 36 pixels give (768 - 360) / 2
  // = 204, while 30 bytes give -156 and so 0.
  const long long x = (kTableWidth - static_cast<long long>(bytes) * perByte) / 2;
  return static_cast<int>(std::max(x, 0LL));
}

void AppendTestLog(const char* line) {
  // A failed write is only logged, and the unattended choice goes ahead.
  if (!tamskGameSDK3rd::AppendToFile(kTestLogPath, line)) {
    tamskGameSDK3rd::CErrorLog::GetInstance().Out("AppendTestLog %sへ書けませんでした",
                                                   tamskGameSDK3rd::HostPathText(kTestLogPath).c_str());
  }
}

int Rand() { return rules::ApplicationRandom().Next(); }

}  // namespace

platform::IClock& CPostGamePanel::DefaultMillisecondClock() { return CGameFrame::GetFrameClock(); }

CPostGamePanel::CPostGamePanel(CTableInfoPanel* infoPanel, bool reportMode, platform::IClock& milliseconds,
                               platform::ISecondsClock& seconds, AfterMatchSwitches switches)
    : pointsText(nullptr), reportMode(reportMode), infoPanel(infoPanel), milliseconds_(&milliseconds),
      seconds_(&seconds), switches_(switches) {
  ResetDeadline();
  const AfterMatchRanking ranking = RankSeats(GetGlobalTable());
  seatByRank = ranking.seatByRank;
  rankBySeat = ranking.rankBySeat;
  ownRank = ranking.ownRank;
}

void CPostGamePanel::ResetDeadline() {
  // For a non-negative draw the wait is 3 to 7 seconds.
  const int wait = Rand() % 5 + 3;
  deadline = NowSeconds() + wait;
}

void CPostGamePanel::OnMove() {
  // Starting at -1 makes the first frame 0, which the every-eighth-frame points read in
  // FollowPoints counts from.
  ++frameCounter;
  switch (state) {
    case kStart:
      if (reportMode) {
        ShowGameReport();
        ShowExpAndFlags();
        state = kReportShown;
      } else {
        PlaySE(kOpeningSound);
        ShowWinner();
        timerStart = NowMilliseconds();
        state = kWinnerShown;
      }
      ShowRanking();
      break;
    case kWinnerShown:
      // DWORD subtraction stays right across the clock's wrap; the wait ends on the first frame
      // past 3000 ms.
      if (NowMilliseconds() - timerStart > kExperienceDelay) {
        ResetDeadline();
        ShowExpAndFlags();
        state = kExperienceShown;
        timerStart = NowMilliseconds();
      }
      break;
    case kExperienceShown:
      if (NowMilliseconds() - timerStart > kMenuDelay) {
        ResetDeadline();
        state = kMenuDue;
      }
      break;
    case kMenuDue:
      // The first choosing frame asks again, because refreshRequested starts true; the 8000 ms
      // throttle in AppendPostGameMessage drops that second request.
      AppendMessage();
      // This last reset, on the menu's frame, is the deadline the unattended choice waits for.
      ResetDeadline();
      BuildMenu();
      state = kChoosing;
      break;
    case kReportShown:
      deadline = NowSeconds() + kReportPause;
      BuildProfileCards();
      // No countdown is built in this flow, so countdownDone stays false until DecideReportFlow
      // picks the lobby.
      countdownDone = false;
      BuildMenu();
      state = kChoosingReport;
      break;
    case kChoosing:
      DecideNormalFlow();
      FollowPoints();
      break;
    case kChoosingReport:
      DecideReportFlow();
      FollowPoints();
      break;
    case kCountingPoints:
      CountPointsDown();
      break;
    case kDecided:
      // Copied one frame before kFinished; the selector is killed and its pointer cleared so no
      // later frame reads it.
      finalChoice = choice;
      if (menuSelector != nullptr) menuSelector->Kill();
      menuSelector = nullptr;
      state = kFinished;
      break;
    default:
      break;
  }
}

void CPostGamePanel::OnDraw() {
  table::CSpriteRenderer& renderer = GetContext()->GetRenderer();
  // Opaque, so that the table's centre plate, labels and walls do not show
  // through the ranking and the menu.
  DrawFadedPanel(renderer, 44, 44, 680, 680, kBackdropColour, 500);
  // Each re-render flips pointsLayerToggle, so the text alternates between layers 800 and 801.
  renderer.AddRotatedPlane(&pointsText, reportMode ? 136 : 104, 604, 0, 800 + pointsLayerToggle,
                           table::PLANE_NORMAL);
}

void CPostGamePanel::SetPoints(int value) {
  const std::string text = PointsBoxText(value);
  points = value;
  // points always takes the value, but the plane is rendered again only when the formatted text
  // differs from the one shown.
  if (text == shownPointsText) return;
  shownPointsText = text;
  RenderPanelText(pointsText, kPointsStyle, text);
  pointsLayerToggle ^= 1;
}

void CPostGamePanel::ShowWinner() {
  const rules::CTable& table = GetGlobalTable();
  // RankSeats fills every rank, so seatByRank[0] is always a seat.
  const rules::CSeatStats& winner = table.stats[seatByRank[0]];
  AddLabel(this, "優勝", 80, 80, 64);
  AddLabel(this, winner.up_unm, CentredX(winner.up_unm.size(), 36), 180, 72);
  // rp_bk > 1 is the test the flag column uses for an east-south game, which keeps its own streak.
  const int streak = table.rp_bk > 1 ? winner.up_wsq2 : winner.up_wseq;
  const std::string line = WinStreakLine(streak);
  if (!line.empty()) AddLabel(this, line, CentredX(line.size(), 12), 152, 24);
}

void CPostGamePanel::ShowRanking() {
  const rules::CTable& table = GetGlobalTable();
  std::array<std::string, 4> names;
  for (int rank = 0; rank < 4; ++rank) names[rank] = table.stats[seatByRank[rank]].up_unm;
  AddLabel(this, RankingLines(names), 60, kRowTop, 32, kRowPitch);
  // The green box over the player's line.
  if (ownRank >= 0) {
    // For ownRank 2 the box top is 352 - 5 + 80 = 427; a negative ownRank draws no box.
    AttachPlayerBox(this, 54, kRowTop - 5 + kRowPitch * ownRank, 660, 41);
  }
}

void CPostGamePanel::ShowGameReport() {
  AddLabel(this, "代走結果", 80, 88, 48);
  AddLabel(this, "前回のゲームの結果をお知らせします。", 80, 152, 28);
  AddLabel(this, "※前回はゲーム途中で終了しましたので、\n　コンピュータが代わりに試合を続行しました。", 80, 200, 20);
  AddLabel(this, GameStartLine(GetGlobalTable().referee.gp_btm), 80, 256, 32);
}

void CPostGamePanel::ShowExpAndFlags() {
  const rules::CTable& table = GetGlobalTable();
  AddLabel(this, "経験値", 430, 324, 20);
  AddLabel(this, "フラッグ", 520, 324, 20);
  for (int rank = 0; rank < 4; ++rank) {
    // Each bar counts its rank's up_aexp gain at x 402 on that rank's row; only the player's rank
    // gets the next-level line and the banner.
    expBars[rank] = static_cast<CExpBarPanel*>(AttachTask(
        new CExpBarPanel({402, kRowTop + kRowPitch * rank}, table.stats[seatByRank[rank]].up_aexp, rank == ownRank),
        this));
    if (infoPanel != nullptr) RefreshLevelText(*infoPanel, table, rank);
  }
}

void CPostGamePanel::BuildProfileCards() {
  const rules::CTable& table = GetGlobalTable();
  for (int position = 0; position < 4; ++position) {
    // Cards follow display positions, so each position is mapped back to its seat.
    const rules::CSeatStats& record = table.stats[SeatShownAt(table, position)];
    if (auto* card = dynamic_cast<CProfileCard*>(GetProfileCard(position))) {
      BuildProfileCardText(*card, {record.up_prof, record.up_unm, record.up_wseq, record.up_wsq2, record.up_area,
                                   record.up_mflg == 1, record.up_lvl, record.up_hata});
    }
  }
}

void CPostGamePanel::BuildMenu() {
  const int px = reportMode ? 112 : 80;
  menuSelector = static_cast<CSelector*>(AttachTask(new CSelector(3, true, false), this));
  for (int slot = 0; slot < 3; ++slot) {
    // The report flow offers the lobby only.
    if (reportMode && slot != kLobby) continue;
    const MenuButton& entry = kMenuButtons[slot];
    auto* button = new CImageButton(reportMode ? kReportLobbyPoint : entry.point, entry.caption, -1, -1,
                                    SIZE{240, 48}, 24, entry.scheme, 0, 0);
    AttachTask(button, menuSelector);
    menuSelector->SetButton(slot, button);
    button->pointerMark = true;
    // Focus goes to the first button added: slot 0 normally, kLobby in the report flow.
    if (!menuSelector->focusSet) menuSelector->GiveFocus(slot);
  }
  AddLabel(this, "現在のポイント", px, 568, 24, 24);
  AddLabel(this, "       ", px + 24, 600, 32, 32, true);

  CGameDataHandle data = GetContext()->GetGameData();
  requiredPoints = data.Get()->points_for_next_game;
  const std::string blank(1, ' ');
  // Resetting the shown text to one space makes the SetPoints call below render any other text.
  RenderPanelText(pointsText, kPointsStyle, blank);
  shownPointsText = blank;
  pointsLayerToggle = 0;
  SetPoints(data.Get()->player_points);

  refreshButton = static_cast<CTextButton*>(
      AttachTask(new CTextButton({px + 24, 648}, "更新 (R)", kRefreshKey, SIZE{128, 44}, 20, 0x798AA6, 0x43546C), this));
  if (reportMode) return;
  const rules::CTable& table = GetGlobalTable();
  AddLabel(this, ContinuePriceText(table.rp_py), 520, 568, 20, 24);
  // The countdown stops once countdownDone is set and sets it itself when it runs out, which
  // DecideNormalFlow reads as a lobby choice.
  CountdownLinks links{.stopAsked = [this] { return countdownDone; }, .stopped = [this] { countdownDone = true; },
                       .bankInUse = {}};
  AttachTask(new CCountdownPanel(600, 664, std::move(links), false, menuSelector->Button(kLobby),
                                 switches_.shortCountdown ? kShortCountdown : table.rp_ll, *milliseconds_),
             this);
  if (infoPanel != nullptr) infoPanel->ShowKeyHelpForMode(0);
}

void CPostGamePanel::DecideNormalFlow() {
  const int before = state;
  choice = menuSelector->chosen;
  // A countdown that ran out with nothing chosen picks the lobby; under shortCountdown a draw
  // makes it continue half the time.
  if (choice < 0 && countdownDone) {
    choice = kLobby;
    if (switches_.shortCountdown && Rand() % 2 == 0) choice = kContinue;
  }
  ChooseUnattended();
  if (choice == kContinue) {
    if (ownRank == 0) {
      // The winner continues free.
      state = kDecided;
    } else if (points < requiredPoints) {
      if (!switches_.automaticTest) {
        // MessageBoxA is modal, so the frame loop waits until it is dismissed.
        MessageBoxA(nullptr, "ゲーム続行に必要なポイントがありません\n", "ポイント不足",
                    MB_TOPMOST | MB_SYSTEMMODAL | MB_ICONERROR);
      }
      // The player may choose again while the countdown goes on.
      choice = kNoChoice;
      // Cleared in the selector too, so the same press is not read again on the next frame.
      menuSelector->chosen = kNoChoice;
    } else {
      PlaySE(kContinueSound);
      // With 500 points and a price of 120 the target is 380 and the step is max(120 / 20, 1) = 6.
      pointsTarget = points - requiredPoints;
      // At least 1, so that the count always reaches its end.
      pointsStep = std::max(requiredPoints / 20, 1);
      state = kCountingPoints;
    }
  } else if (choice == kLobby || choice == kQuit) {
    state = kDecided;
  }
  // Any decision sets countdownDone, which stops the countdown and makes FollowPoints remove the
  // refresh button.
  if (state != before) countdownDone = true;
}

void CPostGamePanel::ChooseUnattended() {
  const bool short_of_points = ownRank != 0 && points < requiredPoints;
  if (switches_.automaticTest) {
    // automaticTest decides on the first choosing frame and overrides any choice: 64 of the 256
    // low-byte values, a quarter, choose the lobby.
    if (short_of_points || (Rand() & 255) <= 63) {
      choice = kLobby;
      AppendTestLog("遷移⑨\n");
    } else {
      choice = kContinue;
      AppendTestLog("遷移⑧\n");
    }
  } else if ((switches_.strategy || switches_.alwaysThrow) && choice < 0 && NowSeconds() >= deadline) {
    if (short_of_points) {
      choice = kLobby;
    } else if (switches_.alwaysThrow) {
      choice = kContinue;
    } else if (GetKeyState(VK_CAPITAL) & 1) {
      choice = kLobby;
    } else {
      choice = Rand() % 4 == 0 ? kLobby : kContinue;
    }
  }
}

void CPostGamePanel::DecideReportFlow() {
  choice = menuSelector->chosen;
  if (switches_.automaticTest) {
    choice = kLobby;
  } else if (switches_.strategy && choice < 0 && NowSeconds() >= deadline) {
    choice = kLobby;
  }
  if (choice == kLobby) {
    state = kDecided;
    countdownDone = true;
  }
}

void CPostGamePanel::FollowPoints() {
  if (refreshButton != nullptr && refreshButton->WentDown()) refreshRequested = true;
  // Once decided, the button and its key help go, and a pending refresh is no longer sent; with
  // the button gone the periodic read below stops too.
  if (countdownDone && refreshButton != nullptr) {
    if (infoPanel != nullptr) infoPanel->ShowKeyHelp(false, "");
    refreshButton->Kill();
    refreshButton = nullptr;
  } else if (refreshRequested) {
    AppendMessage();
    refreshRequested = false;
  }
  // Every eighth frame the points are read back from the game data; FollowPoints does not run in
  // kCountingPoints, so the count-down is not overwritten.
  if (refreshButton != nullptr && frameCounter % kRefreshInterval == 0) {
    const int current = GetContext()->GetGameData().Get()->player_points;
    if (current != points) SetPoints(current);
  }
}

void CPostGamePanel::CountPointsDown() {
  if (points <= pointsTarget) {
    state = kDecided;
    return;
  }
  // Worked in long long. With points 500, target 380 and step 6 the box falls by 6 until fewer
  // than 12 are left, then jumps to 380, and the next frame decides.
  const long long left = static_cast<long long>(points) - pointsTarget;
  SetPoints(left < 2LL * pointsStep ? pointsTarget : points - pointsStep);
}

void CPostGamePanel::AppendMessage() {
  CGameDataHandle data = GetContext()->GetGameData();
  CGameData& game = *data.Get();
  // The bytes are 1 and 0; the result is ignored, so a throttled or failed request is dropped
  // without notice.
  AppendPostGameMessage(game.outgoing_messages, 1, 0, game.player_number, NowMilliseconds(), NowSeconds());
}

void CPostGamePanel::AddStayLeaveMark(int position, bool continuing) {
  const int seat = SeatShownAt(GetGlobalTable(), std::clamp(position, 0, 3));
  const int rank = rankBySeat[seat];
  // The mark sits on the seat's ranking row rather than on its display position, and rank 0 gets
  // the first-place caption.
  AttachTask(new CStayLeavePanel({610, kRowTop + kRowPitch * rank}, continuing, rank == 0), this);
}

}  // namespace app

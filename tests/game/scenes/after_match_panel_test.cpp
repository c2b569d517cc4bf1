// The after-match panel's flows on the running game: the timed steps of the
// normal flow, the report flow, the menu's choices and countdown, the points
// count-down and refresh, and the service message.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/scenes/after_match_banners.h"
#include "game/widgets/image_button.h"
#include "game/rules/encoded_message.h"
#include "game/table/panels/countdown_panel.h"
#include "platform/user32.h"
#include "tests/game/scenes/after_match_fixture.h"
#include "tests/sdk/core/error_log_capture.h"

namespace app {
namespace {

// Key code given to KeyAt for the R presses in the refresh test.
constexpr int kAfterMatchKeyR = 0x13;
// Sound ids compared with SoundsAt: 109 plays with the winner display, 111 when continuing costs
// points, and 103 with a level-up banner.
constexpr int kAfterMatchSoundOpening = 109;
constexpr int kAfterMatchSoundContinue = 111;
constexpr int kAfterMatchSoundLevelUp = 103;
// Frames enough for the normal flow's 3 + 2 seconds and the menu.
constexpr int kAfterMatchMenuFrames = 160;

// A u8 literal becomes a std::string so it can be compared with the recorded message-box text byte
// for byte.
std::string AfterMatchUtf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Chooses menu entry `entry` on the first frame of the waiting state.
std::function<void(int, CPostGamePanel&)> AfterMatchChooseAtMenu(int entry) {
  // The flag is captured by value and the lambda is mutable, so each returned function writes the
  // selector's choice only once, on the first choosing frame.
  return [entry, chosen = false](int, CPostGamePanel& panel) mutable {
    if (!chosen && panel.state == CPostGamePanel::kChoosing) {
      panel.menuSelector->chosen = entry;
      chosen = true;
    }
  };
}

TEST_F(AfterMatchPanelTest, NormalFlowStepsAfterMoreThanThreeThenTwoSeconds) {
  RunPanel(kAfterMatchMenuFrames, false);
  const int winner = FirstFrameIn(CPostGamePanel::kWinnerShown);
  const int experience = FirstFrameIn(CPostGamePanel::kExperienceShown);
  const int menuDue = FirstFrameIn(CPostGamePanel::kMenuDue);
  const int choosing = FirstFrameIn(CPostGamePanel::kChoosing);
  // The winner state is on the very first noted frame, and the opening sound plays then.
  ASSERT_EQ(winner, kStageFrame);
  EXPECT_EQ(SoundsAt(winner), (std::vector<int>{kAfterMatchSoundOpening}));
  ASSERT_GT(experience, winner);
  ASSERT_GT(menuDue, experience);
  // kMenuDue lasts one frame, and the menu is built on the next.
  EXPECT_EQ(choosing, menuDue + 1);
  const DWORD start = notes_[winner].now;
  // The step needs strictly more than 3000 ms of frame clock: the frame before it is at most 3000
  // ms in, and the first frame after is past it.
  EXPECT_GT(notes_[experience].now - start, 3000u);
  EXPECT_LE(notes_[experience - 1].now - start, 3000u);
  const DWORD shown = notes_[experience].now;
  // The next wait works the same way with 2000 ms, counted from the experience step.
  EXPECT_GT(notes_[menuDue].now - shown, 2000u);
  EXPECT_LE(notes_[menuDue - 1].now - shown, 2000u);
  EXPECT_FALSE(notes_[menuDue - 1].menu);
  EXPECT_TRUE(notes_[choosing].menu);
  // The table information panel shows its key help once the menu is up.
  EXPECT_TRUE(keyHelpShown_);
  // No choice was made, so the points stay at the 500 that RunPanel sets.
  EXPECT_EQ(Last().points, 500);
}

TEST_F(AfterMatchPanelTest, MenuMessageParsesBackAndRefreshWithinEightSecondsSendsNothing) {
  // Press R two seconds into the menu, then again after more than 8 s.
  int menuFrame = 0;
  // Presses are queued from the first choosing frame. At about 30 frames a second (the timeout
  // test's one second is 29..33 frames), +60 is two seconds and +260 is about 8.7 s, on either
  // side of the 8 s gap.
  RunPanel(kAfterMatchMenuFrames + 300, false, {}, [&](int frame, CPostGamePanel& panel) {
    if (menuFrame == 0 && panel.state == CPostGamePanel::kChoosing) {
      menuFrame = frame;
      KeyAt(frame + 60, kAfterMatchKeyR, true);
      KeyAt(frame + 61, kAfterMatchKeyR, false);
      KeyAt(frame + 260, kAfterMatchKeyR, true);
      KeyAt(frame + 261, kAfterMatchKeyR, false);
    }
  });
  ASSERT_GT(menuFrame, 0);
  const std::size_t first = notes_[menuFrame].outgoingSize;
  ASSERT_GT(first, 0u);
  // Nothing has gone out two frames before the menu, and the first request appears on the choosing
  // frame itself.
  EXPECT_EQ(notes_[menuFrame - 2].outgoingSize, 0u);
  rules::EncodedMessage message;
  // outgoing_ holds the bytes of the last noted frame, so this parse reads the first message at
  // its start. The test expects false from a parse that fills message.
  ASSERT_FALSE(rules::ParseEncodedMessage(outgoing_, message));
  EXPECT_EQ(message.kind, 4);
  // header[0] carries the player number 42 that RunPanel sets.
  EXPECT_EQ(message.header[0], 42u);
  EXPECT_EQ(message.bytes, (std::vector<std::uint8_t>{1, 0}));
  // The press at +60 falls within 8 s of the first request and adds nothing.
  EXPECT_EQ(notes_[menuFrame + 70].outgoingSize, first);
  EXPECT_GT(notes_[menuFrame + 270].outgoingSize, first);
  const std::size_t second = notes_[menuFrame + 270].outgoingSize;
  rules::EncodedMessage again;
  // The second message starts where the first ended, and its header[3] is one more than the
  // first's.
  ASSERT_FALSE(rules::ParseEncodedMessage(std::string_view(outgoing_).substr(first), again));
  EXPECT_EQ(again.kind, 4);
  EXPECT_EQ(again.header[3], message.header[3] + 1);
  // No third message follows the second.
  EXPECT_EQ(outgoing_.size(), second);
}

// The panel asks the service for the player's fresh points once as its menu
// comes up: the report flow on its first choosing frame, its only request;
// the normal flow as it builds the menu, so that the request of its first
// choosing frame, within 8 s of that, sends nothing. Without a press, no
// request follows.
TEST_F(AfterMatchPanelTest, TheMenuAsksForFreshPointsOnceInEitherFlow) {
  for (const bool report : {true, false}) {
    SCOPED_TRACE(report ? "report flow" : "normal flow");
    ResetStage();
    LastPostGameMessage() = {};
    RunPanel(kAfterMatchMenuFrames + 300, report);
    // The report flow waits in its own choosing state, and its request goes out on the frame after
    // that state begins. The normal flow sends on the choosing frame itself.
    const int menu = FirstFrameIn(report ? CPostGamePanel::kChoosingReport : CPostGamePanel::kChoosing);
    ASSERT_GT(menu, 0);
    const int asked = report ? menu + 1 : menu;
    EXPECT_EQ(notes_[asked - 1].outgoingSize, 0u);
    const std::size_t size = notes_[asked].outgoingSize;
    ASSERT_GT(size, 0u);
    rules::EncodedMessage message;
    ASSERT_FALSE(rules::ParseEncodedMessage(outgoing_, message));
    EXPECT_EQ(message.kind, 4);
    EXPECT_EQ(message.bytes, (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(Last().outgoingSize, size);
    // The run continues for more than 8 s after the request, so a timed repeat would have shown in
    // the last size.
    EXPECT_GT(Last().now - notes_[asked].now, 8000u);
  }
}

TEST_F(AfterMatchPanelTest, ReportFlowReachesItsMenuInTwoMovesWithTheLobbyOnly) {
  std::vector<POINT> buttons;
  int countdowns = -1;
  RunPanel(4, true, {}, [&](int frame, CPostGamePanel& panel) {
    // The buttons are read on the third move, once the report menu exists.
    if (frame != kStageFrame + 2) return;
    for (int slot = 0; slot < CSelector::kMaxButtons; ++slot) {
      if (const CImageButton* button = panel.menuSelector->Button(slot)) buttons.push_back({button->x, button->y});
    }
    // Exactly one button was found and slot 1 is filled, so the report flow's lone lobby button
    // sits in slot 1 with slot 0 empty.
    EXPECT_NE(panel.menuSelector->Button(1), nullptr);
    countdowns = CountTasks<CCountdownPanel>(&panel);
  });
  EXPECT_EQ(notes_[kStageFrame].state, CPostGamePanel::kReportShown);
  EXPECT_EQ(notes_[kStageFrame + 1].state, CPostGamePanel::kChoosingReport);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].x, 360);
  EXPECT_EQ(buttons[0].y, 608);
  // No countdown panel is attached in the report flow.
  EXPECT_EQ(countdowns, 0);
  EXPECT_FALSE(keyHelpShown_);
  // Unlike the normal flow, no opening sound plays on the first frame.
  EXPECT_TRUE(SoundsAt(kStageFrame).empty());
  EXPECT_NE(LabelAt(80, 88), nullptr);
  ASSERT_NE(LabelAt(80, 256), nullptr);
  // rfind with position 0 checks only that the label starts with the bracket.
  EXPECT_EQ(LabelAt(80, 256)->text.rfind("【", 0), 0u);
  EXPECT_EQ(LabelAt(520, 568), nullptr);  // no price note
  EXPECT_NE(LabelAt(112, 568), nullptr);
  // The points box lies further right in the report flow.
  bool pointsAt136 = false;
  for (const harness::StageSprite& s : SpritesAt(kStageFrame + 2)) pointsAt136 |= s.x == 136 && s.y == 604;
  EXPECT_TRUE(pointsAt136);
}

TEST_F(AfterMatchPanelTest, ReportFlowEndsWithTheLobby) {
  RunPanel(8, true, {}, [](int frame, CPostGamePanel& panel) {
    // Choosing the lobby on the fourth frame finishes the panel within eight frames and removes
    // the menu and the refresh button.
    if (frame == kStageFrame + 3) panel.menuSelector->chosen = CPostGamePanel::kLobby;
  });
  EXPECT_EQ(Last().state, CPostGamePanel::kFinished);
  EXPECT_EQ(Last().finalChoice, CPostGamePanel::kLobby);
  EXPECT_FALSE(Last().menu);
  EXPECT_FALSE(Last().refreshButton);
}

TEST_F(AfterMatchPanelTest, WinnerStreakAndRankingLines) {
  struct Case {
    int rounds, eastStreak, eastSouthStreak;
    const char* line;  // null: no streak line
  };
  // The fields are rp_bk, the winner's up_wseq, its up_wsq2 and the expected line. With rp_bk 1
  // only up_wseq counts, and with 2 only up_wsq2. Streaks of 0 and 1 show no line, while 3 and 4
  // do.
  for (const Case& c : {Case{1, 0, 5, nullptr}, Case{1, 1, 5, nullptr}, Case{1, 3, 0, "★3連勝達成！★"},
                        Case{2, 3, 1, nullptr}, Case{2, 0, 4, "★4連勝達成！★"}}) {
    SCOPED_TRACE(testing::Message() << c.rounds << " " << c.eastStreak << " " << c.eastSouthStreak);
    ResetStage();
    // Seat 2 holds rank 0 in the fixture, so its stats feed the winner lines.
    GetGlobalTable().rp_bk = c.rounds;
    GetGlobalTable().stats[2].up_wseq = c.eastStreak;
    GetGlobalTable().stats[2].up_wsq2 = c.eastSouthStreak;
    RunPanel(2, false);
    const AfterMatchLabel* streak = LabelWithY(152);
    if (c.line == nullptr) {
      EXPECT_EQ(streak, nullptr);
    } else {
      ASSERT_NE(streak, nullptr);
      EXPECT_EQ(streak->text, c.line);
      // The line is centred in 768 pixels at 12 pixels per byte of its text.
      EXPECT_EQ(streak->x, (768 - 12 * static_cast<int>(std::string(c.line).size())) / 2);
    }
    ASSERT_NE(LabelWithY(180), nullptr);
    EXPECT_EQ(LabelWithY(180)->text, "三郎");
    // With 36 pixels for each of the name's four bytes, x = (768 - 144) / 2 = 312.
    EXPECT_EQ(LabelWithY(180)->x, (768 - 36 * 4) / 2);
    ASSERT_NE(LabelAt(60, 352), nullptr);
    // Names are listed by rank: seat 2 (rank 0), seat 0, seat 1, seat 3.
    EXPECT_EQ(LabelAt(60, 352)->text, "１位 三郎\n２位 一郎\n３位 二郎\n４位 四郎\n");
  }
}

TEST_F(AfterMatchPanelTest, LongWinnerNameStaysOnTheTable) {
  GetGlobalTable().stats[2].up_unm = std::string(30, 'W');
  RunPanel(2, false);
  ASSERT_NE(LabelWithY(180), nullptr);
  // Thirty bytes at 36 pixels is 1080, wider than 768. Centring would give -156, but the label is
  // placed at 0.
  EXPECT_EQ(LabelWithY(180)->x, 0);
}

TEST_F(AfterMatchPanelTest, GreenBoxOnThePlayersLineEvenForAMissingRank) {
  struct Case {
    std::array<int, 4> ranks;
    int boxY;
  };
  // Seat 0 is the player; in the second case no seat holds rank 3 and the
  // player's rank 9 takes it.
  for (const Case& c : {Case{{1, 2, 0, 3}, 387}, Case{{9, 2, 0, 1}, 467}}) {
    ResetStage();
    for (int seat = 0; seat < 4; ++seat) GetGlobalTable().stats[seat].up_rnk = c.ranks[seat];
    RunPanel(2, false);
    // Rank rows are 40 pixels apart: rank 1 at 387 and rank 3 at 467, 80 lower.
    bool box = false;
    for (const harness::StageSprite& s : SpritesAt(kStageFrame)) {
      // The box's inside, within its one-pixel border.
      box |= s.x == 55 && s.y == c.boxY + 1 && s.width == 658 && s.height == 39 && s.colour == 0x80009900u;
    }
    EXPECT_TRUE(box) << c.boxY;
  }
}

// ---- Experience rows and flags ----

TEST_F(AfterMatchPanelTest, FlagRowsGrowOnePictureAFrameToTheirCounts) {
  // Pictures 0 and 1 of 42 are the gain and loss flags that the rows draw.
  StorePictures({{42, 0, 0, 20, 16}, {42, 1, 0, 20, 16}});
  struct Case {
    int rounds;
    std::array<int, 4> counts;
  };
  // The fields are rp_bk and the flag count of each row. The second case doubles every count of
  // the first.
  for (const Case& c : {Case{1, {3, 1, 2, 3}}, Case{2, {6, 2, 4, 6}}}) {
    SCOPED_TRACE(c.rounds);
    ResetStage();
    // The pictures are stored again after each ResetStage so every case starts with the same
    // pictures.
    StorePictures({{42, 0, 0, 20, 16}, {42, 1, 0, 20, 16}});
    GetGlobalTable().rp_bk = c.rounds;
    RunPanel(12, true);
    const void* gain = PictureOf(42, 0, 0);
    const void* loss = PictureOf(42, 1, 0);
    for (int frame = kStageFrame; frame <= kStageFrame + 10; ++frame) {
      std::array<std::set<int>, 4> rows;
      for (const harness::StageSprite& s : SpritesAt(frame)) {
        if (s.plane != gain && s.plane != loss) continue;
        // Rows start 2 pixels below y 347 and are 40 apart, the same spacing as the ranking box.
        const int row = (s.y - 347 - 2) / 40;
        ASSERT_GE(row, 0);
        ASSERT_LT(row, 4);
        // The first two rows use the gain picture and the last two the loss picture.
        EXPECT_EQ(s.plane, row < 2 ? gain : loss);
        // Flags step right by 12 pixels from x 512.
        EXPECT_EQ((s.x - 512) % 12, 0);
        rows[row].insert(s.x);
      }
      // Each row gains one flag per frame, capped at 9, so two frames in, a row of 6 shows 3
      // flags.
      const int flagCount = std::min(frame - kStageFrame + 1, 9);
      for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(static_cast<int>(rows[row].size()), std::min(c.counts[row], flagCount))
            << "frame " << frame << " row " << row;
      }
    }
    // The fourth row lies on its own lower layers.
    for (const harness::StageSprite& s : SpritesAt(kStageFrame + 10)) {
      if (s.plane == loss && s.x == 512 && s.y == 347 + 120 + 12) {
        // The first flag's layer is 960 + 9 on the fourth row and 980 + 9 on the first row.
        EXPECT_EQ(s.z, 960 + 9);
      }
      if (s.plane == gain && s.x == 512 && s.y == 347 + 12) {
        EXPECT_EQ(s.z, 980 + 9);
      }
    }
  }
}

TEST_F(AfterMatchPanelTest, BarsCountTheGainAndOnlyThePlayersRowShowsTheNextLevel) {
  struct Case {
    int gain;
    int movesToTarget;  // -1: never moves
  };
  // The fields are the gain and the number of moves until the bar shows it. 300 climbs by 10 and
  // arrives on move 30, while 45, 29 and 31 take one move per point. Zero and negative gains leave
  // the bar at 0.
  const std::vector<Case> cases = {{0, -1}, {-40, -1}, {45, 45}, {300, 30}, {29, 29}, {31, 31}};
  std::vector<std::vector<int>> seen(cases.size());
  std::vector<CExpBarPanel*> bars;
  int nextLevelLabels = -1;
  OnStageMove([&](int frame) {
    // Every bar's current value is noted on each move, so seen[i][k] is bar i after k + 1 moves.
    for (std::size_t i = 0; i < bars.size(); ++i) seen[i].push_back(bars[i]->current);
    if (frame == kStageFrame + 60) {
      nextLevelLabels = 0;
      for (CExpBarPanel* bar : bars) nextLevelLabels += CountTasks<CLabel>(bar);
    }
  });
  RunStage(61, [&](CTask& stage, CGameFrame&) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      // Only the bars that never move are the player's.
      bars.push_back(static_cast<CExpBarPanel*>(
          AttachTask(new CExpBarPanel({402, 352}, cases[i].gain, cases[i].movesToTarget < 0), &stage)));
    }
  });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].gain);
    const std::vector<int>& values = seen[i];
    if (cases[i].movesToTarget < 0) {
      EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](int v) { return v == 0; }));
      continue;
    }
    const int moves = cases[i].movesToTarget;
    ASSERT_GT(static_cast<int>(values.size()), moves);
    // The bar reaches its gain exactly on move `moves`, was still below it one move earlier, and
    // stays there to the end.
    EXPECT_EQ(values[moves - 1], cases[i].gain);
    if (moves > 1) {
      EXPECT_LT(values[moves - 2], cases[i].gain);
    }
    EXPECT_EQ(values.back(), cases[i].gain);
  }
  EXPECT_EQ(seen[3][0], 10);
  EXPECT_EQ(seen[2][0], 1);
  // A bar made on its own has no label child, even when it is the player's. Inside the panel, the
  // next-level line appears on the player's bar, as the level-up test shows.
  EXPECT_EQ(nextLevelLabels, 0);
}

TEST_F(AfterMatchPanelTest, LevelUpOnlyOnThePlayersRowAndOnlyWhenTheLevelRose) {
  struct Case {
    int level, nextLevel;
    int banners;
  };
  for (const Case& c : {Case{5, 6, 1}, Case{5, 5, 0}, Case{5, 4, 0}}) {
    SCOPED_TRACE(c.nextLevel);
    ResetStage();
    for (rules::CSeatStats& s : GetGlobalTable().stats) s.up_nlvl = 9;  // every other seat rose too
    GetGlobalTable().stats[0].up_lvl = c.level;
    GetGlobalTable().stats[0].up_nlvl = c.nextLevel;
    int banners = -1;
    int ownBarBanners = -1;
    int nextLevelLines = -1;
    RunPanel(40, true, {}, [&](int frame, CPostGamePanel& panel) {
      // Counting waits until frame +36, when the bars have had time to reach their targets.
      if (frame != kStageFrame + 36) return;
      banners = CountTasks<CLevelUpPanel>(&panel);
      // expBars is indexed by rank, so ownRank picks the player's bar, which is rank 1 in the
      // fixture.
      ownBarBanners = CountTasks<CLevelUpPanel>(panel.expBars[panel.ownRank]);
      nextLevelLines = CountTasks<CLabel>(panel.expBars[panel.ownRank]);
    });
    EXPECT_EQ(banners, c.banners);
    EXPECT_EQ(ownBarBanners, c.banners);
    // The next-level line is there whether the level rose, stayed or fell.
    EXPECT_EQ(nextLevelLines, 1);
    ASSERT_NE(LabelAt(430, 520), nullptr);
    // 580 is up_bexp 6000 minus up_nexp 5420 from the fixture.
    EXPECT_EQ(LabelAt(430, 520)->text, "次のレベルまで、あと580です");
    int levelUpSounds = 0;
    for (int frame = kStageFrame; frame <= kStageFrame + 38; ++frame) {
      const std::vector<int> sounds = SoundsAt(frame);
      levelUpSounds += static_cast<int>(std::count(sounds.begin(), sounds.end(), kAfterMatchSoundLevelUp));
    }
    // One level-up sound per banner, and none when the player's level stayed or fell.
    EXPECT_EQ(levelUpSounds, c.banners);
  }
}

TEST_F(AfterMatchPanelTest, SetTargetStepsByTheRatingDivisorAndNeverByZero) {
  struct Case {
    int divisor;
    int value;
    int step;
  };
  std::vector<int> steps;
  // The fields are up_rtt, the value and the expected step. With divisor 15, 300 steps by 20 (300
  // / 15), and divisor 0 gives 10. Divisors 1000 and -1 give 0 and -300, and -70 over 7 is -10.
  // Each of these three is raised to a step of 1.
  const std::vector<Case> cases = {{15, 300, 20}, {0, 300, 10}, {1000, 300, 1}, {-1, 300, 1}, {7, -70, 1}};
  RunStage(1, [&](CTask& stage, CGameFrame&) {
    auto* bar = static_cast<CExpBarPanel*>(AttachTask(new CExpBarPanel({402, 352}, 0, false), &stage));
    for (const Case& c : cases) {
      // SetTarget reads the divisor from seat 0's stats on each call, so changing it between calls
      // changes the next step.
      GetGlobalTable().stats[0].up_rtt = c.divisor;
      bar->SetTarget(c.value);
      steps.push_back(bar->step);
      // The target is kept as given, negative values included.
      EXPECT_EQ(bar->target, c.value);
    }
  });
  ASSERT_EQ(steps.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(steps[i], cases[i].step) << cases[i].divisor;
}

TEST_F(AfterMatchPanelTest, StayLeaveMarksGoBesideTheRankOfTheSeatShown) {
  struct Mark {
    std::string text;
    int x, y;
    std::uint32_t fill;
  };
  std::vector<Mark> marks;
  RunPanel(4, true, {}, [&](int frame, CPostGamePanel& panel) {
    if (frame == kStageFrame + 1) {
      panel.AddStayLeaveMark(0, true);   // the player, second
      panel.AddStayLeaveMark(2, false);  // seat 2, first
      panel.AddStayLeaveMark(3, false);  // seat 3, fourth
    }
    if (frame != kStageFrame + 3) return;
    for (CTask* child : panel.GetChildren()) {
      if (auto* mark = dynamic_cast<CStayLeavePanel*>(child)) {
        marks.push_back({mark->text.font.text, mark->x, mark->y, mark->boxFill});
      }
    }
  });
  ASSERT_EQ(marks.size(), 3u);
  // Marks are noted in the order added. Rows are 352 + 40 per rank, so the player's mark on rank 1
  // is at 392. A stay mark has a different text and fill from a leave mark.
  EXPECT_EQ(marks[0].text, " 続行 ");
  EXPECT_EQ(marks[0].y, 392);
  EXPECT_EQ(marks[0].fill, 0xD0C00000u);
  EXPECT_EQ(marks[1].text, " 退席 ");
  EXPECT_EQ(marks[1].y, 352);
  EXPECT_EQ(marks[1].fill, 0xD0000000u);
  // A leave mark on rank 3's row reads differently from one on rank 0's.
  EXPECT_EQ(marks[2].text, " 敗走 ");
  EXPECT_EQ(marks[2].y, 472);
  // All marks share x 610.
  for (const Mark& mark : marks) EXPECT_EQ(mark.x, 610);
}

// ---- The menu ----

TEST_F(AfterMatchPanelTest, WinnerContinuesFreeWithoutTheContinueSound) {
  // Swapping ranks makes the player, seat 0, the winner.
  GetGlobalTable().stats[0].up_rnk = 0;
  GetGlobalTable().stats[2].up_rnk = 1;
  RunPanel(kAfterMatchMenuFrames + 5, false, {}, AfterMatchChooseAtMenu(CPostGamePanel::kContinue));
  EXPECT_EQ(Last().state, CPostGamePanel::kFinished);
  EXPECT_EQ(Last().finalChoice, CPostGamePanel::kContinue);
  EXPECT_EQ(Last().points, 500);
  // The winner never enters the counting state and keeps all 500 points.
  EXPECT_EQ(FirstFrameIn(CPostGamePanel::kCountingPoints), 0);
  for (int frame = kStageFrame; frame <= kAfterMatchMenuFrames + 5; ++frame) {
    const std::vector<int> sounds = SoundsAt(frame);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kAfterMatchSoundContinue), 0) << frame;
  }
}

TEST_F(AfterMatchPanelTest, ContinuingCountsThePriceOffToExactlyItsEnd) {
  struct Case {
    int price;
    std::vector<int> shown;  // points after each counting move; empty: only the end is checked
  };
  std::vector<int> by4;
  // Twenty moves of 4 (80 / 20) from 500 give 496 down to exactly 420.
  for (int p = 496; p >= 420; p -= 4) by4.push_back(p);
  // Prices under 20 count by 1 (a step of 0 would never end).
  for (const Case& c : {Case{80, by4}, Case{7, {499, 498, 497, 496, 495, 494, 493}}, Case{19, {}}, Case{100, {}}}) {
    SCOPED_TRACE(c.price);
    ResetStage();
    // The price is set through the game data before the panel reads it.
    RunPanel(kAfterMatchMenuFrames + 40, false, [&](CGameData& data) { data.points_for_next_game = c.price; },
             AfterMatchChooseAtMenu(CPostGamePanel::kContinue));
    const int counting = FirstFrameIn(CPostGamePanel::kCountingPoints);
    ASSERT_GT(counting, 0);
    const std::vector<int> sounds = SoundsAt(counting);
    // The continue sound plays once, on the first counting frame.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kAfterMatchSoundContinue), 1);
    std::vector<int> shown;
    // The points are gathered from each later frame while the state is still counting.
    for (int frame = counting + 1; notes_.count(frame) && notes_[frame].state == CPostGamePanel::kCountingPoints;
         ++frame) {
      shown.push_back(notes_[frame].points);
    }
    if (!c.shown.empty()) {
      EXPECT_EQ(shown, c.shown);
    }
    // For 19 and 100 only the final 500 - price is compared.
    EXPECT_EQ(Last().points, 500 - c.price);
    EXPECT_EQ(Last().state, CPostGamePanel::kFinished);
    EXPECT_EQ(Last().finalChoice, CPostGamePanel::kContinue);
  }
}

TEST_F(AfterMatchPanelTest, TimeoutChoosesTheLobbyAndEndsTheRefresh) {
  // With rp_ll set to 1, the menu decides about one second after it opens.
  GetGlobalTable().rp_ll = 1;
  RunPanel(kAfterMatchMenuFrames + 45, false);
  EXPECT_EQ(Last().state, CPostGamePanel::kFinished);
  EXPECT_EQ(Last().finalChoice, CPostGamePanel::kLobby);
  EXPECT_TRUE(Last().countdownDone);
  EXPECT_FALSE(Last().refreshButton);
  EXPECT_FALSE(Last().menu);
  // The key help is withdrawn once the decision is made.
  EXPECT_FALSE(keyHelpShown_);
  // About one second after the menu.
  const int decided = FirstFrameIn(CPostGamePanel::kDecided);
  const int menu = FirstFrameIn(CPostGamePanel::kChoosing);
  EXPECT_GE(decided - menu, 29);
  EXPECT_LE(decided - menu, 33);
}

TEST_F(AfterMatchPanelTest, TooFewPointsShowsTheBoxClearsTheChoiceAndTheCountdownGoesOn) {
  // The chooser is wrapped so the countdown panels can be counted on the same frames.
  auto choose = AfterMatchChooseAtMenu(CPostGamePanel::kContinue);
  int countdowns = -1;
  RunPanel(kAfterMatchMenuFrames + 10, false, [](CGameData& data) { data.player_points = 50; },
           [&](int frame, CPostGamePanel& panel) {
             choose(frame, panel);
             countdowns = CountTasks<CCountdownPanel>(&panel);
           });
  EXPECT_EQ(countdowns, 1);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].caption, AfterMatchUtf8(u8"ポイント不足"));
  EXPECT_EQ(MessageBoxes()[0].text, AfterMatchUtf8(u8"ゲーム続行に必要なポイントがありません\n"));
  // The box is topmost and system-modal, with the error icon.
  EXPECT_EQ(MessageBoxes()[0].type, MB_TOPMOST | MB_SYSTEMMODAL | MB_ICONERROR);
  EXPECT_EQ(Last().state, CPostGamePanel::kChoosing);
  // The refused choice is cleared to kNoChoice, so the menu can be chosen again. The countdown
  // keeps running and the refresh button stays.
  EXPECT_EQ(Last().choice, CPostGamePanel::kNoChoice);
  EXPECT_FALSE(Last().countdownDone);
  EXPECT_TRUE(Last().refreshButton);
  EXPECT_EQ(Last().points, 50);
}

TEST_F(AfterMatchPanelTest, NoPointsValueCannotContinue) {
  // A points value of -1 is refused like too few points: the same box appears and the menu stays.
  RunPanel(kAfterMatchMenuFrames + 5, false, [](CGameData& data) { data.player_points = -1; },
           AfterMatchChooseAtMenu(CPostGamePanel::kContinue));
  EXPECT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(Last().state, CPostGamePanel::kChoosing);
}

TEST_F(AfterMatchPanelTest, PointsFollowTheGameDataEveryEightFrames) {
  int changedAt = 0;
  RunPanel(kAfterMatchMenuFrames + 30, false, {}, [&](int frame, CPostGamePanel& panel) {
    // The game data's points change once, at least three frames into the menu.
    if (changedAt == 0 && panel.state == CPostGamePanel::kChoosing && frame > FirstFrameIn(CPostGamePanel::kChoosing) + 2) {
      Frame().GetGameData().Get()->player_points = 777;
      changedAt = frame;
    }
  });
  ASSERT_GT(changedAt, 0);
  int followed = 0;
  for (int frame = changedAt + 1; notes_.count(frame); ++frame) {
    if (notes_[frame].points == 777) {
      followed = frame;
      break;
    }
    // Until the panel picks up the new value, it keeps showing 500.
    EXPECT_EQ(notes_[frame].points, 500);
  }
  ASSERT_GT(followed, 0);
  // The new value first appears on a frame whose counter is a multiple of 8, and no more than 8
  // frames after the change.
  EXPECT_EQ(notes_[followed].frameCounter % 8, 0);
  EXPECT_LE(followed - changedAt, 8);
}

// ---- Unattended runs ----

TEST_F(AfterMatchPanelTest, UnattendedSwitchesDecideOnceTheDeadlineHasPassed) {
  struct Case {
    const char* name;
    // Member pointer to the switch each case turns on.
    bool AfterMatchSwitches::*sw;
    bool capsLock;
    int points;
    int finalChoice;
  };
  // With strategy on, caps lock or too few points both lead to the lobby. alwaysThrow continues
  // when 500 points suffice and takes the lobby when short.
  for (const Case& c :
       {Case{"strategy caps", &AfterMatchSwitches::strategy, true, 500, CPostGamePanel::kLobby},
        Case{"strategy short", &AfterMatchSwitches::strategy, false, 10, CPostGamePanel::kLobby},
        Case{"always throw", &AfterMatchSwitches::alwaysThrow, false, 500, CPostGamePanel::kContinue},
        Case{"always throw short", &AfterMatchSwitches::alwaysThrow, false, 10, CPostGamePanel::kLobby}}) {
    SCOPED_TRACE(c.name);
    ResetStage();
    switches_ = {};
    switches_.*c.sw = true;
    // Caps lock is set on the video fake before the run and cleared after it, so the next case
    // starts with it off.
    Video().SetCapsLock(c.capsLock);
    int menu = 0;
    RunPanel(kAfterMatchMenuFrames + 40, false, [&](CGameData& data) { data.player_points = c.points; },
             [&](int frame, CPostGamePanel& panel) {
               if (menu == 0 && panel.state == CPostGamePanel::kChoosing) menu = frame;
               // Nothing is decided before the deadline.
               if (menu != 0 && frame == menu + 3) {
                 EXPECT_EQ(panel.state, CPostGamePanel::kChoosing);
                 // Moving the fake calendar 8 seconds on passes the deadline that the switches
                 // wait for.
                 calendar_.now += 8;
               }
             });
    Video().SetCapsLock(false);
    // The shift is undone so the next case starts from the same time.
    calendar_.now -= 8;
    EXPECT_EQ(Last().finalChoice, c.finalChoice);
    EXPECT_EQ(Last().state, CPostGamePanel::kFinished);
    // Unattended choices raise no message box, even when points are short.
    EXPECT_TRUE(MessageBoxes().empty());
  }
}

TEST_F(AfterMatchPanelTest, AutomaticTestChoosesTheLobbyWhenShortAndLogsIt) {
  switches_.automaticTest = true;
  RunPanel(kAfterMatchMenuFrames + 5, false, [](CGameData& data) { data.player_points = 10; });
  EXPECT_EQ(Last().finalChoice, CPostGamePanel::kLobby);
  // The lobby choice appends one line to that log.
  EXPECT_EQ(ReadBytes("c:\\logintest.log"), "遷移⑨\n");
  EXPECT_TRUE(MessageBoxes().empty());

  // A log that cannot be written is named in the error log by its place on
  // disk, and the choice stands.
  std::filesystem::remove(Host("c:\\logintest.log"));
  // A directory put in the log's place makes the append fail.
  std::filesystem::create_directories(Host("c:\\logintest.log"));
  ResetStage();
  const tamskGameSDK3rd::testing::ErrorLogCapture log;
  RunPanel(kAfterMatchMenuFrames + 5, false, [](CGameData& data) { data.player_points = 10; });
  EXPECT_EQ(Last().finalChoice, CPostGamePanel::kLobby);
  const std::string refused = "AppendTestLog " + Place("c:\\logintest.log") + "へ書けませんでした";
  // The refusal is logged exactly once.
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), refused), 1);
}

TEST_F(AfterMatchPanelTest, ReportFlowUnattendedTakesTheLobby) {
  switches_.strategy = true;
  RunPanel(6, true);
  EXPECT_EQ(Last().state, CPostGamePanel::kChoosingReport);  // thirty seconds to wait
  ResetStage();
  // The calendar moves 30 s before this run and 30 s more on its second move, so the thirty-second
  // wait has passed while the menu is up.
  calendar_.now += 30;
  RunPanel(6, true, {}, [this](int frame, CPostGamePanel&) {
    if (frame == kStageFrame + 1) calendar_.now += 30;
  });
  EXPECT_EQ(Last().finalChoice, CPostGamePanel::kLobby);
}

}  // namespace
}  // namespace app

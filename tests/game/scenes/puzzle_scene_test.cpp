#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/frame/exam_tally.h"
#include "game/frame/play_record_file.h"
#include "platform/files/code_page.h"
#include "platform/test_support/save_fault_test_support.h"
#include "game/frame/scene_command.h"
#include "game/scenes/discard_river.h"
#include "game/scenes/puzzle_rule_screen.h"
#include "game/scenes/puzzle_scene.h"
#include "game/scenes/puzzle_texts.h"
#include "game/widgets/label.h"
#include "game/rules/runtime_random.h"
#include "game/table/hand/hand_panel.h"
#include "game/table/panels/hand_result_panel.h"
#include "game/table/panels/result_caption_panel.h"
#include "game/table/panels/wall_view.h"
#include "game/table/panels/yaku_score_panel.h"
#include "tests/game/scenes/rigged_walls.h"
#include "tests/game/scenes/screens_fixture.h"

namespace app {

// gtest prints a problem by its digits (found by argument lookup in app).
void PrintTo(const ProblemNumber& p, std::ostream* out) { *out << "{" << p.prefix << ", " << p.number << "}"; }

namespace {

// What the puzzle scene showed at the start of a frame.
struct PuzzleFrame {
  int frame = 0;
  bool scene = false;
  int mode = -1;
  int state = -1;
  int turns = 0;
  int tilesTaken = 0;
  int replacementsTaken = 0;
  int handTiles = 0;
  int discards = 0;
  bool rules = false;
  bool result = false;
  bool closeButton = false;
  bool closed = false;
  std::string caption;
  std::string turnLabel;
  const CLabel* shantenLabel = nullptr;  // for its identity only
  std::string shantenText;
  bool win = false;
  std::vector<rules::TileId> hand;
  int answered = 0;
  int shownShanten = 9;
  int indicatorsShown = 0;
  std::vector<std::pair<rules::TileId, int>> river;  // tile and final angle
  bool riichiStick = false;
  ProblemNumber problem{};
  bool tsumoOffered = false;  // the hand's buttons hold tsumo
  rules::YakuSet yaku;        // the yaku the result panel lists
};

class PuzzleSceneTest : public ScreensTest {
 protected:
  // Runs up to `frames` frames. Each frame starts by noting the scene; then
  // `act` may change it and Enter goes down for one frame when `press`
  // says so.
  void Drive(int frames, std::function<bool(const PuzzleFrame&)> press,
             std::function<void(CPuzzleScene&, const PuzzleFrame&)> act = {}) {
    for (int f = 1; f <= frames; ++f) {
      AtFrame(f, [this, f, press, act] {
        if (enter_down_) Video().InjectKey(GameWindow(), 0, kKeyEnter, false, false);
        enter_down_ = false;
        const PuzzleFrame view = Look(f);
        seen_.push_back(view);
        CPuzzleScene* scene = FindTask<CPuzzleScene>();
        if (act && scene != nullptr) act(*scene, view);
        if (press(view)) {
          Video().InjectKey(GameWindow(), 0, kKeyEnter, false, true);
          enter_down_ = true;
        }
      });
    }
    Run(frames);
  }

  PuzzleFrame Look(int frame) {
    PuzzleFrame view;
    view.frame = frame;
    view.answered = Frame().GetGameData().Get()->exam_tally.answered;
    CPuzzleScene* scene = FindTask<CPuzzleScene>();
    if (scene == nullptr) return view;
    view.scene = true;
    view.mode = scene->mode;
    view.state = scene->state;
    view.turns = scene->turns;
    view.problem = scene->problem;
    if (scene->wall != nullptr) {
      view.tilesTaken = scene->puzzleWall.LiveDrawn();
      view.replacementsTaken = scene->puzzleWall.ReplacementsDrawn();
      view.indicatorsShown = scene->puzzleWall.IndicatorsShown();
    }
    if (scene->hand != nullptr) {
      view.handTiles = scene->hand->TileCount();
      view.hand = scene->handModel.Tiles();
      std::sort(view.hand.begin(), view.hand.end());
      view.tsumoOffered = scene->handModel.Offers(rules::COM_TSUMO);
    }
    if (scene->rivers[0] != nullptr) {
      view.discards = static_cast<int>(scene->rivers[0]->tiles.size());
      for (const CDiscardTile* tile : scene->rivers[0]->tiles) view.river.emplace_back(tile->tile, tile->finalAngle);
    }
    view.rules = scene->ruleScreen != nullptr;
    view.shownShanten = scene->shownShanten;
    view.riichiStick = scene->riichiStick != nullptr;
    if (scene->turnLabel != nullptr) view.turnLabel = scene->turnLabel->plane.font.text;
    if (scene->shantenLabel != nullptr) {
      view.shantenLabel = scene->shantenLabel;
      view.shantenText = scene->shantenLabel->plane.font.text;
    }
    if (CResultPanel* panel = scene->resultPanel) {
      view.result = true;
      view.win = panel->yakuPanel != nullptr;
      if (panel->yakuPanel != nullptr) view.yaku = panel->yakuPanel->result.yaku;
      view.closeButton = panel->buttons[0] != nullptr;
      view.closed = panel->Closed();
      if (panel->captionPanel != nullptr) view.caption = panel->captionPanel->caption.font.text;
    }
    return view;
  }

  // The first noted frame that holds, or null.
  const PuzzleFrame* First(const std::function<bool(const PuzzleFrame&)>& holds) const {
    auto it = std::find_if(seen_.begin(), seen_.end(), holds);
    return it == seen_.end() ? nullptr : &*it;
  }

  // Enter on the rule screen and whenever the player holds a drawn tile,
  // and on a result panel after it has shown for three frames.
  static bool PlayOnAndCloseAfterThreeFrames(const PuzzleFrame& view, int& resultFrames) {
    if (!view.scene || view.frame % 2 != 0) return false;
    if (view.result) return ++resultFrames > 3;
    resultFrames = 0;
    return view.rules || (view.state == PUZZLE_PLAY && view.handTiles % 3 == 2);
  }

  // Puts `key` down; the next frame's ReleaseHeldKey lets it go.
  void HoldKeyForAFrame(int key) {
    Video().InjectKey(GameWindow(), 0, key, false, true);
    held_key_ = key;
  }

  // Lets go of the key put down in the frame before; false when none was.
  bool ReleaseHeldKey() {
    if (held_key_ == 0) return false;
    Video().InjectKey(GameWindow(), 0, held_key_, false, false);
    held_key_ = 0;
    return true;
  }

  std::vector<PuzzleFrame> seen_;
  bool enter_down_ = false;
  int held_key_ = 0;
};

TEST(PuzzleTexts, ProblemNumbersFromTheGeneratorsState) {
  struct Case {
    std::uint32_t state;
    ProblemNumber problem;
  };
  // Computed from the generator's formula: the prefix is the first draw
  // mod 5, the number the next four draws' low bytes (the first's low 7
  // bits) mod 10^9.
  for (std::uint32_t state : {0u, 1u, 2026u, 0xFFFFFFFFu, 123456789u}) {
    rules::CRuntimeRandom random(state);
    std::uint32_t s = state;
    auto next = [&s] {
      s = s * 214013u + 2531011u;
      return static_cast<std::uint32_t>(s >> 16 & 0x7FFF);
    };
    const int prefix = static_cast<int>(next() % 5);
    std::uint32_t bits = (next() & 0x7F) << 24;
    bits |= (next() & 0xFF) << 16;
    bits |= (next() & 0xFF) << 8;
    bits |= next() & 0xFF;
    EXPECT_EQ(DrawProblemNumber(random), (ProblemNumber{prefix, static_cast<int>(bits % 1000000000u)})) << state;
    EXPECT_EQ(random.State(), s) << "five draws from " << state;
  }
  struct Pinned {
    std::uint32_t state;
    ProblemNumber problem;
  };
  for (const Pinned& c : {Pinned{0, {3, 670467479}}, Pinned{2026, {4, 908138183}}}) {
    rules::CRuntimeRandom random(c.state);
    EXPECT_EQ(DrawProblemNumber(random), c.problem) << c.state;
  }
}

TEST(PuzzleTexts, TitlesNumbersTurnsAndShanten) {
  EXPECT_EQ(PuzzleTitle(0, 5), "麻雀思牌塾 練習モード ～牌効率編～");
  EXPECT_EQ(PuzzleTitle(1, 0), "麻雀思牌試験 ～牌効率編～ 1/10問目");
  EXPECT_EQ(PuzzleTitle(1, 8), "麻雀思牌試験 ～牌効率編～ 9/10問目");
  EXPECT_EQ(PuzzleTitle(1, 9), "麻雀思牌試験 ～牌効率編～10/10問目");
  EXPECT_EQ(ProblemNumberText({0, 42}), "出題No. 0000000042");
  EXPECT_EQ(ProblemNumberText({4, 999999999}), "出題No. 4999999999");
  const char* turns[] = {"１巡目", "２巡目", "３巡目", "４巡目", "５巡目", "６巡目", "７巡目", "８巡目", "９巡目"};
  for (int t = 1; t <= 9; ++t) EXPECT_EQ(TurnLabelText(t), turns[t - 1]);
  EXPECT_EQ(TurnLabelText(10), "10巡目");
  EXPECT_EQ(TurnLabelText(27), "27巡目");
  EXPECT_EQ(ShantenLabelText(3), "３向聴");
  EXPECT_EQ(ShantenLabelText(1), "１向聴");
  EXPECT_EQ(ShantenLabelText(0), "聴牌");
  EXPECT_EQ(ShantenLabelText(-1), "和了");
}

TEST_F(PuzzleSceneTest, PracticePlaysToTheExhaustiveDrawAndGoesOnWithoutTheRules) {
  StartAt(SCENE_PRACTICE);
  // The scene is made in frame 2.
  AtFrame(2, [] { rules::ApplicationRandom().Seed(2026); });
  int resultFrames = 0;
  Drive(560, [&](const PuzzleFrame& view) { return PlayOnAndCloseAfterThreeFrames(view, resultFrames); });

  // The rules first, started by Enter.
  const PuzzleFrame* rules = First([](const PuzzleFrame& v) { return v.rules; });
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->state, PUZZLE_RULES);
  // Dealt: 82 hidden and 13 in the hand.
  const PuzzleFrame* play = First([](const PuzzleFrame& v) { return v.state == PUZZLE_PLAY; });
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->tilesTaken, 95);
  EXPECT_EQ(play->handTiles, 13);
  // The turn label follows every draw.
  std::vector<std::string> labels;
  for (const PuzzleFrame& v : seen_) {
    if (!v.turnLabel.empty() && (labels.empty() || labels.back() != v.turnLabel)) labels.push_back(v.turnLabel);
    if (v.result) break;
  }
  ASSERT_EQ(labels.size(), 27u);
  EXPECT_EQ(labels[0], "１巡目");
  EXPECT_EQ(labels[8], "９巡目");
  EXPECT_EQ(labels[9], "10巡目");
  EXPECT_EQ(labels[26], "27巡目");
  // The live wall ends after 27 draws: the caption and the close button at
  // once; three frames on, Enter closes it and the next problem comes
  // without the rules.
  const PuzzleFrame* result = First([](const PuzzleFrame& v) { return v.result; });
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->caption, "流  局");
  EXPECT_TRUE(result->closeButton);
  EXPECT_FALSE(result->closed);
  EXPECT_EQ(result->turns, 27);
  EXPECT_EQ(result->tilesTaken, 122);
  EXPECT_EQ(result->discards, 27);
  EXPECT_EQ(result->answered, 1);
  const PuzzleFrame* closed = First([](const PuzzleFrame& v) { return v.closed; });
  ASSERT_NE(closed, nullptr);
  EXPECT_GE(closed->frame - result->frame, 4);
  const PuzzleFrame* second = First([&](const PuzzleFrame& v) { return v.scene && v.frame > closed->frame &&
                                                                       v.state == PUZZLE_DEAL; });
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->problem, result->problem);
  EXPECT_EQ(std::count(Commands().begin(), Commands().end(), SCENE_PRACTICE) >= 1, true);
  EXPECT_EQ(First([&](const PuzzleFrame& v) { return v.frame > closed->frame && v.rules; }), nullptr);
}

// Instant Enter taps (down and up between two frames) through a practice
// problem. On even turns the tap comes in the first frame after the one that
// drew the tile: that frame takes it. On odd turns a tap comes right after
// the last discard, while no tile is drawn: nothing takes it then, and it is
// not kept for the coming draw, which waits for a tap of its own given
// twenty frames after it showed.
TEST_F(PuzzleSceneTest, AnInstantTapTakesTheDrawnTileAtOnceAndATapBetweenTurnsIsNotKept) {
  constexpr int kLateTap = 20;
  StartAt(SCENE_PRACTICE);
  AtFrame(2, [] { rules::ApplicationRandom().Seed(2026); });
  struct Turn {
    int shown = -1;     // the first frame that began with the tile drawn
    int tapped = -1;
    int taken = -1;     // the first frame that began with the tile gone
    bool strayTap = false;
  };
  std::vector<Turn> turns;
  auto tap = [this] {
    Video().InjectKey(GameWindow(), 0, kKeyEnter, false, true);
    Video().InjectKey(GameWindow(), 0, kKeyEnter, false, false);
  };
  Drive(1100, [](const PuzzleFrame& view) { return view.rules && view.frame % 2 == 0; },
        [&](CPuzzleScene&, const PuzzleFrame& view) {
          if (view.state != PUZZLE_PLAY || view.result) return;
          if (view.handTiles == 14) {
            if (turns.empty() || turns.back().taken >= 0) turns.push_back({view.frame});
            Turn& turn = turns.back();
            const bool late = turns.size() % 2 == 0;
            if (turn.tapped < 0 && view.frame == turn.shown + (late ? kLateTap : 0)) {
              tap();
              turn.tapped = view.frame;
            }
          } else if (view.handTiles == 13 && !turns.empty() && turns.back().taken < 0) {
            Turn& turn = turns.back();
            turn.taken = view.frame;
            // The next turn is a late one: a second tap follows at once.
            if (turns.size() % 2 == 1) {
              tap();
              turn.strayTap = true;
            }
          }
        });
  ASSERT_EQ(turns.size(), 27u);
  for (size_t i = 0; i < turns.size(); ++i) {
    const Turn& turn = turns[i];
    const bool late = i % 2 == 1;
    EXPECT_EQ(turn.tapped, turn.shown + (late ? kLateTap : 0)) << "turn " << i + 1;
    EXPECT_EQ(turn.taken, turn.tapped + 1) << "turn " << i + 1;
    EXPECT_EQ(turn.strayTap, !late) << "turn " << i + 1;
  }
  EXPECT_EQ(seen_.back().discards, 27);
}

TEST_F(PuzzleSceneTest, TheSameNumberDealsTheSameWallAndHand) {
  struct Deal {
    ProblemNumber problem;
    std::vector<rules::TileId> wall;
    std::vector<rules::TileId> hand;
  };
  auto deal = [this] {
    Deal d;
    ForgetScripts();
    ForgetRecords();
    seen_.clear();
    AtFrame(2, [this] {
      rules::ApplicationRandom().Seed(7);
      Frame().GetGameData().Get()->exam_tally.answered = 1;
    });
    Drive(70, [](const PuzzleFrame&) { return false; }, [&d](CPuzzleScene& scene, const PuzzleFrame& view) {
      if (view.state == PUZZLE_WAIT && d.hand.empty()) {
        d.problem = scene.problem;
        d.wall.assign(scene.puzzleWall.AllTiles().begin(), scene.puzzleWall.AllTiles().end());
        d.hand = view.hand;
      }
    });
    return d;
  };
  // Both runs start at the examination: the harness keeps its start.
  StartAt(SCENE_EXAM);
  const Deal first = deal();
  const Deal second = deal();
  ASSERT_EQ(first.hand.size(), 13u);
  EXPECT_EQ(first.problem, second.problem);
  EXPECT_EQ(first.wall, second.wall);
  EXPECT_EQ(first.hand, second.hand);
  // The wall is the shuffle of the number: sorted, seeded with the nine
  // digits, 1000 swaps per pass; the 82 hidden tiles lead, the hand follows.
  std::vector<rules::TileId> expected(136);
  for (int i = 0; i < 136; ++i) expected[static_cast<size_t>(i)] = (i / 34) * 64 + i % 34;
  rules::CRuntimeRandom random(static_cast<std::uint32_t>(first.problem.number));
  for (int n = 0; n < 1000 * (first.problem.prefix + 1); ++n) {
    const int a = random.Next() % 136;
    const int b = random.Next() % 136;
    std::swap(expected[static_cast<size_t>(a)], expected[static_cast<size_t>(b)]);
  }
  EXPECT_EQ(first.wall, expected);
  std::vector<rules::TileId> dealt(expected.begin() + 82, expected.begin() + 95);
  std::sort(dealt.begin(), dealt.end());
  EXPECT_EQ(first.hand, dealt);
  // Pinned: the problem and its hand on every machine.
  EXPECT_EQ(first.problem, (ProblemNumber{3, 500020425}));
  EXPECT_EQ(first.hand, (std::vector<rules::TileId>{2, 14, 21, 69, 70, 73, 81, 149, 160, 203, 216, 220, 221}));
}

TEST_F(PuzzleSceneTest, AWonExamProblemIsScoredCountedAndFollowedByTheNext) {
  StartAt(SCENE_EXAM);
  AtFrame(2, [] { rules::ApplicationRandom().Seed(11); });
  int resultFrames = 0;
  Drive(135, [&](const PuzzleFrame& view) { return PlayOnAndCloseAfterThreeFrames(view, resultFrames); },
        [](CPuzzleScene& scene, const PuzzleFrame& view) {
          if (view.state == PUZZLE_DEAL_ANIMATION && view.handTiles == 0) RigWinningWall(scene.puzzleWall);
        });
  const PuzzleFrame* result = First([](const PuzzleFrame& v) { return v.result; });
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->win);
  EXPECT_EQ(result->turns, 2);
  EXPECT_EQ(result->shownShanten, -1);
  EXPECT_EQ(result->shantenText, "和了");
  // A pure straight and the self-draw: 3 han, 30 fu, 4000 points.
  const ExamTally& tally = Data().exam_tally;
  EXPECT_EQ(tally.answered, 1);
  EXPECT_EQ(tally.answers[0], (ExamAnswer{true, true, 3, 4000, 2}));
  EXPECT_EQ(tally.yaku_counts[rules::YAKU_PURE_STRAIGHT], 1);
  EXPECT_EQ(tally.yaku_counts[rules::YAKU_MENZEN_TSUMO], 1);
  EXPECT_EQ(tally.yaku_counts[rules::YAKU_RIICHI], 0);
  // The close button comes once the score is shown; closing it asks for the
  // second problem, whose title counts it.
  const PuzzleFrame* button = First([](const PuzzleFrame& v) { return v.closeButton; });
  ASSERT_NE(button, nullptr);
  EXPECT_GT(button->frame, result->frame + 30);
  const PuzzleFrame* next = First([&](const PuzzleFrame& v) { return v.frame > button->frame && v.state == PUZZLE_DEAL; });
  ASSERT_NE(next, nullptr);
  EXPECT_NE(std::find(Commands().begin(), Commands().end(), SCENE_EXAM), Commands().end());
  EXPECT_EQ(next->answered, 1);
  // A shanten count that does not change keeps its label.
  int labelChanges = 0;
  int countChanges = 0;
  for (size_t i = 1; i < seen_.size(); ++i) {
    if (!seen_[i].scene || !seen_[i - 1].scene || seen_[i].state == PUZZLE_NEW_PROBLEM) continue;
    labelChanges += seen_[i].shantenLabel != seen_[i - 1].shantenLabel;
    countChanges += seen_[i].shownShanten != seen_[i - 1].shownShanten;
  }
  EXPECT_EQ(labelChanges, countChanges);
  EXPECT_GE(countChanges, 2);
}

TEST_F(PuzzleSceneTest, AnExaminationOfTenIsGradedSavedAndShown) {
  StartAt(SCENE_EXAM);
  AtFrame(2, [] { rules::ApplicationRandom().Seed(12); });
  int resultFrames = 0;
  // Nine problems are rigged to be won at the second draw; the tenth is
  // played out to the exhaustive draw.
  Drive(1750, [&](const PuzzleFrame& view) { return PlayOnAndCloseAfterThreeFrames(view, resultFrames); },
        [](CPuzzleScene& scene, const PuzzleFrame& view) {
          if (view.state == PUZZLE_DEAL_ANIMATION && view.handTiles == 0 && view.answered < 9) {
            RigWinningWall(scene.puzzleWall);
          }
        });
  const ExamTally& tally = Data().exam_tally;
  ASSERT_EQ(tally.answered, 10);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(tally.answers[static_cast<size_t>(i)], (ExamAnswer{true, true, 3, 4000, 2}));
  EXPECT_FALSE(tally.answers[9].won);
  EXPECT_EQ(tally.answers[9].turns, 30);
  EXPECT_EQ(tally.answers[9].points, 0);
  EXPECT_EQ(tally.wins, 9);
  EXPECT_NE(tally.grade_class, kNoGradeClass);
  // The tenth answer brings the result screen.
  EXPECT_NE(std::find(Commands().begin(), Commands().end(), SCENE_EXAM_RESULT), Commands().end());
  // The record file holds the folded examination.
  const std::string bytes = ReadBytes(PlayRecordPath());
  ASSERT_EQ(bytes.size(), 488u);
  const std::optional<PlayRecord> record =
      DecodePlayRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(*record, Data().play_record);
  EXPECT_EQ(record->exams, 1);
  EXPECT_EQ(record->exams_by_grade[static_cast<size_t>(tally.grade_class)], 1);
  EXPECT_EQ(record->wins, tally.wins);
  EXPECT_EQ(record->han_sum, tally.han_sum);
  EXPECT_EQ(record->points_sum, tally.points_sum);
  EXPECT_EQ(record->tenpai_count, tally.tenpai_count);
  EXPECT_EQ(record->yaku_counts[rules::YAKU_PURE_STRAIGHT], 9);
  EXPECT_EQ(record->tile_counts, tally.tile_counts);
}

// The tenth answer's save fails, on a full disk and in a read-only folder:
// the player is told why in a box, the record saved before stays as it was
// in the file and in the game, and the game goes on to the result screen
// with the examination graded.
TEST_F(PuzzleSceneTest, AFailedSaveOfTheExaminationIsToldAndLosesNoOlderRecord) {
  namespace fs = std::filesystem;
  using platform::test_support::ScopedFilePermissionsEnforced;
  using platform::test_support::ScopedFileSizeLimit;
  PlayRecord older{};
  SetPlayRecordDefaults(older);
  older.exams = 3;
  older.exams_by_grade[2] = 3;
  StartAt(SCENE_EXAM);
  for (const bool full_disk : {true, false}) {
    const char* what = full_disk ? "full disk" : "read-only folder";
    ForgetRecords();
    ForgetScripts();
    seen_.clear();
    ASSERT_TRUE(SavePlayRecord(older));
    const std::string saved = ReadBytes(PlayRecordPath());
    AtFrame(1, [this] {
      CGameData& data = Data();
      for (int answer = 0; answer < kExamProblemCount - 1; ++answer) {
        RecordExamAnswer({true, false, 0, 0, 30}, {}, data.play_record, data.exam_tally);
      }
    });
    AtFrame(2, [] { rules::ApplicationRandom().Seed(11); });
    const fs::path folder = Host(PlayRecordPath()).parent_path();
    struct FolderMode {
      fs::path folder;
      ~FolderMode() { fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add); }
    } restore{folder};
    std::optional<ScopedFileSizeLimit> limit;
    std::optional<ScopedFilePermissionsEnforced> permissions;
    if (full_disk) {
      ASSERT_TRUE(limit.emplace(0).active());
    } else {
      fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
      ASSERT_TRUE(permissions.emplace().active());
    }
    int resultFrames = 0;
    Drive(150, [&](const PuzzleFrame& view) { return PlayOnAndCloseAfterThreeFrames(view, resultFrames); },
          [](CPuzzleScene& scene, const PuzzleFrame& view) {
            if (view.state == PUZZLE_DEAL_ANIMATION && view.handTiles == 0) RigWinningWall(scene.puzzleWall);
          });
    limit.reset();
    permissions.reset();

    ASSERT_EQ(MessageBoxes().size(), 1u) << what;
    const auto box = MessageBoxes()[0];
    EXPECT_EQ(box.caption, platform::ShiftJisToUtf8("成績保存")) << what;
    EXPECT_EQ(box.text.rfind(platform::ShiftJisToUtf8("成績を保存できませんでした。\n"), 0), 0u) << box.text;
    const char* reason = full_disk ? "ディスクの空き容量が足りない" : "フォルダが書き込み禁止";
    EXPECT_NE(box.text.find(platform::ShiftJisToUtf8(reason)), std::string::npos) << box.text;
    EXPECT_EQ(ReadBytes(PlayRecordPath()), saved) << what;
    EXPECT_NE(std::find(Commands().begin(), Commands().end(), SCENE_EXAM_RESULT), Commands().end()) << what;
    EXPECT_EQ(Data().exam_tally.answered, kExamProblemCount) << what;
    EXPECT_EQ(Data().play_record, older) << what;
  }
}

TEST_F(PuzzleSceneTest, AClosedKanDrawsItsReplacementAndRiichiLaysTheTileSideways) {
  StartAt(SCENE_PRACTICE);
  AtFrame(2, [] { rules::ApplicationRandom().Seed(11); });
  constexpr int kKeyZ = 0x2C;  // kan
  constexpr rules::TileId kNorth = 64 + 30;
  int step = 0;
  Drive(160, [](const PuzzleFrame& view) { return view.rules && view.frame % 2 == 0; },
        [&](CPuzzleScene& scene, const PuzzleFrame& view) {
          if (ReleaseHeldKey()) return;
          if (view.state == PUZZLE_DEAL_ANIMATION && view.handTiles == 0) {
            // 111m 234p 678p 789s and a single 5s; the first draw is the
            // fourth 1m, its replacement a north wind.
            const std::vector<rules::TileId> hand = {64, 128, 192, 10, 11, 12, 14, 15, 16, 24, 25, 26, 128 + 22};
            RearrangeWall(scene.puzzleWall, [&](rules::CPuzzleWall::Tiles& tiles) {
              LayRiggedHand(tiles, hand);
              tiles[95] = 0;
              tiles[134] = kNorth;
            });
          }
          if (view.state != PUZZLE_PLAY || view.handTiles % 3 != 2 || view.frame % 2 != 0) return;
          // Kan on the 1m; riichi once the replacement is in, then discards.
          if (step == 1 && view.handTiles != 11) return;
          const int key = step == 0 ? kKeyZ : step == 1 ? kKeySpace : kKeyEnter;
          ++step;
          HoldKeyForAFrame(key);
        });
  const PuzzleFrame* kan = First([](const PuzzleFrame& v) { return v.replacementsTaken == 1; });
  ASSERT_NE(kan, nullptr);
  EXPECT_EQ(kan->indicatorsShown, 2);
  EXPECT_EQ(kan->tilesTaken, 96);
  const PuzzleFrame* replaced = First([](const PuzzleFrame& v) { return v.replacementsTaken == 1 && v.handTiles == 11; });
  ASSERT_NE(replaced, nullptr);
  EXPECT_NE(std::find(replaced->hand.begin(), replaced->hand.end(), kNorth), replaced->hand.end());
  // A replacement draw is no turn of its own.
  EXPECT_EQ(replaced->turnLabel, "１巡目");
  const PuzzleFrame* riichi = First([](const PuzzleFrame& v) { return v.discards == 1; });
  ASSERT_NE(riichi, nullptr);
  EXPECT_TRUE(riichi->riichiStick);
  ASSERT_EQ(riichi->river.size(), 1u);
  EXPECT_NE(std::find(replaced->hand.begin(), replaced->hand.end(), riichi->river[0].first), replaced->hand.end());
  EXPECT_GE(riichi->river[0].second, 256 - 24);
  EXPECT_LE(riichi->river[0].second, 256 + 24);
  // Play goes on with the next live tile.
  const PuzzleFrame* after = First([](const PuzzleFrame& v) { return v.discards == 2; });
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->turnLabel, "２巡目");
  // The next discard is upright, tilted as thrown.
  EXPECT_GE(after->river[1].second, -4);
  EXPECT_LE(after->river[1].second, 3);
}

// A closed kan before or during riichi, then the draw (live or replacement)
// that completes the hand: tsumo is offered, its key wins without a
// discard, and the result panel lists the yaku of the win.
struct KanWinCase {
  const char* name;
  // Wall tiles by deal index: 95 on are the live draws, 134 and 135 the
  // first two replacements.
  std::vector<std::pair<int, rules::TileId>> wall;
  // Keys in order, each pressed once the hand holds `tiles` after
  // `discards` discards; the last one takes the win.
  struct Press {
    int tiles;
    int discards;
    int key;
  };
  std::vector<Press> presses;
  std::vector<int> yaku;
  std::vector<int> notYaku;
};

void PrintTo(const KanWinCase& c, std::ostream* out) { *out << c.name; }

class PuzzleKanWinTest : public PuzzleSceneTest, public ::testing::WithParamInterface<KanWinCase> {};

constexpr int kKanKey = 0x2C;    // Z
constexpr int kWinKey = 0x2F;    // V
constexpr int kConfirmKey = 0x1C;
constexpr int kRiichiKey = 0x39;
constexpr rules::TileId kFourthMan = 0;  // 1m
constexpr rules::TileId kSixSou = 64 + 23;  // 6s, one of the two winning kinds
constexpr rules::TileId kSouthWind = 64 + 28;
constexpr rules::TileId kWestWind = 64 + 29;
constexpr rules::TileId kNorthWind = 64 + 30;

TEST_P(PuzzleKanWinTest, TheCompletingDrawIsOfferedAsTsumoAndWins) {
  const KanWinCase& c = GetParam();
  StartAt(SCENE_PRACTICE);
  AtFrame(2, [] { rules::ApplicationRandom().Seed(11); });
  size_t step = 0;
  Drive(300, [](const PuzzleFrame& view) { return view.rules && view.frame % 2 == 0; },
        [&](CPuzzleScene& scene, const PuzzleFrame& view) {
          if (ReleaseHeldKey()) return;
          if (view.state == PUZZLE_DEAL_ANIMATION && view.handTiles == 0) {
            // 111m 234p 678p 55s 78s: a closed kan of the 1m keeps the wait
            // on 6s and 9s.
            const std::vector<rules::TileId> hand = {64, 128, 192, 10, 11, 12, 14, 15, 16, 64 + 22, 128 + 22, 24, 25};
            RearrangeWall(scene.puzzleWall, [&](rules::CPuzzleWall::Tiles& tiles) {
              LayRiggedHand(tiles, hand);
              for (const auto& [index, tile] : c.wall) tiles[static_cast<size_t>(index)] = tile;
            });
          }
          if (step == c.presses.size() || view.state != PUZZLE_PLAY || view.frame % 2 != 0) return;
          const KanWinCase::Press& press = c.presses[step];
          if (view.handTiles != press.tiles || view.discards != press.discards) return;
          ++step;
          HoldKeyForAFrame(press.key);
        });
  ASSERT_EQ(step, c.presses.size());
  // Offered on the draw, before the key was pressed.
  const KanWinCase::Press& last = c.presses.back();
  const PuzzleFrame* offered = First([&](const PuzzleFrame& v) {
    return v.tsumoOffered && v.handTiles == last.tiles && v.discards == last.discards;
  });
  ASSERT_NE(offered, nullptr);
  const PuzzleFrame* result = First([](const PuzzleFrame& v) { return v.result; });
  ASSERT_NE(result, nullptr);
  EXPECT_GT(result->frame, offered->frame);
  EXPECT_TRUE(result->win);
  EXPECT_EQ(result->discards, last.discards);
  EXPECT_EQ(result->handTiles, 11);
  EXPECT_EQ(result->shantenText, "和了");
  const PuzzleFrame* listed = First([](const PuzzleFrame& v) { return v.yaku.any(); });
  ASSERT_NE(listed, nullptr);
  for (const int id : c.yaku) EXPECT_TRUE(listed->yaku.test(static_cast<size_t>(id))) << "yaku " << id;
  for (const int id : c.notYaku) EXPECT_FALSE(listed->yaku.test(static_cast<size_t>(id))) << "yaku " << id;
}

INSTANTIATE_TEST_SUITE_P(
    ClosedKan, PuzzleKanWinTest,
    ::testing::Values(
        KanWinCase{"KanThenTheReplacementWins",
                   {{95, kFourthMan}, {134, kSixSou}},
                   {{14, 0, kKanKey}, {11, 0, kConfirmKey}},
                   {rules::YAKU_MENZEN_TSUMO, rules::YAKU_RINSHAN},
                   {rules::YAKU_RIICHI}},
        KanWinCase{"KanThenTheNextDrawWins",
                   {{95, kFourthMan}, {134, kNorthWind}, {96, kSixSou}},
                   {{14, 0, kKanKey}, {11, 0, kConfirmKey}, {11, 1, kConfirmKey}},
                   {rules::YAKU_MENZEN_TSUMO},
                   {rules::YAKU_RIICHI, rules::YAKU_RINSHAN}},
        KanWinCase{"KanRiichiThenTheNextDrawWins",
                   {{95, kFourthMan}, {134, kNorthWind}, {96, kSixSou}},
                   {{14, 0, kKanKey}, {11, 0, kRiichiKey}, {11, 0, kConfirmKey}, {11, 1, kConfirmKey}},
                   {rules::YAKU_RIICHI, rules::YAKU_IPPATSU, rules::YAKU_MENZEN_TSUMO},
                   {rules::YAKU_RINSHAN}},
        // Riichi on the first draw is the double riichi.
        KanWinCase{"KanInDoubleRiichiThenTheReplacementWins",
                   {{95, kNorthWind}, {96, kFourthMan}, {134, kSixSou}},
                   {{14, 0, kRiichiKey}, {14, 0, kConfirmKey}, {14, 1, kKanKey}, {11, 1, kConfirmKey}},
                   {rules::YAKU_DOUBLE_RIICHI, rules::YAKU_MENZEN_TSUMO, rules::YAKU_RINSHAN},
                   {rules::YAKU_IPPATSU}},
        KanWinCase{"KanInRiichiThenTheNextDrawWins",
                   {{95, kWestWind}, {96, kNorthWind}, {97, kFourthMan}, {134, kSouthWind}, {98, kSixSou}},
                   {{14, 0, kConfirmKey},
                    {14, 1, kRiichiKey},
                    {14, 1, kConfirmKey},
                    {14, 2, kKanKey},
                    {11, 2, kConfirmKey},
                    {11, 3, kWinKey}},
                   {rules::YAKU_RIICHI, rules::YAKU_MENZEN_TSUMO},
                   {rules::YAKU_RINSHAN, rules::YAKU_IPPATSU}}),
    [](const ::testing::TestParamInfo<KanWinCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app

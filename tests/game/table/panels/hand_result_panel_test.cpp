/*
 * Tests the result screens: the score-text helpers as plain functions, then CYakuScorePanel and
 * CResultPanel run frame by frame on the widget stage harness, which records sprites, sounds and
 * keys per frame. HandResultWin builds the CHandResult the panels read, with han summed from yaku
 * and dora and a score id from CalcScoreId. The fixture writes the limit and yakuman names into
 * the params in SetUp and clears the referee's honba and deposit fields in TearDown, because one
 * test sets them on the global table. Frame views are taken through OnStageMove, and that hook is
 * cleared before the locals it holds go out of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/frame/game_data.h"
#include "game/widgets/text_button.h"
#include "game/rules/score_class.h"
#include "game/rules/yaku.h"
#include "game/table/panels/hand_result_panel.h"
#include "game/table/panels/result_caption_panel.h"
#include "game/table/panels/score_text.h"
#include "game/table/panels/tile_sprite.h"
#include "game/table/panels/wall_view.h"
#include "tests/game/table/panels/dealt_wall.h"
#include "game/table/panels/yaku_score_panel.h"
#include "tests/game/widgets/widget_stage_fixture.h"

namespace app {
namespace {

using harness::WidgetStageTest;

constexpr int kHandResultEnter = 0x1C;
// The sound id every yaku line plays as it appears.
constexpr int kHandResultLineSound = 2;

// A won hand as the evaluation leaves it: yaku, fu, han and score class.
struct HandResultWin {
  std::vector<int> yaku;
  int fu = 30;
  bool dealer = false;
  bool riichi = false;
  bool yakuman = false;
  int dora = 0;

  // Every result is a closed-hand tsumo, with i_mzn and i_tsm set to 1. Han is the dora plus
  // YakuHan(id, 1) for each yaku, and any dora also sets the YAKU_DORA bit. Example: riichi,
  // menzen tsumo and all simples at 30 fu give 3 han and the score id that shows 4000.
  rules::CHandResult Make() const {
    rules::CHandResult r;
    for (int id : yaku) r.yaku.set(static_cast<size_t>(id));
    r.dora = dora;
    if (dora > 0) r.yaku.set(rules::YAKU_DORA);
    r.fu = fu;
    r.i_mzn = 1;
    r.i_tsm = 1;
    r.i_oya = dealer ? 1 : 0;
    r.i_rch = riichi ? 1 : 0;
    r.i_ykm = yakuman ? 1 : 0;
    int han = dora;
    for (int id : yaku) han += rules::YakuHan(id, 1);
    r.han = han;
    r.scalias = rules::CalcScoreId(fu, han, 0);
    return r;
  }
};

class HandResultPanelTest : public WidgetStageTest {
 protected:
  void SetUp() override {
    WidgetStageTest::SetUp();
    WriteParams(
        "HAIPAIOUT=OFF;MANGAN_NAME[0]=\"\";MANGAN_NAME[1]=\"満貫\";MANGAN_NAME[2]=\"跳満\";MANGAN_NAME[3]=\"倍満\";"
        "MANGAN_NAME[4]=\"三倍満\";MANGAN_NAME[5]=\"数え役満\";MANGAN_NAME[6]=\"役満\";"
        "YAKUMAN_NAME[1]=\"役満\";YAKUMAN_NAME[2]=\"ダブル役満\";");
  }
  // The referee is part of the global table and outlives the test, so honba and deposit set by a
  // case would reach the next test.
  void TearDown() override {
    rules::CReferee& referee = GetGlobalTable().referee;
    referee.gp_lren = referee.gp_rbs = referee.gp_rbn = 0;
    WidgetStageTest::TearDown();
  }

  // What a yaku panel showed at the end of a frame.
  struct YakuPanelView {
    std::string list;
    std::string score;  // the score plane's text: the running total, then the score
    std::string totalText;
    std::string limitText;
    bool done = false;
    int hanTotal = 0;
    int total = 0;
    // Stays -1 until the panel's own value is read in a frame.
    int limitIndex = -1;
  };

  // Runs a yaku panel without a wall over `frames` frames; answers what it
  // showed in each frame from the stage frame on (the panel is gone after
  // the run).
  std::vector<YakuPanelView> RunYakuPanel(const rules::CHandResult& result, int frames) {
    CYakuScorePanel* panel = nullptr;
    std::vector<YakuPanelView> views;
    // The hook runs in every frame from the stage frame on; `panel` is set in the stage callback
    // before the first time the hook reads it.
    OnStageMove([&](int) {
      views.push_back({panel->listText, panel->scorePlane.font.text, panel->totalPlane.font.text,
                       panel->limitPlane.font.text, panel->done, panel->hanTotal, panel->total, panel->limitIndex});
    });
    RunStage(frames, [&](CTask& stage, CGameFrame&) {
      panel = static_cast<CYakuScorePanel*>(AttachTask(new CYakuScorePanel(result, nullptr), &stage));
    });
    // The hook holds `panel` and `views` by reference, so it is cleared before this call returns.
    OnStageMove({});
    return views;
  }
  // The frames that played `sound`.
  std::vector<int> FramesWithSound(int sound, int frames) {
    std::vector<int> found;
    // Starts at kStageFrame: no panel exists before it, and the bound is taken inclusively.
    for (int f = kStageFrame; f <= frames; ++f) {
      const std::vector<int> s = SoundsAt(f);
      if (std::find(s.begin(), s.end(), sound) != s.end()) found.push_back(f);
    }
    return found;
  }

};

TEST(HandResultScoreText, NumbersBlanksAndYakuLines) {
  // 0 to 9 come out as full-width digits, 10 and above as ASCII digits.
  EXPECT_EQ(FullWidthNumber(0), "０");
  EXPECT_EQ(FullWidthNumber(9), "９");
  EXPECT_EQ(FullWidthNumber(10), "10");
  EXPECT_EQ(FullWidthNumber(13), "13");
  struct Blanks {
    int value;
    int width;
    size_t blanks;
  };
  // Blanks are width minus digit count: 8000 in 10 gives 6, 99999999 gives 2. A value as wide as
  // the field or wider gets none. A nine-digit value in 10 is expected to give all 10 blanks.
  for (const Blanks& c : {Blanks{0, 10, 9}, Blanks{9, 10, 9}, Blanks{10, 10, 8}, Blanks{8000, 10, 6},
                          Blanks{99999999, 10, 2}, Blanks{100000000, 10, 10}, Blanks{12345, 5, 0},
                          Blanks{123456, 5, 0}}) {
    EXPECT_EQ(LeadingBlanks(c.value, c.width), std::string(c.blanks, ' ')) << c.value << " in " << c.width;
  }
  // Names pad to nine bytes; a name of nine bytes or more gets no blank.
  EXPECT_EQ(YakuLine("リーチ", 1), "リーチ   １飜\n");
  EXPECT_EQ(YakuLine("門前自模", 1), "門前自模 １飜\n");
  EXPECT_EQ(YakuLine("ABCDEFGHI", 2), "ABCDEFGHI２飜\n");
  // 26 comes out in ASCII, so the name and the number run together with no blank.
  EXPECT_EQ(YakuLine("四暗刻単騎", 26), "四暗刻単騎26飜\n");
}

TEST(HandResultScoreText, LimitIndexAndSound) {
  struct Case {
    const char* name;
    int points;
    bool dealer;
    int han;
    bool yakuman;
    int index;
    int sound;
  };
  // Index 0 covers every score below the limits, with sound 127 for 1000 and 128 for 4000. From
  // mangan the sound is 128 + index up to 133, shared by counted yakuman and true yakuman. A
  // dealer's 8000 is below the dealer mangan of 12000, so it stays at index 0.
  const Case cases[] = {
      {"1 han", 1000, false, 1, false, 0, 127},
      {"3 han 30 fu", 4000, false, 3, false, 0, 128},
      {"4 han 40 fu non-dealer", 8000, false, 4, false, 1, 129},
      {"dealer 8000 is not mangan", 8000, true, 4, false, 0, 128},
      {"dealer 12000 at 5 han", 12000, true, 5, false, 1, 129},
      {"dealer 18000 at 6 han", 18000, true, 6, false, 2, 130},
      {"8 han", 16000, false, 8, false, 3, 131},
      {"11 han", 24000, false, 11, false, 4, 132},
      {"13 han counted", 32000, false, 13, false, 5, 133},
      {"yakuman", 32000, false, 13, true, 6, 133},
  };
  for (const Case& c : cases) {
    const LimitClass limit = LimitOf(c.points, c.dealer, c.han, c.yakuman);
    EXPECT_EQ(limit.index, c.index) << c.name;
    EXPECT_EQ(limit.sound, c.sound) << c.name;
  }
}

TEST_F(HandResultPanelTest, YakuLinesComeEveryElevenFramesThenTheScoreWithItsSound) {
  const HandResultWin win{{rules::YAKU_RIICHI, rules::YAKU_MENZEN_TSUMO, rules::YAKU_ALL_SIMPLES}, 30};
  constexpr int kFrames = 50;
  const std::vector<YakuPanelView> views = RunYakuPanel(win.Make(), kFrames);
  // The run notes one more frame after the last.
  ASSERT_EQ(views.size(), static_cast<size_t>(kFrames - kStageFrame + 2));
  // Built and first moved in the stage frame: its eleventh frame shows the
  // first line.
  EXPECT_EQ(FramesWithSound(kHandResultLineSound, kFrames), (std::vector<int>{12, 23, 34}));
  EXPECT_EQ(FramesWithSound(128, kFrames), (std::vector<int>{45}));
  EXPECT_EQ(views[11 - kStageFrame].list, "");
  EXPECT_EQ(views[12 - kStageFrame].list, "リーチ   １飜\n");
  // While lines are added the score plane shows the running han total under "合計".
  EXPECT_EQ(views[12 - kStageFrame].score, "合計  １飜\n");
  EXPECT_EQ(views[34 - kStageFrame].score, "合計  ３飜\n");
  // Still not done one frame before the score appears.
  EXPECT_FALSE(views[44 - kStageFrame].done);
  const YakuPanelView& last = views.back();
  EXPECT_EQ(last.list, "リーチ   １飜\n門前自模 １飜\nタンヤオ １飜\n");
  EXPECT_TRUE(last.done);
  EXPECT_EQ(last.score, "30符  ３飜\n      4000点\n");
  EXPECT_EQ(last.totalText, "4000点");
  EXPECT_EQ(last.limitIndex, 0);
  EXPECT_EQ(last.limitText, "");
}

TEST_F(HandResultPanelTest, ScoreTextsOfWins) {
  struct Case {
    const char* name;
    HandResultWin win;
    int honba;
    int depositSticks;
    std::string score;
    int total;
    int limit;
    const char* limitText;
    int sound;
  };
  using rules::YakuId;
  const std::vector<int> threeHan = {rules::YAKU_RIICHI, rules::YAKU_MENZEN_TSUMO, rules::YAKU_ALL_SIMPLES};
  const std::vector<int> fourHan = {rules::YAKU_RIICHI, rules::YAKU_MENZEN_TSUMO, rules::YAKU_ALL_SIMPLES,
                                    rules::YAKU_IIPEIKOU};
  const std::vector<int> fiveHan = {rules::YAKU_RIICHI, rules::YAKU_MENZEN_TSUMO, rules::YAKU_HALF_FLUSH};
  const std::vector<int> sixHan = {rules::YAKU_RIICHI, rules::YAKU_MENZEN_TSUMO, rules::YAKU_HALF_FLUSH,
                                   rules::YAKU_IPPATSU};
  // The honba case shows 2 honba as 600 and 2 deposit sticks as 2000, but the expected total is
  // 4600, so the deposit is not added. The ten-dora case is 1 + 10 = 11 han, sanbaiman at 24000
  // and index 4.
  const Case cases[] = {
      {"3 han 30 fu", {threeHan, 30}, 0, 0, "30符  ３飜\n      4000点\n", 4000, 0, "", 128},
      {"4 han 40 fu", {fourHan, 40}, 0, 0, "40符  ４飜\n      8000点\n", 8000, 1, "満貫", 129},
      {"dealer 12000 at 5 han", {fiveHan, 40, true}, 0, 0, "40符  ５飜\n     12000点\n", 12000, 1, "満貫", 129},
      {"dealer 6 han", {sixHan, 40, true}, 0, 0, "40符  ６飜\n     18000点\n", 18000, 2, "跳満", 130},
      {"honba and deposit", {threeHan, 30}, 2, 2,
       "30符  ３飜\n      4000点\n２本場\n       600点\n供託\n      2000点\n", 4600, 0, "", 128},
      {"ten dora", {{rules::YAKU_RIICHI}, 40, false, false, false, 10}, 0, 0, "40符  11飜\n     24000点\n", 24000, 4,
       "三倍満", 132},
  };
  for (const Case& c : cases) {
    // Each case starts a fresh stage, so sounds and frames from the case before do not count.
    ResetStage();
    rules::CReferee& referee = GetGlobalTable().referee;
    referee.gp_lren = c.honba;
    referee.gp_rbs = c.depositSticks;
    referee.gp_rbn = 0;
    const YakuPanelView last = RunYakuPanel(c.win.Make(), 80).back();
    EXPECT_TRUE(last.done) << c.name;
    EXPECT_EQ(last.score, c.score) << c.name;
    EXPECT_EQ(last.total, c.total) << c.name;
    EXPECT_EQ(last.totalText, std::to_string(c.total) + "点") << c.name;
    EXPECT_EQ(last.limitIndex, c.limit) << c.name;
    EXPECT_EQ(last.limitText, c.limitText) << c.name;
    // The limit sound must play exactly once across the 80 frames.
    EXPECT_EQ(FramesWithSound(c.sound, 80).size(), 1u) << c.name;
    // The ten dora are one line, in ASCII digits.
    if (c.win.dora == 10) {
      EXPECT_NE(last.list.find("ドラ     10飜\n"), std::string::npos) << last.list;
    }
  }
}

TEST_F(HandResultPanelTest, YakumanNamesAreSpeltOneCharacterPerStep) {
  // The yakuman flag is set, so the names are spelt out and the limit is index 6.
  HandResultWin win{{rules::YAKU_ALL_HONOURS, rules::YAKU_FOUR_CONCEALED_TRIPLETS}, 40, false, false, true};
  const std::vector<YakuPanelView> views = RunYakuPanel(win.Make(), 90);
  std::vector<std::string> steps;
  for (const YakuPanelView& view : views) {
    // Only list changes are kept, which turns the frames into the distinct spelling steps.
    if (steps.empty() || steps.back() != view.list) steps.push_back(view.list);
    // No running total while the names are spelt.
    if (!view.done) {
      EXPECT_EQ(view.score, "");
    }
  }
  const std::vector<std::string> expected = {"",         "字",           "字一",           "字一色\n",
                                             "字一色\n四", "字一色\n四暗", "字一色\n四暗刻\n"};
  EXPECT_EQ(steps, expected);
  const YakuPanelView& last = views.back();
  EXPECT_TRUE(last.done);
  // Two yakuman count 13 each, 26 in all, scored as a double yakuman of 64000.
  EXPECT_EQ(last.hanTotal, 26);
  EXPECT_EQ(last.score, "ダブル役満\n     64000点\n");
  EXPECT_EQ(last.limitIndex, 6);
  EXPECT_EQ(last.limitText, "役満");
  EXPECT_EQ(FramesWithSound(133, 90).size(), 1u);
}

TEST_F(HandResultPanelTest, IndicatorRowsShowTheWallsIndicatorsOrBacks) {
  struct Case {
    const char* name;
    int yaku;
    bool riichi;
    bool shown;  // any indicator display
  };
  const Case cases[] = {
      {"riichi: dora and ura", rules::YAKU_RIICHI, true, true},
      {"no riichi: ura row of backs", rules::YAKU_ALL_SIMPLES, false, true},
      {"pure nine gates", rules::YAKU_PURE_NINE_GATES, false, false},
      {"thirteen-sided orphans", rules::YAKU_THIRTEEN_ORPHANS_13_WAIT, false, false},
  };
  // Small tile pictures, so that the tiles are drawn.
  std::vector<Picture> smallTiles;
  // Pictures are given for every tile kind and for indices 251 to 255, so that each indicator
  // place has a picture to draw.
  for (int index = 0; index < 256; ++index) {
    if (index < rules::KIND_COUNT || index >= 251) smallTiles.push_back({5, index, 0, 30, 40});
  }
  for (const Case& c : cases) {
    ResetStage();
    StorePictures(smallTiles);
    std::vector<rules::TileId> shownTiles;
    std::vector<rules::TileId> expected(10, rules::NO_TILE);
    rules::CPuzzleWall wall;
    RunStage(3, [&](CTask& stage, CGameFrame&) {
      // Dealer seat 3, seed 123456789, no passes, break on wall 2 at offset 7.
      AttachDealtWall(stage, wall, 3, 123456789, 0, 2, 7);
      // Only the two 13-sided yaku build a yakuman result here, and for them no indicator row is
      // drawn.
      HandResultWin win{{c.yaku}, 30, false, c.riichi, c.yaku == rules::YAKU_PURE_NINE_GATES ||
                                                          c.yaku == rules::YAKU_THIRTEEN_ORPHANS_13_WAIT};
      auto* panel = static_cast<CYakuScorePanel*>(AttachTask(new CYakuScorePanel(win.Make(), &wall), &stage));
      // The tile sprites are the panel's children right after construction, so the tiles are fixed
      // when the panel is built.
      for (CTask* child : panel->GetChildren()) {
        if (auto* tile = dynamic_cast<CTileSprite*>(child)) shownTiles.push_back(tile->GetTile());
      }
      // One indicator is turned up: its tile, and under it the ura-dora
      // only after riichi; every other place a back.
      expected[0] = wall.AllTiles()[130];
      if (c.riichi) expected[1] = wall.AllTiles()[131];
    });
    std::vector<harness::StageSprite> tiles;
    for (const harness::StageSprite& s : SpritesAt(3)) {
      if (s.z == CTileSprite::kTileLayer) tiles.push_back(s);
    }
    if (!c.shown) {
      EXPECT_TRUE(shownTiles.empty()) << c.name;
      EXPECT_TRUE(tiles.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(shownTiles, expected) << c.name;
    // Sorting by x, then y, puts the tiles in column order, upper place first, as the checks below
    // expect.
    std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) {
      return std::tie(a.x, a.y) < std::tie(b.x, b.y);
    });
    ASSERT_EQ(tiles.size(), 10u) << c.name;
    for (int i = 0; i < 10; ++i) {
      // Five columns of two: x 472 + 30 * column, y 152 above and 192 below.
      EXPECT_EQ(tiles[static_cast<size_t>(i)].x, 472 + 30 * (i / 2)) << c.name << " tile " << i;
      EXPECT_EQ(tiles[static_cast<size_t>(i)].y, 152 + 40 * (i % 2)) << c.name << " tile " << i;
    }
  }
}

TEST_F(HandResultPanelTest, ExhaustiveDrawShowsItsCaptionAndClosesOnceOnEnter) {
  CResultPanel* panel = nullptr;
  std::uint8_t outcome = 0;
  std::vector<bool> buttonThere;
  std::vector<int> outcomes;
  std::string caption;
  bool closed = false;
  const void* captionPlane = nullptr;
  int w = 0;
  int h = 0;
  OnStageMove([&](int) {
    buttonThere.push_back(panel->buttons[0] != nullptr);
    outcomes.push_back(outcome);
    closed = panel->Closed();
  });
  for (int frame : {5, 8}) {
    // Enter goes down at frames 5 and 8 and comes up one frame later, so each press is a separate
    // key-down.
    KeyAt(frame, kHandResultEnter, true);
    KeyAt(frame + 1, kHandResultEnter, false);
  }
  RunStage(10, [&](CTask& stage, CGameFrame&) {
    panel = static_cast<CResultPanel*>(AttachTask(
        new CResultPanel(HAND_END_EXHAUSTIVE_DRAW, rules::CHandResult{}, nullptr, [&outcome] { outcome = 1; }),
        &stage));
    ASSERT_NE(panel->captionPanel, nullptr);
    EXPECT_EQ(panel->yakuPanel, nullptr);
    caption = panel->captionPanel->caption.font.text;
    captionPlane = &panel->captionPanel->caption;
    // A result of 0 is what the test expects from GetSize, and it fills w and h for the centring
    // check below.
    EXPECT_EQ(panel->captionPanel->caption.GetSize(&w, &h), 0);
  });
  EXPECT_EQ(caption, "流  局");
  // Button from the first frame; Enter closes in its frame; the panel then
  // lives on without a button and a second Enter changes nothing.
  EXPECT_EQ(buttonThere, (std::vector<bool>{true, true, true, false, false, false, false, false, false, false}));
  EXPECT_EQ(outcomes, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_TRUE(closed);
  // The caption is centred on the table.
  bool captionDrawn = false;
  for (const harness::StageSprite& s : SpritesAt(3)) {
    if (s.plane == captionPlane) {
      captionDrawn = true;
      // Centred on a 768 by 768 table: (768 - w) / 2 and (768 - h) / 2.
      EXPECT_EQ(s.x, (768 - w) / 2);
      EXPECT_EQ(s.y, (768 - h) / 2);
    }
  }
  EXPECT_TRUE(captionDrawn);
}

TEST_F(HandResultPanelTest, WinMakesTheCloseButtonInTheFrameTheScoreShows) {
  const HandResultWin win{{rules::YAKU_RIICHI, rules::YAKU_MENZEN_TSUMO}, 30};
  CResultPanel* panel = nullptr;
  std::uint8_t outcome = 0;
  int doneFrame = 0;
  int buttonFrame = 0;
  OnStageMove([&](int frame) {
    if (doneFrame == 0 && panel->yakuPanel->done) doneFrame = frame;
    if (buttonFrame == 0 && panel->buttons[0] != nullptr) buttonFrame = frame;
  });
  RunStage(40, [&](CTask& stage, CGameFrame&) {
    panel = static_cast<CResultPanel*>(
        AttachTask(new CResultPanel(HAND_END_TSUMO, win.Make(), nullptr, [&outcome] { outcome = 1; }), &stage));
  });
  // With two yaku the lines show at 12 and 23 and the score eleven frames later, at 34; the close
  // button is expected in that same frame.
  EXPECT_EQ(doneFrame, 34);
  EXPECT_EQ(buttonFrame, doneFrame);
  // Making the button does not run the outcome callback; only a close does.
  EXPECT_EQ(outcome, 0);
}

TEST_F(HandResultPanelTest, AWallKilledUnderThePanelIsNoLongerTouched) {
  CResultPanel* panel = nullptr;
  CWallView* wall = nullptr;
  std::uint8_t outcome = 0;
  int page = -1;
  OnStageMove([&](int frame) {
    // The page is turned from inside the stage hook, one turn at frames 3, 4 and 6.
    if (frame == 3) panel->ShowPage(1);
    if (frame == 4) {
      // The owner ends the wall in the frame in which the page turns back.
      wall->Kill();
      panel->ShowPage(0);
    }
    if (frame == 6) panel->ShowPage(1);
    page = panel->page;
  });
  rules::CPuzzleWall wallModel;
  RunStage(8, [&](CTask& stage, CGameFrame&) {
    wall = AttachDealtWall(stage, wallModel, 3, 1, 0, 2, 7);
    panel = static_cast<CResultPanel*>(AttachTask(
        new CResultPanel(HAND_END_EXHAUSTIVE_DRAW, rules::CHandResult{}, wall, [&outcome] { outcome = 1; }), &stage));
  });
  // Turning to page 1 at frame 6 still works with the wall gone.
  EXPECT_EQ(page, 1);
  // A sound played in the stage's own step is noted with the next frame.
  EXPECT_EQ(FramesWithSound(CResultPanel::kPageSound, 8), (std::vector<int>{4, 5, 7}));
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST_F(HandResultPanelTest, PagedPanelTurnsItsPagesWithTheArrowKeys) {
  const HandResultWin win{{rules::YAKU_RIICHI, rules::YAKU_MENZEN_TSUMO}, 30};
  CResultPanel* panel = nullptr;
  CWallView* wall = nullptr;
  struct PageView {
    int page;
    bool yakuShown, wallShown, scoreShown;
  };
  std::vector<PageView> pages;
  OnStageMove([&](int frame) {
    // Each frame records which page is set and which page views are visible, so the checks below
    // can tie visibility to the page number.
    pages.push_back({panel->page, panel->yakuPanel->IsVisible(), panel->wallPage->IsVisible(),
                     panel->scorePage->IsVisible()});
    if (frame == 8) wall->Kill();
  });
  constexpr int kDown = 0xD0;
  constexpr int kUp = 0xC8;
  // Down to the wall and Up back, Down to the wall again (the wall ends
  // there), Up back (nothing to close now) and Up round to the score table.
  const std::vector<std::pair<int, int>> keys = {{4, kDown}, {6, kUp}, {8, kDown}, {10, kUp}, {12, kUp}};
  // Each arrow is pressed in its frame and released the next, so every press is a separate
  // key-down.
  for (const auto& [frame, key] : keys) {
    KeyAt(frame, key, true);
    KeyAt(frame + 1, key, false);
  }
  rules::CPuzzleWall wallModel;
  RunStage(14, [&](CTask& stage, CGameFrame&) {
    wall = AttachDealtWall(stage, wallModel, 3, 7, 0, 2, 7);
    rules::KindSet waits;
    waits.Set(4);
    // This constructor takes the wall first and the wait kinds; kind 4 is the only wait here.
    panel = static_cast<CResultPanel*>(
        AttachTask(new CResultPanel(wall, HAND_END_TSUMO, win.Make(), waits, nullptr, true), &stage));
    // The arrows work once the close button is there.
    panel->yakuPanel->done = true;
  });
  std::vector<int> shownPages;
  for (const PageView& view : pages) {
    shownPages.push_back(view.page);
    EXPECT_EQ(view.yakuShown, view.page == 0) << view.page;
    EXPECT_EQ(view.wallShown, view.page == 1) << view.page;
    EXPECT_EQ(view.scoreShown, view.page == 3) << view.page;
  }
  // Pages go 0, 1, 0, 1, 0, and then Up from 0 wraps to 3; page 2 is never shown. The page sound
  // is expected for all five presses, including the Up at 10 after the wall has ended.
  EXPECT_EQ(shownPages, (std::vector<int>{0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 3, 3, 3, 3}));
  EXPECT_EQ(FramesWithSound(CResultPanel::kPageSound, 14), (std::vector<int>{4, 6, 8, 10, 12}));
}

}  // namespace
}  // namespace app

/*
 * Runs puzzle problems on the table: OnPreMove steps a state machine from setup, through a new
 * problem's titles, the deal and its animation, and play, to cleanup and the next scene command.
 * PUZZLE_WAIT lets the hand settle before going on to nextState. Play alternates a draw from the
 * puzzle wall with the player's discard or action: a kan brings a replacement draw, riichi adds a
 * stick, and tsumo wins. A win or an empty live wall ends the problem, and in the examination the
 * answer goes into the tally and the play record.
 */
#include "game/scenes/puzzle_scene.h"

#include "game/frame/exam_tally.h"
#include "game/frame/game_data.h"
#include "game/frame/game_frame.h"
#include "game/frame/play_record_notices.h"
#include "game/frame/scene_command.h"
#include "game/scenes/discard_river.h"
#include "game/scenes/puzzle_info_panel.h"
#include "game/scenes/puzzle_rule_screen.h"
#include "game/scenes/riichi_stick.h"
#include "game/frame/sound_effect_list.h"
#include "game/widgets/label.h"
#include "game/widgets/panel.h"
#include "game/widgets/widget_text.h"
#include "game/rules/score_class.h"
#include "game/rules/yaku.h"
#include "game/table/hand/hand_panel.h"
#include "game/table/panels/hand_result_panel.h"
#include "game/table/panels/result_caption_panel.h"
#include "game/table/panels/table_info_panel.h"
#include "game/table/panels/wall_view.h"

namespace app {
namespace {

constexpr int kTileSoundFirst = 53;  // 53 or 54 for each tile that reaches the hand
constexpr int kDealSteps = 4;
constexpr int kLabelLayer = 48;
constexpr int kStatusLabelLayer = 80;
constexpr std::uint32_t kTitleBorder = 0xFFFFFFFF;
constexpr std::uint32_t kTitleFill = 0xE0000000;
// The examination's problem number stands above the title, in the band
// between the table's edge and the title: below the title it would lie
// under the effective-tile list, which is up whenever a tile is selected.
constexpr POINT kNumberPanel = {240, 18};
// The label sits 27 right and 3 down inside the number panel, at (267, 21).
constexpr POINT kNumberLabel = {kNumberPanel.x + 27, kNumberPanel.y + 3};
// Speech lines of the table's balloons.
constexpr int kKanSpeech = 2;
constexpr int kTsumoSpeech = 4;
constexpr int kRiichiSpeech = 5;
constexpr int kYakumanHan = 13;

// The command index of an action bit; COM_UNSELECTED for none or several.
int CommandOfBits(int bits) {
  // For example, bits equal to 1 << COM_KAN give COM_KAN. A value with two bits set, or none,
  // matches no single shift.
  for (int index = rules::COM_CHI; index <= rules::COM_CANCEL; ++index) {
    if (bits == 1 << index) return index;
  }
  return rules::COM_UNSELECTED;
}

// The han an examination records for a win: the yaku alone for a yakuman,
// else the yaku with every dora.
int WinHan(const rules::CHandResult& r) {
  int han = 0;
  bool yakuman = false;
  for (int id = 0; id < rules::kYakuCount; ++id) {
    if (!r.yaku.test(static_cast<size_t>(id))) continue;
    const int value = rules::YakuHan(id, r.i_mzn);
    han += value;
    if (value >= kYakumanHan) yakuman = true;
  }
  return yakuman ? han : han + r.dora + r.ura + r.aka;
}

CLabel* MakeLabel(const std::string& text, POINT point, int z, int size) {
  return new CLabel(text, point, 0, z, size, 0, false, false, FACE_MINCHO, 0);
}

}  // namespace

CPuzzleScene::CPuzzleScene(int mode) : background(nullptr), mode(mode) {}

CGameData& CPuzzleScene::Data() { return *GetContext()->GetGameData().Get(); }

void CPuzzleScene::OnPreMove() {
  switch (state) {
    case PUZZLE_SETUP: Setup(); break;
    case PUZZLE_RULES:
      // Only kStart moves on. Back leaves the scene in this state while the queued menu command
      // takes over.
      if (ruleScreen->result == CPuzzleRuleScreen::kStart) {
        state = PUZZLE_NEW_PROBLEM;
        ruleScreen->Kill();
        ruleScreen = nullptr;
        infoPanel->EnableButtons();
      }
      break;
    case PUZZLE_NEW_PROBLEM: NewProblem(); break;
    case PUZZLE_DEAL: Deal(); break;
    case PUZZLE_DEAL_ANIMATION: DealAnimation(); break;
    case PUZZLE_WAIT:
      // nextState was set by whichever step entered PUZZLE_WAIT.
      if (handModel.AtRest()) state = nextState;
      break;
    case PUZZLE_PLAY: Play(); break;
    case PUZZLE_CLEANUP: Cleanup(); break;
    case PUZZLE_NEXT: PushNext(); break;
    default: break;
  }
  // The sorting choice carries over from problem to problem.
  if (hand != nullptr) {
    const bool sortOn = infoPanel->AutoSortOn();
    handModel.autoSort = sortOn;
    Data().auto_sort = sortOn;
  }
}

void CPuzzleScene::OnDraw() {
  // The scene's own plane never receives a picture; the children draw the
  // screen.
  GetContext()->GetRenderer().AddRotatedPlane(&background, 2, 2, 0, 500, table::PLANE_NORMAL);
}

void CPuzzleScene::Setup() {
  problem = {0, 0};
  tableInfo.dice = {1, 6};
  rules::CTable& table = GetGlobalTable();
  table.GameStart();
  table.viewSeat = 0;
  // The dealer sits just before the player: the player's seat wind is South.
  table.referee.gp_oyj = {3, 0, 1, 2};
  table.HandStart();
  const std::array<int32_t, 4>& order = table.referee.gp_oyj;
  for (int i = 0; i < 4; ++i) {
    if (order[static_cast<size_t>(i)] == table.viewSeat) myOrderIndex = i;
    if (order[static_cast<size_t>(i)] == table.referee.gp_lp) dealerOrderIndex = i;
  }
  // Adding 4 keeps the difference non-negative before the modulo: dealer index 0 and mine 1 give
  // (0 - 1 + 4) % 4 = 3.
  dealerRelative = (dealerOrderIndex - myOrderIndex + 4) % 4;

  tableInfo.dealerSeat = dealerRelative;
  tablePanel = new CTableInfoPanel(tableInfo, true);
  AttachTask(tablePanel, this);
  // With myOrderIndex 1, the first dealer is (4 - 1) % 4 = 3.
  tableInfo.SetFirstDealer((4 - myOrderIndex) % 4);
  tablePanel->ShowRound();
  // The wall starts shuffled on from the generator, as the table's does,
  // before its tiles take their places; each problem shuffles it anew.
  puzzleWall.Shuffle(rules::ApplicationRandom(), -1, 0);
  wall = static_cast<CWallView*>(AttachTask(new CWallView(dealerRelative, puzzleWall), this));
  infoPanel = static_cast<CPuzzleInfoPanel*>(AttachTask(new CPuzzleInfoPanel, this));
  // The menu resets the tally, and practice sets answered to 1 after its first problem. So the
  // rules show once per series in either mode, with the info buttons off until start.
  if (Data().exam_tally.answered == 0) {
    ruleScreen = static_cast<CPuzzleRuleScreen*>(AttachTask(new CPuzzleRuleScreen(mode), this));
    infoPanel->DisableButtons();
    state = PUZZLE_RULES;
  } else {
    state = PUZZLE_NEW_PROBLEM;
  }
}

void CPuzzleScene::NewProblem() {
  // Each new problem draws its number from the generator the menu seeded.
  problem = DrawProblemNumber(rules::ApplicationRandom());
  AttachTask(new CPanel(120, 56, 528, 36, 40, kTitleBorder, kTitleFill), this);
  // The title text depends on the mode and on how many problems have been answered so far.
  AttachTask(MakeLabel(PuzzleTitle(mode, Data().exam_tally.answered), {129, 58}, kLabelLayer, 30), this);
  if (mode == MODE_EXAM) {
    AttachTask(new CPanel(kNumberPanel.x, kNumberPanel.y, 288, 32, 40, kTitleBorder, kTitleFill), this);
    AttachTask(MakeLabel(ProblemNumberText(problem), kNumberLabel, kLabelLayer, 26), this);
  }
  tablePanel->ShowKeyHelp(false, "");
  state = PUZZLE_DEAL;
}

void CPuzzleScene::Deal() {
  // Unlike setup's shuffle with -1 and 0, this one passes the drawn problem's number and prefix.
  puzzleWall.Shuffle(rules::ApplicationRandom(), problem.number, problem.prefix);
  puzzleWall.RevealIndicator();
  const int diceSum = tableInfo.dice[0] + tableInfo.dice[1];
  // With setup's dice 1 and 6 the sum is 7, giving a break at (7 - 1) % 4 = 2 with count 7.
  wall->SetBreak((diceSum - 1) % 4, diceSum);
  // These kHiddenTiles tiles are drawn from the live wall and the view without going to any hand.
  for (int i = 0; i < kHiddenTiles; ++i) {
    puzzleWall.DrawLive();
    wall->TakeNextTile();
  }
  // A fresh hand; the input switch stays as the last problem left it.
  const bool inputEnabled = handModel.inputEnabled;
  handModel = CHandModel();
  handModel.inputEnabled = inputEnabled;
  hand = static_cast<CHandPanel*>(
      AttachTask(new CHandPanel(handModel, tablePanel, CHandPanel::MODE_PUZZLE, true), this));
  rivers[0] = static_cast<CRiverView*>(AttachTask(new CRiverView(0), this));
  hand->NoteTile(true, puzzleWall.LastIndicator());
  state = PUZZLE_DEAL_ANIMATION;
  dealStep = 0;
  // A 15-frame pause comes before the first deal step.
  counter = 15;
}

void CPuzzleScene::NoteTileFromWall(rules::TileId tile) {
  // drawnCounts tallies the tiles of each kind drawn so far. It goes into the examination's
  // record.
  ++drawnCounts.at(static_cast<size_t>(rules::KindOf(tile)));
  PlaySE(kTileSoundFirst + rules::ApplicationRandom().Next() % 2);
}

void CPuzzleScene::DealAnimation() {
  // Each step waits out counter, starts the wall's animation if it is idle, and once the animation
  // is done moves the tiles into the hand.
  if (counter > 0) {
    --counter;
  } else if (dealStep < kDealSteps) {
    // Three steps of four tiles, then one.
    const int n = dealStep < 3 ? 4 : 1;
    if (wall->animationDone) {
      for (int i = 0; i < n; ++i) {
        const rules::TileId tile = puzzleWall.DrawLive();
        NoteTileFromWall(tile);
        hand->AddTile(tile, false);
      }
      // Two frames pass between deal steps.
      counter = 2;
      wall->ClearDealFlags();
      ++dealStep;
    } else if (!wall->animating) {
      // The step's tiles all fly to its first slot.
      for (int i = 0; i < n; ++i) wall->DealStep(0, dealStep * 4, false);
    }
  }
  // This is checked after the step, so the last step leads into the wait on the same frame. The
  // hand then holds 4 + 4 + 4 + 1 = 13 tiles.
  if (dealStep >= kDealSteps) {
    hand->SetAutoPlay(false);
    hand->AutoSortHand();
    nextState = PUZZLE_PLAY;
    state = PUZZLE_WAIT;
    seat = 0;
    counter = 10;
  }
}

void CPuzzleScene::Play() {
  // Input is off unless the branch below is waiting for the player.
  handModel.inputEnabled = false;
  // counter runs down to kDrawCounter, where the draw waits on the wall's animation. Values below
  // it are the player's turn.
  if (counter == kDrawCounter) {
    DrawStep();
  } else if (counter > kDrawCounter) {
    --counter;
  } else {
    handModel.inputEnabled = true;
    // A discard updates the shanten label, goes to the river with the riichi flag, and waits ten
    // frames before the next draw.
    if (const CHandModel::Discard discard = handModel.TakeDiscard(); discard.tile != rules::NO_TILE) {
      UpdateShantenLabel();
      handModel.inputEnabled = false;
      rivers[static_cast<size_t>(seat)]->Discard(discard.tile, discard.style, riichiDiscard, 0);
      counter = 10;
      nextState = PUZZLE_PLAY;
      state = PUZZLE_WAIT;
    } else if (handModel.HasAction()) {
      TakeAction();
    }
  }
}

void CPuzzleScene::DrawStep() {
  if (wall->animationDone) {
    GetGlobalTable().referee.gp_lp = seat;
    // After a kan the draw comes from the replacement tiles, otherwise from the live wall.
    const rules::TileId tile = replacementPending ? puzzleWall.DrawReplacement() : puzzleWall.DrawLive();
    // This is read after the draw, so it is true on the draw of the last live tile.
    const bool wallEmpty = puzzleWall.LiveLeft() == 0;
    NoteTileFromWall(tile);
    hand->OnTileDrawn(tile, replacementPending, wallEmpty && !replacementPending, wallEmpty);
    handModel.sort.suitOrder = -1;
    handModel.sort.movesMade = 0;
    UpdateShantenLabel();
    // A replacement draw does not count as a turn.
    if (!replacementPending) UpdateTurnLabel();
    wall->ClearDealFlags();
    counter = 6;
    riichiDiscard = false;
    replacementPending = false;
  } else if (!wall->animating) {
    // With no live tile left, the next draw becomes the end of the problem instead.
    if (puzzleWall.LiveLeft() == 0) {
      ExhaustiveDraw();
    } else {
      wall->DealStep(0, handModel.TileCount() - 1, replacementPending);
    }
  }
}

void CPuzzleScene::TakeAction() {
  const CHandModel::Action action = handModel.TakeAction();
  actionBits = action.bits;
  // Several bits together read as COM_UNSELECTED and do nothing.
  actionIndex = CommandOfBits(actionBits);
  switch (actionIndex) {
    case rules::COM_KAN:
      tablePanel->ShowSeatSpeech(0, kKanSpeech, action.style);
      // Here state is PUZZLE_PLAY, so after the wait Play meets counter at kDrawCounter and
      // replacementPending, and draws a replacement at once.
      counter = kDrawCounter;
      replacementPending = true;
      nextState = state;
      // A kan reveals another indicator, shown on the wall and noted by the hand.
      puzzleWall.RevealIndicator();
      wall->ShowIndicators();
      hand->NoteTile(true, puzzleWall.LastIndicator());
      state = PUZZLE_WAIT;
      handModel.inputEnabled = false;
      break;
    case rules::COM_REACH:
      // riichiDiscard marks the next discard. DrawStep clears it on the following draw.
      riichiDiscard = true;
      riichiStick = static_cast<CRiichiStick*>(AttachTask(new CRiichiStick(0), this));
      tablePanel->ShowSeatSpeech(0, kRiichiSpeech, action.style);
      break;
    case rules::COM_TSUMO: Win(action.style); break;
    default: break;
  }
}

void CPuzzleScene::ExhaustiveDraw() {
  hand->SetAutoPlay(true);
  resultPanel = static_cast<CResultPanel*>(
      AttachTask(new CResultPanel(HAND_END_EXHAUSTIVE_DRAW, handModel.handResult, wall, {}), this));
  infoPanel->DisableAutoSortButton();
  CGameData& data = Data();
  if (mode == MODE_EXAM) {
    // A drawn problem counts as thirty turns.
    const ExamAnswer answer{shownShanten == 0, false, 0, 0, kDrawnExamTurns};
    TellSaveFailure(RecordExamAnswer(answer, drawnCounts, data.play_record, data.exam_tally));
  } else {
    // Practice only marks the series as started, so the rules screen is not shown again.
    data.exam_tally.answered = 1;
  }
  state = PUZZLE_CLEANUP;
}

void CPuzzleScene::Win(int callStyle) {
  tablePanel->ShowSeatSpeech(0, kTsumoSpeech, callStyle);
  hand->SetAutoPlay(true);
  hand->RefreshDoraCounts(&puzzleWall);
  resultPanel = static_cast<CResultPanel*>(
      AttachTask(new CResultPanel(HAND_END_TSUMO, handModel.handResult, wall, {}), this));
  const rules::CHandResult r = handModel.handResult;
  // The total is counted in hundreds: a payment of 80 records 8000 points.
  const int points = rules::GetTotalPayment(r.scalias, r.i_tsm, r.i_oya) * 100;
  CGameData& data = Data();
  if (mode == MODE_EXAM) {
    CountYaku(r, data.exam_tally);
    // The answer records a win with its han, its points and the turns counted by UpdateTurnLabel.
    const ExamAnswer answer{true, true, WinHan(r), points, turns};
    TellSaveFailure(RecordExamAnswer(answer, drawnCounts, data.play_record, data.exam_tally));
  } else {
    data.exam_tally.answered = 1;
  }
  infoPanel->DisableAutoSortButton();
  state = PUZZLE_CLEANUP;
}

void CPuzzleScene::Cleanup() {
  // Cleanup waits for the player to close the result panel, then removes the hand, the river and
  // the wall.
  if (resultPanel == nullptr || !resultPanel->Closed()) return;
  hand->Kill();
  hand = nullptr;
  rivers[0]->Kill();
  rivers[0] = nullptr;
  wall->Kill();
  wall = nullptr;
  state = PUZZLE_NEXT;
}

void CPuzzleScene::PushNext() {
  CGameData& data = Data();
  int command = SCENE_PRACTICE;
  // In the examination, once answered reaches kExamProblemCount the results scene follows; before
  // that, another examination problem. Practice always repeats.
  if (mode == MODE_EXAM) command = data.exam_tally.answered >= kExamProblemCount ? SCENE_EXAM_RESULT : SCENE_EXAM;
  data.scene_commands.push_back(command);
}

void CPuzzleScene::UpdateTurnLabel() {
  ++turns;
  // The old label goes before the new one, so one turn label is up at a time.
  if (turnLabel != nullptr) turnLabel->Kill();
  turnLabel = static_cast<CLabel*>(AttachTask(MakeLabel(TurnLabelText(turns), {556, 456}, kStatusLabelLayer, 48), this));
}

void CPuzzleScene::UpdateShantenLabel() {
  const int s = handModel.riichiShanten;
  // Only a change of shanten remakes the label.
  if (s == shownShanten) return;
  shownShanten = s;
  if (shantenLabel != nullptr) shantenLabel->Kill();
  shantenLabel =
      static_cast<CLabel*>(AttachTask(MakeLabel(ShantenLabelText(s), {68, 456}, kStatusLabelLayer, 48), this));
}

CTask* MakePuzzleScene(CGameFrame* /*frame*/, int command) {
  // Any command other than SCENE_EXAM makes practice.
  return new CPuzzleScene(command == SCENE_EXAM ? CPuzzleScene::MODE_EXAM : CPuzzleScene::MODE_PRACTICE);
}

}  // namespace app

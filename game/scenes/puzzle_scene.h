// CPuzzleScene: one tile-efficiency problem on the full game screen, in the
// practice or the examination mode. The problem number shuffles the wall;
// 82 tiles leave it unseen, 13 are dealt in four steps, and the player
// draws and discards alone (declaring riichi or a closed kan) until a win
// by self-draw or the end of the live wall. The result panel then shows the
// score or the draw, and closing it asks for the next problem (the
// examination's result after its tenth). Each problem is a scene of its own.
#pragma once

#include <array>

#include "game/scenes/puzzle_texts.h"
#include "game/frame/task.h"
#include "game/rules/puzzle_wall.h"
#include "game/table/hand/hand_model.h"
#include "game/table/panels/table_info_model.h"
#include "game/rules/tiles.h"
#include "sdk/draw/planes/fast_plane.h"

namespace app {

class CGameFrame;
struct CGameData;
class CHandPanel;
class CLabel;
class CPuzzleInfoPanel;
class CPuzzleRuleScreen;
class CResultPanel;
class CRiichiStick;
class CRiverView;
class CTableInfoPanel;
class CWallView;

enum PuzzleState : int {
  PUZZLE_SETUP = 0,
  PUZZLE_RULES = 1,
  PUZZLE_NEW_PROBLEM = 3,
  PUZZLE_DEAL = 4,
  PUZZLE_DEAL_ANIMATION = 5,
  PUZZLE_PLAY = 7,
  PUZZLE_CLEANUP = 8,
  PUZZLE_WAIT = 9,
  PUZZLE_NEXT = 10,
};

class CPuzzleScene : public CTask {
 public:
  enum Mode : int { MODE_PRACTICE = 0, MODE_EXAM = 1 };
  // Within PUZZLE_PLAY: the draw, and the player's turn below it; above it
  // the pause after a discard.
  static constexpr int kDrawCounter = 7;
  static constexpr int kHiddenTiles = 82;
  static constexpr int kDrawnExamTurns = 30;

  explicit CPuzzleScene(int mode);

  // The state step, before the children move: it reads the flags they set
  // in the frame before.
  void OnPreMove() override;
  void OnDraw() override;

  void UpdateTurnLabel();
  void UpdateShantenLabel();

  tamskGameSDK3rd::Draw::CFastPlane background;
  int state = PUZZLE_SETUP;
  int nextState = PUZZLE_SETUP;
  int seat = 0;
  // What the table's head-up display shows of the game: dice and dealers.
  TableInfoModel tableInfo;
  bool riichiDiscard = false;
  // The problem's wall, and its view on the table while the problem plays.
  rules::CPuzzleWall puzzleWall;
  CWallView* wall = nullptr;
  std::array<CRiverView*, 4> rivers{};
  // The player's hand, and its panel while the problem plays.
  CHandModel handModel;
  CHandPanel* hand = nullptr;
  CTableInfoPanel* tablePanel = nullptr;
  CResultPanel* resultPanel = nullptr;
  CPuzzleInfoPanel* infoPanel = nullptr;
  CRiichiStick* riichiStick = nullptr;
  CPuzzleRuleScreen* ruleScreen = nullptr;
  CLabel* shantenLabel = nullptr;
  CLabel* turnLabel = nullptr;
  int counter = 0;
  int dealStep = 0;
  int myOrderIndex = 0;
  int dealerOrderIndex = 0;
  int dealerRelative = 0;
  int shownShanten = 9;  // never a real count: the first update makes the label
  int turns = 0;
  ProblemNumber problem{0, 0};
  int actionIndex = 0;
  int actionBits = 0;
  bool replacementPending = false;
  int mode;
  std::array<int, rules::KIND_COUNT> drawnCounts{};

 private:
  void Setup();
  void NewProblem();
  void Deal();
  void DealAnimation();
  void Play();
  // The tile drawn at counter 7, or the next flight, or the end of the wall.
  void DrawStep();
  void TakeAction();
  void ExhaustiveDraw();
  // The player won by tsumo, declared in `callStyle`.
  void Win(int callStyle);
  void Cleanup();
  void PushNext();
  // The hand's tile from the wall: counted and sounded.
  void NoteTileFromWall(rules::TileId tile);
  CGameData& Data();
};

CTask* MakePuzzleScene(CGameFrame* frame, int command);

}  // namespace app

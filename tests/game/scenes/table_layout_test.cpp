// The game screen laid out at its fullest, with the real pictures: a river
// of 27 discards, four closed kans, a riichi and a win with their balloons
// and the score panel, the examination's title and problem number. In every
// frame in which nothing is in flight, no sprite crosses the table's right
// edge (the screen's bottom row may clip a plate on the table's border), and
// no two panels that the player reads at the same time cover each other's
// pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/frame/scene_command.h"
#include "game/scenes/discard_river.h"
#include "game/scenes/puzzle_info_panel.h"
#include "game/scenes/puzzle_scene.h"
#include "game/scenes/riichi_stick.h"
#include "game/widgets/label.h"
#include "game/widgets/panel.h"
#include "game/rules/runtime_random.h"
#include "game/table/hand/hand_meld_sprite.h"
#include "game/table/hand/hand_panel.h"
#include "game/render/locked_pixels.h"
#include "game/table/panels/effective_tile_panel.h"
#include "game/table/panels/hand_result_panel.h"
#include "game/table/panels/result_caption_panel.h"
#include "game/table/panels/speech_balloon.h"
#include "game/table/panels/table_info_panel.h"
#include "game/table/panels/wall_view.h"
#include "game/table/panels/yaku_score_panel.h"
#include "tests/game/scenes/rigged_walls.h"
#include "tests/game/scenes/screens_fixture.h"

namespace app {
namespace {

constexpr int kTableSide = 768;

// One panel's pictures on the screen: the boxes of their drawn pixels.
struct Group {
  std::string name;
  std::vector<RECT> boxes;
};

// The box of the pixels of a picture that are not transparent, for pictures
// turned by whole quarters; other sprites answer their bounds. A picture's
// transparent margin is not part of what the player sees.
RECT DrawnBox(const table::SpriteRecord& sprite) {
  if (sprite.kind == table::SPRITE_RECT || sprite.angle % 256 != 0 || sprite.plane == nullptr) return sprite.bounds;
  const table::CLockedPixels pixels(sprite.plane);
  if (!pixels) return sprite.bounds;
  int left = pixels.Width(), top = pixels.Height(), right = -1, bottom = -1;
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) {
      if ((pixels.At(x, y) >> 24) < 32) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {0, 0, 0, 0};
  const LONG x = sprite.bounds.left;
  const LONG y = sprite.bounds.top;
  if (sprite.angle == 0) return {x + left, y + top, x + right + 1, y + bottom + 1};
  // Turned about its centre: the box turned either way, joined.
  const int w = pixels.Width(), h = pixels.Height();
  const int reach = std::max({w / 2 - left, right + 1 - w / 2, h / 2 - top, bottom + 1 - h / 2});
  const LONG cx = (sprite.bounds.left + sprite.bounds.right) / 2;
  const LONG cy = (sprite.bounds.top + sprite.bounds.bottom) / 2;
  return {cx - reach, cy - reach, cx + reach, cy + reach};
}

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

std::string BoxText(const RECT& r) {
  std::ostringstream out;
  out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
  return out.str();
}

class TableLayoutTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    UseBuiltDataSet();
  }

  // The sprites that `task` and its subtree add, less those of `except`
  // subtrees. The renderer marks every sprite done when it renders; drawing
  // the subtree again marks its own sprites not done, which tells them
  // apart. The frame's own draw pass adds the same sprites again.
  std::vector<table::SpriteRecord> SpritesOf(CTask* task, const std::vector<CTask*>& except = {}) {
    std::vector<table::SpriteRecord> excluded;
    for (CTask* other : except) {
      if (other == nullptr) continue;
      for (const table::SpriteRecord& s : Drawn(other)) excluded.push_back(s);
    }
    std::vector<table::SpriteRecord> own;
    for (const table::SpriteRecord& s : Drawn(task)) {
      const bool isExcluded = std::any_of(excluded.begin(), excluded.end(), [&](const table::SpriteRecord& e) {
        return !table::SpriteRecordLess()(s, e) && !table::SpriteRecordLess()(e, s);
      });
      if (!isExcluded) own.push_back(s);
    }
    return own;
  }

  std::vector<table::SpriteRecord> Drawn(CTask* task) {
    table::CSpriteRenderer& renderer = Frame().GetRenderer();
    renderer.ForEachSprite([](const table::SpriteRecord& s) { const_cast<table::SpriteRecord&>(s).done = true; });
    DrawTaskTree(task);
    std::vector<table::SpriteRecord> drawn;
    renderer.ForEachSprite([&](const table::SpriteRecord& s) {
      if (!s.done) drawn.push_back(s);
    });
    return drawn;
  }

  // What the player reads of a group: pictures and texts, not the boxes
  // and washes behind them.
  static Group Readable(const std::string& name, const std::vector<table::SpriteRecord>& sprites) {
    Group group{name, {}};
    for (const table::SpriteRecord& s : sprites) {
      if (s.kind == table::SPRITE_RECT) continue;
      const RECT box = DrawnBox(s);
      if (!Empty(box)) group.boxes.push_back(box);
    }
    return group;
  }

  // Every panel of the scene as a group. Labels and their framing panels
  // are named by their place, so that a label on its own panel is allowed.
  std::vector<Group> Groups(CPuzzleScene& scene) {
    std::vector<Group> groups;
    std::vector<CTask*> slots;
    for (int seat = 0; seat < 4; ++seat) {
      if (CSpeechSlot* slot = scene.tablePanel->SpeechSlot(seat)) slots.push_back(slot);
    }
    groups.push_back(Readable("table centre", SpritesOf(scene.tablePanel, slots)));
    groups.push_back(Readable("balloons", [&] {
      std::vector<table::SpriteRecord> all;
      for (CTask* slot : slots) {
        for (const table::SpriteRecord& s : SpritesOf(slot)) all.push_back(s);
      }
      return all;
    }()));
    if (scene.wall != nullptr) groups.push_back(Readable("wall", SpritesOf(scene.wall)));
    if (scene.rivers[0] != nullptr) groups.push_back(Readable("river", SpritesOf(scene.rivers[0])));
    if (scene.hand != nullptr) {
      CTask* effective = scene.hand->EffectivePanel();
      groups.push_back(Readable("hand", SpritesOf(scene.hand, {effective})));
      if (effective != nullptr) groups.push_back(Readable("effective tiles", SpritesOf(effective)));
    }
    if (scene.riichiStick != nullptr) groups.push_back(Readable("riichi stick", SpritesOf(scene.riichiStick)));
    groups.push_back(Readable("side buttons", SpritesOf(scene.infoPanel)));
    if (CResultPanel* result = scene.resultPanel) {
      CTask* sheet = result->yakuPanel != nullptr ? static_cast<CTask*>(result->yakuPanel) : result->captionPanel;
      groups.push_back(Readable("score sheet", SpritesOf(sheet)));
      // The close button's backdrop is read as part of the button.
      std::vector<table::SpriteRecord> close = SpritesOf(result, {sheet});
      Group button = Readable("close button", close);
      for (const table::SpriteRecord& s : close) {
        if (s.kind == table::SPRITE_RECT) button.boxes.push_back(s.bounds);
      }
      groups.push_back(button);
    }
    for (CTask* child : scene.GetChildren()) {
      const bool label = dynamic_cast<CLabel*>(child) != nullptr;
      if (!label && dynamic_cast<CPanel*>(child) == nullptr) continue;
      std::vector<table::SpriteRecord> sprites = SpritesOf(child);
      Group group = Readable(label ? "label" : "label panel", sprites);
      for (const table::SpriteRecord& s : sprites) {
        if (!label) group.boxes.push_back(s.bounds);
      }
      groups.push_back(group);
    }
    return groups;
  }

  // Pairs that lie one over the other by design: the effective-tile list
  // is a sheet over the table's middle, the score sheet one over the whole
  // table, and a label stands on its own panel.
  static bool MayOverlap(const std::string& a, const std::string& b) {
    const auto either = [&](const std::string& x, const std::string& y) {
      return (a == x && b == y) || (a == y && b == x);
    };
    if (either("label", "label panel")) return true;
    for (const char* under : {"table centre", "wall", "riichi stick"}) {
      if (either("effective tiles", under)) return true;
    }
    for (const char* under : {"table centre", "wall", "river", "hand", "label", "label panel", "riichi stick",
                              "effective tiles"}) {
      if (either("score sheet", under)) return true;
    }
    return false;
  }

  // The checks of one frame. A fault is reported once, with the first
  // frame that shows it.
  void CheckLayout(CPuzzleScene& scene, int frame) {
    ++checkedFrames_;
    const std::vector<Group> groups = Groups(scene);
    for (const Group& g : groups) {
      for (const RECT& box : g.boxes) {
        const bool onTable = box.right <= kTableSide;
        const bool onSide = box.left >= kTableSide;
        if ((!onTable && !onSide) || box.left < 0 || box.top < 0) {
          Report(frame, g.name + " " + BoxText(box) + " crosses the table's edge");
        }
      }
    }
    for (size_t i = 0; i < groups.size(); ++i) {
      for (size_t j = i + 1; j < groups.size(); ++j) {
        const Group& a = groups[i];
        const Group& b = groups[j];
        if (a.name == b.name && a.name != "label" && a.name != "label panel") continue;
        if (MayOverlap(a.name, b.name)) continue;
        for (const RECT& x : a.boxes) {
          for (const RECT& y : b.boxes) {
            if (Overlap(x, y)) Report(frame, a.name + " " + BoxText(x) + " covers " + b.name + " " + BoxText(y));
          }
        }
      }
    }
  }

  void Report(int frame, const std::string& fault) {
    if (std::find(faults_.begin(), faults_.end(), fault) != faults_.end()) return;
    faults_.push_back(fault);
    ADD_FAILURE() << "frame " << frame << ": " << fault;
  }

  // True in frames in which nothing flies: the player's turn with the wall
  // and the riichi stick at rest, or a result with its close button.
  static bool AtRest(CPuzzleScene& scene) {
    if (scene.riichiStick != nullptr && (scene.riichiStick->moving || scene.riichiStick->frame < 8)) return false;
    if (scene.resultPanel != nullptr) return scene.resultPanel->buttons[0] != nullptr;
    return scene.state == PUZZLE_PLAY && scene.counter == 6 && scene.wall != nullptr && !scene.wall->animating &&
           scene.hand != nullptr && scene.handModel.AtRest();
  }

  // Plays a problem from its start: `rig` lays the wall before the deal,
  // `keyFor` names the key to press on the player's turn (0 none), and
  // the result is closed once it has been checked for a while.
  void Play(int mode, int frames, const std::function<void(rules::CPuzzleWall&)>& rig,
            const std::function<int(CPuzzleScene&)>& keyFor) {
    StartAt(mode == CPuzzleScene::MODE_EXAM ? SCENE_EXAM : SCENE_PRACTICE);
    AtFrame(2, [] { rules::ApplicationRandom().Seed(7); });
    int held = 0;
    int resultFrames = 0;
    for (int f = 3; f <= frames; ++f) {
      AtFrame(f, [this, f, rig, keyFor, &held, &resultFrames] {
        if (held != 0) Video().InjectKey(GameWindow(), 0, held, false, false);
        const bool released = held != 0;
        held = 0;
        CPuzzleScene* scene = FindTask<CPuzzleScene>();
        if (scene == nullptr) return;
        if (scene->state == PUZZLE_DEAL_ANIMATION && scene->hand != nullptr && scene->hand->TileCount() == 0) {
          rig(scene->puzzleWall);
        }
        if (AtRest(*scene)) {
          CheckLayout(*scene, f);
          if (scene->resultPanel != nullptr) {
            KeepNextFrame(f, ::testing::UnitTest::GetInstance()->current_test_info()->name());
          }
        }
        if (released) return;
        int key = 0;
        if (scene->ruleScreen != nullptr) {
          key = kKeyEnter;
        } else if (scene->resultPanel != nullptr) {
          if (scene->resultPanel->buttons[0] != nullptr && ++resultFrames > 20) key = kKeyEnter;
        } else if (scene->state == PUZZLE_PLAY && scene->counter == 6 && scene->hand->TileCount() % 3 == 2) {
          key = keyFor(*scene);
        }
        if (key != 0) {
          Video().InjectKey(GameWindow(), 0, key, false, true);
          held = key;
        }
      });
    }
    Run(frames);
  }

  // Keeps the next frame, once, to be written as `name`.png into
  // KV_FRAMES_DIR when that names a folder, for a person to look at.
  void KeepNextFrame(int frame, const std::string& name) {
    if (std::getenv("KV_FRAMES_DIR") == nullptr || kept_.count(name) != 0) return;
    kept_[name] = frame + 1;
    CaptureFrame(frame + 1);
  }
  void TearDown() override {
    if (const char* folder = std::getenv("KV_FRAMES_DIR")) {
      for (const auto& [name, frame] : kept_) {
        if (CapturedFrames().count(frame) == 0) continue;
        CapturedFrames().at(frame).SavePng(std::filesystem::path(folder) / (name + ".png"));
      }
    }
    ScreensTest::TearDown();
  }

  int checkedFrames_ = 0;
  std::vector<std::string> faults_;
  std::map<std::string, int> kept_;
};

constexpr int kKanKey = 0x2C;     // Z
constexpr int kTsumoKey = 0x2F;   // V
constexpr int kRiichiKey = 0x39;  // Space

// The drawn tile goes every turn: the river grows to all 27 discards and
// the wall runs out.
TEST_F(TableLayoutTest, AnExaminationProblemPlayedToTheLastDiscard) {
  int mostDiscards = 0;
  Play(CPuzzleScene::MODE_EXAM, 1100, [](rules::CPuzzleWall&) {}, [&](CPuzzleScene& scene) {
    mostDiscards = std::max(mostDiscards, static_cast<int>(scene.rivers[0]->tiles.size()));
    return kKeyEnter;
  });
  EXPECT_EQ(mostDiscards, 26);  // the 27th is laid as the last draw's turn ends
  EXPECT_GT(checkedFrames_, 50);
  EXPECT_NE(std::find(Commands().begin(), Commands().end(), SCENE_EXAM), Commands().end());
}

// 111m 222m 333m 444m and a 9p; the first draw and the four replacements
// bring each fourth copy in turn, so every draw offers a kan.
TEST_F(TableLayoutTest, FourClosedKansThenTheRestOfTheWall) {
  size_t kans = 0;
  int widestRight = 0;
  Play(
      CPuzzleScene::MODE_PRACTICE, 1100,
      [](rules::CPuzzleWall& wall) {
        std::vector<rules::TileId> hand;
        for (int kind = 0; kind < 4; ++kind) {
          for (int copy = 0; copy < 3; ++copy) hand.push_back(static_cast<rules::TileId>(copy * 64 + kind));
        }
        hand.push_back(9 + 8);  // 9p
        RearrangeWall(wall, [&](rules::CPuzzleWall::Tiles& tiles) {
          LayRiggedHand(tiles, hand);
          tiles[95] = 192 + 0;
          tiles[134] = 192 + 1;
          tiles[135] = 192 + 2;
          tiles[132] = 192 + 3;
          tiles[133] = 64 + 30;  // a north wind
        });
      },
      [&](CPuzzleScene& scene) {
        for (const CHandMeldSprite* meld : scene.hand->MeldSprites()) widestRight = std::max(widestRight, meld->RightEnd());
        kans = std::max(kans, scene.hand->MeldSprites().size());
        return scene.handModel.Offers(rules::COM_KAN) ? kKanKey : kKeyEnter;
      });
  EXPECT_EQ(kans, 4u);
  EXPECT_GT(widestRight, 0);
  EXPECT_LE(widestRight, kTableSide);
  EXPECT_GT(checkedFrames_, 50);
}

// Riichi on the first draw, the win on the second: the riichi stick at rest,
// both balloons, and the score sheet with its total.
TEST_F(TableLayoutTest, RiichiAndAWinWithTheirBalloons) {
  bool riichi = false;
  bool won = false;
  Play(CPuzzleScene::MODE_EXAM, 400, RigWinningWall, [&](CPuzzleScene& scene) {
    if (scene.handModel.Offers(rules::COM_TSUMO)) {
      won = true;
      return kTsumoKey;
    }
    if (!riichi && scene.handModel.Offers(rules::COM_REACH)) {
      riichi = true;
      return kRiichiKey;
    }
    return kKeyEnter;
  });
  EXPECT_TRUE(riichi);
  EXPECT_TRUE(won);
  EXPECT_GT(checkedFrames_, 20);
}

}  // namespace
}  // namespace app

/*
 * Lays out the legend of the opened wall as plain text and tile records, then turns them into
 * label and tile-sprite children over a faded backdrop. LayOutWallGuide reads only WallGuideFacts,
 * so a layout can be built and compared without a renderer. CWallGuidePanel gathers those facts
 * from a CWallView and the turn order. The section builders append to one layout in a fixed order:
 * winning tiles, the player's draws, the next four draws, then the dead wall.
 */
#include "game/table/panels/wall_guide_panel.h"

#include "game/frame/game_frame.h"
#include "game/widgets/faded_panel.h"
#include "game/table/panels/explanation_label.h"
#include "game/table/panels/tile_sprite.h"
#include "game/table/panels/wall_view.h"

namespace app {
namespace {

constexpr int kCaptionLayer = 800;
constexpr int kTilesPerRow = 9;

// Replacement tiles are taken in this order of deal indices.
constexpr std::array<int, 4> kReplacementOrder = {134, 135, 132, 133};
// Indexed by seat relative to the player, with 0 the player; each name is split over two lines to
// fit beside a single tile.
constexpr std::array<const char*, 4> kSeatCaptions = {"自\n家", "下\n家", "対\n面", "上\n家"};
constexpr int kIndicatorPairs = 5;

class GuideBuilder {
 public:
  explicit GuideBuilder(WallGuideLayout& layout) : layout_(layout) {}
  void Text(const std::string& text, int x, int y, int size = 16) { layout_.texts.push_back({text, x, y, size}); }
  void Tile(rules::TileId tile, int x, int y, std::uint32_t tint) { layout_.tiles.push_back({tile, x, y, tint}); }

 private:
  WallGuideLayout& layout_;
};

void AddWinningTiles(GuideBuilder& guide, const WallGuideFacts& facts) {
  guide.Text("あなたの\n和了牌", 200, 200);
  std::vector<rules::TileKind> kinds;
  for (rules::TileKind kind = 0; kind < rules::KIND_COUNT; ++kind) {
    if (facts.wanted.Contains(kind)) kinds.push_back(kind);
  }
  const int count = static_cast<int>(kinds.size());
  // Ten kinds or more no longer fit beside the caption and are centred.
  int x = count >= 10 ? (768 - 30 * count) / 2 : 290;
  for (rules::TileKind kind : kinds) {
    // The second copy, so that no red five shows.
    guide.Tile(rules::MakeTileId(2, kind), x, 200, CWallView::kTintWanted);
    x += 30;
  }
}

void AddPlayerDraws(GuideBuilder& guide, const WallGuideFacts& facts, int live_end) {
  guide.Text("あなたの\n予定ツモ牌", 200, 260);
  // The player draws every fourth tile, starting where the turn order
  // comes round to the player.
  int shown = 0;
  // The start skips to the player's turn. With next_live 40 and next_seat 1 the first draw is 40 +
  // 3 = 43, then 47, 51 and so on, up to live_end.
  for (int j = facts.next_live + (4 - facts.next_seat) % 4; j < live_end; j += 4, ++shown) {
    const rules::TileId tile = (*facts.tiles)[j];
    // A winning tile takes the wanted tint whatever its place. Otherwise the first draw shares the
    // next-draws tint and the rest take the player's tint.
    const std::uint32_t tint = facts.wanted.Contains(rules::KindOf(tile)) ? CWallView::kTintWanted
                               : shown == 0                              ? CWallView::kTintNextDraws
                                                                         : CWallView::kTintPlayerDraws;
    // The first nine tiles fill one row. The rest wrap to a second row 50 pixels lower and 15
    // pixels further right.
    if (shown < kTilesPerRow) {
      guide.Tile(tile, 290 + 30 * shown, 260, tint);
    } else {
      guide.Tile(tile, 305 + 30 * (shown - kTilesPerRow), 310, tint);
    }
  }
}

void AddNextDraws(GuideBuilder& guide, const WallGuideFacts& facts, int live_end) {
  guide.Text("次のツモ牌", 200, 370);
  // k walks the next four draws in turn order, stopping early where the live wall ends.
  for (int k = 0; k < 4 && facts.next_live + k < live_end; ++k) {
    const int x = 200 + 50 * k;
    guide.Text(kSeatCaptions[(facts.next_seat + k) % 4], x, 392, 12);
    guide.Tile((*facts.tiles)[facts.next_live + k], x + 16, 392, CWallView::kTintNextDraws);
  }
}

void AddDeadWall(GuideBuilder& guide, const WallGuideFacts& facts) {
  guide.Text("リンシャン牌", 440, 370);
  // Only the replacement tiles not yet taken are shown, closed up to the left. With one taken,
  // indices 135, 132 and 133 sit at 440, 470 and 500.
  for (int r = facts.replacements_taken; r < static_cast<int>(kReplacementOrder.size()); ++r) {
    guide.Tile((*facts.tiles)[kReplacementOrder[r]], 440 + 30 * (r - facts.replacements_taken), 390,
               CWallView::kTintReplacement);
  }
  guide.Text("ドラ表示牌", 200, 460);
  guide.Text(" 表", 200, 490);
  guide.Text(" 裏", 200, 530);
  guide.Text("王牌（残し牌）", 420, 460);
  // Pair k holds deal index 130 - 2k in the upper row and 131 - 2k in the row under it. Shown
  // indicators line up from 230; the remaining pairs line up from 420. With two shown, pair 2 is
  // drawn at 420.
  for (int k = 0; k < kIndicatorPairs; ++k) {
    const bool indicator = k < facts.indicators_shown;
    const int place = indicator ? k : k - facts.indicators_shown;
    const int x = (indicator ? 230 : 420) + 30 * place;
    const std::uint32_t tint = indicator ? CWallView::kTintIndicator : CWallView::kTintDeadWall;
    // An empty entry keeps its place.
    for (const auto& [index, y] : {std::pair{130 - 2 * k, 480}, std::pair{131 - 2 * k, 520}}) {
      const rules::TileId tile = (*facts.tiles)[index];
      if (tile != rules::NO_TILE) guide.Tile(tile, x, y, tint);
    }
  }
}

}  // namespace

WallGuideLayout LayOutWallGuide(const WallGuideFacts& facts) {
  WallGuideLayout layout;
  GuideBuilder guide(layout);
  // The live wall ends one tile earlier for each replacement tile drawn.
  const int live_end = rules::CPuzzleWall::kLiveWallEnd - facts.replacements_taken;
  AddWinningTiles(guide, facts);
  AddPlayerDraws(guide, facts, live_end);
  AddNextDraws(guide, facts, live_end);
  AddDeadWall(guide, facts);
  return layout;
}

CWallGuidePanel::CWallGuidePanel(const CWallView& wall, const rules::KindSet& wanted) {
  WallGuideFacts facts;
  facts.tiles = &wall.Wall().AllTiles();
  // The next draw's deal index is the draw position counted from the break, passed through
  // CWallView::Wrap.
  facts.next_live = CWallView::Wrap(wall.DrawPosition() - wall.BreakPosition());
  facts.replacements_taken = wall.Wall().ReplacementsDrawn();
  facts.indicators_shown = wall.Wall().IndicatorsShown();
  facts.next_seat = SeatAfterTurn();
  facts.wanted = wanted;
  const WallGuideLayout layout = LayOutWallGuide(facts);
  for (const WallGuideText& text : layout.texts) {
    AddExplanationLabel(*this, text.text, text.x, text.y, text.size, kCaptionLayer);
  }
  for (const WallGuideTile& tile : layout.tiles) AttachTask(new CTileSprite(tile.tile, tile.x, tile.y, tile.tint), this);
}

// A 416-pixel square at (176, 176) on layer 500, below the tiles at 520 and the captions at 800.
void CWallGuidePanel::OnDraw() { DrawFadedPanel(GetContext()->GetRenderer(), 176, 176, 416, 416, 0xC0000000, 500); }

}  // namespace app

// CEffectiveTilePanel: the list of tile kinds that would improve the hand,
// each with the number of copies still to be had, in a translucent box
// under the label " 有効牌 ", with a large total text below. The hand panel
// owns it, empties it (count = 0), fills it and shows or hides it through
// the task's visible flag; it is built hidden.
#pragma once

#include <array>
#include <map>
#include <string>

#include "game/frame/task.h"
#include "game/rules/tiles.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace app {

using tamskGameSDK3rd::Draw::CTextFastPlane;

class CEffectiveTilePanel : public CTask {
 public:
  static constexpr int kMaxEntries = rules::KIND_COUNT;
  // Up to this many entries the list uses the large layout.
  static constexpr int kLargeLayoutEntries = 15;

  CEffectiveTilePanel();

  void OnDraw() override;

  // Appends a kind with its copies; a full list takes no more. The copies
  // show once LayoutEffectiveList has sized them.
  void AddEffectiveKind(rules::TileKind kind, int copies);
  // The total text, red when highlighted.
  void SetEffectiveSummary(const std::string& text, bool highlighted);
  // Sizes the "×" and the counts for the number of entries.
  void LayoutEffectiveList();

  CTextFastPlane totalText;
  CTextFastPlane timesSign;
  std::array<rules::TileKind, kMaxEntries> kinds{};
  std::array<int, kMaxEntries> copiesOf{};
  // Each entry's count text, set by LayoutEffectiveList: entries with the
  // same copies share a plane, rendered once for each layout's size and
  // kept, as the counts are the few numbers of copies left of a kind.
  std::array<CTextFastPlane*, kMaxEntries> countTexts{};
  std::map<int, CTextFastPlane> largeCountTexts;
  std::map<int, CTextFastPlane> smallCountTexts;
  int count = 0;
  int x = 52;
  int y = 156;
  // Flipped or advanced on every change of a text, so that its sprite is
  // added anew.
  int totalToggle = 0;
  std::array<int, kMaxEntries> entryToggle{};
};

}  // namespace app

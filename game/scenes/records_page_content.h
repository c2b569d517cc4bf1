// What each of the six records pages shows, worked out from the play record
// before any widget is made: the texts with their places, the tile pictures
// of the tiles page and the frames of the grades page. The records page
// turns the entries into widgets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/frame/play_record.h"

namespace app {

inline constexpr int kRecordsPageCount = 6;

struct RecordsPageEntry {
  enum Kind { kText, kTile, kPanel };
  Kind kind = kText;
  int x = 0;
  int y = 0;
  std::string markup;  // kText
  int tile = 0;        // kTile: the tile id shown
  int width = 0;       // kPanel
  int height = 0;      // kPanel
};

// The heading, the page name and the content of page 0 to 5, in the order
// they are made.
std::vector<RecordsPageEntry> BuildRecordsPageContent(int page, const PlayRecord& record);

}  // namespace app

// Feeds outside text to the table-state loader, with and without the deal
// from the wall and the player details. A refused text must leave the table
// as it was; a loaded one must hold a full wall and hands of real tiles.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/rules/seat_command.h"
#include "game/rules/table_state_text.h"
#include "game/rules/wall.h"
#include "tests/game/rules/table_fingerprint.h"

using namespace rules;

namespace {

void CheckLoaded(const CTable& table) {
  if (!table.wall || table.wall->tiles.size() != WALL_TILE_COUNT) std::abort();
  for (const auto& command : table.commands) {
    if (!command || command->ts_pai.size() > 14) std::abort();
    for (TileId tile : command->ts_pai) {
      if (!IsValidTileId(tile)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const bool dealFromWall : {false, true}) {
    CTable table;
    const std::string before = testing::TableFingerprint(table);
    if (LoadTableState(table, text, dealFromWall, true) == TableStateResult::kLoaded) {
      CheckLoaded(table);
    } else if (testing::TableFingerprint(table) != before) {
      std::abort();
    }
  }
  return 0;
}

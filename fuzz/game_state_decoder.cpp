// Feeds outside text to the online game-state decoder, as the service's
// state arrives in its shared buffer. A refused text must leave the table as
// it was; an accepted one must name a seat with a fresh command object and
// hold no more than the table can, and the table is then copied and walked.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "game/rules/seat_command.h"
#include "game/rules/table_copy.h"
#include "net/game_state_decoder.h"
#include "game/rules/game_state_text.h"
#include "tests/game/rules/table_fingerprint.h"

using namespace rules;

namespace {

// A table that already holds a meld and another seat's command object, so
// that appending and keeping run too.
void Prepare(CTable& table) {
  table.hands[1].tp_furo.push_back(CMeld(MakeTileId(0, 31), MakeTileId(1, 31), MakeTileId(2, 31), 1));
  table.CreateSeatCommand(2).ts_pai = {MakeTileId(0, 4), MakeTileId(1, 4)};
}

bool IsTileOrNone(TileId tile) { return tile == NO_TILE || IsValidTileId(tile); }

void CheckAccepted(const CTable& table, int ownSeat) {
  if (!IsSeat(ownSeat) || table.viewSeat != ownSeat || !table.commands[ownSeat]) std::abort();
  for (const CSeatHand& hand : table.hands) {
    if (hand.tp_furo.size() > 4 || hand.tp_psz < 0 || hand.tp_psz > 14) std::abort();
  }
  const TileVector& tiles = table.commands[ownSeat]->ts_pai;
  if (tiles.size() > 14 || !std::all_of(tiles.begin(), tiles.end(), IsTileOrNone)) std::abort();
}

// Reads every part of the table the way its users do.
void Walk(const CTable& table, int ownSeat) {
  CTable copy;
  CopyTable(copy, table);
  if (testing::TableFingerprint(copy) != testing::TableFingerprint(table)) std::abort();
  std::ostringstream out;
  for (const CSeatHand& hand : copy.hands) {
    for (const CMeld& meld : hand.tp_furo) meld.Text(out);
  }
  for (const CMeld& meld : copy.commands[ownSeat]->ts_fix.mentsu) meld.Text(out);
  for (TileId tile : copy.roundInfo.RevealedDoraIndicators()) out << TileText(tile);
  out << copy.commands[ownSeat]->judge.Verify();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t used = std::min(size, rules::GAME_STATE_TEXT_SIZE);
  std::copy_n(data, used, rules::GameStateText);
  if (used < rules::GAME_STATE_TEXT_SIZE) rules::GameStateText[used] = '\0';

  CTable table;
  Prepare(table);
  const std::string before = testing::TableFingerprint(table);
  int ownSeat = -1;
  if (!net::DecodeOnlineGameState(table, ownSeat)) {
    if (ownSeat != -1 || testing::TableFingerprint(table) != before) std::abort();
    return 0;
  }
  CheckAccepted(table, ownSeat);
  Walk(table, ownSeat);
  return 0;
}

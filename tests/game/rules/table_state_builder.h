// Writes table-state texts with the engine's own encoders, from a position
// described field by field, so that tests (and the fuzz corpus) can make
// good texts and spoil one field at a time.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/packed_game_events.h"
#include "game/rules/record_text_codec.h"
#include "game/rules/table_state_text.h"
#include "game/rules/tiles.h"
#include "game/rules/wall_position.h"

namespace rules::testing {

struct TableStateSeat {
  uint32_t sys = 0;
  uint32_t uid = 0;
  uint16_t startScore = 0;
  uint16_t handChange = 0;
  std::string name;  // EUC-JP bytes; 32 bytes leave no room for the ending zero
  uint16_t score = 250;
};

struct TableStateSetup {
  std::string head = "TSV1";  // the four characters that are not read
  char viewSeat = '0';
  std::array<uint8_t, 4> handSizes = {13, 13, 13, 13};
  std::array<uint8_t, WALL_TILE_COUNT> wall{};
  std::array<std::array<uint8_t, 14>, 4> handBlocks{};
  uint8_t roundWind = 0;
  uint8_t dealerPosition = 0;
  uint8_t honba = 0;
  uint8_t dealer = 0;
  std::array<uint8_t, 4> seatOrder = {0, 1, 2, 3};
  uint32_t startTime = 0;
  uint32_t gameId = 0;
  uint32_t tableId = 0;
  uint8_t die0 = 3;
  uint8_t die1 = 4;
  std::array<TableStateSeat, 4> seats;
  std::vector<GameEvent> events;
  // Raw bytes of each player-detail section, written behind the events.
  std::vector<std::string> detailSections;

  // The 136 tiles in order: copy 0 of kinds 0-33, then copies 1, 2 and 3.
  TableStateSetup() {
    for (int i = 0; i < WALL_TILE_COUNT; ++i) wall[i] = static_cast<uint8_t>(MakeTileId(i / 34, i % 34));
  }
};

inline void PutBigEndian(std::vector<uint8_t>& bytes, uint32_t value, int width) {
  for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

inline std::vector<uint8_t> TableStatePositionBytes(const TableStateSetup& setup) {
  std::vector<uint8_t> bytes(setup.handSizes.begin(), setup.handSizes.end());
  bytes.insert(bytes.end(), setup.wall.begin(), setup.wall.end());
  for (const auto& block : setup.handBlocks) bytes.insert(bytes.end(), block.begin(), block.end());
  bytes.insert(bytes.end(), {setup.roundWind, setup.dealerPosition, setup.honba, setup.dealer});
  bytes.insert(bytes.end(), setup.seatOrder.begin(), setup.seatOrder.end());
  PutBigEndian(bytes, setup.startTime, 4);
  PutBigEndian(bytes, setup.gameId, 4);
  PutBigEndian(bytes, setup.tableId, 4);
  bytes.insert(bytes.end(), {setup.die0, setup.die1});
  for (const TableStateSeat& seat : setup.seats) {
    PutBigEndian(bytes, seat.sys, 4);
    PutBigEndian(bytes, seat.uid, 4);
    PutBigEndian(bytes, seat.startScore, 2);
    PutBigEndian(bytes, seat.handChange, 2);
    std::array<uint8_t, 32> name{};
    std::copy_n(seat.name.begin(), std::min<size_t>(seat.name.size(), name.size()), name.begin());
    bytes.insert(bytes.end(), name.begin(), name.end());
  }
  for (const TableStateSeat& seat : setup.seats) PutBigEndian(bytes, seat.score, 2);
  return bytes;
}

inline void AppendDetailSection(std::string& text, const std::string& section) {
  const std::array<uint32_t, 1> count = {static_cast<uint32_t>(section.size())};
  EncodeWords(text, count);
  const std::vector<uint8_t> bytes(section.begin(), section.end());
  EncodeBytes(text, bytes);
}

inline std::string TableStateText(const TableStateSetup& setup) {
  std::string text = setup.head;
  text.push_back(setup.viewSeat);
  EncodeBytes(text, TableStatePositionBytes(setup));
  std::vector<GameEvent> events = setup.events;
  PackGameEvents(events, text);
  for (const std::string& section : setup.detailSections) AppendDetailSection(text, section);
  return text;
}

// Fields joined by tabs and ended by a zero byte, as a detail section holds them.
inline std::string DetailFields(const std::vector<std::string>& fields) {
  std::string section;
  for (size_t i = 0; i < fields.size(); ++i) section += fields[i] + (i + 1 < fields.size() ? "\t" : "");
  section.push_back('\0');
  return section;
}

}  // namespace rules::testing

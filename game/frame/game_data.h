// CGameData: the state every scene shares (the scene-command queue, the
// command being shown, the player's options, the play record and the
// examination in progress), reached only through a CGameDataHandle copy
// taken for the moment of use.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "game/frame/exam_tally.h"
#include "game/frame/play_record.h"
#include "game/rules/table.h"
#include "sdk/core/locked_counted_ptr.h"

namespace app {

// Screens push SceneCommand values at the back; the scene manager takes
// them from the front.
using SceneCommandQueue = std::deque<int>;

struct CGameData {
  // Sets the initial values, resets the tally and loads the play record
  // over its defaults, noting a damaged file for the player.
  CGameData();
  CGameData(const CGameData&) = delete;
  CGameData& operator=(const CGameData&) = delete;

  SceneCommandQueue scene_commands;
  int current_command = 0;
  bool auto_sort = true;
  std::array<std::uint8_t, 4> seat_marks{};
  std::string outgoing_messages;
  int player_number = 0;
  int player_points = -1;  // not known yet
  int points_for_next_game = 80;
  int countdown_handover = -1;
  bool explanation = false;
  bool saved_table_present = false;
  rules::CTable saved_table;
  PlayRecord play_record{};
  // Why the stored record was not used (a damaged file set aside), for the
  // player to read once at start; empty when the record loaded as stored.
  std::string play_record_notice;
  ExamTally exam_tally{};
  // Per-seat values waiting to be written into the global table's seat
  // statistics; nothing in this build sets the flag.
  bool seat_values_pending = false;
  std::array<std::array<int, 4>, 3> pending_seat_values{};
};

// The handle's lock guards each copy, its checked access and its release;
// the count that all copies share is atomic, so copies made and released on
// two threads at once keep it exact.
using CGameDataHandle = tamskGameSDK3rd::locked_counted_ptr<CGameData>;

// A handle holding `data` with one reference; with `owner` the last release
// deletes it.
CGameDataHandle MakeGameDataHandle(CGameData* data, bool owner);

// The table on which the game is played.
rules::CTable& GetGlobalTable();

// When a saved table is present: clears the mark, copies the saved table
// into the global table and answers true; otherwise false.
bool ApplySavedTable(CGameData& data);

}  // namespace app

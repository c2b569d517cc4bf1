#include "game/rules/table_state_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/rules/packed_game_events.h"
#include "game/rules/record_text_codec.h"
#include "game/rules/seat_command.h"
#include "game/rules/table_copy.h"
#include "game/rules/wall.h"
#include "sdk/file/kanji_code.h"

namespace rules {

namespace {

using tamskGameSDK3rd::ConvertKanjiCode;
using tamskGameSDK3rd::KANJI_CODE_EUC_JP;
using tamskGameSDK3rd::KANJI_CODE_SHIFT_JIS;

constexpr size_t kPositionStart = TABLE_STATE_VIEW_SEAT_CHAR + 1;
constexpr size_t kEventsStart = kPositionStart + EncodedByteLength(TABLE_STATE_POSITION_BYTES);
constexpr size_t kHandBlockBytes = 14;
constexpr size_t kNameBytes = 32;
constexpr size_t kDetailCountLength = EncodedWordLength(1);
// A detail section of this many bytes or more, like one of none, ends the details.
constexpr uint32_t kDetailBytesLimit = 4096;
constexpr int kDieFaces = 6;

struct SeatRecord {
  int32_t sys = 0;
  int32_t uid = 0;
  int32_t startScore = 0;
  int32_t handChange = 0;
  std::string name;  // Shift_JIS
  int32_t score = 0;
};

// The fixed part of the text, checked.
struct Position {
  std::optional<int32_t> viewSeat;
  TileVector wall;
  std::array<TileVector, SEAT_COUNT> hands;  // used only when not dealing from the wall
  int32_t roundWind = 0;                     // gp_lbak
  int32_t dealerPosition = 0;                // gp_loya
  int32_t honba = 0;                         // gp_lren
  int32_t dealer = 0;                        // gp_oya
  std::array<int32_t, SEAT_COUNT> seatOrder{};
  int32_t startTime = 0;
  uint32_t gameId = 0;
  uint32_t tableId = 0;
  int32_t die0 = 0;
  int32_t die1 = 0;
  std::array<SeatRecord, SEAT_COUNT> seats;
};

// The player-detail sections that were present with enough fields.
struct PlayerDetails {
  struct Profile {
    int32_t mflg = 0;
    int32_t lvl = 0;
    std::string area;
    std::string prof;
  };
  struct Ranking {
    int32_t mdl = 0;
    int32_t blt = 0;
  };
  struct Streaks {
    int32_t hata = 0;
    int32_t wseq = 0;
    int32_t wsq2 = 0;
  };
  std::optional<std::array<Profile, SEAT_COUNT>> profiles;
  std::optional<std::array<Ranking, SEAT_COUNT>> rankings;
  std::optional<std::array<Streaks, SEAT_COUNT>> streaks;
  int32_t roundWinds = 0;  // rp_bk, with the streaks
};

// Reads the decoded position bytes front to back; every read stays inside
// the fixed 402 bytes.
class PositionReader {
 public:
  explicit PositionReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint8_t Byte() { return bytes_[at_++]; }
  uint32_t BigEndian(int width) {
    uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | Byte();
    return value;
  }
  std::span<const uint8_t> Take(size_t count) {
    std::span<const uint8_t> taken = bytes_.subspan(at_, count);
    at_ += count;
    return taken;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

std::string ShiftJISFromEUC(std::string text) {
  ConvertKanjiCode(text, KANJI_CODE_SHIFT_JIS, KANJI_CODE_EUC_JP);
  return text;
}

bool IsDie(int32_t value) { return value >= 1 && value <= kDieFaces; }

// Appends the tiles to `tiles`, each a tile of the wall that `taken` does not
// hold yet; false at the first that is not.
bool TakeDistinctTiles(std::span<const uint8_t> bytes, std::array<bool, 256>& taken, TileVector& tiles) {
  for (uint8_t tile : bytes) {
    if (!IsValidTileId(tile) || taken[tile]) return false;
    taken[tile] = true;
    tiles.push_back(tile);
  }
  return true;
}

TableStateResult ReadPosition(std::string_view text, bool dealFromWall, Position& position) {
  if (text.size() < kEventsStart) return TableStateResult::kTooShort;
  const char viewSeat = text[TABLE_STATE_VIEW_SEAT_CHAR];
  if (viewSeat >= '0' && viewSeat <= '4') position.viewSeat = viewSeat - '0';

  std::array<uint8_t, TABLE_STATE_POSITION_BYTES> bytes{};
  if (!DecodeBytes(text.substr(kPositionStart), bytes)) return TableStateResult::kTooShort;
  PositionReader reader(bytes);

  std::array<uint8_t, SEAT_COUNT> handSizes{};
  for (uint8_t& size : handSizes) size = reader.Byte();
  std::array<bool, 256> inWall{};
  if (!TakeDistinctTiles(reader.Take(WALL_TILE_COUNT), inWall, position.wall)) return TableStateResult::kBadWall;

  // The hand blocks are read only when they are used; dealt hands replace them.
  std::array<bool, 256> inHands{};
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    std::span<const uint8_t> block = reader.Take(kHandBlockBytes);
    if (dealFromWall) continue;
    if (handSizes[seat] > kHandBlockBytes) return TableStateResult::kBadHandSize;
    if (!TakeDistinctTiles(block.first(handSizes[seat]), inHands, position.hands[seat])) {
      return TableStateResult::kBadHandTiles;
    }
  }

  position.roundWind = reader.Byte();
  position.dealerPosition = reader.Byte();
  position.honba = reader.Byte();
  position.dealer = reader.Byte();
  for (int32_t& seat : position.seatOrder) seat = reader.Byte();
  position.startTime = static_cast<int32_t>(reader.BigEndian(4));
  position.gameId = reader.BigEndian(4);
  position.tableId = reader.BigEndian(4);
  position.die0 = reader.Byte();
  position.die1 = reader.Byte();
  if (!IsSeat(position.roundWind) || !IsSeat(position.dealerPosition) || !IsSeat(position.dealer) ||
      !IsDie(position.die0) || !IsDie(position.die1)) {
    return TableStateResult::kBadRound;
  }
  if (!IsPermutationOfSeats(position.seatOrder)) return TableStateResult::kBadSeatOrder;

  for (SeatRecord& seat : position.seats) {
    seat.sys = static_cast<int32_t>(reader.BigEndian(4));
    seat.uid = static_cast<int32_t>(reader.BigEndian(4));
    seat.startScore = static_cast<int32_t>(reader.BigEndian(2));
    seat.handChange = static_cast<int32_t>(reader.BigEndian(2));
    std::span<const uint8_t> name = reader.Take(kNameBytes);
    const auto end = std::find(name.begin(), name.end(), 0);
    if (end == name.end()) return TableStateResult::kBadName;
    seat.name = ShiftJISFromEUC(std::string(name.begin(), end));
  }
  for (SeatRecord& seat : position.seats) seat.score = static_cast<int32_t>(reader.BigEndian(2));
  return TableStateResult::kLoaded;
}

bool IsLoggedSeat(int32_t seat) { return seat == -1 || IsSeat(seat); }
bool IsLoggedTile(int32_t tile) { return tile == NO_TILE || IsValidTileId(tile); }

TableStateResult ReadEvents(std::string_view text, std::vector<GameEvent>& events, size_t& used) {
  const std::optional<size_t> length = UnpackGameEvents(events, text);
  if (!length) return TableStateResult::kBadEvents;
  for (const GameEvent& event : events) {
    if (!IsLoggedSeat(event.seat) || !IsLoggedTile(event.tile) || !IsLoggedTile(event.secondTile)) {
      return TableStateResult::kBadEvents;
    }
  }
  used = *length;
  return TableStateResult::kLoaded;
}

// The fields of a detail section: a tab or zero byte ends a field, a zero
// byte also ends the reading, and bytes after the last end form no field.
std::vector<std::string> SplitFields(std::span<const uint8_t> bytes) {
  std::vector<std::string> fields;
  std::string field;
  for (uint8_t byte : bytes) {
    if (byte == '\t' || byte == 0) {
      fields.push_back(ShiftJISFromEUC(std::move(field)));
      field.clear();
      if (byte == 0) break;
    } else {
      field.push_back(static_cast<char>(byte));
    }
  }
  return fields;
}

// A decimal number read as the C library's atoi reads it (leading white
// space, a sign, the digits up to the first other character, 0 without
// digits), except that a number outside int32 is refused rather than left
// undefined.
std::optional<int32_t> ReadNumber(std::string_view field) {
  size_t i = 0;
  auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < field.size() && isSpace(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  const int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + (negative ? 1 : 0);
  int64_t value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = value * 10 + (field[i] - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// Reads the numbers at the given field indices; false when one is out of range.
template <size_t N>
bool ReadNumbers(const std::vector<std::string>& fields, const std::array<size_t, N>& indices,
                 const std::array<int32_t*, N>& targets) {
  for (size_t i = 0; i < N; ++i) {
    const std::optional<int32_t> number = ReadNumber(fields[indices[i]]);
    if (!number) return false;
    *targets[i] = *number;
  }
  return true;
}

// Section `section` (0-2) into `details`. A section with too few fields is
// skipped; false only for a number out of range.
bool ReadDetailSection(int section, const std::vector<std::string>& fields, PlayerDetails& details) {
  constexpr std::array<size_t, 3> kFieldsNeeded = {16, 8, 13};
  if (fields.size() < kFieldsNeeded[section]) return true;
  switch (section) {
    case 0: {
      std::array<PlayerDetails::Profile, SEAT_COUNT> profiles;
      for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
        PlayerDetails::Profile& p = profiles[seat];
        const size_t first = 4 * seat;
        if (!ReadNumbers<2>(fields, {first, first + 1}, {&p.mflg, &p.lvl})) return false;
        p.area = fields[first + 2];
        p.prof = fields[first + 3];
      }
      details.profiles = profiles;
      return true;
    }
    case 1: {
      std::array<PlayerDetails::Ranking, SEAT_COUNT> rankings;
      for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
        const size_t first = 2 * seat;
        if (!ReadNumbers<2>(fields, {first, first + 1}, {&rankings[seat].mdl, &rankings[seat].blt})) return false;
      }
      details.rankings = rankings;
      return true;
    }
    default: {
      std::array<PlayerDetails::Streaks, SEAT_COUNT> streaks;
      for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
        PlayerDetails::Streaks& s = streaks[seat];
        const size_t first = 3 * seat;
        if (!ReadNumbers<3>(fields, {first, first + 1, first + 2}, {&s.hata, &s.wseq, &s.wsq2})) return false;
      }
      if (!ReadNumbers<1>(fields, {3 * SEAT_COUNT}, {&details.roundWinds})) return false;
      details.streaks = streaks;
      return true;
    }
  }
}

TableStateResult ReadPlayerDetails(std::string_view text, PlayerDetails& details) {
  for (int section = 0; section < 3; ++section) {
    // The sections are optional: a text that ends here has no more of them.
    std::array<uint32_t, 1> count{};
    if (!DecodeWords(text, count)) break;
    if (count[0] == 0 || count[0] >= kDetailBytesLimit) break;
    std::vector<uint8_t> bytes(count[0]);
    const std::optional<size_t> used = DecodeBytes(text.substr(kDetailCountLength), bytes);
    if (!used) return TableStateResult::kBadDetails;
    text.remove_prefix(kDetailCountLength + *used);
    if (!ReadDetailSection(section, SplitFields(bytes), details)) return TableStateResult::kBadDetails;
  }
  return TableStateResult::kLoaded;
}

void ApplyPlayerDetails(CTable& table, const PlayerDetails& details) {
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    CSeatStats& stats = table.stats[seat];
    stats.up_mflg = 2;
    stats.up_lvl = 0;
    stats.up_area.clear();
    stats.up_prof.clear();
    if (details.profiles) {
      const PlayerDetails::Profile& p = (*details.profiles)[seat];
      stats.up_mflg = p.mflg;
      stats.up_lvl = p.lvl;
      stats.up_area = p.area;
      stats.up_prof = p.prof;
    }
    if (details.rankings) {
      stats.up_mdl = (*details.rankings)[seat].mdl;
      stats.up_blt = (*details.rankings)[seat].blt;
    }
    if (details.streaks) {
      stats.up_hata = (*details.streaks)[seat].hata;
      stats.up_wseq = (*details.streaks)[seat].wseq;
      stats.up_wsq2 = (*details.streaks)[seat].wsq2;
    }
  }
  if (details.streaks) table.rp_bk = details.roundWinds;
}

void ApplyRoundAndPlayers(CTable& table, const Position& position) {
  CReferee& referee = table.referee;
  referee.gp_lbak = position.roundWind;
  referee.gp_loya = position.dealerPosition;
  referee.gp_lren = position.honba;
  referee.gp_oya = position.dealer;
  referee.gp_oyj = position.seatOrder;
  referee.gp_btm = position.startTime;
  referee.gp_gid = position.gameId;
  referee.gp_tid = position.tableId;
  referee.gp_d0 = position.die0;
  referee.gp_d1 = position.die1;
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    const SeatRecord& record = position.seats[seat];
    CSeatStats& stats = table.stats[seat];
    stats.up_sys = record.sys;
    stats.up_uid = record.uid;
    stats.up_ssc = record.startScore;
    stats.up_dsc = record.handChange;
    stats.up_unm = record.name;
    stats.up_hsc = record.score;
  }
}

// Deals the four hands from the table's wall, the dealer's first, each to
// the seat at that distance from the dealer.
void DealFromWall(CTable& table) {
  table.roundInfo.SetWallBreak(true);
  std::array<TileVector, SEAT_COUNT> dealt;
  table.wall->Deal(table.roundInfo.yp_pw, dealt);
  const SeatIndex dealer = table.referee.gp_oya;
  if (!IsSeat(dealer)) return;
  for (int distance = 0; distance < SEAT_COUNT; ++distance) {
    const SeatIndex seat = table.stats[dealer].up_r2i[distance];
    if (IsSeat(seat)) table.Deal(seat, dealt[distance]);
  }
}

void ApplyTableState(CTable& table, const Position& position, bool dealFromWall, std::vector<GameEvent>& events,
                     const std::optional<PlayerDetails>& details) {
  if (position.viewSeat) table.viewSeat = *position.viewSeat;
  if (dealFromWall) {
    table.referee.gp_oya = 0;
    table.referee.gp_oyj = {0, 1, 2, 3};
    table.referee.gp_loya = 0;
    table.HandStart();
    table.GameStart();
  }
  // The round comes before the wall break so that the break is thrown with
  // the loaded dice and dealer, not those the table held before.
  ApplyRoundAndPlayers(table, position);

  CWall& wall = table.CreateWall();
  wall.tiles = position.wall;
  if (!dealFromWall) {
    // Only the dead wall is wanted from this deal; the hands are the text's.
    table.roundInfo.SetWallBreak(true);
    std::array<TileVector, SEAT_COUNT> unused;
    wall.Deal(table.roundInfo.yp_pw, unused);
  }
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    CSeatCommand& command = table.CreateSeatCommand(seat);
    command.ts_pai.clear();
    if (!dealFromWall) command.ts_pai = position.hands[seat];
  }

  if (dealFromWall) {
    table.HandStart();
    DealFromWall(table);
  }
  table.events = std::move(events);
  if (details) ApplyPlayerDetails(table, *details);
}

}  // namespace

TableStateResult LoadTableState(CTable& table, std::string_view text, bool dealFromWall, bool details) {
  Position position;
  if (const TableStateResult result = ReadPosition(text, dealFromWall, position); result != TableStateResult::kLoaded) {
    return result;
  }
  std::vector<GameEvent> events;
  size_t eventsLength = 0;
  if (const TableStateResult result = ReadEvents(text.substr(kEventsStart), events, eventsLength);
      result != TableStateResult::kLoaded) {
    return result;
  }
  std::optional<PlayerDetails> playerDetails;
  if (details) {
    playerDetails.emplace();
    if (const TableStateResult result = ReadPlayerDetails(text.substr(kEventsStart + eventsLength), *playerDetails);
        result != TableStateResult::kLoaded) {
      return result;
    }
  }

  // The whole text is good; the table changes only once the loaded state is
  // complete, so that a failure on the way leaves it as it was.
  auto scratch = std::make_unique<CTable>();
  CopyTable(*scratch, table);
  ApplyTableState(*scratch, position, dealFromWall, events, playerDetails);
  CopyTable(table, *scratch);
  return TableStateResult::kLoaded;
}

}  // namespace rules

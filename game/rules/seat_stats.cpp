/*
 * Keeps one seat's working values of a game and, only while Live, adds to the counters of its
 * statistics record, whose indices are looked up by name once and cached for every seat. A game
 * start resets the values and counts the game, and each hand start derives the seat's relative
 * positions from the referee's seat order. Draws and calls advance the turn count and take a
 * pending riichi deposit, a win books the first winner or the seat that dealt in, and the game end
 * settles streaks, experience and level before writing the record. The deposit logic depends on
 * the table's broadcast order: the referee sees each event first, this object next, and the seat
 * hand after it.
 */
#include "game/rules/seat_stats.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/rules/game_end_progress.h"
#include "game/rules/seat_command.h"
#include "game/rules/table.h"
#include "game/rules/wall.h"
#include "sdk/core/error_log.h"

namespace rules {

namespace {

// The riichi deposit taken from up_hsc: 10 units of 100, or 1000 points.
constexpr int32_t kRiichiDeposit = 10;  // units of 100 points
// BookWin divides a yakuman result's han by this, so a 26-han double yakuman books 2.
constexpr int kYakumanHan = 13;

// The counters kept once per set: the first set for a game of the east round
// only ("a_..."), the second for longer games ("a2_...").
struct SetCounters {
  // Every field holds an index into the record, not a value; rank[0] is the first-place counter.
  int rank[SEAT_COUNT];
  int score, abscore, abscoreNum, hanchan, kyoku;
  int lastMakuri, firstOyaTop, lastOyaTop;
  int maxChainWin, maxChainLose, nowChain;
};

// A yaku counter rises by one when either of its yaku is in the result.
struct YakuCounterName {
  const char* name;
  YakuId yaku;
  // BookWin tests this second yaku only when it is not negative.
  int alsoYaku;  // -1 none
};

// Two yaku that share a counter add one between them, so a win with both haitei and houtei still
// adds one.
constexpr YakuCounterName kYakuCounterNames[] = {
    {"c_nagaman_total", YAKU_NAGASHI_MANGAN, -1},
    {"c_pinfu_total", YAKU_PINFU, -1},
    {"c_tanyao_total", YAKU_ALL_SIMPLES, -1},
    {"c_ipeiko_total", YAKU_IIPEIKOU, -1},
    {"c_reach_total", YAKU_RIICHI, -1},
    {"c_ippatsu_total", YAKU_IPPATSU, -1},
    {"c_tsumo_total", YAKU_MENZEN_TSUMO, -1},
    {"c_haitei_total", YAKU_HAITEI, YAKU_HOUTEI},
    {"c_rinshan_total", YAKU_RINSHAN, -1},
    {"c_chankan_total", YAKU_CHANKAN, -1},
    {"c_chitoi_total", YAKU_SEVEN_PAIRS, -1},
    {"c_chanta_total", YAKU_CHANTA, -1},
    {"c_ittsuu_total", YAKU_PURE_STRAIGHT, -1},
    {"c_sansyoku_total", YAKU_MIXED_TRIPLE_SEQUENCE, -1},
    {"c_sandoko_total", YAKU_TRIPLE_TRIPLETS, -1},
    {"c_sananko_total", YAKU_THREE_CONCEALED_TRIPLETS, -1},
    {"c_sankantsu_total", YAKU_THREE_KANS, -1},
    {"c_honroto_total", YAKU_ALL_TERMINALS_AND_HONOURS, -1},
    {"c_toitoi_total", YAKU_ALL_TRIPLETS, -1},
    {"c_wreach_total", YAKU_DOUBLE_RIICHI, -1},
    {"c_syosangen_total", YAKU_SMALL_THREE_DRAGONS, -1},
    {"c_honitsu_total", YAKU_HALF_FLUSH, -1},
    {"c_junchan_total", YAKU_JUNCHAN, -1},
    {"c_ryanpeiko_total", YAKU_RYANPEIKOU, -1},
    {"c_chinitsu_total", YAKU_FULL_FLUSH, -1},
    {"c_suanko_total", YAKU_FOUR_CONCEALED_TRIPLETS, -1},
    {"c_daisangen_total", YAKU_BIG_THREE_DRAGONS, -1},
    {"c_kokusi_total", YAKU_THIRTEEN_ORPHANS, -1},
    {"c_syosushi_total", YAKU_SMALL_FOUR_WINDS, -1},
    {"c_daisushi_total", YAKU_BIG_FOUR_WINDS, -1},
    {"c_chinroto_total", YAKU_ALL_TERMINALS, -1},
    {"c_tsuitsu_total", YAKU_ALL_HONOURS, -1},
    {"c_ryuitsu_total", YAKU_ALL_GREEN, -1},
    {"c_tenho_total", YAKU_TENHOU, -1},
    {"c_renho_total", YAKU_RENHOU, -1},
    {"c_chiho_total", YAKU_CHIIHOU, -1},
    {"c_sukantsu_total", YAKU_FOUR_KANS, -1},
    {"c_churen_total", YAKU_NINE_GATES, -1},
    {"c_suanko1_total", YAKU_FOUR_CONCEALED_TRIPLETS_PAIR_WAIT, -1},
    {"c_kokusi13_total", YAKU_THIRTEEN_ORPHANS_13_WAIT, -1},
    {"c_churen9_total", YAKU_PURE_NINE_GATES, -1},
};
// The length of Counters::yaku, which has one resolved entry per name in this table.
constexpr int kYakuCounterCount = static_cast<int>(std::size(kYakuCounterNames));

// A name from kYakuCounterNames resolved to its record index.
struct YakuCounter {
  int index;
  YakuId yaku;
  int alsoYaku;
};

// Every counter index the statistics write, looked up by name once.
struct Counters {
  // Index 0 holds the "a_" counters and index 1 the "a2_" ones; CounterSet picks between them.
  SetCounters sets[2];
  int mouda, level, expTotal, hata, uchikomi, reach, naki, kan;
  int agari, yakuman, han, agarijun, frtnTsumo;
  int dora, doraTsumo, doraRon, doraRiichi, doraRiichiTsumo, doraRiichiRon;
  int dahaiTime, thinkTime, fanpai, yakumanYaku;
  YakuCounter yaku[kYakuCounterCount];
};

// An unknown name throws instead of yielding an index, so a misspelt counter fails at lookup
// rather than writing into another slot.
int CounterIndex(const std::string& name) {
  const int index = StatisticsIndexOf(name);
  if (index < 0 || index >= STATISTICS_KEY_COUNT) throw std::logic_error("no statistics counter " + name);
  return index;
}

// For the prefix "a_", the rank counters are named "a_rank1_total" through "a_rank4_total".
SetCounters LookUpSet(const std::string& prefix) {
  SetCounters set{};
  for (int rank = 0; rank < SEAT_COUNT; ++rank) {
    set.rank[rank] = CounterIndex(prefix + "rank" + std::to_string(rank + 1) + "_total");
  }
  set.score = CounterIndex(prefix + "score_total");
  set.abscore = CounterIndex(prefix + "abscore_total");
  set.abscoreNum = CounterIndex(prefix + "abscore_num");
  set.hanchan = CounterIndex(prefix + "hanchan_total");
  set.kyoku = CounterIndex(prefix + "kyoku_total");
  set.lastMakuri = CounterIndex(prefix + "last_makuri_total");
  set.firstOyaTop = CounterIndex(prefix + "first_oya_top_total");
  set.lastOyaTop = CounterIndex(prefix + "last_oya_top_total");
  set.maxChainWin = CounterIndex(prefix + "max_chain_win");
  set.maxChainLose = CounterIndex(prefix + "max_chain_lose");
  set.nowChain = CounterIndex(prefix + "now_chain");
  return set;
}

Counters LookUpCounters() {
  Counters c{};
  c.sets[0] = LookUpSet("a_");
  c.sets[1] = LookUpSet("a2_");
  c.mouda = CounterIndex("a_mouda_total");
  c.level = CounterIndex("a_level");
  c.expTotal = CounterIndex("a_exp_total");
  c.hata = CounterIndex("a_hata_total");
  c.uchikomi = CounterIndex("a_uchikomi_total");
  c.reach = CounterIndex("a_reach_total");
  c.naki = CounterIndex("a_naki_total");
  c.kan = CounterIndex("a_kan_total");
  c.agari = CounterIndex("a_agari_total");
  c.yakuman = CounterIndex("a_yakuman_total");
  c.han = CounterIndex("a_han_total");
  c.agarijun = CounterIndex("a_agarijun_total");
  c.frtnTsumo = CounterIndex("a_frtn_tsumo");
  c.dora = CounterIndex("a_dora_total");
  c.doraTsumo = CounterIndex("a_dora_tsumo_total");
  c.doraRon = CounterIndex("a_dora_ron_total");
  c.doraRiichi = CounterIndex("a_dora_r_total");
  c.doraRiichiTsumo = CounterIndex("a_dora_r_tsumo_total");
  c.doraRiichiRon = CounterIndex("a_dora_r_ron_total");
  c.dahaiTime = CounterIndex("a_dahai_time_total");
  c.thinkTime = CounterIndex("a_think_time_total");
  c.fanpai = CounterIndex("c_fanpai_total");
  c.yakumanYaku = CounterIndex("c_yakuman_total");
  for (int i = 0; i < kYakuCounterCount; ++i) {
    const YakuCounterName& counter = kYakuCounterNames[i];
    c.yaku[i] = {CounterIndex(counter.name), counter.yaku, counter.alsoYaku};
  }
  return c;
}

// A function-local static is built on the first call; if a lookup throws, it stays unbuilt and the
// next call tries again.
const Counters& CounterIndices() {
  static const Counters counters = LookUpCounters();
  return counters;
}

// Value yaku: one per wind or dragon yaku, two per double wind.
int FanpaiCount(const YakuSet& yaku) {
  int count = 0;
  // The ids from YAKU_DOUBLE_EAST up to, but not including, YAKU_EAST count 2 each; a double east
  // with a red dragon gives 2 + 1 = 3.
  for (int id = YAKU_DOUBLE_EAST; id < YAKU_EAST; ++id) count += yaku.test(id) ? 2 : 0;
  for (int id = YAKU_EAST; id <= YAKU_RED; ++id) count += yaku.test(id) ? 1 : 0;
  return count;
}

// The statistics' trace of dora winning tiles goes to the error log, the
// SDK's one debug sink, never to the standard output.
void TraceDebugLine(const char* text) { tamskGameSDK3rd::CErrorLog::GetInstance().Out(std::string(text)); }

// The seat order as each seat's position in it; an order that is not a
// permutation of the four seats (a broken loaded state) reads as 0-3.
std::array<int, SEAT_COUNT> SeatPositions(const std::array<int32_t, SEAT_COUNT>& order) {
  // Example: the order {2,0,3,1} gives positions {1,3,0,2}. A repeated or out-of-range seat leaves
  // the filled -1 marks unused and returns the identity.
  std::array<int, SEAT_COUNT> positions;
  positions.fill(-1);
  for (int position = 0; position < SEAT_COUNT; ++position) {
    const int32_t seat = order[position];
    if (!IsSeat(seat) || positions[seat] >= 0) return {0, 1, 2, 3};
    positions[seat] = position;
  }
  return positions;
}

}  // namespace

// A negative view seat means the table plays every seat itself.
bool CSeatStats::Live() const { return table->viewSeat < 0; }

// rp_bk of 0 or 1 selects the east-only set.
int CSeatStats::CounterSet() const { return table->rp_bk <= 1 ? 0 : 1; }

// The sum is taken in 64 bits and clamped, so adding 1 to a counter at INT32_MAX leaves it at
// INT32_MAX.
void CSeatStats::Count(int index, int64_t amount) {
  if (index < 0 || index >= STATISTICS_KEY_COUNT) return;
  const int64_t sum = static_cast<int64_t>(record[index]) + amount;
  record[index] = static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The rank values start from the seat's order position and the think-time base from rp_lt. The
// record is cleared only on a live table, before the game is counted, so it starts from this one
// game.
void CSeatStats::OnGameStart() {
  up_rnk = up_oyj;
  up_brnk = up_oyj;
  up_h0 = 10;
  up_h1 = 4;
  up_h2 = 2;
  up_h3 = 1;
  up_hsc = kStartingScore;
  up_dsc = 0;
  up_jun = 0;
  up_rtt = table->rp_lt;
  up_sys = 0;
  if (!Live()) return;
  BuildStatisticsKeyIndex();
  record.fill(0);
  Count(CounterIndices().sets[CounterSet()].hanchan);
}

// Each counted hand resets the turn count for the next hand.
void CSeatStats::OnHandCounted() {
  up_jun = 0;
  if (Live()) Count(CounterIndices().sets[CounterSet()].kyoku);
}

// With up_oyj = 1, a seat at order position 3 is at relative (3 - 1 + 4) % 4 = 2, which makes it
// up_toi. The seat hand reads up_oyj later in the same broadcast.
void CSeatStats::OnHandStart() {
  const std::array<int, SEAT_COUNT> positions = SeatPositions(table->referee.gp_oyj);
  up_oyj = positions[seat];
  for (SeatIndex other = 0; other < SEAT_COUNT; ++other) {
    up_i2r[other] = (positions[other] - up_oyj + SEAT_COUNT) % SEAT_COUNT;
  }
  for (SeatIndex other = 0; other < SEAT_COUNT; ++other) up_r2i[up_i2r[other]] = other;
  up_nxt = up_r2i[1];
  up_toi = up_r2i[2];
  up_prv = up_r2i[3];
}

// Snapshots the score at the hand's start. A dealing event for this seat with a valid index also
// replaces this object's seat.
void CSeatStats::OnDealCount(SeatIndex eventSeat, uint8_t actor, int32_t) {
  up_ssc = up_hsc;
  if (actor && IsSeat(eventSeat)) seat = eventSeat;
}

void CSeatStats::OnDeal(SeatIndex eventSeat, uint8_t actor, const TileVector& tiles) {
  OnDealCount(eventSeat, actor, static_cast<int32_t>(tiles.size()));
  // A 14-tile deal starts the turn count at 1, so that seat's first turn counts without a draw.
  if (actor && tiles.size() == 14) up_jun = 1;
}

// Whoever draws or calls first after the riichi discard, the referee counts
// the deposit once and the seat hand clears the flag after this object has
// read it, so the score pays it exactly once.
void CSeatStats::TakeRiichiDeposit() {
  // tp_trc is set by the seat hand's riichi and cleared by its next draw or call handler, which
  // runs after this one. The score always pays the deposit; the reach counter moves only on a live
  // table.
  if (!table->hands[seat].tp_trc) return;
  if (Live()) Count(CounterIndices().reach);
  up_hsc -= kRiichiDeposit;
}

void CSeatStats::OnDraw(SeatIndex, uint8_t actor, TileId) {
  if (actor) ++up_jun;
  TakeRiichiDeposit();
}

// Counts each of the seat's own discards.
void CSeatStats::OnDiscard(SeatIndex, uint8_t actor, int32_t, TileId) {
  if (actor && Live()) Count(CounterIndices().mouda);
}

// A pon or chi counts as a turn; a kan counts as a call and as a kan, but not as a turn.
void CSeatStats::CountOwnCall(uint8_t actor, bool kan) {
  if (!actor) return;
  if (Live()) {
    Count(CounterIndices().naki);
    if (kan) Count(CounterIndices().kan);
  }
  if (!kan) ++up_jun;
}

// Pon, chi and open kan take a pending deposit; the closed and added kan handlers do not.
void CSeatStats::OnPon(SeatIndex, uint8_t actor, TileId, int32_t, const TileId*) {
  CountOwnCall(actor, false);
  TakeRiichiDeposit();
}

void CSeatStats::OnChi(SeatIndex, uint8_t actor, TileId, int32_t, const TileId*) {
  CountOwnCall(actor, false);
  TakeRiichiDeposit();
}

void CSeatStats::OnAnkan(SeatIndex, uint8_t actor, int32_t, const TileId*) { CountOwnCall(actor, true); }

void CSeatStats::OnKakan(SeatIndex, uint8_t actor, int32_t, TileId) { CountOwnCall(actor, true); }

void CSeatStats::OnMinkan(SeatIndex, uint8_t actor, TileId, int32_t, const TileId*) {
  CountOwnCall(actor, true);
  TakeRiichiDeposit();
}

// Only the first winner books the win, from its command object's evaluated
// result (a winner without one is paid nothing and books nothing). A win is
// by self-draw as the referee paid it; on a ron the seat that discarded the
// winning tile books the deal-in.
void CSeatStats::OnWin(const std::vector<SeatIndex>& winners, uint8_t nagashi) {
  // Only the front winner matters, and only on a live table with a valid seat.
  if (!Live() || winners.empty() || !IsSeat(winners.front())) return;
  const CSeatCommand* winnerCommand = table->commands[winners.front()].get();
  if (!winnerCommand) return;
  // A nagashi win counts as self-draw whatever the referee's tsumo flag says.
  const bool selfDraw = nagashi || table->referee.gp_itmo;
  if (winners.front() == seat) {
    BookWin(*winnerCommand, selfDraw);
  } else if (!selfDraw && seat == table->referee.lastDiscarder) {
    Count(CounterIndices().uchikomi);
  }
}

// A red five counts even before the tile id is checked. Otherwise the tile's kind must follow an
// indicator's kind, which is checked against the ura indicators only in riichi.
bool CSeatStats::IsDoraWinningTile(TileId tile) const {
  if (IsRedFive(tile)) return true;
  const bool inRiichi = table->hands[seat].tp_rlv != 0;
  auto indicates = [&](const TileVector& indicators) {
    return std::any_of(indicators.begin(), indicators.end(),
                       [&](TileId indicator) { return NextKind(KindOf(indicator)) == KindOf(tile); });
  };
  return IsValidTileId(tile) && (indicates(table->roundInfo.RevealedDoraIndicators()) ||
                                 (inRiichi && indicates(table->roundInfo.RevealedUraIndicators())));
}

// agarijun adds the turn count at the win, so a win on turn 9 adds 9.
void CSeatStats::BookWin(const CSeatCommand& command, bool selfDraw) {
  const Counters& c = CounterIndices();
  const CHandResult& result = command.ts_fix;
  const bool inRiichi = table->hands[seat].tp_rlv != 0;
  Count(c.han, result.han);
  Count(c.agari);
  Count(c.agarijun, up_jun);
  if (result.i_ykm) {
    Count(c.yakuman, result.han / kYakumanHan);
    Count(c.yakumanYaku, result.han / kYakumanHan);
  }
  // Regular, ura and red dora are summed in 64 bits before Count clamps the total.
  const int64_t dora = static_cast<int64_t>(result.dora) + result.ura + result.aka;
  Count(c.dora, dora);
  if (inRiichi) Count(c.doraRiichi, dora);

  // Without a last tile from the referee, the newest concealed tile is used, because ts_pai keeps
  // tiles in the order they arrived.
  TileId winningTile = table->referee.lastTile;
  if (winningTile == NO_TILE && !command.ts_pai.empty()) winningTile = command.ts_pai.back();
  if (IsDoraWinningTile(winningTile)) {
    Count(selfDraw ? c.doraTsumo : c.doraRon);
    TraceDebugLine(selfDraw ? "どらツモ" : "どらロン");
    if (inRiichi) {
      Count(selfDraw ? c.doraRiichiTsumo : c.doraRiichiRon);
      TraceDebugLine(selfDraw ? "リーチどらツモ" : "リーチどらロン");
    }
  }
  // A self-drawn win on a kind in the seat's furiten set counts as a furiten tsumo.
  if (result.i_tsm && table->hands[seat].tp_fln.Contains(KindOf(winningTile))) Count(c.frtnTsumo);

  // A win with both yaku of one entry adds one, not two.
  for (const YakuCounter& counter : c.yaku) {
    const bool also = counter.alsoYaku >= 0 && result.yaku.test(counter.alsoYaku);
    if (result.yaku.test(counter.yaku) || also) Count(counter.index);
  }
  Count(c.fanpai, FanpaiCount(result.yaku));
}

// Streaks, experience and level are computed on every table; only the record writing waits for
// Live.
void CSeatStats::OnGameEnd() {
  const bool secondSet = CounterSet() == 1;
  up_hata = HataAfterGame(up_hata, up_rnk, secondSet);
  WinLoseStreaks streaks = secondSet ? WinLoseStreaks{up_wsq2, up_lsq2, up_mwsq2, up_mlsq2}
                                     : WinLoseStreaks{up_wseq, up_lseq, up_mwseq, up_mlseq};
  // UpdateStreaks works on a copy, which the references below write back into the chosen set's
  // fields.
  UpdateStreaks(streaks, up_rnk);
  int32_t& win = secondSet ? up_wsq2 : up_wseq;
  int32_t& lose = secondSet ? up_lsq2 : up_lseq;
  int32_t& bestWin = secondSet ? up_mwsq2 : up_mwseq;
  int32_t& worstLose = secondSet ? up_mlsq2 : up_mlseq;
  win = streaks.win;
  lose = streaks.lose;
  bestWin = streaks.bestWin;
  worstLose = streaks.worstLose;

  int64_t levelSum = 0;
  for (const CSeatStats& stats : table->stats) levelSum += stats.up_lvl;
  ExperienceInput experience;
  experience.rank = up_rnk;
  experience.bonus = up_sys;
  experience.winStreak = win;
  experience.score = up_hsc;
  // The sum of all seats' levels is held at least 1, so levels summing to 0 pass 1.
  experience.levelSum = static_cast<int>(std::clamp<int64_t>(levelSum, 1, std::numeric_limits<int>::max()));
  experience.thinkTime = up_rtt;
  experience.secondSet = secondSet;
  up_aexp = ExperienceGained(experience);
  const LevelProgress progress = AdvanceLevel(up_lvl, up_exp, up_aexp);
  up_nlvl = progress.level;
  up_nexp = progress.experience;
  up_bexp = progress.needed;
  if (Live()) BookGameEnd();
}

// Level, experience, hata and the chain counters are assigned, not added; the rank, score and time
// counters are added.
void CSeatStats::BookGameEnd() {
  const Counters& c = CounterIndices();
  record[c.level] = up_nlvl;
  record[c.expTotal] = up_nexp;
  record[c.hata] = up_hata;
  const int32_t wins[2] = {up_wseq, up_wsq2};
  const int32_t losses[2] = {up_lseq, up_lsq2};
  const int32_t bestWins[2] = {up_mwseq, up_mwsq2};
  const int32_t worstLosses[2] = {up_mlseq, up_mlsq2};
  for (int set = 0; set < 2; ++set) {
    record[c.sets[set].maxChainWin] = bestWins[set];
    record[c.sets[set].maxChainLose] = worstLosses[set];
    // A win streak is written as is; otherwise the loss streak is written negated, so 3 losses
    // give -3, and a negative loss count gives 0.
    record[c.sets[set].nowChain] = wins[set] > 0 ? wins[set] : -std::max(losses[set], 0);
  }

  const SetCounters& mode = c.sets[CounterSet()];
  // Clamping keeps a rank outside 0-3 from indexing past the four rank counters.
  const int rank = std::clamp(up_rnk, 0, SEAT_COUNT - 1);
  Count(mode.rank[rank]);
  if (rank == 0) {
    // A first place whose up_brnk is not 0 also counts as a last-minute comeback.
    if (up_brnk != 0) Count(mode.lastMakuri);
    // gp_oyj[0] is the first seat in the order and gp_oyj[SEAT_COUNT - 1] the last.
    if (seat == table->referee.gp_oyj[0]) Count(mode.firstOyaTop);
    if (seat == table->referee.gp_oyj[SEAT_COUNT - 1]) Count(mode.lastOyaTop);
  }
  // The distance from the starting score: 312 units adds |312 - 250| = 62.
  Count(mode.abscore, std::abs(static_cast<int64_t>(up_hsc) - kStartingScore));
  Count(mode.abscoreNum);
  Count(mode.score, up_hsc);
  // Adds rp_lt now minus its value saved at game start, widened to 64 bits.
  Count(c.thinkTime, static_cast<int64_t>(table->rp_lt) - up_rtt);
  // The discard time comes from the command object and is skipped when the seat has none.
  if (const CSeatCommand* command = table->commands[seat].get()) Count(c.dahaiTime, command->ts_dsm);
}

}  // namespace rules

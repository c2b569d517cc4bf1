/*
 * Names the 110 statistics counters and maps each name to its counter index through a lazily built
 * map that lives for the whole process. The name table fixes the index order. The map is filled
 * from the table on the first lookup or on an explicit build. It can be cleared, and the next
 * lookup then rebuilds it. A lookup returns -1 for an unknown name, and the empty name maps to the
 * spare counter.
 */
#include "game/rules/statistics_record.h"

namespace rules {

// A name's position here is its counter index, so reordering or inserting a name shifts every
// later counter in stored records.
const std::array<const char*, STATISTICS_KEY_COUNT> StatisticsKeyTable = {
    "a_rank1_total", "a_rank2_total", "a_rank3_total", "a_rank4_total", "a_score_total",
    "a2_score_total", "a_abscore_total", "a_abscore_num", "a2_abscore_total", "a2_abscore_num",
    "a_hanchan_total", "a_kyoku_total", "a_mouda_total", "a_level", "a_exp_total",
    "a_max_chain_win", "a_max_chain_lose", "a_now_chain", "a2_max_chain_win", "a2_max_chain_lose",
    "a2_now_chain", "a_hata_total", "a_uchikomi_total", "a_reach_total", "a_naki_total",
    "a_agari_total", "a_yakuman_total", "a_han_total", "a_agarijun_total", "a_frtn_tsumo",
    "a_r_genbutsu_total", "a_r_no_genbu_total", "a_atariget_total", "a_atarihold_total", "a_kan_total",
    "a_last_makuri_total", "a_first_oya_top_total", "a_last_oya_top_total", "a_dora_total", "a_dora_tsumo_total",
    "a_dora_ron_total", "a_dora_r_total", "a_dora_r_tsumo_total", "a_dora_r_ron_total", "a_dahai_time_total",
    "a_think_time_total", "a2_rank1_total", "a2_rank2_total", "a2_rank3_total", "a2_rank4_total",
    "a2_hanchan_total", "a2_kyoku_total", "a2_last_makuri_total", "a2_first_oya_top_total", "a2_last_oya_top_total",
    "a_daten_total", "a_daten_num", "a_daten_dama_total", "a_daten_dama_num", "a_daten_naki_total",
    "a_daten_naki_num", "a_daten_reach_total", "a_daten_reach_num", "a_daten_ron_total", "a_daten_ron_num",
    "a_daten_tsumo_total", "a_daten_tsumo_num", "c_fanpai_total", "c_nagaman_total", "c_pinfu_total",
    "c_tanyao_total", "c_ipeiko_total", "c_reach_total", "c_ippatsu_total", "c_tsumo_total",
    "c_haitei_total", "c_rinshan_total", "c_chankan_total", "c_chitoi_total", "c_chanta_total",
    "c_ittsuu_total", "c_sansyoku_total", "c_sandoko_total", "c_sananko_total", "c_sankantsu_total",
    "c_honroto_total", "c_toitoi_total", "c_wreach_total", "c_syosangen_total", "c_honitsu_total",
    "c_junchan_total", "c_ryanpeiko_total", "c_chinitsu_total", "c_suanko_total", "c_daisangen_total",
    "c_kokusi_total", "c_syosushi_total", "c_daisushi_total", "c_chinroto_total", "c_tsuitsu_total",
    "c_ryuitsu_total", "c_tenho_total", "c_renho_total", "c_chiho_total", "c_sukantsu_total",
    "c_churen_total", "c_suanko1_total", "c_kokusi13_total", "c_churen9_total", "c_yakuman_total",
};

namespace {

// The map is a function-local static, so it is constructed on the first call and does not depend
// on the initialisation order of statics in other translation units.
std::map<std::string, int>& KeyIndex() {
  static std::map<std::string, int> index;
  return index;
}

}  // namespace

void BuildStatisticsKeyIndex() {
  auto& index = KeyIndex();
  // A non-empty map counts as already built, so repeated calls do nothing. After
  // ClearStatisticsKeyIndex the map is empty and the next call rebuilds it.
  if (!index.empty()) return;
  // The empty name maps to 110, one past the named counters, which is the record's extra slot.
  index.emplace("", STATISTICS_SPARE_INDEX);
  // emplace keeps the first entry for a key, so a name repeated in the table would keep its lower
  // index.
  for (int i = 0; i < STATISTICS_KEY_COUNT; ++i) index.emplace(StatisticsKeyTable[i], i);
}

void ClearStatisticsKeyIndex() { KeyIndex().clear(); }

const std::map<std::string, int>& StatisticsKeyIndex() {
  // Building here means every lookup sees a filled map without callers having to call
  // BuildStatisticsKeyIndex first.
  BuildStatisticsKeyIndex();
  return KeyIndex();
}

int StatisticsIndexOf(const std::string& name) {
  const auto& index = StatisticsKeyIndex();
  const auto found = index.find(name);
  // For example, "a_level" yields 13, "" yields 110 and an unknown name yields -1.
  return found == index.end() ? -1 : found->second;
}

}  // namespace rules

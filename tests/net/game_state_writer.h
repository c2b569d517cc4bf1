// Writes a table as the online service sends it: the key/value text of the
// online game state, seen from one seat. Written from the service's key list
// on its own, so that the decoder's key table is checked against it rather
// than against itself. For tests and the fuzz corpus.
#pragma once

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/rules/bit_stream.h"
#include "game/rules/seat_command.h"
#include "game/rules/serializable.h"
#include "game/rules/table.h"
#include "game/rules/game_state_text.h"
#include "sdk/file/kanji_code.h"

namespace net::testing {

// Fills one key/value map, each method encoding a single value into its key's text through the
// bit-stream writers. The map is held by reference, so it must outlive the writer. Every method
// first empties the key's text, so writing a key twice keeps only the second value. The tests rely
// on this to spoil one key of an otherwise sound map.
class GameStateWriter {
 public:
  explicit GameStateWriter(rules::KeyValueMap& map) : map_(map) {}

  // Each replaces what the key held.
  void Int(const std::string& key, int32_t value) { rules::BitStreamWriteInt32(Clear(key), value); }
  // Writes the raw 32-bit pattern, so a value such as 0x80000000 can be sent where the decoder
  // reads a signed count.
  void Unsigned(const std::string& key, uint32_t value) { rules::BitStreamWriteUInt32(Clear(key), value); }
  // Any nonzero byte goes out as true, so 1 and 255 write the same flag.
  void Flag(const std::string& key, uint8_t value) { rules::BitStreamWriteBool(Clear(key), value != 0); }
  // The byte's bits are sent as an int8, so values above 127 travel as negative numbers.
  void Char(const std::string& key, uint8_t value) {
    rules::BitStreamWriteInt8(Clear(key), static_cast<int8_t>(value));
  }
  void Text(const std::string& key, const std::string& value) { rules::BitStreamWriteString(Clear(key), value); }
  // A Shift_JIS text as the service's EUC-JP; a profile's line breaks as BEL.
  void EucText(const std::string& key, std::string value, bool profile = false) {
    // Converts the text in place before the line breaks are swapped for BEL, so the swap works on
    // the bytes that are actually sent.
    tamskGameSDK3rd::ConvertKanjiCode(value, tamskGameSDK3rd::KANJI_CODE_EUC_JP, tamskGameSDK3rd::KANJI_CODE_SHIFT_JIS);
    if (profile) std::replace(value.begin(), value.end(), '\n', '\a');
    Text(key, value);
  }
  // The tests also pass lists longer than any the table holds, such as 1000 river tiles, through
  // here to check the decoder's limits.
  void IntList(const std::string& key, const std::vector<int32_t>& values) {
    rules::BitStreamWriteIntVector(Clear(key), values);
  }
  template <class Array>
  void IntArray(const std::string& key, const Array& values) {
    // Writes data() and size(), so any contiguous container fits, whether a std::array of seat
    // order or per-kind counts.
    rules::BitStreamWriteInt32Array(Clear(key), values.data(), values.size());
  }
  template <class Array>
  void CharArray(const std::string& key, const Array& values) {
    // Takes the text once and appends one byte per element, with no count before them.
    std::string& text = Clear(key);
    // Each element is converted to uint8_t first, so wider elements keep only their low byte.
    for (uint8_t value : values) rules::BitStreamWriteInt8(text, static_cast<int8_t>(value));
  }
  template <class Array>
  void FlagArray(const std::string& key, const Array& values) {
    std::string& text = Clear(key);
    // One bool per element, with a nonzero element meaning true.
    for (uint8_t value : values) rules::BitStreamWriteBool(text, value != 0);
  }
  void Kinds(const std::string& key, const rules::KindSet& kinds) {
    std::bitset<rules::KIND_COUNT> bits;
    // Bit k is set exactly when the set contains kind k, for every kind from 0 to KIND_COUNT - 1.
    for (int kind = 0; kind < rules::KIND_COUNT; ++kind) bits[kind] = kinds.Contains(kind);
    rules::BitStreamWriteBitset34(Clear(key), bits);
  }
  void Blocks(const std::string& key, uint8_t blocks) {
    // Only the low four bits are kept, so 0x1F is written as 0x0F.
    rules::BitStreamWriteBitset4(Clear(key), std::bitset<4>(blocks & 0x0F));
  }
  // Serves melds, wall positions and hand results alike, all as CSerializable records.
  void Record(const std::string& key, const rules::CSerializable& record) {
    rules::BitStreamWriteRecord(Clear(key), record);
  }

 private:
  // operator[] inserts an empty text for a new key. The returned reference points into the map, so
  // later writes land in that key's own text.
  std::string& Clear(const std::string& key) {
    std::string& text = map_[key];
    text.clear();
    return text;
  }

  rules::KeyValueMap& map_;
};

// Every key of the game state of `table`, with the seat command keys of
// `ownSeat`, which must have a command object.
inline rules::KeyValueMap WriteGameState(const rules::CTable& table, int ownSeat) {
  using namespace rules;
  KeyValueMap map;
  GameStateWriter w(map);
  // The own seat goes out as userno, and the decoder hands it back as its result.
  w.Int("userno", ownSeat);
  // Sent as plain text, unlike the per-seat names and profiles below. The decoder stores rp_ct as
  // sent, without conversion.
  w.Text("rp_ct", table.rp_ct);
  w.Int("rp_ld", table.rp_ld);
  w.Int("rp_lt", table.rp_lt);
  w.Int("rp_ls", table.rp_ls);
  w.Int("rp_ll", table.rp_ll);
  w.Int("rp_pl", table.rp_pl);
  w.Int("rp_py", table.rp_py);
  w.Int("rp_bk", table.rp_bk);
  w.Int("rp_dm", table.rp_dm);

  const CReferee& r = table.referee;
  w.Int("gp_oya", r.gp_oya);
  w.IntArray("gp_oyj", r.gp_oyj);
  w.Flag("gp_iren", r.gp_iren);
  w.Flag("gp_itmo", r.gp_itmo);
  w.Flag("gp_ihti", r.gp_ihti);
  w.Flag("gp_ihot", r.gp_ihot);
  w.Flag("gp_ifst", r.gp_ifst);
  w.Flag("gp_irin", r.gp_irin);
  w.Flag("gp_icnk", r.gp_icnk);
  w.Int("gp_lren", r.gp_lren);
  w.Int("gp_loya", r.gp_loya);
  w.Int("gp_lbak", r.gp_lbak);
  w.Int("gp_lp", r.gp_lp);
  w.Int("gp_rbs", r.gp_rbs);
  w.Int("gp_rbn", r.gp_rbn);
  w.Flag("gp_rho", r.gp_rho);
  w.Int("gp_d0", r.gp_d0);
  w.Int("gp_d1", r.gp_d1);
  w.Int("gp_cf", r.gp_cf);
  w.Kinds("gp_lkp", r.gp_lkp);
  w.Flag("gp_yms", r.gp_yms);
  w.Int("gp_btm", r.gp_btm);
  // Both ids are written unsigned, so their full 32-bit range survives.
  w.Unsigned("gp_tid", r.gp_tid);
  w.Unsigned("gp_gid", r.gp_gid);

  const CRoundInfo& round = table.roundInfo;
  w.IntList("yp_flag", round.yp_flag);
  w.IntList("yp_dora", round.yp_dora);
  w.Record("yp_pt", round.yp_pt);
  w.Record("yp_pw", round.yp_pw);
  w.Int("yp_crest", round.yp_crest);
  w.Int("yp_rin", round.yp_rin);
  w.Int("yp_ckan", round.yp_ckan);
  w.Int("yp_lkan", round.yp_lkan);
  w.Flag("yp_fkan", round.yp_fkan);

  // Per-seat keys end in the seat digit; for example, seat 2's score key is "up_hsc2".
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    const std::string n = std::to_string(seat);
    const CRiver& river = table.rivers[seat];
    w.Flag("kp_ngm" + n, river.kp_ngm);
    w.IntList("kp_p1" + n, river.kp_p1);
    w.IntList("kp_f1" + n, river.kp_f1);
    w.IntList("kp_p2" + n, river.kp_p2);
    w.IntList("kp_f2" + n, river.kp_f2);

    const CSeatStats& s = table.stats[seat];
    w.Int("up_h0" + n, s.up_h0);
    w.Int("up_h1" + n, s.up_h1);
    w.Int("up_h2" + n, s.up_h2);
    w.Int("up_h3" + n, s.up_h3);
    w.Int("up_ssc" + n, s.up_ssc);
    w.Int("up_hsc" + n, s.up_hsc);
    w.Int("up_dsc" + n, s.up_dsc);
    // Casting to uint32_t keeps the bit pattern of the signed id.
    w.Unsigned("up_uid" + n, static_cast<uint32_t>(s.up_uid));
    // Names and areas are sent converted. Only the profile also has its line breaks turned into
    // BEL.
    w.EucText("up_unm" + n, s.up_unm);
    w.EucText("up_area" + n, s.up_area);
    w.EucText("up_prof" + n, s.up_prof, true);
    w.Int("up_lvl" + n, s.up_lvl);
    w.Int("up_exp" + n, s.up_exp);
    w.Int("up_mdl" + n, s.up_mdl);
    w.Int("up_blt" + n, s.up_blt);
    w.Int("up_hata" + n, s.up_hata);
    w.Int("up_nlvl" + n, s.up_nlvl);
    w.Int("up_nexp" + n, s.up_nexp);
    w.Int("up_aexp" + n, s.up_aexp);
    w.Int("up_bexp" + n, s.up_bexp);
    w.Int("up_rnk" + n, s.up_rnk);
    w.Int("up_brnk" + n, s.up_brnk);
    w.Int("up_dcnt" + n, s.up_dcnt);
    w.Int("up_rtt" + n, s.up_rtt);
    w.Int("up_sys" + n, s.up_sys);
    w.Int("up_wseq" + n, s.up_wseq);
    w.Int("up_lseq" + n, s.up_lseq);
    w.Int("up_mwseq" + n, s.up_mwseq);
    w.Int("up_mlseq" + n, s.up_mlseq);
    w.Int("up_wsq2" + n, s.up_wsq2);
    w.Int("up_lsq2" + n, s.up_lsq2);
    w.Int("up_mwsq2" + n, s.up_mwsq2);
    w.Int("up_mlsq2" + n, s.up_mlsq2);
    w.Int("up_mflg" + n, s.up_mflg);
    w.Int("up_jun" + n, s.up_jun);
    w.IntArray("up_i2r" + n, s.up_i2r);
    w.IntArray("up_r2i" + n, s.up_r2i);
    w.Int("up_oyj" + n, s.up_oyj);
    w.Int("up_boyj" + n, s.up_boyj);
    w.Int("up_nxt" + n, s.up_nxt);
    w.Int("up_toi" + n, s.up_toi);
    w.Int("up_prv" + n, s.up_prv);

    const CSeatHand& h = table.hands[seat];
    w.Int("tp_psz" + n, h.tp_psz);
    // The count key comes first, then one key per meld; seat 2's second meld, for example, is
    // "tp_furo21". The decoder reads only as many melds as the count says.
    w.Int("tp_furo" + n + "max", static_cast<int32_t>(h.tp_furo.size()));
    for (size_t i = 0; i < h.tp_furo.size(); ++i) w.Record("tp_furo" + n + std::to_string(i), h.tp_furo[i]);
    w.Flag("tp_mzn" + n, h.tp_mzn);
    w.Int("tp_jkz" + n, h.tp_jkz);
    w.Int("tp_rlv" + n, h.tp_rlv);
    w.Int("tp_rps" + n, h.tp_rps);
    w.Flag("tp_trc" + n, h.tp_trc);
    w.Kinds("tp_fsh" + n, h.tp_fsh);
    w.Kinds("tp_fln" + n, h.tp_fln);
    w.Flag("tp_ri0" + n, h.tp_ri0);
    w.Flag("tp_ri1" + n, h.tp_ri1);
    w.Int("tp_ftn" + n, h.tp_ftn);
    w.Flag("tp_iip" + n, h.tp_iip);
    w.Flag("tp_ioy" + n, h.tp_ioy);
    w.Flag("tp_flp" + n, h.tp_flp);
    w.Int("tp_ptg" + n, h.tp_ptg);
    w.Int("tp_prc" + n, h.tp_prc);
    w.Int("tp_rit" + n, h.tp_rit);
    w.Int("tp_rif" + n, h.tp_rif);
  }

  const std::string n = std::to_string(ownSeat);
  // Runs after every shared key is written, but a throw discards the whole map. Only the own
  // seat's command keys are ever written.
  if (!IsSeat(ownSeat) || !table.commands[ownSeat]) throw std::invalid_argument("the own seat has no command object");
  const CSeatCommand& c = *table.commands[ownSeat];
  w.Int("ts_snm" + n, c.ts_snm);
  w.Int("ts_spr" + n, c.ts_spr);
  w.Int("ts_skk" + n, c.ts_skk);
  w.Record("ts_fix" + n, c.ts_fix);
  w.Unsigned("ts_tsm" + n, c.ts_tsm);
  w.Unsigned("ts_dsm" + n, c.ts_dsm);
  w.Int("ts_tcn" + n, c.ts_tcn);
  w.Unsigned("ts_cbt" + n, c.ts_cbt);
  w.Flag("ts_nfl" + n, c.ts_nfl);
  w.Flag("ts_nfs" + n, c.ts_nfs);
  w.Kinds("ts_noc" + n, c.ts_noc);
  w.Kinds("ts_cnc" + n, c.ts_cnc);
  w.IntList("ts_pai" + n, c.ts_pai);
  w.CharArray("ts_ppr" + n, c.ts_ppr);
  // Taken from the hand rather than the command object, yet sent with the own seat's keys. The
  // decoder test expects the other seats' ts_nmd to stay as they were.
  w.Int("ts_nmd" + n, table.hands[ownSeat].ts_nmd);

  // The judge's keys carry the own seat's suffix too, like the command keys above.
  const CCommandJudge& j = c.judge;
  w.Char("ti_md3" + n, j.ti_md3);
  w.Int("ti_at" + n, j.ti_at);
  w.Int("ti_ad" + n, j.ti_ad);
  w.Flag("ti_ap" + n, j.ti_ap);
  w.CharArray("ti_cm3" + n, j.ti_cm3);
  w.IntArray("ti_ct" + n, j.ti_ct);
  w.IntArray("ti_cd" + n, j.ti_cd);
  w.FlagArray("ti_cp" + n, j.ti_cp);
  w.IntArray("ti_lcs" + n, j.ti_lcs);
  w.IntArray("ti_sum" + n, j.ti_sum);
  w.Int("ti_m3s" + n, j.ti_m3s);
  w.IntArray("ti_frn" + n, j.ti_frn);
  w.Blocks("ti_tgc" + n, j.ti_tgc);
  w.Int("ti_svc" + n, j.ti_svc);
  w.Int("ti_svp" + n, j.ti_svp);
  w.Int("ti_svm" + n, j.ti_svm);
  w.CharArray("ti_nkf" + n, j.ti_nkf);
  w.Kinds("ti_crn" + n, j.ti_crn);
  w.Kinds("ti_ark" + n, j.ti_ark);
  return map;
}

// The map as the service's text.
inline std::string GameStateTextOf(const rules::KeyValueMap& map) {
  std::string text;
  // Serializes the whole map into one string, the form the decoder reads from GameStateText.
  rules::BitStreamWriteStringMap(text, map);
  return text;
}

// Puts the text, zero-terminated, into GameStateText.
inline void StoreGameStateText(const std::string& text) {
  // One byte must stay free for the terminator: with a buffer of N bytes, the longest text
  // accepted is N - 1 bytes, and its '\0' goes at index N - 1.
  if (text.size() >= rules::GAME_STATE_TEXT_SIZE) throw std::length_error("game state text too long");
  std::memcpy(rules::GameStateText, text.data(), text.size());
  rules::GameStateText[text.size()] = '\0';
}

}  // namespace net::testing

/*
 * Decodes the online game-state text, a NUL-terminated buffer of encoded key/value pairs, into a
 * CTable. DecodeOnlineGameState parses the map, and DecodeGroups walks fixed tables of rows. It
 * reads table, referee and round keys without a suffix, river, stats, hand and meld keys once per
 * seat with the seat number appended, then the own seat's hand, command and judge keys with that
 * seat's suffix. Each row binds a key to a decoder template fixed on one member pointer and, for
 * some rows, a range check. The first failed check ends decoding, and since all writes go to a
 * copy, the caller's table changes only on success.
 */
#include "net/game_state_decoder.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/bit_stream.h"
#include "game/rules/int_to_string.h"
#include "game/rules/seat_command.h"
#include "game/rules/serializable.h"
#include "game/rules/table_copy.h"
#include "game/rules/game_state_text.h"
#include "sdk/file/kanji_code.h"

namespace net {

namespace {

using rules::CCommandJudge;
using rules::CHandResult;
using rules::CMeld;
using rules::CReferee;
using rules::CRiver;
using rules::CRoundInfo;
using rules::CSeatCommand;
using rules::CSeatHand;
using rules::CSeatStats;
using rules::CTable;
using rules::CWallPosition;
using rules::KeyValueMap;
using rules::KindSet;
using rules::SeatIndex;

// Sizes the table can hold. Every discard is a tile of the wall, and the wall
// counters are one per tile; a hand reveals at most five dora indicators.
constexpr int32_t kMaxHandTiles = 14;
// Bounds both the melds a hand already holds and the ones DecodeMelds may add to them.
constexpr int32_t kMaxMelds = 4;
constexpr size_t kMaxRiverTiles = rules::WALL_TILE_COUNT;
constexpr size_t kWallCounters = rules::WALL_TILE_COUNT;
constexpr size_t kMaxDoraIndicators = 5;
constexpr int32_t kMaxKindCount = 4;
constexpr int32_t kLastWallSide = 4;  // sides 0 and 4 are the same
constexpr int32_t kLastWallStack = 16;

// The checks of a single value.
using ValueCheck = bool (*)(int32_t);

// The default check of the decoders, for fields that take any value.
bool AnyValue(int32_t) { return true; }
bool IsSeatNumber(int32_t value) { return rules::IsSeat(value); }
// Ranks 1st to 4th are 0-3, like seats.
bool IsRank(int32_t value) { return rules::IsSeat(value); }
// -1 stands for no seat here.
bool IsSeatOrNone(int32_t value) { return value == -1 || rules::IsSeat(value); }
bool IsTileOrNone(int32_t value) { return value == rules::NO_TILE || rules::IsValidTileId(value); }
bool IsKindOrNone(int32_t value) { return value == rules::NO_TILE || rules::IsPlayKind(value); }
// Both bounds are included: IsWithin<0, 14> accepts 0 and 14 and refuses 15 and -1.
template <int32_t Low, int32_t High>
bool IsWithin(int32_t value) {
  return value >= Low && value <= High;
}

// An empty range passes, as std::all_of gives true on no elements.
template <class Values>
bool AllPass(const Values& values, ValueCheck check) {
  return std::all_of(std::begin(values), std::end(values), check);
}

// Every tile slot, the target tile and both kind bounds must each be a real tile or kind, or
// NO_TILE.
bool IsMeldOfTiles(const CMeld& meld) {
  return AllPass(meld.ctt, IsTileOrNone) && IsTileOrNone(meld.tgt) && IsKindOrNone(meld.min) &&
         IsKindOrNone(meld.max);
}

// The tile list may hold up to kMaxHandTiles entries, and none is checked beyond being a tile or
// NO_TILE.
bool IsHandResult(const CHandResult& result) {
  return std::all_of(std::begin(result.mentsu), std::end(result.mentsu), IsMeldOfTiles) &&
         IsKindOrNone(result.head) && result.c_pai.size() <= static_cast<size_t>(kMaxHandTiles) &&
         AllPass(result.c_pai, IsTileOrNone);
}

bool IsWallPosition(const CWallPosition& position) {
  return IsWithin<0, kLastWallSide>(position.y) && IsWithin<0, kLastWallStack>(position.t);
}

// The part and field type of a pointer to member.
template <class>
struct MemberTraits;
// Splits a pointer-to-member type F P::* into the record P and the field F, so a decoder learns
// its part type from the member pointer alone; &CTable::rp_ld gives Part CTable.
template <class P, class F>
struct MemberTraits<F P::*> {
  using Part = P;
  using Field = F;
};
template <auto Member>
using PartOf = typename MemberTraits<decltype(Member)>::Part;
template <auto Member>
using FieldOf = typename MemberTraits<decltype(Member)>::Field;

// The field decoders: each reads a key's value text from position 0 and
// stores it into one field, or returns false and stores nothing when the
// value is out of range.

template <auto Member, ValueCheck Check = AnyValue>
bool Int(const std::string& value, PartOf<Member>& part) {
  // read starts at 0, and that is the value checked and stored if the reader leaves it unset.
  int32_t read = 0;
  rules::BitStreamReadInt32(value, 0, read);
  // The check runs before the store, so a refused value leaves the field as it was.
  if (!Check(read)) return false;
  part.*Member = read;
  return true;
}

template <auto Member>
bool Char(const std::string& value, PartOf<Member>& part) {
  int8_t read = 0;
  rules::BitStreamReadInt8(value, 0, read);
  // The signed byte is cast to the field's own type, whatever its width.
  part.*Member = static_cast<FieldOf<Member>>(read);
  return true;
}

// The unsigned coding, whatever the field's signedness.
template <auto Member>
bool Unsigned(const std::string& value, PartOf<Member>& part) {
  uint32_t read = 0;
  rules::BitStreamReadUnsigned(value, 0, read);
  part.*Member = static_cast<FieldOf<Member>>(read);
  return true;
}

template <auto Member>
bool Flag(const std::string& value, PartOf<Member>& part) {
  bool read = false;
  rules::BitStreamReadBool(value, 0, read);
  // Stored as 1 or 0 so that integer fields can take it as well as bool ones.
  part.*Member = read ? 1 : 0;
  return true;
}

enum class TextForm {
  kRaw,
  kEucJp,         // converted to Shift_JIS
  kEucJpProfile,  // BEL marks a line break; then converted to Shift_JIS
};

template <auto Member, TextForm Form = TextForm::kRaw>
bool Text(const std::string& value, PartOf<Member>& part) {
  std::string text;
  rules::BitStreamReadString(value, 0, text);
  // The conversion drops control bytes, so the line breaks go in first.
  if constexpr (Form == TextForm::kEucJpProfile) std::replace(text.begin(), text.end(), '\a', '\n');
  if constexpr (Form != TextForm::kRaw) {
    tamskGameSDK3rd::ConvertKanjiCode(text, tamskGameSDK3rd::KANJI_CODE_SHIFT_JIS, tamskGameSDK3rd::KANJI_CODE_EUC_JP);
  }
  part.*Member = std::move(text);
  return true;
}

// A list replaces the field's list as a whole.
template <auto Member, size_t MaxSize, ValueCheck Check = AnyValue>
bool IntList(const std::string& value, PartOf<Member>& part) {
  // The reader fills a fresh list, so the field never holds a mix of old and new entries.
  std::vector<int32_t> list;
  rules::BitStreamReadIntVector(value, 0, list);
  // A list too long or with one bad element is refused whole; yp_dora with six entries fails, and
  // so does a river list holding a non-tile.
  if (list.size() > MaxSize || !AllPass(list, Check)) return false;
  part.*Member = std::move(list);
  return true;
}

// Fixed arrays carry no count and keep their values when the key is absent.
template <auto Member, ValueCheck Check = AnyValue>
bool IntArray(const std::string& value, PartOf<Member>& part) {
  // The array is seeded from the field, so elements the reader does not write keep their values;
  // the check then covers old and new elements alike.
  FieldOf<Member> values = part.*Member;
  rules::BitStreamReadInt32Array(value, 0, values.data(), values.size());
  if (!AllPass(values, Check)) return false;
  part.*Member = values;
  return true;
}

// The four seats, each once.
template <auto Member>
bool SeatOrder(const std::string& value, PartOf<Member>& part) {
  FieldOf<Member> values = part.*Member;
  rules::BitStreamReadInt32Array(value, 0, values.data(), values.size());
  // A repeated or out-of-range seat refuses the whole array, which keeps the field unchanged.
  if (!rules::IsPermutationOfSeats(values)) return false;
  part.*Member = values;
  return true;
}

// Byte arrays travel as chars or as flags.
template <auto Member, class Element>
bool ByteArray(const std::string& value, PartOf<Member>& part) {
  // Each byte is widened to Element, the reader overwrites what it reads, and the bytes are
  // narrowed back. With bool, any nonzero byte comes back as 1. No check applies, so this always
  // succeeds.
  FieldOf<Member>& field = part.*Member;
  std::array<Element, std::tuple_size_v<FieldOf<Member>>> values;
  std::transform(field.begin(), field.end(), values.begin(), [](uint8_t byte) { return static_cast<Element>(byte); });
  rules::bit_stream::ReadArray(value, 0, values.data(), values.size());
  std::transform(values.begin(), values.end(), field.begin(), [](Element element) { return static_cast<uint8_t>(element); });
  return true;
}
template <auto Member>
bool CharArray(const std::string& value, PartOf<Member>& part) {
  return ByteArray<Member, int8_t>(value, part);
}
template <auto Member>
bool FlagArray(const std::string& value, PartOf<Member>& part) {
  return ByteArray<Member, bool>(value, part);
}

// One bit per tile kind; like an array, kept when the key is absent.
template <auto Member>
bool Kinds(const std::string& value, PartOf<Member>& part) {
  KindSet& kinds = part.*Member;
  std::bitset<rules::KIND_COUNT> bits;
  // The bitset is seeded from the current set, so kinds the reader leaves alone stay as they were.
  for (int kind = 0; kind < rules::KIND_COUNT; ++kind) bits[kind] = kinds.Contains(kind);
  rules::BitStreamReadBitset34(value, 0, bits);
  // The set is rebuilt from the bits rather than merged, so a kind whose bit was cleared also
  // leaves the set.
  kinds.Clear();
  for (int kind = 0; kind < rules::KIND_COUNT; ++kind) {
    if (bits[kind]) kinds.Set(kind);
  }
  return true;
}

// One bit per block, into a byte.
template <auto Member>
bool Blocks(const std::string& value, PartOf<Member>& part) {
  // Only the low four bits are seeded and written back, so the upper bits are cleared; a field of
  // 0xA5 that the reader leaves alone becomes 0x05.
  std::bitset<4> bits(part.*Member & 0x0F);
  rules::BitStreamReadBitset4(value, 0, bits);
  part.*Member = static_cast<uint8_t>(bits.to_ulong());
  return true;
}

// A nested record, loaded by its own Load.
template <auto Member, bool (*Check)(const FieldOf<Member>&)>
bool Record(const std::string& value, PartOf<Member>& part) {
  // Decoded into a copy of the current record, so a record refused by Check leaves the field
  // untouched.
  FieldOf<Member> record = part.*Member;
  rules::BitStreamReadRecord(value, 0, record);
  if (!Check(record)) return false;
  part.*Member = std::move(record);
  return true;
}

// One row of a decode table: the key without its suffix, and the decoder that parses its value
// into one field of Part.
template <class Part>
struct KeyRow {
  const char* key;
  bool (*decode)(const std::string& value, Part& part);
};

constexpr KeyRow<CTable> kTableKeys[] = {
    {"rp_ct", Text<&CTable::rp_ct>}, {"rp_ld", Int<&CTable::rp_ld>}, {"rp_lt", Int<&CTable::rp_lt>},
    {"rp_ls", Int<&CTable::rp_ls>}, {"rp_ll", Int<&CTable::rp_ll>}, {"rp_pl", Int<&CTable::rp_pl>},
    {"rp_py", Int<&CTable::rp_py>}, {"rp_bk", Int<&CTable::rp_bk>}, {"rp_dm", Int<&CTable::rp_dm>},
};

constexpr KeyRow<CReferee> kRefereeKeys[] = {
    {"gp_oya", Int<&CReferee::gp_oya, IsSeatNumber>},
    {"gp_oyj", SeatOrder<&CReferee::gp_oyj>},
    {"gp_iren", Flag<&CReferee::gp_iren>},
    {"gp_itmo", Flag<&CReferee::gp_itmo>},
    {"gp_ihti", Flag<&CReferee::gp_ihti>},
    {"gp_ihot", Flag<&CReferee::gp_ihot>},
    {"gp_ifst", Flag<&CReferee::gp_ifst>},
    {"gp_irin", Flag<&CReferee::gp_irin>},
    {"gp_icnk", Flag<&CReferee::gp_icnk>},
    {"gp_lren", Int<&CReferee::gp_lren>},
    {"gp_loya", Int<&CReferee::gp_loya, IsSeatNumber>},
    {"gp_lbak", Int<&CReferee::gp_lbak, IsSeatNumber>},
    {"gp_lp", Int<&CReferee::gp_lp, IsSeatNumber>},
    {"gp_rbs", Int<&CReferee::gp_rbs>},
    {"gp_rbn", Int<&CReferee::gp_rbn>},
    {"gp_rho", Flag<&CReferee::gp_rho>},
    {"gp_d0", Int<&CReferee::gp_d0>},
    {"gp_d1", Int<&CReferee::gp_d1>},
    {"gp_cf", Int<&CReferee::gp_cf>},
    {"gp_lkp", Kinds<&CReferee::gp_lkp>},
    {"gp_yms", Flag<&CReferee::gp_yms>},
    {"gp_btm", Int<&CReferee::gp_btm>},
    {"gp_tid", Unsigned<&CReferee::gp_tid>},
    {"gp_gid", Unsigned<&CReferee::gp_gid>},
};

// yp_flag is only bounded in length; yp_pt and yp_pw must each name a wall side 0..4 and a stack
// 0..16.
constexpr KeyRow<CRoundInfo> kRoundKeys[] = {
    {"yp_flag", IntList<&CRoundInfo::yp_flag, kWallCounters>},
    {"yp_dora", IntList<&CRoundInfo::yp_dora, kMaxDoraIndicators, IsTileOrNone>},
    {"yp_pt", Record<&CRoundInfo::yp_pt, IsWallPosition>},
    {"yp_pw", Record<&CRoundInfo::yp_pw, IsWallPosition>},
    {"yp_crest", Int<&CRoundInfo::yp_crest>},
    {"yp_rin", Int<&CRoundInfo::yp_rin>},
    {"yp_ckan", Int<&CRoundInfo::yp_ckan>},
    {"yp_lkan", Int<&CRoundInfo::yp_lkan, IsSeatOrNone>},
    {"yp_fkan", Flag<&CRoundInfo::yp_fkan>},
};

// The tile lists must hold tiles, while the matching f lists are only bounded in length.
constexpr KeyRow<CRiver> kRiverKeys[] = {
    {"kp_ngm", Flag<&CRiver::kp_ngm>},
    {"kp_p1", IntList<&CRiver::kp_p1, kMaxRiverTiles, IsTileOrNone>},
    {"kp_f1", IntList<&CRiver::kp_f1, kMaxRiverTiles>},
    {"kp_p2", IntList<&CRiver::kp_p2, kMaxRiverTiles, IsTileOrNone>},
    {"kp_f2", IntList<&CRiver::kp_f2, kMaxRiverTiles>},
};

// The seat order arrays come last, as the service sends them.
constexpr KeyRow<CSeatStats> kStatsKeys[] = {
    {"up_h0", Int<&CSeatStats::up_h0>},
    {"up_h1", Int<&CSeatStats::up_h1>},
    {"up_h2", Int<&CSeatStats::up_h2>},
    {"up_h3", Int<&CSeatStats::up_h3>},
    {"up_ssc", Int<&CSeatStats::up_ssc>},
    {"up_hsc", Int<&CSeatStats::up_hsc>},
    {"up_dsc", Int<&CSeatStats::up_dsc>},
    {"up_uid", Unsigned<&CSeatStats::up_uid>},
    {"up_unm", Text<&CSeatStats::up_unm, TextForm::kEucJp>},
    {"up_area", Text<&CSeatStats::up_area, TextForm::kEucJp>},
    {"up_prof", Text<&CSeatStats::up_prof, TextForm::kEucJpProfile>},
    {"up_lvl", Int<&CSeatStats::up_lvl>},
    {"up_exp", Int<&CSeatStats::up_exp>},
    {"up_mdl", Int<&CSeatStats::up_mdl>},
    {"up_blt", Int<&CSeatStats::up_blt>},
    {"up_hata", Int<&CSeatStats::up_hata>},
    {"up_nlvl", Int<&CSeatStats::up_nlvl>},
    {"up_nexp", Int<&CSeatStats::up_nexp>},
    {"up_aexp", Int<&CSeatStats::up_aexp>},
    {"up_bexp", Int<&CSeatStats::up_bexp>},
    {"up_rnk", Int<&CSeatStats::up_rnk, IsRank>},
    {"up_brnk", Int<&CSeatStats::up_brnk>},
    {"up_dcnt", Int<&CSeatStats::up_dcnt>},
    {"up_rtt", Int<&CSeatStats::up_rtt>},
    {"up_sys", Int<&CSeatStats::up_sys>},
    {"up_wseq", Int<&CSeatStats::up_wseq>},
    {"up_lseq", Int<&CSeatStats::up_lseq>},
    {"up_mwseq", Int<&CSeatStats::up_mwseq>},
    {"up_mlseq", Int<&CSeatStats::up_mlseq>},
    {"up_wsq2", Int<&CSeatStats::up_wsq2>},
    {"up_lsq2", Int<&CSeatStats::up_lsq2>},
    {"up_mwsq2", Int<&CSeatStats::up_mwsq2>},
    {"up_mlsq2", Int<&CSeatStats::up_mlsq2>},
    {"up_mflg", Int<&CSeatStats::up_mflg>},
    {"up_jun", Int<&CSeatStats::up_jun>},
    {"up_oyj", Int<&CSeatStats::up_oyj>},
    {"up_boyj", Int<&CSeatStats::up_boyj>},
    {"up_nxt", Int<&CSeatStats::up_nxt>},
    {"up_toi", Int<&CSeatStats::up_toi>},
    {"up_prv", Int<&CSeatStats::up_prv>},
    {"up_i2r", SeatOrder<&CSeatStats::up_i2r>},
    {"up_r2i", SeatOrder<&CSeatStats::up_r2i>},
};

// The melds, between "tp_psz" and "tp_mzn" in the hand, are read apart.
constexpr KeyRow<CSeatHand> kHandKeys[] = {
    {"tp_psz", Int<&CSeatHand::tp_psz, IsWithin<0, kMaxHandTiles>>},
    {"tp_mzn", Flag<&CSeatHand::tp_mzn>},
    {"tp_jkz", Int<&CSeatHand::tp_jkz>},
    {"tp_rlv", Int<&CSeatHand::tp_rlv>},
    {"tp_rps", Int<&CSeatHand::tp_rps>},
    {"tp_trc", Flag<&CSeatHand::tp_trc>},
    {"tp_fsh", Kinds<&CSeatHand::tp_fsh>},
    {"tp_fln", Kinds<&CSeatHand::tp_fln>},
    {"tp_ri0", Flag<&CSeatHand::tp_ri0>},
    {"tp_ri1", Flag<&CSeatHand::tp_ri1>},
    {"tp_ftn", Int<&CSeatHand::tp_ftn>},
    {"tp_iip", Flag<&CSeatHand::tp_iip>},
    {"tp_ioy", Flag<&CSeatHand::tp_ioy>},
    {"tp_flp", Flag<&CSeatHand::tp_flp>},
    {"tp_ptg", Int<&CSeatHand::tp_ptg, IsSeatOrNone>},
    {"tp_prc", Int<&CSeatHand::tp_prc>},
    {"tp_rit", Int<&CSeatHand::tp_rit>},
    {"tp_rif", Int<&CSeatHand::tp_rif>},
};

// The one hand field that only the own seat's command keys fill.
constexpr KeyRow<CSeatHand> kOwnHandKeys[] = {
    {"ts_nmd", Int<&CSeatHand::ts_nmd>},
};

// The command's hand result is checked meld by meld through IsHandResult before it is stored.
constexpr KeyRow<CSeatCommand> kCommandKeys[] = {
    {"ts_snm", Int<&CSeatCommand::ts_snm>},
    {"ts_spr", Int<&CSeatCommand::ts_spr>},
    {"ts_skk", Int<&CSeatCommand::ts_skk>},
    {"ts_fix", Record<&CSeatCommand::ts_fix, IsHandResult>},
    {"ts_tsm", Unsigned<&CSeatCommand::ts_tsm>},
    {"ts_dsm", Unsigned<&CSeatCommand::ts_dsm>},
    {"ts_tcn", Int<&CSeatCommand::ts_tcn>},
    {"ts_cbt", Unsigned<&CSeatCommand::ts_cbt>},
    {"ts_nfl", Flag<&CSeatCommand::ts_nfl>},
    {"ts_nfs", Flag<&CSeatCommand::ts_nfs>},
    {"ts_noc", Kinds<&CSeatCommand::ts_noc>},
    {"ts_cnc", Kinds<&CSeatCommand::ts_cnc>},
    {"ts_pai", IntList<&CSeatCommand::ts_pai, kMaxHandTiles, IsTileOrNone>},
    {"ts_ppr", CharArray<&CSeatCommand::ts_ppr>},
};

// The per-tile counts are held to 0..14 and the per-kind counts to 0..4; the other arrays take any
// value.
constexpr KeyRow<CCommandJudge> kJudgeKeys[] = {
    {"ti_md3", Char<&CCommandJudge::ti_md3>},
    {"ti_at", Int<&CCommandJudge::ti_at>},
    {"ti_ad", Int<&CCommandJudge::ti_ad>},
    {"ti_ap", Flag<&CCommandJudge::ti_ap>},
    {"ti_cm3", CharArray<&CCommandJudge::ti_cm3>},
    {"ti_ct", IntArray<&CCommandJudge::ti_ct>},
    {"ti_cd", IntArray<&CCommandJudge::ti_cd>},
    {"ti_cp", FlagArray<&CCommandJudge::ti_cp>},
    {"ti_lcs", IntArray<&CCommandJudge::ti_lcs, IsWithin<0, kMaxHandTiles>>},
    {"ti_sum", IntArray<&CCommandJudge::ti_sum, IsWithin<0, kMaxKindCount>>},
    {"ti_m3s", Int<&CCommandJudge::ti_m3s>},
    {"ti_frn", IntArray<&CCommandJudge::ti_frn>},
    {"ti_tgc", Blocks<&CCommandJudge::ti_tgc>},
    {"ti_svc", Int<&CCommandJudge::ti_svc>},
    {"ti_svp", Int<&CCommandJudge::ti_svp>},
    {"ti_svm", Int<&CCommandJudge::ti_svm>},
    {"ti_nkf", CharArray<&CCommandJudge::ti_nkf>},
    {"ti_crn", Kinds<&CCommandJudge::ti_crn>},
    {"ti_ark", Kinds<&CCommandJudge::ti_ark>},
};

// A key the text lacks reads as an empty value.
const std::string& ValueOf(const KeyValueMap& map, const std::string& key) {
  // A static string lets a missing key return a reference that outlives the call.
  static const std::string kEmpty;
  const auto found = map.find(key);
  return found == map.end() ? kEmpty : found->second;
}

// The key is the row's key plus the suffix, so "kp_p1" with suffix "2" looks up "kp_p12".
// std::all_of stops at the first refused row, leaving the rows before it written and the rows
// after it unread.
template <class Part, size_t N>
bool DecodeKeys(const KeyValueMap& map, const KeyRow<Part> (&rows)[N], const std::string& suffix, Part& part) {
  return std::all_of(std::begin(rows), std::end(rows),
                     [&](const KeyRow<Part>& row) { return row.decode(ValueOf(map, row.key + suffix), part); });
}

// Appends the seat's melds to those it holds, four at most in all.
bool DecodeMelds(const KeyValueMap& map, const std::string& seat, CSeatHand& hand) {
  // The count comes from "tp_furo<seat>max" and meld i from "tp_furo<seat><i>"; for seat "1", meld
  // 0 is "tp_furo10".
  const std::string prefix = "tp_furo" + seat;
  int32_t count = 0;
  rules::BitStreamReadInt32(ValueOf(map, prefix + "max"), 0, count);
  // Melds already held count against the limit of four: with three held, count may be 0 or 1, and
  // 2 is refused.
  const int32_t held = static_cast<int32_t>(std::min<size_t>(hand.tp_furo.size(), kMaxMelds));
  if (count < 0 || count > kMaxMelds - held) return false;
  for (int32_t index = 0; index < count; ++index) {
    CMeld meld;
    rules::BitStreamReadRecord(ValueOf(map, prefix + rules::IntToString(index)), 0, meld);
    // A bad meld stops decoding after the earlier ones were appended; the caller then drops the
    // whole copy.
    if (!IsMeldOfTiles(meld)) return false;
    hand.tp_furo.push_back(meld);
  }
  return true;
}

// Fills `table` group by group; false at the first value out of range, with
// `table` then partly written.
bool DecodeGroups(const KeyValueMap& map, CTable& table, int& ownSeat) {
  int32_t seat = 0;
  // The viewing seat must be 0..3; all the own-seat keys below take their suffix from it.
  rules::BitStreamReadInt32(ValueOf(map, "userno"), 0, seat);
  if (!rules::IsSeat(seat)) return false;
  table.viewSeat = seat;
  // The command record is created before any group is read, because the own-seat keys at the end
  // decode into it and its hand.
  CSeatCommand& command = table.CreateSeatCommand(seat);

  // The groups are read in a fixed order, and the first refused one ends the decode: table,
  // referee and round, then the per-seat rivers, stats and hands.
  if (!DecodeKeys(map, kTableKeys, "", table) || !DecodeKeys(map, kRefereeKeys, "", table.referee) ||
      !DecodeKeys(map, kRoundKeys, "", table.roundInfo)) {
    return false;
  }
  std::array<std::string, rules::SEAT_COUNT> suffixes;
  // The suffixes are the seat numbers as text, built once and shared by every per-seat group.
  for (SeatIndex s = 0; s < rules::SEAT_COUNT; ++s) suffixes[s] = rules::IntToString(s);
  for (SeatIndex s = 0; s < rules::SEAT_COUNT; ++s) {
    if (!DecodeKeys(map, kRiverKeys, suffixes[s], table.rivers[s])) return false;
  }
  for (SeatIndex s = 0; s < rules::SEAT_COUNT; ++s) {
    if (!DecodeKeys(map, kStatsKeys, suffixes[s], table.stats[s])) return false;
  }
  for (SeatIndex s = 0; s < rules::SEAT_COUNT; ++s) {
    // A seat's melds are appended only after its other hand keys decode.
    if (!DecodeKeys(map, kHandKeys, suffixes[s], table.hands[s]) || !DecodeMelds(map, suffixes[s], table.hands[s])) {
      return false;
    }
  }
  // The own seat's command keys use the same suffix form as the per-seat groups.
  const std::string& own = suffixes[seat];
  if (!DecodeKeys(map, kOwnHandKeys, own, *command.hand) || !DecodeKeys(map, kCommandKeys, own, command) ||
      !DecodeKeys(map, kJudgeKeys, own, command.judge)) {
    return false;
  }
  // ownSeat is written only when every group has decoded.
  ownSeat = seat;
  return true;
}

}  // namespace

bool DecodeOnlineGameState(CTable& table, int& ownSeat) {
  const char* const begin = rules::GameStateText;
  // Looks for the terminator only inside the fixed buffer, so the scan cannot run past its end.
  const char* const end = std::find(begin, begin + rules::GAME_STATE_TEXT_SIZE, '\0');
  // A buffer with no NUL is refused before any parsing, and the table is left unchanged.
  if (end == begin + rules::GAME_STATE_TEXT_SIZE) return false;
  KeyValueMap map;
  // The map is parsed from the text up to, but not including, the NUL.
  rules::BitStreamReadStringMap(std::string(begin, end), 0, map);

  // Decoded into a copy, so that a refused text leaves the table as it was.
  CTable decoded;
  CopyTable(decoded, table);
  int seat = 0;
  // On failure only the copy was written; the table and ownSeat keep their previous values.
  if (!DecodeGroups(map, decoded, seat)) return false;
  // Copied back only after every group has decoded, so the caller sees all of the new state or
  // none of it.
  CopyTable(table, decoded);
  ownSeat = seat;
  return true;
}

}  // namespace net

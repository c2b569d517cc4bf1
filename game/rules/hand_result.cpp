/*
 * Saves and loads a hand result record to and from a key-value map through the bit-stream helpers.
 * Two tables of member pointers drive this, so each int field and each flag is written and read
 * under the same key by one loop. Meld records go under keys built from their index, the concealed
 * tiles go as an int vector, and the yaku bitset goes as the set of its set ids. Load reads back
 * key for key what Save writes.
 */
#include "game/rules/hand_result.h"

#include <set>
#include <string>

#include "game/rules/bit_stream.h"
#include "game/rules/int_to_string.h"

namespace rules {

namespace {

// Pairs a map key with a pointer to an unsigned char member, so one loop can reach any flag
// through `this->*flag`.
struct FlagKey {
  const char* key;
  unsigned char CHandResult::*flag;
};

// A flag added to this table is carried by both Save and Load with no other change.
constexpr FlagKey kFlagKeys[] = {
    {"i_chi", &CHandResult::i_chi}, {"i_kui", &CHandResult::i_kui}, {"i_mzr", &CHandResult::i_mzr},
    {"i_tsm", &CHandResult::i_tsm}, {"i_fnh", &CHandResult::i_fnh}, {"i_oya", &CHandResult::i_oya},
    {"i_mzn", &CHandResult::i_mzn}, {"i_ykm", &CHandResult::i_ykm}, {"i_rch", &CHandResult::i_rch},
};

struct IntKey {
  const char* key;
  int CHandResult::*field;
};

// Int fields work the same way as the flags: an entry here is enough for both directions.
constexpr IntKey kIntKeys[] = {
    {"head", &CHandResult::head},   {"dora", &CHandResult::dora},       {"ura", &CHandResult::ura},
    {"aka", &CHandResult::aka},     {"sp_type", &CHandResult::sp_type}, {"machi", &CHandResult::machi},
    {"fu", &CHandResult::fu},       {"han", &CHandResult::han},         {"scalias", &CHandResult::scalias},
};

// Key of the meld at an index, e.g. 3 gives "mentsu3".
std::string MeldKey(int index) { return "mentsu" + IntToString(index); }

}  // namespace

void CHandResult::Save(KeyValueMap& map) const {
  for (int i = 0; i < kMeldCount; ++i) BitStreamWriteRecord(map[MeldKey(i)], mentsu[i]);
  for (const auto& entry : kIntKeys) BitStreamWriteInt32(map[entry.key], this->*entry.field);
  // Flags travel as booleans, so any non-zero value is saved as true and comes back as 1.
  for (const auto& entry : kFlagKeys) BitStreamWriteBool(map[entry.key], this->*entry.flag != 0);
  BitStreamWriteIntVector(map["c_pai"], c_pai);
  // The bitset is stored as the ids it has set; with bits 2 and 7 set the stored set is {2, 7}.
  std::set<int32_t> ids;
  for (int id = 0; id < kYakuCount; ++id) {
    if (yaku.test(id)) ids.insert(id);
  }
  BitStreamWriteIntSet(map["yaku"], ids);
}

void CHandResult::Load(KeyValueMap& map) {
  for (int i = 0; i < kMeldCount; ++i) BitStreamReadRecord(map[MeldKey(i)], 0, mentsu[i]);
  for (const auto& entry : kIntKeys) BitStreamReadInt32(map[entry.key], 0, this->*entry.field);
  for (const auto& entry : kFlagKeys) {
    bool flag = false;
    BitStreamReadBool(map[entry.key], 0, flag);
    this->*entry.flag = flag ? 1 : 0;
  }
  BitStreamReadIntVector(map["c_pai"], 0, c_pai);
  // The ids come from outside text: one beyond the yaku table names nothing
  // and is dropped rather than thrown on.
  std::set<int32_t> ids;
  BitStreamReadIntSet(map["yaku"], 0, ids);
  // Cleared first, so no yaku from the record's earlier state survives the load.
  yaku.reset();
  for (int32_t id : ids) {
    if (id >= 0 && id < kYakuCount) yaku.set(id);
  }
}

}  // namespace rules

// Field-by-field comparison of two meld records, for round-trip tests.
#pragma once

#include <gtest/gtest.h>

#include "game/rules/meld.h"

namespace rules::testing {

// Compares the four tiles first, then the scalar fields in a fixed order, and stops at the first
// difference. The failure message names that field and both values, so a round-trip failure shows
// where the two melds part.
inline ::testing::AssertionResult SameMeld(const CMeld& a, const CMeld& b) {
  for (int i = 0; i < 4; ++i) {
    if (a.ctt[i] != b.ctt[i]) return ::testing::AssertionFailure() << "ctt[" << i << "] differs";
  }
  // Each entry copies a pair of values into plain ints when the call runs, so the loop compares
  // every field the same way.
  const struct {
    const char* name;
    int left, right;
  } fields[] = {
      {"min", a.min, b.min}, {"max", a.max, b.max}, {"tgt", a.tgt, b.tgt},
      {"frm", a.frm, b.frm}, {"typ", a.typ, b.typ}, {"red", a.red, b.red},
      {"ivt", a.ivt, b.ivt}, {"fu", a.fu, b.fu},
  };
  for (const auto& field : fields) {
    if (field.left != field.right) {
      return ::testing::AssertionFailure() << field.name << ": " << field.left << " vs " << field.right;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace rules::testing

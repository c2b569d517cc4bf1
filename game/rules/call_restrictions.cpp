/*
 * Works out the barred discards from the called kind and the chi's lowest kind alone. Pons, open
 * kans and honours bar only the called kind.
 */
#include "game/rules/call_restrictions.h"

namespace rules {

KindSet ForbiddenDiscardsAfterCall(TileKind called, TileKind sequenceLow) {
  KindSet forbidden;
  if (!IsPlayKind(called)) return forbidden;
  forbidden.Set(called);
  if (sequenceLow < 0 || IsHonourKind(called)) return forbidden;
  const int number = NumberOfKind(called);
  // A chi taken at the low end also bars the kind three above; the high-end case below bars the
  // kind three below.
  if (called == sequenceLow && number < 6) forbidden.Set(called + 3);
  if (called - sequenceLow == 2 && number > 2) forbidden.Set(called - 3);
  return forbidden;
}

}  // namespace rules

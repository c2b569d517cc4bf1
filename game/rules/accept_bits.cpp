/*
 * Turns each position's held count into a byte of accept bits. Held neighbours from p-2 to p+2
 * give the sequence bits, and the count gives the pon and minkan bits. Honours get no sequence
 * bits.
 */
#include "game/rules/accept_bits.h"

namespace rules {

namespace {

std::uint8_t CountBits(int count) {
  switch (count) {
    case 2: return ACCEPT_PON;
    case 3: return ACCEPT_PON | ACCEPT_MINKAN;
    case 4: return ACCEPT_ALL_HELD;
    default: return 0;
  }
}

}  // namespace

void BuildSuitAcceptBits(const int* counts9, std::uint8_t* bits9) {
  // Positions outside 0-8 read as not held, so position 0 can only get the low sequence bit and
  // position 8 only the high one.
  auto held = [counts9](int p) { return p >= 0 && p < 9 && counts9[p] > 0; };
  for (int p = 0; p < 9; ++p) {
    std::uint8_t bits = 0;
    if (held(p + 1) && held(p + 2)) bits |= ACCEPT_SEQUENCE_LOW;
    if (held(p - 1) && held(p + 1)) bits |= ACCEPT_SEQUENCE_MIDDLE;
    if (held(p - 2) && held(p - 1)) bits |= ACCEPT_SEQUENCE_HIGH;
    // A count of 4 replaces every other bit.
    bits9[p] = static_cast<std::uint8_t>(counts9[p] == 4 ? ACCEPT_ALL_HELD : bits | CountBits(counts9[p]));
  }
}

void BuildHonourAcceptBits(const int* counts7, std::uint8_t* bits7) {
  for (int p = 0; p < 7; ++p) bits7[p] = CountBits(counts7[p]);
}

}  // namespace rules

// What one more tile of a kind would complete, per kind, rebuilt block by
// block from the counts. The command judge reads it for calls and waits.
#pragma once

#include <cstdint>

namespace rules {

enum AcceptBit : std::uint8_t {
  ACCEPT_SEQUENCE_LOW = 0x01,     // p + 1 and p + 2 are held
  ACCEPT_SEQUENCE_MIDDLE = 0x02,  // p - 1 and p + 1 are held
  ACCEPT_SEQUENCE_HIGH = 0x04,    // p - 2 and p - 1 are held
  ACCEPT_PON = 0x08,              // p is held 2 or 3 times
  ACCEPT_MINKAN = 0x10,           // p is held 3 times
  ACCEPT_ALL_HELD = 0x20,         // p is held 4 times; the byte is then exactly this bit
  ACCEPT_KAKAN = 0x40,            // set by the judge for the kind of each open triplet
};

// counts9/bits9: the 9 positions of a numbered suit.
void BuildSuitAcceptBits(const int* counts9, std::uint8_t* bits9);
// counts7/bits7: the 7 honours; they only get the count bits.
void BuildHonourAcceptBits(const int* counts7, std::uint8_t* bits7);

}  // namespace rules

// The packed archive (".kvd") and the TPK1 file form, shared by the reader
// in CFile and by the packer that builds the game's archives.
//
// Archive: a 32-byte header of eight little-endian 32-bit words; word 2 is a
// plain seed, words 1 and 3-7 are scrambled with the header keystream, word 3
// and 4 give the name table's offset and size, words 5 and 6 the entry
// table's. The name table holds each member name (path below the archive's
// folder, backslash separated, Shift_JIS, at most 1,023 bytes) followed by a
// TAB, and a LF after the last; the entry table one (offset, size) pair of
// 32-bit words per name, in name order. Both tables are scrambled with the
// running XOR over their whole length, and each member's first 64 bytes with
// the running XOR keyed by the member's size. A ".txt" member whose first
// plain byte is 1 holds a zlib stream of its text after that byte.
//
// TPK1: the tag "TPK1", then every content byte transformed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tamskGameSDK3rd::archive {

// The three keys below are part of the file format: changing any of them
// makes every existing archive and TPK1 file unreadable. They obscure the
// data; they do not protect it.
constexpr uint32_t kHeaderKey = 0x4B56D1A7;  // mixed into the header keystream seed
constexpr uint8_t kRunKey = 0x3D;            // starts the running XOR
constexpr uint8_t kTaggedKey = 0x99;         // the TPK1 byte transform; both halves equal

constexpr size_t kHeaderSize = 32;
constexpr size_t kHeaderWords = 8;
constexpr size_t kScrambledHead = 64;     // member bytes under the running XOR
constexpr size_t kMaxNameLength = 1023;
constexpr size_t kEntrySize = 8;
constexpr char kNameEnd = '\t';
constexpr char kTableEnd = '\n';
constexpr char kExtension[] = ".kvd";
constexpr char kCompressedExtension[] = "txt";
constexpr uint8_t kCompressedMarker = 1;
constexpr char kTag[4] = {'T', 'P', 'K', '1'};
constexpr size_t kTagSize = sizeof kTag;

// XORs the header keystream into words 7, 4, 6, 3, 5 and 1; applying it
// twice restores the words.
void ApplyHeaderKeystream(uint32_t (&words)[kHeaderWords]);

// The running XOR over n bytes keyed by the length L (a table: L = n; a
// member: L = its size and n = min(size, 64)).
void ScrambleRun(uint8_t* bytes, size_t n, uint32_t length);
void UnscrambleRun(uint8_t* bytes, size_t n, uint32_t length);

// The TPK1 transform: halves swapped, then XOR with the key; it is its own
// inverse because the key's halves are equal.
constexpr uint8_t TransformTagged(uint8_t byte) {
  return static_cast<uint8_t>(((byte << 4) | (byte >> 4)) ^ kTaggedKey);
}
static_assert((kTaggedKey >> 4) == (kTaggedKey & 0x0F));

}  // namespace tamskGameSDK3rd::archive

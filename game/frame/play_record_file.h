// The play-record file: the record's 122 values, each 4 bytes little-endian
// in field order, with no header, every byte scrambled by exclusive-or with
// one character of a fixed key (byte i with key character i mod 22). The
// scrambling only keeps the numbers from being read or edited at a glance;
// it protects nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/frame/play_record.h"

namespace app {

inline constexpr size_t kPlayRecordFileSize = kPlayRecordValueCount * sizeof(int32_t);

// The same key scrambles and unscrambles; printable ASCII.
inline constexpr std::string_view kPlayRecordKey = "Kv3-ShiPaiJuku:Scramb!";
static_assert(kPlayRecordKey.size() == 22);

using PlayRecordBytes = std::array<uint8_t, kPlayRecordFileSize>;

// The file's content of a record.
PlayRecordBytes EncodePlayRecord(const PlayRecord& record);

// The record of a file's content; nothing unless it is exactly the file's
// size.
std::optional<PlayRecord> DecodePlayRecord(const uint8_t* bytes, size_t size);

// Where the record lives: on the per-user drive, since the program's own
// folder may be read-only. Loading, saving and erasing all use this path.
std::string PlayRecordPath();

// True when every value is one that play can produce: nothing negative, no
// more wins or tenpai problems than problems played, no more graded
// examinations than examinations, no rate above 100 percent, no best turns
// above their starting values and no counter above its cap. The file has no
// check value, so a damaged file of the right size shows only here.
bool IsPlausiblePlayRecord(const PlayRecord& record);

// Where the n-th damaged file (n from 1) is kept: "<record>.<n>.bad".
std::string DamagedPlayRecordPath(int n);

// What LoadPlayRecord found.
struct PlayRecordLoad {
  // The file was there but held no record: the wrong size, values that no
  // play can produce, or no regular file at all (a folder, a named pipe, a
  // device).
  bool damaged = false;
  // Where the damaged file was moved; empty when it could not be moved.
  std::string kept_as;
};

// Reads the file over the record. A missing file leaves the record as it
// is; a damaged file leaves it too and is moved to the first free
// DamagedPlayRecordPath, so that no copy is ever overwritten and the next
// save does not destroy what may be recovered from it; the error log says
// where it went.
PlayRecordLoad LoadPlayRecord(PlayRecord& record);

// Replaces the file with the record in one step, so that a crash or a full
// disk leaves the old file or the new one, never a torn one. On failure the
// old file stays and the error log says why.
PlayRecordSave SavePlayRecord(const PlayRecord& record);

}  // namespace app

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

// Where a file of the wrong size is set aside, so that it is neither used
// nor lost.
std::string BadPlayRecordPath();

// Reads the file over the record. A missing file leaves the record as it
// is; a file of the wrong size leaves it too, is moved to BadPlayRecordPath
// and is reported to the error log.
void LoadPlayRecord(PlayRecord& record);

// Replaces the file with the record in one step, so that a crash or a full
// disk leaves the old file or the new one, never a torn one. False when the
// file could not be replaced: the old file stays and the error log says why.
bool SavePlayRecord(const PlayRecord& record);

}  // namespace app

#include "game/frame/play_record_file.h"

#include <cstdio>
#include <cstring>

#include "sdk/core/error_log.h"
#include "sdk/file/atomic_file.h"
#include "sdk/file/file.h"
#include "sdk/file/file_operations.h"

namespace app {
namespace {

using tamskGameSDK3rd::CErrorLog;
using Values = std::array<int32_t, kPlayRecordValueCount>;

// Exclusive-or with the key: the same step scrambles and unscrambles.
void Scramble(PlayRecordBytes& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] ^= static_cast<uint8_t>(kPlayRecordKey[i % kPlayRecordKey.size()]);
  }
}

}  // namespace

PlayRecordBytes EncodePlayRecord(const PlayRecord& record) {
  Values values;
  std::memcpy(values.data(), &record, sizeof record);
  PlayRecordBytes bytes;
  for (size_t i = 0; i < values.size(); ++i) {
    const auto value = static_cast<uint32_t>(values[i]);
    for (size_t b = 0; b < sizeof value; ++b) bytes[i * sizeof value + b] = static_cast<uint8_t>(value >> (8 * b));
  }
  Scramble(bytes);
  return bytes;
}

std::optional<PlayRecord> DecodePlayRecord(const uint8_t* bytes, size_t size) {
  if (size != kPlayRecordFileSize) return std::nullopt;
  PlayRecordBytes plain;
  std::memcpy(plain.data(), bytes, size);
  Scramble(plain);
  Values values;
  for (size_t i = 0; i < values.size(); ++i) {
    uint32_t value = 0;
    for (size_t b = 0; b < sizeof value; ++b) value |= uint32_t{plain[i * sizeof value + b]} << (8 * b);
    values[i] = static_cast<int32_t>(value);
  }
  PlayRecord record;
  std::memcpy(&record, values.data(), sizeof record);
  return record;
}

std::string PlayRecordPath() { return "C:\\kvv_play.dat"; }

std::string BadPlayRecordPath() { return PlayRecordPath() + ".bad"; }

void LoadPlayRecord(PlayRecord& record) {
  tamskGameSDK3rd::CFile file;
  if (file.Open(PlayRecordPath(), "rb") != 0) return;
  // One byte more than the record, so that a longer file shows.
  std::array<uint8_t, kPlayRecordFileSize + 1> bytes;
  const size_t size = std::fread(bytes.data(), 1, bytes.size(), file.GetFilePointer());
  const bool read_failed = std::ferror(file.GetFilePointer()) != 0;
  file.Close();
  if (read_failed) {
    CErrorLog::GetInstance().Out("LoadPlayRecord fread(%s)に失敗", PlayRecordPath().c_str());
    return;
  }
  if (const std::optional<PlayRecord> loaded = DecodePlayRecord(bytes.data(), size)) {
    record = *loaded;
    return;
  }
  // A file of the wrong size is no record: it is moved aside, so that the
  // next save does not overwrite what may be recovered from it.
  const std::string path = PlayRecordPath();
  const std::string bad = BadPlayRecordPath();
  if (tamskGameSDK3rd::MoveFileReplacing(path, bad)) {
    CErrorLog::GetInstance().Out("LoadPlayRecord %sの大きさ%zuバイトが不正、%sへ移動", path.c_str(), size, bad.c_str());
  } else {
    CErrorLog::GetInstance().Out("LoadPlayRecord %sの大きさ%zuバイトが不正、MoveFileExA(%s)に失敗", path.c_str(), size,
                                 bad.c_str());
  }
}

bool SavePlayRecord(const PlayRecord& record) {
  const PlayRecordBytes bytes = EncodePlayRecord(record);
  if (tamskGameSDK3rd::WriteFileAtomically(PlayRecordPath(), bytes.data(), bytes.size()) == 0) return true;
  CErrorLog::GetInstance().Out("SavePlayRecord %sの保存に失敗", PlayRecordPath().c_str());
  return false;
}

}  // namespace app

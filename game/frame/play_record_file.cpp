#include "game/frame/play_record_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "game/frame/exam_tally.h"
#include "sdk/core/error_log.h"
#include "sdk/file/atomic_file.h"
#include "sdk/file/file.h"
#include "sdk/file/file_operations.h"

namespace app {
namespace {

using tamskGameSDK3rd::CErrorLog;
using tamskGameSDK3rd::HostPathText;
using Values = std::array<int32_t, kPlayRecordValueCount>;

// A rate of 100 percent, in percent x 100.
constexpr int32_t kFullRate = 10000;

// Damaged copies kept beside the record before the next one is left where
// it is.
constexpr int kMostDamagedCopies = 9999;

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

bool IsPlausiblePlayRecord(const PlayRecord& record) {
  Values values;
  std::memcpy(values.data(), &record, sizeof record);
  if (std::any_of(values.begin(), values.end(), [](int32_t value) { return value < 0; })) return false;
  const int64_t problems = int64_t{record.exams} * kExamProblemCount;
  const int64_t graded = std::accumulate(record.exams_by_grade.begin(), record.exams_by_grade.end(), int64_t{0});
  const auto within = [](const auto& counts, int32_t cap) {
    return std::all_of(counts.begin(), counts.end(), [cap](int32_t count) { return count <= cap; });
  };
  return record.wins <= problems && record.tenpai_count <= problems && graded <= record.exams &&
         record.best_win_rate <= kFullRate && record.best_tenpai_rate <= kFullRate &&
         record.best_average_turns <= kWorstAverageTurns && record.fewest_turns <= kWorstFewestTurns &&
         within(record.yaku_counts, kYakuCountCap) && within(record.tile_counts, kTileCountCap);
}

std::string DamagedPlayRecordPath(int n) { return PlayRecordPath() + "." + std::to_string(n) + ".bad"; }

PlayRecordLoad LoadPlayRecord(PlayRecord& record) {
  const std::string path = PlayRecordPath();
  tamskGameSDK3rd::CFile file;
  const char* what = "種類";
  if (file.Open(path, "rb") == 0) {
    // One byte more than the record, so that a longer file shows.
    std::array<uint8_t, kPlayRecordFileSize + 1> bytes;
    const size_t size = std::fread(bytes.data(), 1, bytes.size(), file.GetFilePointer());
    const bool read_failed = std::ferror(file.GetFilePointer()) != 0;
    file.Close();
    if (read_failed) {
      CErrorLog::GetInstance().Out("LoadPlayRecord fread(%s)に失敗", HostPathText(path).c_str());
      return {};
    }
    const std::optional<PlayRecord> loaded = DecodePlayRecord(bytes.data(), size);
    if (loaded && IsPlausiblePlayRecord(*loaded)) {
      record = *loaded;
      return {};
    }
    what = loaded ? "値" : "大きさ";
  } else if (!tamskGameSDK3rd::SomethingButAFileAt(path)) {
    return {};
  }
  // A damaged file, or a folder, pipe or device where the record belongs
  // (which never opens as a file), is moved aside and reported. The log
  // names both places as the notice box does, on the disk.
  PlayRecordLoad result{true, {}};
  // The first free number: a move never replaces an earlier copy.
  for (int n = 1; n <= kMostDamagedCopies && result.kept_as.empty(); ++n) {
    const std::string kept = DamagedPlayRecordPath(n);
    if (tamskGameSDK3rd::MoveFileKeeping(path, kept)) result.kept_as = kept;
    else if (!tamskGameSDK3rd::SomethingAtPath(kept)) break;
  }
  if (!result.kept_as.empty()) {
    CErrorLog::GetInstance().Out("LoadPlayRecord %sの%sが不正、%sへ移動", HostPathText(path).c_str(), what,
                                 HostPathText(result.kept_as).c_str());
  } else {
    CErrorLog::GetInstance().Out("LoadPlayRecord %sの%sが不正、移動に失敗", HostPathText(path).c_str(), what);
  }
  return result;
}

PlayRecordSave SavePlayRecord(const PlayRecord& record) {
  const PlayRecordBytes bytes = EncodePlayRecord(record);
  const int code = tamskGameSDK3rd::WriteFileAtomically(PlayRecordPath(), bytes.data(), bytes.size());
  if (code != 0) CErrorLog::GetInstance().Out("SavePlayRecord %sの保存に失敗", HostPathText(PlayRecordPath()).c_str());
  return {code};
}

}  // namespace app

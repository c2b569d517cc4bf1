#include "sdk/file/atomic_file.h"

#include <atomic>
#include <cinttypes>

#include "platform/files/file_replace.h"
#include "platform/files/file_system.h"
#include "sdk/core/error_log.h"
#include "sdk/file/file_operations.h"
#include "sdk/file/file_path.h"

namespace tamskGameSDK3rd {
namespace {

// A name that exists already (left by a killed save, or made by another
// writer at the same moment) is skipped for the next number.
constexpr int kTemporaryNameAttempts = 16;

// "<target>.<pid>-<number>.kvtmp": the process id tells a later save
// whether the file is another writer's work or left by a killed one.
std::string NextTemporaryName(const std::string& target) {
  static std::atomic<uint32_t> counter{0};
  char number[16];
  std::snprintf(number, sizeof number, "%08" PRIx32, counter.fetch_add(1));
  return target + "." + platform::TemporaryNameTag() + number + std::string(CAtomicFileWriter::kTemporarySuffix);
}

// Why a new file may not take the place of what the path names, or null
// when it may: only a regular file, or nothing, is replaced.
const char* Refusal(const std::string& path) {
  switch (platform::GetFileKind(path)) {
    case platform::FileKind::kMissing:
    case platform::FileKind::kRegular: return nullptr;
    case platform::FileKind::kFolder: return "フォルダ";
    case platform::FileKind::kDevice: return "デバイス";
    case platform::FileKind::kPipe: return "パイプ";
    case platform::FileKind::kSocket: return "ソケット";
    case platform::FileKind::kUnreachable: break;
  }
  return "調べられないパス";
}

}  // namespace

CAtomicFileWriter::~CAtomicFileWriter() { Discard(); }

int CAtomicFileWriter::Open(const std::string& name) {
  Discard();
  // A symbolic link stays: the file it names takes the new content, which
  // is made beside that file, in its own folder.
  target_ = platform::FollowSymbolicLinks(MakeFullPath(name));
  if (target_.empty()) {
    CErrorLog::GetInstance().Out("CAtomicFileWriter::Open %sは書き込めない場所です", HostPathText(MakeFullPath(name)).c_str());
    return 1;
  }
  if (const char* refusal = Refusal(target_)) {
    CErrorLog::GetInstance().Out("CAtomicFileWriter::Open %sは通常のファイルではなく%sです", HostPathText(target_).c_str(),
                                 refusal);
    target_.clear();
    return 1;
  }
  std::string folder = target_;
  ToParentPath(folder);
  platform::RemoveOrphanedTemporaryFiles(folder, GetPathFileName(target_) + ".", kTemporarySuffix);
  for (int attempt = 0; attempt < kTemporaryNameAttempts && stream_ == nullptr; ++attempt) {
    temporary_ = NextTemporaryName(target_);
    stream_ = platform::CreateNewFile(temporary_);
  }
  if (stream_ == nullptr) {
    CErrorLog::GetInstance().Out("CAtomicFileWriter::Open CreateNewFile(%s)に失敗", HostPathText(temporary_).c_str());
    temporary_.clear();
    return 1;
  }
  write_failed_ = false;
  return 0;
}

int CAtomicFileWriter::Write(const void* data, size_t size) {
  if (stream_ == nullptr) return -1;
  if (!write_failed_ && size > 0) write_failed_ = std::fwrite(data, 1, size, stream_) != size;
  return write_failed_ ? 2 : 0;
}

int CAtomicFileWriter::Commit() {
  if (stream_ == nullptr) return -1;
  if (write_failed_) return Fail(2, "fwrite");
  if (!platform::FlushFileBuffers(stream_)) return Fail(3, "FlushFileBuffers");
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (!closed) return Fail(4, "fclose");
  // What stands at the target may have changed since Open.
  if (Refusal(target_) != nullptr) return Fail(5, "GetFileKind");
  if (!platform::MoveFileExA(temporary_.c_str(), target_.c_str(),
                             platform::MOVEFILE_REPLACE_EXISTING | platform::MOVEFILE_WRITE_THROUGH)) {
    return Fail(5, "MoveFileExA");
  }
  temporary_.clear();
  return 0;
}

void CAtomicFileWriter::Discard() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  if (!temporary_.empty()) {
    platform::DeleteFile(temporary_);
    temporary_.clear();
  }
}

int CAtomicFileWriter::Fail(int code, const char* step) {
  CErrorLog::GetInstance().Out("CAtomicFileWriter::Commit %s(%s)に失敗", step, HostPathText(target_).c_str());
  Discard();
  return code;
}

int WriteFileAtomically(const std::string& name, const void* data, size_t size) {
  CAtomicFileWriter writer;
  if (const int opened = writer.Open(name); opened != 0) return opened;
  writer.Write(data, size);
  return writer.Commit();
}

}  // namespace tamskGameSDK3rd

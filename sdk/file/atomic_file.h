// CAtomicFileWriter: replaces a file's whole content so that a crash, a kill
// or a full disk at any moment leaves either the old content or the new one,
// never a mix, and never an empty or short file. Every writer of user data
// goes through it.
//
// The new content goes to a temporary file in the target's folder, created
// exclusively and never through a symbolic link. Every write and the close
// are checked; the file is flushed to the disk, renamed over the target, and
// the folder is flushed so that the rename itself lasts. Only a regular file
// or a missing one is replaced: a folder, a device, a pipe or a socket is
// refused; a symbolic link is kept and the file it names replaced in its
// own folder. Any failure removes
// the temporary file, leaves the target as it was, reports the failed step
// to the error log and answers its code.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace tamskGameSDK3rd {

class CAtomicFileWriter {
 public:
  // The end of every temporary file's name ("<target>.<pid>-<number>.kvtmp"):
  // a kill between its creation and the rename leaves one behind, which the
  // next save of the same file deletes.
  static constexpr std::string_view kTemporarySuffix = ".kvtmp";

  CAtomicFileWriter() = default;
  CAtomicFileWriter(const CAtomicFileWriter&) = delete;
  CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;
  // Discards what was not committed.
  ~CAtomicFileWriter();

  // Starts a new content for the file (a name relative to the SDK current
  // directory or absolute): 0 ready, 1 the target is no regular file (nor
  // missing) or no temporary file could be created; the error log says
  // which.
  int Open(const std::string& name);
  // Appends bytes: 0 written, 2 this or an earlier write failed, -1 not open.
  int Write(const void* data, size_t size);
  // Puts what was written in place of the file: 0 done; -1 not open; 2 a
  // write failed, 3 flushing to the disk failed, 4 closing failed, 5 the
  // rename failed. The temporary file is gone afterwards either way.
  int Commit();
  // Drops the new content; the file stays as it was.
  void Discard();

 private:
  // Closes and deletes the temporary file, logs the failed step.
  int Fail(int code, const char* step);

  FILE* stream_ = nullptr;
  std::string target_;     // full path
  std::string temporary_;  // full path
  bool write_failed_ = false;
};

// Replaces the file's content with the bytes through a CAtomicFileWriter:
// Open's code, or Commit's.
int WriteFileAtomically(const std::string& name, const void* data, size_t size);

}  // namespace tamskGameSDK3rd

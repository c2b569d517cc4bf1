// The archive reader on arbitrary archives. Input: a member name, LF, then
// the archive's bytes. Each input is written as the archive in a scratch
// folder and the member is read through CFile. Every archive gets its own
// modification time, so that the reader never takes the cached directory of
// an earlier input for it.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "platform/files/file_system.h"
#include "sdk/file/file.h"
#include "sdk/file/file_path.h"

using namespace tamskGameSDK3rd;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A scratch folder, the SDK current directory, removed at exit.
  static const struct ScratchFolder {
    ScratchFolder()
        : path(std::filesystem::temp_directory_path() / ("kv_fuzz_archive_" + std::to_string(std::random_device()()))) {
      std::filesystem::create_directories(path);
      SetCurrentDir(platform::FromHostPath(path.string()));
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
  } scratch;
  const std::filesystem::path& folder = scratch.path;
  static int64_t counter = 0;

  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  const std::string member = newline == std::string::npos ? "m" : input.substr(0, newline);
  const std::string archive = newline == std::string::npos ? input : input.substr(newline + 1);

  const std::string name = "a";
  const std::filesystem::path archive_path = folder / (name + ".kvd");
  if (FILE* out = std::fopen(archive_path.c_str(), "wb")) {
    std::fwrite(archive.data(), 1, archive.size(), out);
    std::fclose(out);
  }
  std::error_code ignored;
  std::filesystem::last_write_time(archive_path, std::filesystem::file_time_type(std::chrono::seconds(++counter)),
                                   ignored);
  CFile file;
  if (file.ReadDirect(name + "\\" + member) == 0) {
    // Walk the content as a reader would.
    std::string line;
    while (file.ReadLine(line) == 0) {
    }
  }
  std::filesystem::remove(archive_path);
  return 0;
}

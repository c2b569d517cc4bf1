// Reading every member of a 50 MB archive through CFile, against the floor
// of reading the archive file once and inflating its compressed members;
// looking up names of thousands of folders.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/packer/archive_packer.h"
#include "platform/files/file_system.h"
#include "sdk/file/file.h"
#include "sdk/file/file_path.h"
#include "sdk/file/lzss.h"
#include "sdk/file/zlib_buffer.h"

namespace {

using namespace tamskGameSDK3rd;
namespace fs = std::filesystem;

constexpr int kMembers = 400;
constexpr size_t kMemberSize = 128 * 1024;  // 400 x 128 KiB = 50 MiB of content

// Half the members are pictures of noise, half are compressible texts that
// the packer deflates.
struct ArchiveFixture {
  ArchiveFixture() {
    folder = fs::temp_directory_path() / ("kv_bench_" + std::to_string(std::random_device()()));
    fs::create_directories(folder);
    SetCurrentDir(platform::FromHostPath(folder.string()));
    std::mt19937 rng(1);
    std::vector<kvdpack::Member> members;
    for (int i = 0; i < kMembers; ++i) {
      std::string data(kMemberSize, '\0');
      const bool text = i % 2 == 1;
      for (size_t k = 0; k < data.size(); ++k) {
        data[k] = text ? static_cast<char>('a' + (rng() % 8 == 0 ? rng() % 26 : k % 13)) : static_cast<char>(rng());
      }
      if (text) {
        size_t size = 0;
        const auto packed = DeflateBuffer(size, data.data(), data.size());
        deflated_texts.emplace_back(packed.get(), size);
      }
      const std::string name = "ui\\member" + std::to_string(i) + (text ? ".txt" : ".bin");
      names.push_back("image\\" + name);
      members.push_back({name, std::move(data)});
    }
    std::string image, error;
    kvdpack::BuildArchive(std::move(members), image, error);
    std::ofstream(folder / "image.kvd", std::ios::binary).write(image.data(), static_cast<std::streamsize>(image.size()));
    archive_size = image.size();
  }
  ~ArchiveFixture() { fs::remove_all(folder); }

  fs::path folder;
  std::vector<std::string> names;
  std::vector<std::string> deflated_texts;  // the streams the packer stores for the .txt members
  size_t archive_size = 0;
};

ArchiveFixture& Fixture() {
  static ArchiveFixture fixture;
  return fixture;
}

void BM_ReadAllMembers(benchmark::State& state) {
  ArchiveFixture& fixture = Fixture();
  CFile file;
  for (auto _ : state) {
    for (const std::string& name : fixture.names) {
      if (file.ReadDirect(name) != 0) state.SkipWithError("member not read");
      benchmark::DoNotOptimize(file.GetMemory());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kMembers * kMemberSize);
}
BENCHMARK(BM_ReadAllMembers)->Unit(benchmark::kMillisecond);

// The floor: one read of the whole archive, then inflating the streams of
// the .txt members (the same work without lookups, opens and unscrambling).
void BM_ReadFileThenInflate(benchmark::State& state) {
  ArchiveFixture& fixture = Fixture();
  const std::string path = (fixture.folder / "image.kvd").string();
  std::vector<char> buffer(fixture.archive_size);
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), file));
    std::fclose(file);
    for (const std::string& stream : fixture.deflated_texts) {
      size_t size = 0;
      benchmark::DoNotOptimize(InflateBuffer(size, stream.data(), stream.size()));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kMembers * kMemberSize);
}
BENCHMARK(BM_ReadFileThenInflate)->Unit(benchmark::kMillisecond);

// A name of many missing folders below the archive's folder, "image\d\d\...\m",
// answered "not found": the lookup is linear in the name's length (the
// argument, in bytes), so the time per byte stays flat as names grow.
void BM_DeepMissingName(benchmark::State& state) {
  Fixture();
  std::string name = "image\\";
  while (name.size() + 3 < static_cast<size_t>(state.range(0))) name += "d\\";
  name += "m";
  CFile file;
  for (auto _ : state) {
    if (file.ReadDirect(name) != 1) state.SkipWithError("a member was found");
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(name.size()));
}
BENCHMARK(BM_DeepMissingName)->RangeMultiplier(2)->Range(750, 12000)->Complexity(benchmark::oN);

// The picture coder: decoding a 256 KiB picture-like stream.
void BM_LzssDecode(benchmark::State& state) {
  std::mt19937 rng(3);
  std::string picture(256 * 1024, '\0');
  for (size_t k = 0; k < picture.size(); ++k) picture[k] = static_cast<char>(rng() % 4 == 0 ? rng() % 256 : k / 64 % 7);
  CLZSS lzss;
  char* stream = nullptr;
  uint32_t length = 0;
  if (lzss.Encode(picture.data(), stream, static_cast<uint32_t>(picture.size()), length, true) != 0) {
    state.SkipWithError("not compressible");
    return;
  }
  std::vector<char> out(picture.size());
  for (auto _ : state) {
    char* target = out.data();
    benchmark::DoNotOptimize(lzss.Decode(stream, length, target, static_cast<uint32_t>(out.size()), false));
  }
  delete[] stream;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(picture.size()));
}
BENCHMARK(BM_LzssDecode);

}  // namespace

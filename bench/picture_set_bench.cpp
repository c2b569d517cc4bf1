// Loading the game's table pictures as the boot scene does (every picture of
// the built image archive into a new plane of a new image store, the file
// lookup, the archive read and the decode), beside the yardstick: libpng
// decoding the same pictures' bytes, already in memory, into new BGRA
// buffers. items_per_second counts pictures.
#include <benchmark/benchmark.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "game/render/image_store.h"
#include "platform/files/file_system.h"
#include "sdk/draw/planes/drawing_workers.h"
#include "sdk/file/file_path.h"

namespace {

namespace fs = std::filesystem;

// The build's game folder and the data set it was packed from, beside the
// benchmark's own folder.
fs::path BuildFolder() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

void LoadTableImageSet(benchmark::State& state) {
  tamskGameSDK3rd::Draw::InstallDrawingWorkers();
  const fs::path game = BuildFolder() / "game";
  if (!fs::exists(game / "image.kvd")) {
    state.SkipWithError("the data set is not built");
    return;
  }
  tamskGameSDK3rd::SetCurrentDir(platform::FromHostPath(game.string()) + "\\");
  std::unique_ptr<table::CImageStore> store;
  std::size_t failed = 0;
  for (auto _ : state) {
    state.PauseTiming();  // the last set's planes are freed outside the timing
    store.reset();
    state.ResumeTiming();
    store = std::make_unique<table::CImageStore>();
    failed = store->LoadTableImageSet().size();
  }
  state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(LoadTableImageSet)->Unit(benchmark::kMillisecond);

void LibpngDecodeSamePictures(benchmark::State& state) {
  std::vector<std::vector<char>> files;
  for (const auto& entry : fs::recursive_directory_iterator(BuildFolder() / "data" / "set" / "image")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (files.empty()) {
    state.SkipWithError("the data set is not built");
    return;
  }
  for (auto _ : state) {
    for (const std::vector<char>& file : files) {
      png_image image{};
      image.version = PNG_IMAGE_VERSION;
      if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) continue;
      image.format = PNG_FORMAT_BGRA;
      std::unique_ptr<png_byte[]> pixels(new png_byte[PNG_IMAGE_SIZE(image)]);
      png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr);
      benchmark::DoNotOptimize(pixels.get());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
  state.counters["pictures"] = static_cast<double>(files.size());
}
BENCHMARK(LibpngDecodeSamePictures)->Unit(benchmark::kMillisecond);

}  // namespace

// How long the OLE picture loader takes to refuse JPEGs that are small on
// disk and costly to decode: progressive 4096 x 4096 pictures of 500 and
// 5,000 scans, the same with scans that hold no data, and the 138 bytes of
// a 4096 x 4096 baseline picture's headers. Beside them, the decode of a
// valid progressive 4096 x 4096 picture of 100 scans (the most allowed), the
// work a refusal would cost without the scan limit for each 100 scans.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/test_support/image_test_support.h"
#include "platform/ole_picture.h"

namespace {

using platform::test_support::MakeHeadersOnlyJpeg;
using platform::test_support::MakeScanBombJpeg;

// Loads the bytes as an OLE picture; true when a picture came out.
bool Load(const std::vector<std::uint8_t>& bytes) {
  IStream* stream = nullptr;
  CreateStreamOnHGlobal(const_cast<std::uint8_t*>(bytes.data()), FALSE, &stream);
  void* picture = nullptr;
  const HRESULT result = OleLoadPicture(stream, static_cast<LONG>(bytes.size()), TRUE, IID_IPicture, &picture);
  stream->Release();
  if (FAILED(result)) return false;
  static_cast<IPicture*>(picture)->Release();
  return true;
}

void Run(benchmark::State& state, const std::vector<std::uint8_t>& bytes, bool loads) {
  for (auto _ : state) {
    if (Load(bytes) != loads) {
      state.SkipWithError(loads ? "the picture was refused" : "the picture loaded");
      break;
    }
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void RefuseProgressive500Scans(benchmark::State& state) { Run(state, MakeScanBombJpeg(4096, 500, true), false); }
void RefuseProgressive5000Scans(benchmark::State& state) { Run(state, MakeScanBombJpeg(4096, 5000, true), false); }
void RefuseProgressiveEmptyScans(benchmark::State& state) { Run(state, MakeScanBombJpeg(4096, 500, false), false); }
void RefuseBaselineHeadersAlone(benchmark::State& state) { Run(state, MakeHeadersOnlyJpeg(4096), false); }
void DecodeProgressive100Scans(benchmark::State& state) { Run(state, MakeScanBombJpeg(4096, 100, true), true); }

BENCHMARK(RefuseProgressive500Scans)->Unit(benchmark::kMillisecond);
BENCHMARK(RefuseProgressive5000Scans)->Unit(benchmark::kMillisecond);
BENCHMARK(RefuseProgressiveEmptyScans)->Unit(benchmark::kMillisecond);
BENCHMARK(RefuseBaselineHeadersAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeProgressive100Scans)->Unit(benchmark::kMillisecond);

}  // namespace

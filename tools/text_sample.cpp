// Renders the game's kind of Japanese labels through text planes, as the
// game draws them (4 x 4 antialiasing, shadow, alpha-blended onto a table
// green), and writes the picture as a PNG, to be looked at by eye.
//   text_sample [out.png]
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/test_support/image_test_support.h"
#include "sdk/draw/planes/drawing_workers.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace {

using namespace tamskGameSDK3rd::Draw;

// The PNG loop below reads exactly this many pixels, so the canvas and the picture size must stay
// equal.
constexpr int kWidth = 720;
constexpr int kHeight = 300;

// One label: its text, font size, face kind passed to SetFaceKind, vertical flag and the top-left
// point where it lands on the canvas.
struct Sample {
  const char* text;
  int size;
  int faceKind;
  bool vertical;
  int x, y;
};

constexpr Sample kSamples[] = {
    {"麻雀思牌塾 練習モード ～牌効率編～", 36, 0, false, 16, 16},
    {"３向聴", 45, 0, false, 16, 80},
    {"リーチ", 24, 1, false, 16, 150},
    {"麻雀思牌塾 練習モード ～牌効率編～", 24, 2, false, 16, 190},
    {"３向聴\nリーチ", 20, 3, false, 16, 230},
    {"リーチ", 36, 0, true, 640, 70},
};

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "text_sample.png";
  InstallDrawingWorkers();
  CFastPlane canvas(nullptr);
  // A nonzero result means no canvas, and the tool exits with 1.
  if (canvas.CreateDIB(kWidth, kHeight, ST_XRGB8888) != 0) return 1;
  canvas.SetFillColor(0x00206040);
  canvas.Clear(nullptr);
  for (const Sample& sample : kSamples) {
    // Each sample gets a fresh plane; UpdateTextAlpha renders the text only after the font and
    // direction are set.
    CTextFastPlane label;
    label.font.SetText(sample.text);
    label.font.SetSize(sample.size);
    label.font.SetFaceKind(sample.faceKind);
    label.vertical = sample.vertical;
    if (label.UpdateTextAlpha() != 0) {
      std::fprintf(stderr, "text_sample: a label could not be rendered\n");
      return 1;
    }
    const POINT at{sample.x, sample.y};
    // `at` lives only for this iteration, which is enough because Blt runs before it ends.
    const BltInfo placement{&at, nullptr, nullptr, nullptr, BP_LEFT_TOP};
    canvas.Blt(BltCommand{BLT_ALPHA, label.GetSurfaceInfo(), &placement, nullptr});
  }

  platform::test_support::TestPng png;
  png.width = kWidth;
  png.height = kHeight;
  png.color = platform::test_support::PngColor::kRgb;
  const CSurfaceInfo& pixels = *canvas.GetSurfaceInfo();
  for (int y = 0; y < kHeight; ++y) {
    // Rows step by the surface pitch, not by kWidth * 4, so any row padding is skipped.
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels.pixels + y * pixels.pitch);
    for (int x = 0; x < kWidth; ++x) {
      // Each XRGB8888 pixel gives red, green and blue bytes and drops the top byte; 0x00206040
      // yields 0x20, 0x60, 0x40.
      png.rows.push_back(static_cast<std::uint8_t>(row[x] >> 16));
      png.rows.push_back(static_cast<std::uint8_t>(row[x] >> 8));
      png.rows.push_back(static_cast<std::uint8_t>(row[x]));
    }
  }
  const std::vector<std::uint8_t> file = platform::test_support::EncodeTestPng(png);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  // An empty encoding also counts as a write failure.
  if (file.empty() || !out || std::fwrite(file.data(), 1, file.size(), out) != file.size()) {
    std::fprintf(stderr, "text_sample: %s could not be written\n", path.c_str());
    if (out) std::fclose(out);
    return 1;
  }
  // A failing fclose, where buffered bytes are flushed, still gives 1.
  return std::fclose(out) == 0 ? 0 : 1;
}

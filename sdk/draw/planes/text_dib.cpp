#include "sdk/draw/planes/text_dib.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi32.h"
#include "sdk/draw/effect_dispatch.h"
#include "sdk/draw/planes/ink_count.h"
#include "sdk/draw/selected_section.h"

namespace tamskGameSDK3rd::Draw {
namespace {

constexpr std::int32_t kNone = -1;

std::uint32_t* PixelRow(CSurfaceInfo& surface, int row) {
  const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(row) * surface.pitch;
  return reinterpret_cast<std::uint32_t*>(surface.pixels + offset);
}

// A GDI colour (0x00BBGGRR) as the colour of a 32-bit pixel (0x00RRGGBB).
std::uint32_t SwapRedBlue(std::int32_t color) {
  const auto value = static_cast<std::uint32_t>(color);
  return (value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF);
}

// The text pixel laid over the shadow pixel by their alphas.
std::uint32_t LayOver(std::uint32_t text, std::uint32_t shadow) {
  const std::uint32_t a = text >> 24;
  // Where only the shadow covers, the mix below gives the shadow pixel
  // itself; where nothing covers, the text pixel.
  if (a == 0) return shadow >> 24 != 0 ? shadow : text;
  const std::uint32_t c = (shadow >> 24) * (255 - a) / 255;
  const std::uint32_t d = a + c;
  if (c == 0 || d == 0) return text;
  std::uint32_t mixed = d << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    mixed |= ((shadow >> shift & 0xFF) * c + (text >> shift & 0xFF) * a) / d << shift;
  }
  return mixed;
}

// The average blue byte of each kScale x kScale block of `source`, 0..255,
// row by row into `coverage`: the coverage of a large white-on-black drawing
// at the small size. The scale is a constant, so that a block's row sums
// unroll.
template <int kScale>
void BlockCoverage(CSurfaceInfo& source, std::vector<std::uint8_t>& coverage) {
  const int blocksWide = source.width / kScale, blocksHigh = source.height / kScale;
  coverage.resize(static_cast<std::size_t>(blocksWide) * blocksHigh);
  std::vector<int> sums(static_cast<std::size_t>(blocksWide));
  for (int j = 0; j < blocksHigh; ++j) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int dy = 0; dy < kScale; ++dy) {
      const std::uint32_t* in = PixelRow(source, j * kScale + dy);
      for (int i = 0; i < blocksWide; ++i) {
        for (int dx = 0; dx < kScale; ++dx) sums[i] += static_cast<int>(in[i * kScale + dx] & 0xFF);
      }
    }
    std::uint8_t* out = coverage.data() + static_cast<std::size_t>(j) * blocksWide;
    for (int i = 0; i < blocksWide; ++i) {
      out[i] = static_cast<std::uint8_t>(sums[i] / (kScale * kScale));
    }
  }
}

// A one-bit GDI section, top-down, black with white ink. A large drawing
// in white without smoothing is ink where a 32-bit section on black would
// hold a blue byte of 255 and nothing where it would hold 0, in a 32nd of
// the memory. Each thread keeps one and grows it as needed; a drawing uses
// its top-left corner, cleared first, and ink that falls beyond that
// corner is never counted. A section of more than kKeptBytes is given back
// at the first drawing that needs less than a quarter of it, so that an
// unusually large text does not hold its memory for the thread's life.
class InkSection {
 public:
  static constexpr std::int64_t kKeptBytes = std::int64_t{1} << 20;

  // The thread's section with a clear corner of the size; null when no
  // section that large can be made.
  static InkSection* Clear(int width, int height) {
    thread_local InkSection kept;
    const std::int64_t bytes = Pitch(kept.capacityWidth_) * kept.capacityHeight_;
    if (bytes > kKeptBytes && Pitch(width) * height * 4 < bytes) {
      if (!kept.Make(width, height)) return nullptr;
    } else if (width > kept.capacityWidth_ || height > kept.capacityHeight_) {
      if (!kept.Make(std::max(width, kept.capacityWidth_), std::max(height, kept.capacityHeight_))) {
        return nullptr;
      }
    }
    kept.width_ = width;
    kept.height_ = height;
    for (int row = 0; row < height; ++row) {
      std::fill_n(kept.bits_ + row * kept.pitch_, (width + 7) / 8, std::uint8_t{0});
    }
    return &kept;
  }

  HDC GetDC() const { return section_.Context(); }
  // The cleared corner, to be counted.
  InkRows Corner() const { return InkRows{bits_, pitch_, width_, height_}; }

 private:
  // Replaces the section with one of the size.
  bool Make(int width, int height) {
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    info.colors[1] = RGBQUAD{255, 255, 255, 0};
    void* bits = nullptr;
    const bool made = section_.Hold(
        CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = made ? static_cast<std::uint8_t*>(bits) : nullptr;
    pitch_ = Pitch(width);
    capacityWidth_ = made ? width : 0;
    capacityHeight_ = made ? height : 0;
    return made;
  }

  // The bytes of a row of the width, rounded up to whole words.
  static std::int64_t Pitch(int width) { return (std::int64_t{width} + 31) / 32 * 4; }

  int width_ = 0, height_ = 0;
  int capacityWidth_ = 0, capacityHeight_ = 0;
  std::ptrdiff_t pitch_ = 0;
  SelectedSection section_;
  std::uint8_t* bits_ = nullptr;
};

std::uint64_t EightBytes(const std::uint8_t* bytes) {
  std::uint64_t eight;
  std::memcpy(&eight, bytes, sizeof eight);
  return eight;
}

// The text pixel over the shadow of alpha `shadowAlpha`.
std::uint32_t LayOverShadow(std::uint32_t text, std::uint8_t shadowAlpha, std::uint32_t shadowColor) {
  return shadowAlpha == 0 ? text : LayOver(text, std::uint32_t{shadowAlpha} << 24 | shadowColor);
}

// A colour with this bit is drawn; without it, the text or its shadow is
// not.
constexpr std::uint32_t kDrawn = 1u << 24;

// The pixels of a text's coverage values: for each value the text pixel,
// and where the coverage takes few values (the counts of a one-bit
// drawing), the text pixel of each value laid over the shadow pixel of
// each value. Each thread keeps the last ones it made, as labels mostly
// share their colours.
struct CoveragePixels {
  static constexpr int kFewValues = 17;

  // `values` counts of scale * scale + 1 values, or 256 alphas.
  static const CoveragePixels& For(int values, std::uint32_t textColor, std::uint32_t shadowColor) {
    thread_local CoveragePixels kept;
    if (kept.values_ != values || kept.textColor_ != textColor || kept.shadowColor_ != shadowColor) {
      kept.Make(values, textColor, shadowColor);
    }
    return kept;
  }

  std::uint32_t Laid(std::uint8_t textValue, std::uint8_t shadowValue) const {
    return laid[textValue * values_ + shadowValue];
  }

  std::array<std::uint32_t, 256> text;
  std::array<std::uint32_t, kFewValues * kFewValues> laid;
  bool laidKnown = false;

 private:
  void Make(int values, std::uint32_t textColor, std::uint32_t shadowColor) {
    values_ = values, textColor_ = textColor, shadowColor_ = shadowColor;
    auto alphaOf = [values](int value) {
      return static_cast<std::uint32_t>(values == 256 ? value : value * 255 / (values - 1));
    };
    for (int value = 0; value < values; ++value) {
      text[value] = ((textColor & kDrawn) != 0 ? alphaOf(value) << 24 : 0) | (textColor & 0xFFFFFF);
    }
    laidKnown = (shadowColor & kDrawn) != 0 && values <= kFewValues;
    for (int t = 0; laidKnown && t < values; ++t) {
      for (int s = 0; s < values; ++s) {
        laid[t * values + s] = LayOver(text[t], alphaOf(s) << 24 | (shadowColor & 0xFFFFFF));
      }
    }
  }

  int values_ = 0;
  std::uint32_t textColor_ = 0, shadowColor_ = 0;
};

// Fills a section just made with its fill colour. A new section is zeroed
// already, so a fill colour whose pixel is zero needs no second pass.
void ClearNewSection(CDIBPlane& section) {
  const CSurfaceInfo& surface = *section.GetSurfaceInfo();
  if (MakeEffectOperand(surface.fillColor, surface.type) != 0) section.Clear(nullptr);
}

}  // namespace

int CTextDIB::RenderPlain() { return Render(Mode::kPlain, 1); }

int CTextDIB::Render(Mode mode, int scale) {
  if (vertical) return RenderTurned(mode, scale);
  return mode == Mode::kPlain ? RenderPlainLine() : RenderSupersampledLine(scale);
}

int CTextDIB::RenderPlainLine() {
  int w = 0, h = 0;
  font.GetSize(&w, &h);
  if (Create(w, h, 32, false) != 0) return 1;
  ClearNewSection(*this);
  font.Draw(GetDC(), x, y);
  return 0;
}

int CTextDIB::RenderSupersampledLine(int scale) {
  int w = 0, h = 0;
  font.GetSize(&w, &h);
  // Every pixel of the section is written below: it needs no clear, and a
  // section of the size already keeps its memory.
  const CSurfaceInfo& made = *GetSurfaceInfo();
  const bool keep = GetBits() != nullptr && made.width == w && made.height == h && made.type == ST_ARGB8888;
  if (!keep && Create(w, h, 32, true) != 0) return 1;
  // Without its large drawing the section is left empty, as a new one is.
  auto leaveEmpty = [&] {
    for (int j = 0; j < h; ++j) std::fill_n(PixelRow(*GetSurfaceInfo(), j), w, 0u);
    return 2;
  };

  // The shadow is the text's own coverage moved by the shadow offset, so one
  // large drawing serves both; it leaves room for the part of the text that
  // the offset moves into the section.
  const bool shadow = font.shadowColor != kNone;
  const int shadowX = shadow ? font.shadowOffsetX : 0;
  const int shadowY = shadow ? font.shadowOffsetY : 0;
  const int left = std::max(0, shadowX), top = std::max(0, shadowY);

  // White on the black fill and without GDI's smoothing, so that the blue
  // byte of each large pixel is the coverage.
  CFont large = font;
  large.shadowColor = kNone;
  large.color = font.color == kNone && !shadow ? kNone : 0xFFFFFF;
  large.quality = NONANTIALIASED_QUALITY;
  large.height *= scale;
  large.linePitch *= scale;
  int largeWidth = 0, largeHeight = 0;
  large.GetSize(&largeWidth, &largeHeight);
  // Its own margin is only 3 pixels: it covers the whole section, so that
  // a shadow reaching into the section's margin is kept.
  largeWidth = std::max(largeWidth, scale * w) + scale * std::abs(shadowX);
  largeHeight = std::max(largeHeight, scale * h) + scale * std::abs(shadowY);
  // A fill whose pixel is black and no background leave nothing but ink to
  // count, which a one-bit section holds, and each block's coverage is one
  // of scale * scale + 1 counts; any other is averaged from a 32-bit
  // section into alphas. Every block of the coverage is written: the
  // thread keeps its memory from one text to the next.
  thread_local std::vector<std::uint8_t> coverage;
  const int blocksWide = largeWidth / scale, blocksHigh = largeHeight / scale;
  coverage.resize(static_cast<std::size_t>(blocksWide) * blocksHigh);
  // How many values the coverage takes: counts, or alphas.
  int values = 256;
  if (MakeEffectOperand(GetSurfaceInfo()->fillColor, ST_ARGB8888) == 0 && large.backColor == kNone) {
    InkSection* ink = InkSection::Clear(largeWidth, largeHeight);
    if (!ink) return leaveEmpty();
    large.Draw(ink->GetDC(), scale * (x + left), scale * (y + top));
    CountInk(ink->Corner(), scale, coverage.data());
    values = scale * scale + 1;
  } else {
    CDIBPlane intermediate;
    if (intermediate.Create(largeWidth, largeHeight, 32, true) != 0) return leaveEmpty();
    intermediate.GetSurfaceInfo()->fillColor = GetSurfaceInfo()->fillColor;
    ClearNewSection(intermediate);
    large.Draw(intermediate.GetDC(), scale * (x + left), scale * (y + top));
    CSurfaceInfo& source = *intermediate.GetSurfaceInfo();
    if (scale == 4) {
      BlockCoverage<4>(source, coverage);
    } else {
      BlockCoverage<2>(source, coverage);
    }
  }

  CSurfaceInfo& target = *GetSurfaceInfo();
  auto coverageRow = [&](int i, int j) {
    return coverage.data() + static_cast<std::size_t>(j) * blocksWide + i;
  };
  // Without a colour the text is not drawn: only its shadow shows.
  const bool drawText = font.color != kNone;
  const CoveragePixels& pixels = CoveragePixels::For(
      values, drawText ? SwapRedBlue(font.color) | kDrawn : 0, shadow ? SwapRedBlue(font.shadowColor) | kDrawn : 0);
  const std::uint32_t shadowColor = SwapRedBlue(font.shadowColor);
  const int columns = std::min(w, blocksWide - left);
  const int rows = std::min(h, blocksHigh - top);
  for (int j = 0; j < rows && columns > 0; ++j) {
    std::uint32_t* out = PixelRow(target, j);
    const std::uint8_t* text = coverageRow(left, j + top);
    if (!shadow) {
      for (int i = 0; i < columns; ++i) out[i] = pixels.text[text[i]];
      continue;
    }
    const std::uint8_t* under = coverageRow(left - shadowX, j + top - shadowY);
    // Runs of eight pixels where neither the text nor the shadow covers are
    // the empty text pixel; where only the text covers, the text pixels.
    int i = 0;
    for (; i + 8 <= columns; i += 8) {
      if ((EightBytes(text + i) | EightBytes(under + i)) == 0) {
        std::fill_n(out + i, 8, pixels.text[0]);
      } else if (pixels.laidKnown) {
        for (int k = i; k < i + 8; ++k) out[k] = pixels.Laid(text[k], under[k]);
      } else if (EightBytes(under + i) == 0) {
        for (int k = i; k < i + 8; ++k) out[k] = pixels.text[text[k]];
      } else {
        for (int k = i; k < i + 8; ++k) out[k] = LayOverShadow(pixels.text[text[k]], under[k], shadowColor);
      }
    }
    for (; i < columns; ++i) {
      out[i] = pixels.laidKnown ? pixels.Laid(text[i], under[i])
                                : LayOverShadow(pixels.text[text[i]], under[i], shadowColor);
    }
  }
  return 0;
}

int CTextDIB::RenderTurned(Mode mode, int scale) {
  // The line is laid out with the at-sign face, whose full-width glyphs lie
  // turned anticlockwise, and its shadow offset turned the same way, so that
  // after the quarter turn clockwise both read as asked.
  CTextDIB line;
  line.font = font;
  line.font.vertical = 1;
  line.font.shadowOffsetX = font.shadowOffsetY;
  line.font.shadowOffsetY = -font.shadowOffsetX;
  line.x = x;
  line.y = y;
  line.GetSurfaceInfo()->fillColor = GetSurfaceInfo()->fillColor;
  int w = 0, h = 0;
  line.font.GetSize(&w, &h);
  if (Create(h, w, 32, mode == Mode::kSupersampled) != 0) return 1;
  ClearNewSection(*this);
  if (line.Render(mode, scale) != 0) return 2;

  CSurfaceInfo& target = *GetSurfaceInfo();
  CSurfaceInfo& source = *line.GetSurfaceInfo();
  const int rows = std::min(source.height, target.width);
  const int columns = std::min(source.width, target.height);
  for (int r = 0; r < rows; ++r) {
    const std::uint32_t* in = PixelRow(source, r);
    for (int c = 0; c < columns; ++c) PixelRow(target, c)[target.width - 1 - r] = in[c];
  }
  return 0;
}

}  // namespace tamskGameSDK3rd::Draw

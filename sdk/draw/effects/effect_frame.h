// What every single-plane effect worker shares: the clipping of its
// rectangle, the walk over the rows, and a row kernel that runs a byte-wise
// operation over 16-byte vectors beside the operand repeated pixel by pixel.
//
// A row operation is a class template Op<T> over the format with
//   explicit Op(std::uint32_t operand);    runs once per call
//   void Row(std::uint8_t* row, int count) const;   `count` pixels from `row`
// and optionally its generic instance, one pixel at a time,
//   void Pixel(std::uint8_t* pixel) const;
// in which case Row is its row kernel (row_kernel.h), giving exactly the
// same bytes, and the processor's kernel chooses between them once per call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "sdk/draw/effect_dispatch.h"
#include "sdk/draw/effects/quad_rows.h"
#include "sdk/draw/effects/row_kernel.h"
#include "sdk/draw/surface_info.h"
#include "sdk/draw/surface_type.h"

namespace tamskGameSDK3rd::Draw {

using U8x16 = std::uint8_t __attribute__((vector_size(16)));

// `rect` through ClipRect; false when nothing is left of it.
inline bool ClipEffectRect(const CSurfaceInfo& surface, const RECT* rect, RECT* clip) {
  surface.ClipRect(clip, rect);
  return clip->right > clip->left && clip->bottom > clip->top;
}

template <class Op>
concept EffectPixelOp = requires(const Op& op, std::uint8_t* p) { op.Pixel(p); };

// The worker with the row kernel given: what the tests hold kernels against
// their generic instances with.
template <template <SurfaceType> class Op, SurfaceType T>
void EffectRowWorkerWith(RowKernel kernel, CSurfaceInfo& surface, const RECT* rect,
                         std::uint32_t operand) {
  RECT clip;
  if (!ClipEffectRect(surface, rect, &clip)) {
    return;
  }
  const Op<T> op(operand);
  constexpr std::ptrdiff_t kBytes = BytesPerPixel(T);
  const std::ptrdiff_t pitch = surface.pitch;
  std::uint8_t* const first = surface.pixels + clip.top * pitch + clip.left * kBytes;
  const int count = clip.right - clip.left;
  if constexpr (EffectPixelOp<Op<T>>) {
    if (kernel == RowKernel::Generic) {
      for (int y = 0; y < clip.bottom - clip.top; ++y) {
        for (int i = 0; i < count; ++i) {
          op.Pixel(first + y * pitch + i * kBytes);
        }
      }
      return;
    }
  }
  for (int y = 0; y < clip.bottom - clip.top; ++y) {
    op.Row(first + y * pitch, count);
  }
}

template <template <SurfaceType> class Op, SurfaceType T>
void EffectRowWorker(CSurfaceInfo& surface, const RECT* rect, std::uint32_t operand) {
  EffectRowWorkerWith<Op, T>(SelectedRowKernel(), surface, rect, operand);
}

// The worker of every format: Worker<T> where the format has colour, none
// for the others (no format, palette, the hole).
template <template <SurfaceType> class Worker>
struct EffectWorkerRowOf {
  template <int... Types>
  static constexpr std::array<EffectWorker, kSurfaceTypeCount> Make(
      std::integer_sequence<int, Types...>) {
    return {Pick<static_cast<SurfaceType>(Types)>()...};
  }
  template <SurfaceType T>
  static constexpr EffectWorker Pick() {
    if constexpr (kPixelFormats[T].color == ColorLayout::Rgb565 ||
                  kPixelFormats[T].color == ColorLayout::Rgb555 ||
                  kPixelFormats[T].color == ColorLayout::Bytes) {
      return &Worker<T>::Run;
    } else {
      return nullptr;
    }
  }
  static constexpr std::array<EffectWorker, kSurfaceTypeCount> kRow =
      Make(std::make_integer_sequence<int, kSurfaceTypeCount>{});
};

// Binds a row operation to the frame, as a worker.
template <template <SurfaceType> class Op>
struct RowWorker {
  template <SurfaceType T>
  struct Of {
    static void Run(CSurfaceInfo& surface, const RECT* rect, std::uint32_t operand) {
      EffectRowWorker<Op, T>(surface, rect, operand);
    }
  };
};

// One pixel of `bytesPerPixel` bytes (the low bytes of `pixel`) repeated over
// 48 bytes, which every pixel size (2, 3, 4) and the vector size divide: row
// byte i lines up with byte i % 48 of the pattern. Two- and four-byte pixels
// repeat within every 16 bytes, so their three chunks are equal.
struct PixelPattern {
  U8x16 chunk[3];
};

inline PixelPattern RepeatPixel(std::uint32_t pixel, int bytesPerPixel) {
  std::uint8_t bytes[48];
  for (int i = 0; i < 48; ++i) {
    bytes[i] = static_cast<std::uint8_t>(pixel >> 8 * (i % bytesPerPixel));
  }
  PixelPattern pattern;
  std::memcpy(pattern.chunk, bytes, 48);
  return pattern;
}

// The pattern chunks a row of T's pixels goes through: three for 3-byte
// pixels, one for the others.
template <SurfaceType T>
inline constexpr int kPatternChunks = BytesPerPixel(T) == 3 ? 3 : 1;

// Runs f(bytes, k) over the `byteCount` bytes of a row, 16 at a time, where
// k (below kChunks) names the pattern chunk the bytes line up with. Whole
// periods of the pattern run unrolled; a short tail goes through f in a
// partly filled vector whose extra lanes are not stored.
template <int kChunks, class F>
inline void MapPixelBytes(std::uint8_t* row, int byteCount, F f) {
  constexpr int kVectors = kChunks == 1 ? 4 : 3;
  constexpr int kStep = 16 * kVectors;
  int i = 0;
  for (; i + kStep <= byteCount; i += kStep) {
#pragma GCC unroll 4
    for (int k = 0; k < kVectors; ++k) {
      U8x16 v;
      std::memcpy(&v, row + i + 16 * k, 16);
      v = f(v, k % kChunks);
      std::memcpy(row + i + 16 * k, &v, 16);
    }
  }
  for (int k = 0; i < byteCount; ++k, i += 16) {
    const int n = byteCount - i < 16 ? byteCount - i : 16;
    U8x16 v{};
    std::memcpy(&v, row + i, n);
    v = f(v, k % kChunks);
    std::memcpy(row + i, &v, n);
  }
}

// Every pixel becomes ((pixel ^ kFlip) & kKeep) | set, the masks and `set`
// each given as one pixel. With kKeep 0 the row is only written, never read.
template <SurfaceType T, std::uint32_t kFlip, std::uint32_t kKeep>
class PixelBits {
 public:
  static constexpr int kBytes = BytesPerPixel(T);

  explicit PixelBits(std::uint32_t set)
      : flip_(RepeatPixel(kFlip, kBytes)), keep_(RepeatPixel(kKeep, kBytes)),
        set_(RepeatPixel(set, kBytes)), setPixel_(set) {}

  void Pixel(std::uint8_t* pixel) const {
    std::uint32_t bits = 0;
    std::memcpy(&bits, pixel, kBytes);
    bits = ((bits ^ kFlip) & kKeep) | setPixel_;
    std::memcpy(pixel, &bits, kBytes);
  }

  void Row(std::uint8_t* row, int count) const {
    MapPixelBytes<kPatternChunks<T>>(row, count * kBytes, [this](U8x16 v, int k) {
      if constexpr (kKeep == 0) {
        return set_.chunk[k];
      } else {
        return ((v ^ flip_.chunk[k]) & keep_.chunk[k]) | set_.chunk[k];
      }
    });
  }

 private:
  PixelPattern flip_;
  PixelPattern keep_;
  PixelPattern set_;
  std::uint32_t setPixel_;
};

}  // namespace tamskGameSDK3rd::Draw

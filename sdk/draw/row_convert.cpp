/*
 * Builds a fixed 14 x 14 table of row converters and looks pairs up in it. The table is built at
 * compile time from the ServedPairs list. Each listed (source, destination) cell holds ConvertRow
 * instantiated for that pair, and every other cell stays null. RowConvert checks both codes, then
 * either calls the converter it finds or answers 1 without writing anything.
 */
#include "sdk/draw/row_convert.h"

#include <array>

#include "sdk/draw/pixel_format.h"

namespace tamskGameSDK3rd::Draw {
namespace {

using RowConverter = void (*)(const std::uint8_t*, std::uint8_t*, int);

// A tag that carries a source and destination type and holds no data; it exists only so that
// MakeConverterTable can deduce the pair.
template <SurfaceType Src, SurfaceType Dst>
struct Pair {};

template <class... Pairs>
struct PairList {};

// The pairs the row converters serve, source first. Every other pair,
// among them every pair from ST_8BPP or ST_ABGR8888, is refused.
using ServedPairs = PairList<
    Pair<ST_RGB565, ST_RGB888>, Pair<ST_RGB565, ST_ARGB8888>,
    Pair<ST_RGB555, ST_RGB565>, Pair<ST_RGB555, ST_RGB555>, Pair<ST_RGB555, ST_RGB888>,
    Pair<ST_RGB555, ST_BGR888>, Pair<ST_RGB555, ST_XRGB8888>, Pair<ST_RGB555, ST_XBGR8888>,
    Pair<ST_RGB555, ST_RGB565_ALPHA>, Pair<ST_RGB555, ST_RGB555_ALPHA>,
    Pair<ST_RGB555, ST_ARGB8888>, Pair<ST_RGB555, ST_ABGR8888>,
    Pair<ST_RGB888, ST_RGB565>, Pair<ST_RGB888, ST_RGB555>, Pair<ST_RGB888, ST_RGB888>,
    Pair<ST_RGB888, ST_BGR888>, Pair<ST_RGB888, ST_XRGB8888>, Pair<ST_RGB888, ST_XBGR8888>,
    Pair<ST_RGB888, ST_RGB565_ALPHA>, Pair<ST_RGB888, ST_RGB555_ALPHA>,
    Pair<ST_RGB888, ST_ARGB8888>, Pair<ST_RGB888, ST_ABGR8888>,
    Pair<ST_BGR888, ST_RGB888>, Pair<ST_BGR888, ST_ARGB8888>,
    Pair<ST_XRGB8888, ST_RGB888>, Pair<ST_XRGB8888, ST_ARGB8888>,
    Pair<ST_XBGR8888, ST_RGB888>, Pair<ST_XBGR8888, ST_ARGB8888>,
    Pair<ST_RGB565_ALPHA, ST_RGB888>, Pair<ST_RGB565_ALPHA, ST_ARGB8888>,
    Pair<ST_RGB555_ALPHA, ST_RGB888>, Pair<ST_RGB555_ALPHA, ST_ARGB8888>,
    Pair<ST_ARGB8888, ST_RGB565>, Pair<ST_ARGB8888, ST_RGB555>, Pair<ST_ARGB8888, ST_RGB888>,
    Pair<ST_ARGB8888, ST_BGR888>, Pair<ST_ARGB8888, ST_XRGB8888>,
    Pair<ST_ARGB8888, ST_XBGR8888>, Pair<ST_ARGB8888, ST_RGB565_ALPHA>,
    Pair<ST_ARGB8888, ST_RGB555_ALPHA>, Pair<ST_ARGB8888, ST_ARGB8888>,
    Pair<ST_ARGB8888, ST_ABGR8888>>;

// Steps each pointer by its own format's pixel size. For ST_RGB888 to ST_ARGB8888, pixel i is read
// at source + 3i and written at destination + 4i.
template <SurfaceType Src, SurfaceType Dst>
void ConvertRow(const std::uint8_t* source, std::uint8_t* destination, int count) {
  constexpr int kSrcBytes = PixelFormat<Src>::kBytes;
  constexpr int kDstBytes = PixelFormat<Dst>::kBytes;
  for (int i = 0; i < count; ++i) {
    ConvertPixel<Src, Dst>(source + i * kSrcBytes, destination + i * kDstBytes);
  }
}

using ConverterTable = std::array<std::array<RowConverter, kSurfaceTypeCount>, kSurfaceTypeCount>;

// Deduces the Src and Dst packs from the PairList, and the fold assigns one cell per pair. Cells
// that are not listed keep the null from value-initialisation, which is what makes a pair refused.
template <SurfaceType... Src, SurfaceType... Dst>
constexpr ConverterTable MakeConverterTable(PairList<Pair<Src, Dst>...>) {
  ConverterTable table{};
  ((table[Src][Dst] = &ConvertRow<Src, Dst>), ...);
  return table;
}

// Being constexpr, the table needs no start-up code and cannot be read before it is filled.
constexpr ConverterTable kConverters = MakeConverterTable(ServedPairs{});

RowConverter FindConverter(std::int32_t sourceType, std::int32_t destinationType) {
  // Checks the range first, so codes outside 0-13 never index the table and come back as no
  // converter.
  if (!IsKnownSurfaceType(sourceType) || !IsKnownSurfaceType(destinationType)) {
    return nullptr;
  }
  return kConverters[sourceType][destinationType];
}

}  // namespace

// A count of zero or below runs no iterations and still answers 0 for a served pair.
int RowConvert(const void* source, std::int32_t sourceType, void* destination,
               std::int32_t destinationType, int count) {
  const RowConverter convert = FindConverter(sourceType, destinationType);
  if (convert == nullptr) {
    return 1;
  }
  convert(static_cast<const std::uint8_t*>(source), static_cast<std::uint8_t*>(destination),
          count);
  return 0;
}

}  // namespace tamskGameSDK3rd::Draw

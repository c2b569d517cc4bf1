#include "game/widgets/faded_panel.h"

#include <array>

#include "game/render/sprite_record.h"
#include "game/render/sprite_renderer.h"

namespace app {
namespace {

// Columns on each side that fade; the outer ones rise, the inner ones fall.
constexpr int kFadeColumns = 24;
constexpr int kRisingColumns = 8;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

enum BandKind { kStripe, kThinBand, kMainBand };

struct Band {
  int top;
  int rows;
  BandKind kind;
};

// The seven bands of every column, top to bottom: white stripes around two
// thin bands of the colour above and below the main band.
std::array<Band, 7> Bands(int height) {
  return {{{0, 4, kStripe},
           {4, 3, kThinBand},
           {7, 3, kStripe},
           {10, height - 20, kMainBand},
           {height - 10, 3, kStripe},
           {height - 7, 3, kThinBand},
           {height - 4, 4, kStripe}}};
}

std::uint32_t WithAlpha(std::uint32_t colour, std::uint32_t alpha) { return alpha << 24 | (colour & 0xFFFFFF); }

// 0, 31, 63 ... 223 over the rising columns: i x 255/8 in 8.24 fixed point,
// unsigned so that the product cannot overflow.
std::uint32_t StripeAlpha(int column) {
  if (column >= kRisingColumns) return 0xFF;
  return static_cast<std::uint32_t>(column) * 0x1FE00000u >> 24;
}

std::uint32_t BandAlpha(int column, std::uint32_t alpha) {
  if (column < kRisingColumns) return alpha * static_cast<std::uint32_t>(column) / kRisingColumns;
  return 0xFF - ((0xFF - alpha) * static_cast<std::uint32_t>(column - kRisingColumns) >> 4);
}

}  // namespace

bool DrawFadedPanel(table::CSpriteRenderer& renderer, int x, int y, int width, int height, std::uint32_t colour,
                    int z) {
  if (height < kFadedPanelMinHeight) return false;
  const std::array<Band, 7> bands = Bands(height);
  const std::uint32_t alpha = colour >> 24;
  for (int i = 0; i < kFadeColumns; ++i) {
    const std::uint32_t stripe = WithAlpha(kWhite, StripeAlpha(i));
    const std::uint32_t band = WithAlpha(colour, BandAlpha(i, alpha));
    for (const int column : {x + i, x + width - 1 - i}) {
      for (const Band& b : bands) {
        if (b.rows == 0) continue;
        renderer.AddRect(column, y + b.top, 1, b.rows, b.kind == kStripe ? stripe : band, table::RECT_BLEND, z);
      }
    }
  }
  const int middleWidth = width - 2 * kFadeColumns;
  for (const Band& b : bands) {
    if (b.rows == 0) continue;
    const std::uint32_t fill = b.kind == kStripe ? WithAlpha(kWhite, 0xFF) : colour;
    const int mode = b.kind == kThinBand ? table::RECT_FILL : table::RECT_BLEND;
    renderer.AddRect(x + kFadeColumns, y + b.top, middleWidth, b.rows, fill, mode, z);
  }
  return true;
}

}  // namespace app

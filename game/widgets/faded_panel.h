// A panel of one colour crossed near its top and bottom by two white double
// lines, its 24 outer columns on each side fading: the outer 8 rise from
// transparent towards the colour's alpha, the next 16 start opaque and fall
// back towards it.
#pragma once

#include <cstdint>

namespace table {
class CSpriteRenderer;
}

namespace app {

// The shortest panel whose bands fit: 4 + 3 + 3 rows above the main band
// and as many below.
inline constexpr int kFadedPanelMinHeight = 20;

// Adds the panel's rectangles on layer z; `colour` is 0xAARRGGBB. A panel
// lower than kFadedPanelMinHeight is refused: nothing is added and the
// answer is false.
bool DrawFadedPanel(table::CSpriteRenderer& renderer, int x, int y, int width, int height, std::uint32_t colour,
                    int z);

}  // namespace app

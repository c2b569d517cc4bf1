/*
 * Lays the pictures out in wrapping rows with 6-pixel gaps, scaling large ones down, then paints
 * an 8-pixel checked ground and draws each picture at its recorded place.
 */
#include "data/tool/contact_sheet.h"

#include <algorithm>

namespace data {

Picture LayOutContactSheet(const std::vector<Picture>& pictures, int width, int largest) {
  constexpr int kGap = 6;
  struct Placed {
    Picture picture;
    int x, y;
  };
  std::vector<Placed> placed;
  int x = kGap, y = kGap, row_height = 0;
  for (const Picture& picture : pictures) {
    Picture shown = picture;
    const int side = std::max(picture.Width(), picture.Height());
    if (side > largest) {
      // The aspect ratio is kept: 200 x 100 with largest 64 becomes 64 x 32, and each side stays
      // at least 1.
      shown = picture.Scaled(std::max(1, picture.Width() * largest / side), std::max(1, picture.Height() * largest / side));
    }
    // A picture that starts a row is never wrapped, so one wider than the sheet gets a row of its
    // own.
    if (x + shown.Width() + kGap > width && x > kGap) {
      x = kGap, y += row_height + kGap, row_height = 0;
    }
    placed.push_back({shown, x, y});
    x += shown.Width() + kGap;
    row_height = std::max(row_height, shown.Height());
  }
  Picture sheet(width, y + row_height + kGap);
  for (int py = 0; py < sheet.Height(); ++py) {
    for (int px = 0; px < sheet.Width(); ++px) {
      sheet.At(px, py) = ((px / 8 + py / 8) & 1) ? Rgb(150, 150, 150) : Rgb(110, 110, 110);
    }
  }
  for (const Placed& p : placed) sheet.Draw(p.picture, p.x, p.y);
  return sheet;
}

}  // namespace data

#include "data/tool/tile_art.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "data/tool/joined.h"
#include "data/tool/svg_faces.h"

namespace data {
namespace {

constexpr Colour kIvory = Rgb(250, 246, 232);
constexpr Colour kIvoryShade = Rgb(226, 218, 196);
constexpr std::size_t kWhiteDragon = 31;

// The game's file names of tile index 0..33.
std::string TileName(int index) {
  static constexpr std::array<const char*, 3> kSuits = {"wan", "pin", "sou"};
  static constexpr std::array<const char*, 7> kHonours = {"ton", "nan", "sha", "pei", "haku", "hatsu", "chun"};
  if (index < 27) return Joined({"0", std::to_string(index % 9 + 1), "_", kSuits[index / 9]});
  return kHonours[index - 27];
}

// The face drawing of the rendered element: its drawn area, less the thin
// frame the set draws around each face.
Picture LoadFace(const std::filesystem::path& faces, const std::string& id) {
  const std::string bytes = ReadFileBytes(faces / Joined({id, ".png"}));
  const Picture render = Picture::DecodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  if (render.Width() == 0) throw std::runtime_error(Joined({"cannot read face ", id}));
  int left = render.Width(), top = render.Height(), right = -1, bottom = -1;
  for (int y = 0; y < render.Height(); ++y) {
    for (int x = 0; x < render.Width(); ++x) {
      if ((render.At(x, y) >> 24) == 0) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < left) throw std::runtime_error(Joined({"face ", id, " rendered empty"}));
  const int inset = (right - left) / 16;
  Picture face = render.Cropped(left + inset, top + inset, right - left + 1 - 2 * inset, bottom - top + 1 - 2 * inset);
  // The frame's background is a pale fill: keep only the drawing on it.
  for (int y = 0; y < face.Height(); ++y) {
    for (int x = 0; x < face.Width(); ++x) {
      Colour& c = face.At(x, y);
      const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
      if (std::min({r, g, b}) > 200) c = 0;
    }
  }
  return face;
}

// The face in the reds of a red five, its shading kept.
Picture RedFace(Picture face) {
  face.Recolour([](Colour c) {
    const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
    const double light = (r * 30 + g * 59 + b * 11) / 25500.0;
    return Mix(Rgb(200, 16, 24), Rgb(255, 190, 190), light * light);
  });
  return face;
}

// A middle tile: the back colour showing below, the ivory face over it,
// and the face drawing fitted into the face with its proportions kept.
Picture MiddleTile(const Picture* face, Colour back) {
  Picture tile(kMiddleTileWidth, kMiddleTileHeight);
  tile.FillRoundRect(0.5, 0.5, 47, 63, 5, Mix(back, Rgb(0, 0, 0), 0.25));
  tile.FillRoundRect(1, 1, 46, 60, 5, back);
  if (face == nullptr) {
    tile.FillRoundRect(1, 1, 46, 56, 5, Mix(back, Rgb(255, 255, 255), 0.15));
    tile.FillRoundRect(4, 4, 40, 50, 4, Mix(back, Rgb(255, 255, 255), 0.3));
    tile.FillRoundRect(6, 6, 36, 46, 3, Mix(back, Rgb(255, 255, 255), 0.15));
    return tile;
  }
  tile.FillRoundRect(1, 1, 46, 56, 5, kIvoryShade);
  tile.FillRoundRect(1, 1, 45, 54, 5, kIvory);
  const double fit = std::min(40.0 / face->Width(), 48.0 / face->Height());
  const int w = std::max(1, static_cast<int>(face->Width() * fit + 0.5));
  const int h = std::max(1, static_cast<int>(face->Height() * fit + 0.5));
  tile.Draw(face->Scaled(w, h), 1 + (45 - w) / 2, 1 + (54 - h) / 2);
  return tile;
}

// The white dragon's face: a plain tile would look like a missing picture,
// so it is drawn as a frame, a thick blue rim with a thin line inside it.
Picture WhiteDragonFace() {
  constexpr int kWidth = 34, kHeight = 44;
  constexpr Colour kFrameBlue = Rgb(36, 84, 168);
  Picture face(kWidth, kHeight);
  face.FillRoundRect(0.5, 0.5, kWidth - 1, kHeight - 1, 4, kFrameBlue);
  face.FillRoundRect(4, 4, kWidth - 8, kHeight - 8, 2, kIvory);
  face.FillRoundRect(6, 6, kWidth - 12, kHeight - 12, 1.5, kFrameBlue);
  face.FillRoundRect(7.5, 7.5, kWidth - 15, kHeight - 15, 1, kIvory);
  return face;
}

Picture Darkened(Picture tile) {
  tile.Recolour([](Colour c) { return Mix(c, Rgb(0, 0, 0), 0.45); });
  return tile;
}

}  // namespace

void ClearFaintAlpha(Picture& picture) {
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if ((picture.At(x, y) >> 24) < 32) picture.At(x, y) = 0;
    }
  }
}

Picture WriteTiles(const DataFolder& out, const std::filesystem::path& faces) {
  struct Tile {
    std::string name;
    Picture middle;
  };
  std::vector<Tile> tiles;
  const std::vector<std::string>& ids = TileFaceIds();
  std::vector<Picture> face_of(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    face_of[i] = i == kWhiteDragon ? WhiteDragonFace() : LoadFace(faces, ids[i]);
    tiles.push_back({TileName(static_cast<int>(i)), MiddleTile(&face_of[i], kGreenBack)});
  }
  for (const int suit : {0, 1, 2}) {
    const Picture red = RedFace(face_of[suit * 9 + 4]);
    tiles.push_back({Joined({TileName(suit * 9 + 4), "_aka"}), MiddleTile(&red, kGreenBack)});
  }
  tiles.push_back({"fuse_1bl", MiddleTile(nullptr, kBlueBack)});
  tiles.push_back({"fuse_1gr", MiddleTile(nullptr, kGreenBack)});

  // The contact sheet: a row per sheet (small, middle, dark).
  constexpr int kCell = 52;
  Picture contact(static_cast<int>(tiles.size()) * kCell + 8, 3 * 72 + 8, Rgb(20, 80, 50));
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    Picture& middle = tiles[i].middle;
    ClearFaintAlpha(middle);
    Picture small = middle.Scaled(kSmallTileWidth, kSmallTileHeight);
    ClearFaintAlpha(small);
    const Picture dark = Darkened(middle);
    out.WritePicture(Joined({"image\\smallpainew\\", tiles[i].name, ".psd"}), small);
    out.WritePicture(Joined({"image\\middlepainew\\", tiles[i].name, ".psd"}), middle);
    out.WritePicture(Joined({"image\\middlepaidark\\", tiles[i].name, ".psd"}), dark);
    const int x = 4 + static_cast<int>(i) * kCell;
    contact.Draw(small, x, 4);
    contact.Draw(middle, x, 4 + 72);
    contact.Draw(dark, x, 4 + 144);
  }
  return contact;
}

}  // namespace data

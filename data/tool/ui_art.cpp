#include "data/tool/ui_art.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/tool/caption.h"
#include "data/tool/contact_sheet.h"
#include "data/tool/joined.h"
#include "data/tool/tile_art.h"
#include "game/render/button_art.h"
#include "platform/files/code_page.h"

namespace data {
namespace {

constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kGold = Rgb(232, 196, 96);
constexpr Colour kInk = Rgb(40, 30, 20);
constexpr Colour kFeltLight = Rgb(40, 128, 84);
constexpr Colour kFeltDark = Rgb(16, 76, 48);
constexpr Colour kNight = Rgb(18, 30, 60);
constexpr Colour kPaper = Rgb(240, 234, 216);
constexpr Colour kPaperShade = Rgb(208, 198, 170);
constexpr Colour kRed = Rgb(200, 30, 36);

// Writes pictures and keeps them for the contact sheets.
class Painter {
 public:
  explicit Painter(const DataFolder& out) : out_(out) {}

  void Write(const std::string& name, const Picture& picture) {
    Picture kept = picture;
    ClearFaintAlpha(kept);
    out_.WritePicture(Joined({"image\\", name, ".psd"}), kept);
    others_.push_back(kept);
  }
  // The three looks of a button made by the game's button art.
  void WriteButton(const std::string& folder_name, const std::string& caption, int w, int h, Colour a, Colour b,
                   int looks, int text_size = 20) {
    auto label = RenderCaptionPlane(caption, {text_size, kPGothic, true});
    // The face of a button is its size less a 10-pixel shadow and rim.
    const InkBox ink = InkOf(FromPlane(*label));
    if (ink.right - ink.left > w - 10 || ink.bottom - ink.top > h - 10) {
      throw std::runtime_error(
          Joined({"the caption \"", platform::ShiftJisToUtf8(caption), "\" runs past its button ", folder_name}));
    }
    tamskGameSDK3rd::Draw::CFastPlane planes[3] = {tamskGameSDK3rd::Draw::CFastPlane(nullptr),
                                                   tamskGameSDK3rd::Draw::CFastPlane(nullptr),
                                                   tamskGameSDK3rd::Draw::CFastPlane(nullptr)};
    table::MakeButtonPlanes(planes, label.get(), w, h, a & 0xFFFFFF, b & 0xFFFFFF);
    static constexpr std::array<const char*, 3> kLooks = {"-base", "-hover", "-press"};
    // The contact sheet shows a button's looks side by side.
    Picture row((w + 6) * looks, h);
    for (int look = 0; look < looks; ++look) {
      Picture picture = FromPlane(planes[look]);
      ClearFaintAlpha(picture);
      out_.WritePicture(Joined({"image\\", folder_name, kLooks[look], ".psd"}), picture);
      row.Draw(picture, (w + 6) * look, 0);
    }
    buttons_.push_back(row);
  }

  InterfaceSheets Sheets() const {
    return {LayOutContactSheet(buttons_, 3 * 246 + 12, 3 * 246), LayOutContactSheet(others_, 1600, 256)};
  }

 private:
  const DataFolder& out_;
  std::vector<Picture> buttons_;
  std::vector<Picture> others_;
};

// A rounded plate shaded from `top` to `bottom` with a thin rim.
Picture Plate(int w, int h, double radius, Colour top, Colour bottom, Colour rim) {
  Picture mask(w, h);
  mask.FillRoundRect(0.5, 0.5, w - 1, h - 1, radius, kWhite);
  Picture plate(w, h);
  for (int y = 0; y < h; ++y) {
    const Colour c = Mix(top, bottom, static_cast<double>(y) / std::max(1, h - 1));
    for (int x = 0; x < w; ++x) plate.At(x, y) = WithAlpha(c, static_cast<int>(mask.At(x, y) >> 24));
  }
  Picture rim_mask(w, h);
  rim_mask.FillRoundRect(0.5, 0.5, w - 1, h - 1, radius, rim);
  Picture inner(w, h);
  inner.FillRoundRect(2, 2, w - 4, h - 4, std::max(1.0, radius - 1.5), kWhite);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double edge = (rim_mask.At(x, y) >> 24) / 255.0 * (1 - (inner.At(x, y) >> 24) / 255.0);
      if (edge > 0) plate.Blend(x, y, rim, edge);
    }
  }
  return plate;
}

// A plate with its caption centred.
Picture CaptionPlate(int w, int h, Colour top, Colour bottom, Colour rim, const std::string& caption, int size,
                     Colour text, FaceKind face = kPGothic) {
  Picture plate = Plate(w, h, std::min(w, h) / 5.0, top, bottom, rim);
  DrawCaptionCentred(plate, caption, {size, face, true}, w / 2.0, h / 2.0, text, WithAlpha(kBlack, 160));
  return plate;
}

// A full screen: a shaded ground with faint diagonal tile-like panes.
Picture Backdrop(int w, int h, Colour top, Colour bottom) {
  Picture picture(w, h);
  picture.VerticalGradient(0, 0, w, h, top, bottom);
  for (int y = -h; y < h; y += 64) picture.Line(0, y, w, y + w, 24, WithAlpha(kWhite, 10));
  return picture;
}

Picture Table() {
  Picture table(768, 768);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 768; ++x) {
      // Lighter in the middle, as a lamp over the table lights it.
      const double d = std::hypot(x - 384.0, y - 384.0) / 543.0;
      table.At(x, y) = Mix(kFeltLight, kFeltDark, d * d * 1.4);
    }
  }
  table.FillRect(0, 0, 768, 10, Rgb(92, 56, 28));
  table.FillRect(0, 758, 768, 10, Rgb(92, 56, 28));
  table.FillRect(0, 0, 10, 768, Rgb(92, 56, 28));
  table.FillRect(758, 0, 10, 768, Rgb(92, 56, 28));
  table.FillRect(10, 10, 748, 2, Rgb(60, 36, 18));
  return table;
}

// The centre plate; `lit` (0..3) lights the side of that seat, -1 none.
// The picture is 160 square, centred on the table, but the plate itself is
// 120 square within it: a riichi stick comes to rest 70 pixels from the
// centre (6 pixels either side of it, a little more when tilted), and on a
// larger plate it would lie across the rim.
Picture CentrePlate(bool framed, int lit) {
  constexpr int kPicture = 160;
  constexpr int kSide = 120;
  constexpr int kMargin = (kPicture - kSide) / 2;
  Picture plate(kPicture, kPicture);
  Picture body = Plate(kSide, kSide, 12, Rgb(54, 60, 66), Rgb(24, 28, 32), framed ? kGold : Rgb(90, 96, 100));
  if (lit >= 0) {
    // Seat 0 below, then counterclockwise: right, top, left.
    static constexpr std::array<std::array<int, 4>, 4> kBars = {
        {{16, 107, 88, 8}, {107, 16, 8, 88}, {16, 5, 88, 8}, {5, 16, 8, 88}}};
    const auto& bar = kBars[lit];
    body.FillRoundRect(bar[0], bar[1], bar[2], bar[3], 3, Rgb(255, 190, 60));
  }
  // The round text (60 x 50 pixels from 50, 55 of the picture) lies on
  // the dark square.
  body.FillRoundRect(28, 28, 64, 64, 7, Rgb(14, 16, 20));
  plate.Draw(body, kMargin, kMargin);
  return plate;
}

// The square picture turned counterclockwise, as seen, by `quarters`
// quarter turns.
Picture QuarterTurned(const Picture& picture, int quarters) {
  const int n = picture.Width();
  Picture turned(n, n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      switch (quarters % 4) {
        case 0: turned.At(x, y) = picture.At(x, y); break;
        case 1: turned.At(y, n - 1 - x) = picture.At(x, y); break;
        case 2: turned.At(n - 1 - x, n - 1 - y) = picture.At(x, y); break;
        default: turned.At(n - 1 - y, x) = picture.At(x, y); break;
      }
    }
  }
  return turned;
}

// The winds on a square, each on its side and facing it, as a centre plate
// has them: seat 0's wind at the foot reads upright, the others are turned
// a quarter turn per seat counterclockwise, so whichever side the game
// turns the square to, the wind at the player's side reads upright.
// Each stands 42 pixels from the centre, clear of the round text in the
// middle and inside the 120-pixel plate. `lit` brightens one, `only_east`
// shows East alone.
Picture WindOverlay(int lit, bool only_east) {
  static constexpr std::array<const char*, 4> kWinds = {"東", "南", "西", "北"};
  constexpr int kSize = 128;
  constexpr int kGlyphBox = 30;
  constexpr int kReach = 42;
  constexpr int kNear = kSize / 2 - kReach;
  constexpr int kFar = kSize / 2 + kReach;
  static constexpr std::array<std::array<int, 2>, 4> kPlaces = {
      {{kSize / 2, kFar}, {kFar, kSize / 2}, {kSize / 2, kNear}, {kNear, kSize / 2}}};
  Picture overlay(kSize, kSize);
  for (int seat = 0; seat < 4; ++seat) {
    if (only_east && seat != 0) continue;
    const Colour colour = seat == lit ? Rgb(255, 210, 80) : (seat == 0 ? Rgb(255, 90, 80) : Rgb(230, 230, 230));
    Picture glyph(kGlyphBox, kGlyphBox);
    DrawCaptionCentred(glyph, kWinds[seat], {22, kMincho, true}, kGlyphBox / 2.0, kGlyphBox / 2.0, colour,
                       WithAlpha(kBlack, 200));
    overlay.Draw(QuarterTurned(glyph, seat), kPlaces[seat][0] - kGlyphBox / 2, kPlaces[seat][1] - kGlyphBox / 2);
  }
  return overlay;
}

// A die of `size` showing `face` pips, white or red bodied.
Picture Die(int size, int face, bool red) {
  Picture die(size, size);
  die.FillRoundRect(0.5, 0.5, size - 1, size - 1, size / 5.0, Rgb(120, 110, 100));
  die.FillRoundRect(0.5, 0.5, size - 2, size - 2, size / 5.0, red ? Rgb(210, 40, 40) : Rgb(248, 246, 240));
  static constexpr std::array<std::array<int, 2>, 7> kSpots = {
      {{1, 1}, {0, 0}, {2, 2}, {0, 2}, {2, 0}, {0, 1}, {2, 1}}};
  static constexpr std::array<std::array<int, 6>, 6> kFaces = {{{0, -1, -1, -1, -1, -1},
                                                                {1, 2, -1, -1, -1, -1},
                                                                {0, 1, 2, -1, -1, -1},
                                                                {1, 2, 3, 4, -1, -1},
                                                                {0, 1, 2, 3, 4, -1},
                                                                {1, 2, 3, 4, 5, 6}}};
  const double step = size / 3.6, r = face == 1 ? size / 6.0 : size / 10.0;
  for (const int spot : kFaces[face - 1]) {
    if (spot < 0) continue;
    const double cx = size / 2.0 + (kSpots[spot][0] - 1) * step, cy = size / 2.0 + (kSpots[spot][1] - 1) * step;
    const Colour pip = face == 1 || red ? (red ? kWhite : kRed) : Rgb(30, 30, 30);
    die.FillEllipse(cx, cy, r, r, pip);
  }
  return die;
}

// A point stick: white with the marks of its value.
Picture Stick(int value) {
  Picture stick(96, 12);
  stick.FillRoundRect(0.5, 0.5, 95, 11, 4, Rgb(150, 150, 140));
  stick.FillRoundRect(1, 1, 94, 9, 4, Rgb(250, 250, 244));
  switch (value) {
    case 100:  // eight small dots in two groups
      for (int i = 0; i < 4; ++i) {
        stick.FillEllipse(18 + i * 6, 6, 1.6, 1.6, kBlack);
        stick.FillEllipse(60 + i * 6, 6, 1.6, 1.6, kBlack);
      }
      break;
    case 1000:  // one red dot
      stick.FillEllipse(48, 6, 3.5, 3.5, kRed);
      break;
    case 5000:  // a red dot between black and red bands
      stick.FillEllipse(48, 6, 3, 3, kRed);
      for (const int x : {20, 28, 64, 72}) stick.FillEllipse(x, 6, 2.2, 2.2, x < 48 ? kBlack : kRed);
      break;
    default:  // 10,000: red dots around black ones
      for (const int x : {30, 40, 56, 66}) stick.FillEllipse(x, 6, 2.2, 2.2, kRed);
      stick.FillEllipse(48, 6, 3, 3, kBlack);
      break;
  }
  return stick;
}

// A clock dial with its hand at the top and a ring in `ring`. The face is
// dark: the countdown's digits, white and red for the last seconds, are
// drawn over it.
Picture Timer(Colour ring) {
  Picture dial(64, 64);
  dial.FillEllipse(32, 32, 30, 30, Rgb(40, 40, 44));
  dial.FillRing(32, 32, 30, 26, ring);
  dial.FillEllipse(32, 32, 24, 24, Rgb(22, 26, 34));
  for (int tick = 0; tick < 12; ++tick) {
    const double a = tick * std::numbers::pi / 6;
    dial.Line(32 + std::sin(a) * 19, 32 - std::cos(a) * 19, 32 + std::sin(a) * 22, 32 - std::cos(a) * 22, 2,
              Rgb(150, 156, 170));
  }
  return dial;
}

// A pennant on a pole in `colour` with a caption.
Picture Flag(Colour colour, const std::string& caption) {
  Picture flag(32, 32);
  flag.Line(5, 3, 5, 30, 2.5, Rgb(120, 90, 60));
  flag.FillRect(6, 4, 22, 15, colour);
  DrawCaptionCentred(flag, caption, {12, kGothic, true}, 17, 11.5, kWhite);
  return flag;
}

// A back of the small tiles, as a standing hand shows it.
Picture SmallBack(Colour back) {
  Picture picture(kSmallTileWidth, kSmallTileHeight);
  picture.FillRoundRect(0.5, 0.5, kSmallTileWidth - 1, kSmallTileHeight - 1, 3, Mix(back, kBlack, 0.25));
  picture.FillRoundRect(1, 1, kSmallTileWidth - 2, kSmallTileHeight - 4, 3, back);
  picture.FillRoundRect(4, 4, kSmallTileWidth - 8, kSmallTileHeight - 10, 2, Mix(back, kWhite, 0.2));
  return picture;
}

// The welcome screen: what its two buttons do (the first at (100, 50), the
// second at (596, 645), both 240 x 56) and what the game's modes are.
Picture Welcome() {
  Picture welcome = Backdrop(1024, 768, kNight, Rgb(6, 8, 20));
  const auto write = [&](const char* text, int size, int x, int y, Colour colour) {
    welcome.Draw(RenderCaption(text, {size, kPGothic, true}, colour), x, y);
  };
  write("練習・試験・成績・設定のメニューへ進みます。", 22, 100, 118, kWhite);
  DrawCaptionCentred(welcome, "ようこそ", {48, kPMincho, true}, 512, 230, WithAlpha(kWhite, 220), WithAlpha(kBlack, 200));
  static constexpr std::array<std::array<const char*, 2>, 3> kModes = {{
      {"練習モード", "制限時間なしで何切るを練習します。何問でも続きます。"},
      {"試験モード", "全十問を打ち、成績に応じて段位が認定されます。"},
      {"成績閲覧", "これまでの試験の成績と、和了した役を見られます。"},
  }};
  for (std::size_t i = 0; i < kModes.size(); ++i) {
    const int y = 320 + 64 * static_cast<int>(i);
    write(kModes[i][0], 26, 140, y, kGold);
    write(kModes[i][1], 22, 300, y + 3, kWhite);
  }
  const Picture campaign = RenderCaption("キャンペーンのページをブラウザで開きます。", {20, kPGothic, true}, kWhite);
  welcome.Draw(campaign, 836 - campaign.Width(), 612);
  return welcome;
}

void WriteTitleScreens(Painter& painter) {
  // The title screen writes its prompt in blue and the version in black on
  // this picture, so it is a light paper for both to read on.
  Picture title = Backdrop(784, 528, kPaper, kPaperShade);
  for (int i = 0; i < 9; ++i) title.FillEllipse(392 + 330 * std::cos(i * 0.7), 264 + 200 * std::sin(i * 1.3), 60, 60, WithAlpha(Rgb(80, 120, 200), 18));
  DrawCaptionCentred(title, "麻雀 何切る道場", {28, kPMincho, true}, 392, 470, WithAlpha(kInk, 200));
  painter.Write("title\\titleprototype", title);

  // The title screen copies the logo onto the title picture as it is, with
  // neither alpha nor colour key, so the logo's ground is the part of the
  // title picture it covers (the title at (120, 120), the logo at (149, 152)).
  Picture logo = title.Cropped(149 - 120, 152 - 120, 480, 140);
  DrawCaptionCentred(logo, "何切る道場", {96, kPMincho, true}, 240, 62, Rgb(160, 24, 20), kGold);
  DrawCaptionCentred(logo, "KORVANE  PUZZLE", {20, kPGothic, true}, 240, 126, kInk);
  painter.Write("title\\logo", logo);
  painter.Write("title\\userinfo", CaptionPlate(256, 96, Rgb(60, 70, 90), Rgb(30, 36, 50), kGold, "プレイヤー情報", 20, kWhite));

  painter.Write("widget\\banner_korvane_s",
                CaptionPlate(192, 56, Rgb(200, 60, 40), Rgb(120, 20, 16), kGold, "何切る道場", 24, kWhite, kPMincho));
  painter.Write("widget\\banner_korvane_l", CaptionPlate(513, 94, Rgb(200, 60, 40), Rgb(110, 18, 14), kGold,
                                                         "何切る道場　段位認定", 40, kWhite, kPMincho));
  static constexpr std::array<const char*, 6> kGrades = {"初段", "二段", "三段", "四段", "五段", "免許皆伝"};
  for (int i = 0; i < 6; ++i) {
    painter.Write(Joined({"widget\\dan_", std::to_string(i + 1)}),
                  CaptionPlate(i == 5 ? 192 : 128, 48, Rgb(250, 236, 190), Rgb(214, 180, 100), Rgb(120, 80, 20),
                               kGrades[i], 28, Rgb(120, 20, 10), kPMincho));
  }
  Picture seal(96, 96);
  seal.FillRoundRect(4, 4, 88, 88, 10, kRed);
  seal.FillRoundRect(10, 10, 76, 76, 6, Rgb(250, 236, 220));
  seal.FillRoundRect(14, 14, 68, 68, 4, kRed);
  DrawCaptionCentred(seal, "認定", {30, kMincho, true}, 48, 48, Rgb(250, 236, 220));
  painter.Write("widget\\sign_korvane", seal);

  painter.Write("misc\\taku", Table());
  // The menu, options, records and examination result screens write their
  // headings and rows in black straight on these, so they are light.
  painter.Write("widget\\mw_big", Backdrop(1024, 768, kPaper, kPaperShade));
  painter.Write("widget\\mw_result", Backdrop(1024, 768, Rgb(234, 228, 242), Rgb(198, 188, 214)));
  painter.Write("widget\\background_welcome", Welcome());
  Picture side(256, 768);
  side.VerticalGradient(0, 0, 256, 768, Rgb(70, 44, 24), Rgb(36, 20, 10));
  side.FillRect(0, 0, 3, 768, Rgb(20, 10, 4));
  side.FillRect(3, 0, 2, 768, Rgb(130, 90, 50));
  side.FillRoundRect(14, 40, 228, 440, 10, WithAlpha(kBlack, 70));
  painter.Write("widget\\mw_v2", side);
  painter.Write("widget\\infowindow", Plate(320, 128, 12, Rgb(240, 234, 216), Rgb(200, 188, 160), Rgb(110, 80, 40)));
}

void WriteTableMarks(Painter& painter) {
  painter.Write("smallpainew\\tehai_1bl", SmallBack(kBlueBack));
  painter.Write("smallpainew\\tehai_1gr", SmallBack(kGreenBack));
  for (int n = 1; n <= 5; ++n) {
    painter.Write(Joined({"smallpainew\\fuse3040_", std::to_string(n), "bl"}), SmallBack(kBlueBack));
    painter.Write(Joined({"smallpainew\\fuse3040_", std::to_string(n), "gr"}), SmallBack(kGreenBack));
  }
  Picture shadow(kSmallTileWidth, kSmallTileHeight);
  for (int inset = 0; inset < 6; ++inset) {
    shadow.FillRoundRect(inset * 0.5 + 1, inset * 0.5 + 1, kSmallTileWidth - 2 - inset, kSmallTileHeight - 2 - inset, 4,
                         WithAlpha(kBlack, 22));
  }
  painter.Write("smallpainew\\cast_shadow", shadow);
  Picture cover(kSmallTileWidth, kSmallTileHeight);
  cover.FillRoundRect(0.5, 0.5, 29, 39, 3, WithAlpha(kBlack, 110));
  painter.Write("miscnew\\smallpai_cover", cover);

  // The tail's tip ends four rows above the picture's foot: the player's
  // balloon stands just above the hand, whose raised tile reaches up to it.
  Picture tail(24, 16);
  tail.Line(3, 0, 12, 10, 3, kBlack);
  tail.Line(21, 0, 12, 10, 3, kBlack);
  for (int y = 0; y < 8; ++y) tail.FillRect(5 + y * 7 / 8, y, 14 - y * 14 / 8, 1, kWhite);
  painter.Write("baloon\\bln_base_under", tail);

  static constexpr std::array<const char*, 3> kCallMarks = {"チ", "ポ", "カ"};
  static constexpr std::array<Colour, 3> kCallColours = {Rgb(40, 140, 60), Rgb(40, 90, 190), Rgb(170, 60, 170)};
  for (int i = 0; i < 3; ++i) {
    Picture mark(18, 18);
    mark.FillEllipse(9, 9, 8.5, 8.5, kWhite);
    mark.FillEllipse(9, 9, 7.5, 7.5, kCallColours[i]);
    DrawCaptionCentred(mark, kCallMarks[i], {12, kGothic, true}, 9, 9, kWhite);
    painter.Write(Joined({"misc\\naki", std::to_string(i)}), mark);
  }
  for (int n = 1; n <= 5; ++n) {
    const std::string caption = n == 1 ? "ドラ" : Joined({"ドラ", std::to_string(n)});
    painter.Write(n == 1 ? "misc\\dora" : Joined({"misc\\dora", std::to_string(n)}),
                  CaptionPlate(n == 1 ? 28 : 36, 14, Rgb(240, 60, 40), Rgb(170, 20, 10), kWhite, caption, 10, kWhite));
  }
  for (int i = 0; i < 2; ++i) {
    Picture medal(64, 64);
    medal.FillEllipse(32, 32, 30, 30, i == 0 ? Rgb(150, 110, 20) : Rgb(120, 120, 130));
    medal.FillEllipse(32, 32, 26, 26, i == 0 ? kGold : Rgb(210, 210, 220));
    DrawCaptionCentred(medal, i == 0 ? "優勝" : "準優", {20, kMincho, true}, 32, 32, kInk);
    painter.Write(Joined({"medalbelt\\medal_0", std::to_string(i + 1)}), medal);
  }
  painter.Write("medalbelt\\chanp_belt",
                CaptionPlate(256, 64, kGold, Rgb(150, 110, 20), Rgb(90, 60, 10), "チャンピオン", 28, Rgb(90, 20, 10), kPMincho));
  static constexpr std::array<const char*, 2> kDealerMarks = {"東", "南"};
  for (int i = 0; i < 2; ++i) {
    Picture marker(40, 40);
    marker.FillRoundRect(1, 1, 38, 38, 8, Rgb(60, 40, 20));
    marker.FillRoundRect(3, 3, 34, 34, 6, Rgb(250, 244, 224));
    DrawCaptionCentred(marker, kDealerMarks[i], {24, kMincho, true}, 20, 20, i == 0 ? kRed : kInk);
    painter.Write(std::string("misc\\chicha_mark_") + (i == 0 ? "ton" : "nan"), marker);
  }

  painter.Write("center\\center_plain", CentrePlate(false, -1));
  painter.Write("center\\center_normal", CentrePlate(true, -1));
  for (int seat = 0; seat < 4; ++seat) painter.Write(Joined({"center\\center_light", std::to_string(seat)}), CentrePlate(true, seat));
  painter.Write("center\\center_kaze_tonnomi", WindOverlay(-1, true));
  painter.Write("center\\center_kaze", WindOverlay(-1, false));
  for (int seat = 0; seat < 4; ++seat) painter.Write(Joined({"center\\center_kaze", std::to_string(seat)}), WindOverlay(seat, false));
  for (const auto& [prefix, size] : {std::pair<std::string, int>{"dicemini", 20}, {"dice", 40}}) {
    for (const bool red : {false, true}) {
      for (int face = 1; face <= 6; ++face) {
        painter.Write(Joined({"misc\\", prefix, red ? "red" : "white", std::to_string(face)}), Die(size, face, red));
      }
    }
  }
  painter.Write("misc\\desital_hyouji_tenbou", Stick(100));
  for (const int value : {100, 1000, 5000, 10000}) painter.Write(Joined({"misc\\", std::to_string(value), "_ten"}), Stick(value));

  static constexpr std::array<std::pair<const char*, const char*>, 6> kPlates = {{{"wantselect_sekigime", "席決め"},
                                                                                  {"wantselect_chicha", "起家決め"},
                                                                                  {"wantselect_wareme", "割れ目"},
                                                                                  {"selectway_simple", "簡易"},
                                                                                  {"selectway_h", "横に選ぶ"},
                                                                                  {"selectway_v", "縦に選ぶ"}}};
  for (const auto& [name, caption] : kPlates) {
    painter.Write(std::string("infoplate\\") + name,
                  CaptionPlate(192, 40, Rgb(70, 80, 110), Rgb(30, 36, 56), Rgb(180, 180, 200), caption, 20, kWhite));
  }
  painter.Write("miscnew\\timer_normal", Timer(Rgb(80, 160, 220)));
  painter.Write("miscnew\\timer_mochi", Timer(Rgb(230, 150, 40)));

  // Drawn 28 pixels left of its button: the chevron keeps to the right
  // part, so that it stays clear of a label that ends just before it.
  Picture pointer(28, 44);
  pointer.Line(19, 10, 25, 22, 4, Rgb(255, 220, 60));
  pointer.Line(25, 22, 19, 34, 4, Rgb(255, 220, 60));
  painter.Write("miscnew\\buttonenable_left", pointer);
  painter.Write("miscnew\\nextok", CaptionPlate(128, 40, Rgb(80, 170, 90), Rgb(30, 100, 40), kWhite, "次へ", 22, kWhite));
  static constexpr std::array<std::pair<const char*, const char*>, 3> kWinPlates = {
      {{"plate_tsumo", "ツモ和了"}, {"plate_ron", "ロン和了"}, {"plate_furikomi", "放銃"}}};
  for (const auto& [name, caption] : kWinPlates) {
    painter.Write(std::string("miscnew\\") + name,
                  CaptionPlate(192, 64, Rgb(250, 240, 200), Rgb(220, 190, 110), Rgb(120, 80, 20), caption, 32, kRed, kPMincho));
  }
  painter.Write("miscnew\\thinking", CaptionPlate(128, 40, Rgb(90, 90, 100), Rgb(40, 40, 50), kWhite, "考慮中…", 18, kWhite));
  Picture through(kSmallTileWidth + 4, kSmallTileHeight + 4);
  through.FillRoundRect(0.5, 0.5, kSmallTileWidth + 3, kSmallTileHeight + 3, 4, Rgb(255, 220, 60));
  through.FillRoundRect(3, 3, kSmallTileWidth - 2, kSmallTileHeight - 2, 3, 0);
  for (int y = 3; y < kSmallTileHeight + 1; ++y) {
    for (int x = 3; x < kSmallTileWidth + 1; ++x) through.At(x, y) = WithAlpha(Rgb(255, 220, 60), 40);
  }
  painter.Write("miscnew\\nakithrough", through);
  Picture arrow(24, 24);
  arrow.Line(12, 2, 12, 20, 5, Rgb(255, 220, 60));
  arrow.Line(4, 12, 12, 21, 5, Rgb(255, 220, 60));
  arrow.Line(20, 12, 12, 21, 5, Rgb(255, 220, 60));
  painter.Write("miscnew\\nakithrougharrow", arrow);
  painter.Write("miscnew\\hata_plus", Flag(Rgb(40, 120, 220), "+"));
  painter.Write("miscnew\\hata_minus", Flag(kRed, "-"));
  for (int n = 0; n <= 5; ++n) painter.Write(Joined({"miscnew\\hata", std::to_string(n)}), Flag(Rgb(40, 150, 80), std::to_string(n)));
}

void WriteButtons(Painter& painter) {
  struct CallButton {
    const char* name;
    const char* caption;
    Colour a, b;
  };
  static constexpr CallButton kCalls[] = {
      {"chi", "チー", Rgb(40, 130, 60), Rgb(20, 70, 30)},       {"pon", "ポン", Rgb(40, 90, 180), Rgb(20, 40, 100)},
      {"kan", "カン", Rgb(150, 60, 160), Rgb(80, 30, 90)},      {"reach", "リーチ", Rgb(210, 120, 20), Rgb(120, 60, 10)},
      {"ron", "ロン", Rgb(200, 40, 40), Rgb(110, 20, 20)},      {"tsumo", "ツモ", Rgb(200, 40, 40), Rgb(110, 20, 20)},
      {"99", "九種九牌", Rgb(90, 90, 100), Rgb(40, 40, 50)},    {"cancel", "キャンセル", Rgb(90, 90, 100), Rgb(40, 40, 50)},
      {"nakazu", "鳴かない", Rgb(90, 90, 100), Rgb(40, 40, 50)}, {"agarazu", "和了らない", Rgb(90, 90, 100), Rgb(40, 40, 50)},
  };
  for (const CallButton& b : kCalls) {
    painter.WriteButton(std::string("nakibutton\\nakibutton_") + b.name, b.caption, 158, 45, b.a, b.b, 2, 24);
  }
  struct MenuButton {
    const char* name;
    const char* caption;
    int w, h;
  };
  // Side-panel buttons fit the 256-pixel panel; the two corner buttons sit
  // in the window's top right corner; the last two lead from the title.
  static constexpr MenuButton kMenu[] = {
      {"help", "ヘルプ", 200, 40},          {"rule", "ルール", 200, 40},         {"control", "操作説明", 200, 40},
      {"out", "退出する", 200, 40},         {"finish", "終了する", 200, 40},     {"buy", "製品版の購入", 200, 40},
      {"shop", "ショップ", 200, 40},        {"naki", "鳴き設定", 200, 40},       {"naki_on", "鳴きあり", 200, 40},
      {"naki_off", "鳴きなし", 200, 40},    {"nakiset_off", "鳴き確認 切", 200, 40}, {"nakiset_on", "鳴き確認 入", 200, 40},
      {"corner_minimum", "＿", 28, 28},     {"corner_close", "×", 28, 28},      {"btn_to_kvv", "道場に入る", 240, 56},
      {"btn_to_kv", "キャンペーン", 240, 56},
  };
  for (const MenuButton& b : kMenu) {
    const bool corner = b.w < 40;
    painter.WriteButton(std::string("newbutton\\") + b.name, b.caption, b.w, b.h, corner ? Rgb(80, 80, 90) : Rgb(120, 84, 40),
                        corner ? Rgb(40, 40, 50) : Rgb(60, 36, 14), 3, corner ? 16 : b.h > 48 ? 26 : 20);
  }
  // The auto-sort switch shows its state: a lit lamp on green when on, an
  // empty one on grey when off, and the word for the state.
  painter.WriteButton("newbutton\\ripai_on", "● 自動理牌：オン", 200, 40, Rgb(40, 140, 64), Rgb(16, 72, 30), 3);
  painter.WriteButton("newbutton\\ripai_off", "○ 自動理牌：オフ", 200, 40, Rgb(96, 96, 104), Rgb(44, 44, 52), 3);
  painter.WriteButton("resultbutton\\result_next", "次へ", 160, 45, Rgb(40, 130, 60), Rgb(20, 70, 30), 3, 24);
}

}  // namespace

InterfaceSheets WriteInterfacePictures(const DataFolder& out) {
  Painter painter(out);
  WriteTitleScreens(painter);
  WriteTableMarks(painter);
  WriteButtons(painter);
  return painter.Sheets();
}

Picture DrawStartupPicture() {
  Picture picture = Backdrop(440, 280, kNight, Rgb(6, 8, 20));
  DrawCaptionCentred(picture, "何切る道場", {64, kPMincho, true}, 220, 110, kGold, Rgb(60, 20, 0));
  DrawCaptionCentred(picture, "読み込み中…", {20, kPGothic, false}, 220, 210, kWhite);
  return picture;
}

}  // namespace data

// The picture set of the game's screens: which file each sheet, index and
// variant of the image store loads, in load order, and the pictures drawn
// in code instead of loaded.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/render/image_store.h"
#include "game/render/shape_art.h"
#include "sdk/draw/blt_command.h"

namespace table {
namespace {

using namespace tamskGameSDK3rd::Draw;

// The parts one after the other. Built by appending: GCC 12 misreads a
// chained sum of strings at -O3 as an overlapping copy.
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (const std::string_view part : parts) joined.append(part);
  return joined;
}

// A picture of the image archive: "image\" and the parts.
std::string ImagePath(std::initializer_list<std::string_view> parts) {
  std::string path = "image\\";
  path.append(Joined(parts));
  return path;
}

// Names of the tile pictures by index 0..33; suited tiles carry their digit.
std::string TileName(int index) {
  static constexpr std::array<const char*, 3> kSuits = {"wan", "pin", "sou"};
  static constexpr std::array<const char*, 7> kHonours = {"ton",  "nan",   "sha", "pei",
                                                          "haku", "hatsu", "chun"};
  if (index < 27) return Joined({"0", std::to_string(index % 9 + 1), "_", kSuits[index / 9]});
  return kHonours[index - 27];
}

// Special tile pictures beyond the kinds.
struct IndexedName {
  int index;
  const char* name;
};
constexpr IndexedName kSpecialTiles[] = {
    {251, "05_wan_aka"}, {252, "05_pin_aka"}, {253, "05_sou_aka"}, {254, "fuse_1bl"}, {255, "fuse_1gr"}};

constexpr std::array<const char*, 10> kCallButtons = {"chi",   "pon", "kan",    "reach",  "ron",
                                                      "tsumo", "99",  "cancel", "nakazu", "agarazu"};

// Indices 6 and 7 name the same picture: the shop link shows one button.
constexpr std::array<const char*, 19> kMenuButtons = {
    "help",       "rule",           "control",      "out",        "finish",    "buy",      "shop",
    "shop",       "naki",           "naki_on",      "naki_off",   "ripai_off", "ripai_on", "nakiset_off",
    "nakiset_on", "corner_minimum", "corner_close", "btn_to_kvv", "btn_to_kv"};

constexpr std::array<const char*, 3> kButtonLooks = {"-base", "-hover", "-press"};

// A sheet of numbered pictures "prefix" + number + ".psd", index n numbered
// first + n, variant 0.
struct NumberedSheet {
  int sheet;
  const char* prefix;
  int first;
  int count;
};

// Single pictures of one sheet, variant 0, index by position.
struct PlainSheet {
  int sheet;
  std::vector<const char*> files;
};

}  // namespace

void CImageStore::Load(const std::string& fileName, int sheet, int index, int variant) {
  queued_.push_back(PictureFile{fileName, sheet, index, variant});
}

void CImageStore::LoadQueued(std::vector<std::string>& failed) {
  const std::vector<int> answers = CreatePlanes(queued_);
  for (std::size_t i = 0; i < queued_.size(); ++i) {
    if (answers[i] != 0) failed.push_back(queued_[i].fileName);
  }
  queued_.clear();
}

void CImageStore::LoadTileSheet(int sheet, const std::string& folder) {
  for (int index = 0; index < 34; ++index) {
    Load(ImagePath({folder, "\\", TileName(index), ".psd"}), sheet, index, 0);
  }
  for (const IndexedName& special : kSpecialTiles) {
    Load(ImagePath({folder, "\\", special.name, ".psd"}), sheet, special.index, 0);
  }
}

void CImageStore::LoadCallButtonSheet() {
  for (int index = 0; index < static_cast<int>(kCallButtons.size()); ++index) {
    Load(ImagePath({"nakibutton\\nakibutton_", kCallButtons[index], "-base.psd"}), 13, index, 0);
    Load(ImagePath({"nakibutton\\nakibutton_", kCallButtons[index], "-hover.psd"}), 13, index, 1);
  }
}

void CImageStore::LoadDiceSheet(int sheet, const std::string& prefix) {
  static constexpr std::array<const char*, 2> kColours = {"white", "red"};
  for (int index = 0; index < 2; ++index) {
    for (int face = 1; face <= 6; ++face) {
      Load(ImagePath({"misc\\", prefix, kColours[index], std::to_string(face), ".psd"}), sheet, index, face);
    }
  }
}

void CImageStore::LoadButtonSheet() {
  for (int index = 0; index < static_cast<int>(kMenuButtons.size()); ++index) {
    for (int look = 0; look < 3; ++look) {
      Load(ImagePath({"newbutton\\", kMenuButtons[index], kButtonLooks[look], ".psd"}), 34, index, look);
    }
  }
}

void CImageStore::LoadResultButtonSheet() {
  for (int look = 0; look < 3; ++look) {
    Load(ImagePath({"resultbutton\\result_next", kButtonLooks[look], ".psd"}), 35, 0, look);
  }
}

std::vector<std::string> CImageStore::LoadTableImageSet() {
  std::vector<std::string> failed;
  const auto plain = [&](const PlainSheet& sheet) {
    for (int index = 0; index < static_cast<int>(sheet.files.size()); ++index) {
      Load(ImagePath({sheet.files[index]}), sheet.sheet, index, 0);
    }
  };
  const auto numbered = [&](const NumberedSheet& sheet) {
    for (int n = 0; n < sheet.count; ++n) {
      Load(ImagePath({sheet.prefix, std::to_string(sheet.first + n), ".psd"}), sheet.sheet, n, 0);
    }
  };
  // Pictures numbered from `first` by variant under one index.
  const auto variants = [&](int sheet, int index, const std::string& prefix, int first, int count,
                            const std::string& suffix) {
    for (int v = 0; v < count; ++v) {
      Load(ImagePath({prefix, std::to_string(first + v), suffix, ".psd"}), sheet, index, v);
    }
  };

  // The welcome background, the largest picture by far, comes first: its
  // decoding then overlaps the reading of the rest instead of following it.
  plain({47, {"widget\\background_welcome.psd"}});
  plain({0, {"title\\titleprototype.psd"}});
  plain({1, {"title\\logo.psd"}});
  plain({2, {"widget\\banner_korvane_s.psd"}});
  plain({3, {"widget\\banner_korvane_l.psd"}});
  numbered({45, "widget\\dan_", 1, 6});
  plain({46, {"widget\\sign_korvane.psd"}});
  plain({4, {"misc\\taku.psd", "widget\\mw_big.psd", "widget\\mw_result.psd"}});
  LoadTileSheet(5, "smallpainew");
  LoadTileSheet(6, "middlepainew");
  LoadTileSheet(7, "middlepaidark");
  plain({8, {"smallpainew\\tehai_1bl.psd", "smallpainew\\tehai_1gr.psd"}});
  plain({10, {"smallpainew\\cast_shadow.psd"}});
  variants(9, 0, "smallpainew\\fuse3040_", 1, 5, "bl");
  variants(9, 1, "smallpainew\\fuse3040_", 1, 5, "gr");
  plain({11, {"miscnew\\smallpai_cover.psd"}});
  LoadCallButtonSheet();
  Load(ImagePath({"baloon\\bln_base_under.psd"}), 14, 9, 0);
  LoadQueued(failed);  // the balloon bases are drawn from it
  static constexpr SIZE kBalloonSizes[] = {{128, 64}, {192, 96}, {256, 128}};
  for (int index = 0; index < 3; ++index) {
    CFastPlane& under = *Get(14, 9, 0);
    BuildBalloonBase(CreateGeneratedPlane(14, index, 0), under, kBalloonSizes[index].cx,
                     kBalloonSizes[index].cy);
  }
  numbered({15, "misc\\naki", 0, 3});
  plain({16, {"misc\\dora.psd", "misc\\dora2.psd", "misc\\dora3.psd", "misc\\dora4.psd", "misc\\dora5.psd"}});
  numbered({19, "medalbelt\\medal_0", 1, 2});
  plain({20, {"medalbelt\\chanp_belt.psd"}});
  plain({21, {"misc\\chicha_mark_ton.psd", "misc\\chicha_mark_nan.psd"}});
  plain({22, {"center\\center_plain.psd", "center\\center_normal.psd"}});
  variants(22, 2, "center\\center_light", 0, 4, "");
  plain({23, {"center\\center_kaze_tonnomi.psd", "center\\center_kaze.psd"}});
  variants(23, 2, "center\\center_kaze", 0, 4, "");
  LoadDiceSheet(24, "dicemini");
  LoadDiceSheet(25, "dice");
  plain({26, {"misc\\desital_hyouji_tenbou.psd"}});
  plain({27, {"misc\\100_ten.psd", "misc\\1000_ten.psd", "misc\\5000_ten.psd", "misc\\10000_ten.psd"}});
  plain({28,
         {"infoplate\\wantselect_sekigime.psd", "infoplate\\wantselect_chicha.psd",
          "infoplate\\wantselect_wareme.psd"}});
  plain(
      {29, {"infoplate\\selectway_simple.psd", "infoplate\\selectway_h.psd", "infoplate\\selectway_v.psd"}});
  plain({30, {"widget\\mw_v2.psd"}});
  plain({31, {"miscnew\\timer_normal.psd"}});
  plain({32, {"miscnew\\timer_mochi.psd"}});
  LoadButtonSheet();
  LoadResultButtonSheet();
  plain({36, {"title\\userinfo.psd"}});
  BuildArrowPlane(CreateGeneratedPlane(37, 0, 0), 24, 24, 0xFF0000, 0x404040);
  BuildArrowPlane(CreateGeneratedPlane(37, 1, 0), 32, 32, 0xFF0000, 0x404040);
  Load(ImagePath({"miscnew\\buttonenable_left.psd"}), 37, 2, 0);
  plain({38, {"miscnew\\nextok.psd"}});
  plain({39, {"miscnew\\plate_tsumo.psd", "miscnew\\plate_ron.psd", "miscnew\\plate_furikomi.psd"}});
  plain({40, {"miscnew\\thinking.psd"}});
  plain({41, {"miscnew\\nakithrough.psd", "miscnew\\nakithrougharrow.psd"}});
  plain({42, {"miscnew\\hata_plus.psd", "miscnew\\hata_minus.psd"}});
  numbered({43, "miscnew\\hata", 0, 6});
  plain({44, {"widget\\infowindow.psd"}});
  LoadQueued(failed);
  // The table picture carries the plain centre plate from here on.
  static constexpr POINT kCentrePlate = {304, 304};
  const BltInfo placement{&kCentrePlate, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  Get(4, 0, 0)->Blt(BltCommand{BLT_ALPHA, Get(22, 0, 0)->GetSurfaceInfo(), &placement, nullptr});
  return failed;
}

}  // namespace table

// The built data set read through the game's own loaders: every picture of
// the table set, every sound of the sound-effect list, every parameter key
// the screens read, config.ini and the start-up picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "data/tool/sound_art.h"
#include "game/frame/param_table.h"
#include "game/frame/param_text.h"
#include "game/render/image_store.h"
#include "game/render/locked_pixels.h"
#include "platform/files/file_system.h"
#include "platform/image/png_decoder.h"
#include "sdk/draw/planes/drawing_workers.h"
#include "sdk/file/file.h"
#include "sdk/file/file_path.h"
#include "sdk/file/ini_file.h"
#include "sdk/sound/sound_cache.h"
#include "tests/platform/headless_backends.h"
#include "tests/platform/manual_clock.h"

namespace data {
namespace {

namespace fs = std::filesystem;

// The folder the game runs from, with the set's archives and config.ini;
// the SDK's current folder while a test runs.
class BuiltDataSet : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = tamskGameSDK3rd::GetCurrentDir();
    tamskGameSDK3rd::SetCurrentDir(platform::FromHostPath(KV_GAME_FOLDER));
    tamskGameSDK3rd::Draw::InstallDrawingWorkers();
  }
  void TearDown() override { tamskGameSDK3rd::SetCurrentDir(saved_); }

  // A member of an archive (or a plain file) as the game reads it.
  static std::string ReadGameFile(const std::string& name) {
    tamskGameSDK3rd::CFile file;
    std::vector<std::uint8_t> bytes;
    if (file.ReadToVector(name, bytes) != 0) return {};
    return std::string(bytes.begin(), bytes.end());
  }

  std::string saved_;
};

TEST_F(BuiltDataSet, TheArchivesAndConfigLieBesideTheGame) {
  for (const char* file : {"image.kvd", "audio.kvd", "param.kvd", "config.ini"}) {
    EXPECT_TRUE(fs::is_regular_file(fs::path(KV_GAME_FOLDER) / file)) << file;
    EXPECT_FALSE(fs::exists(fs::path(KV_GAME_FOLDER) / "image")) << "loose pictures would hide the archive";
  }
}

TEST_F(BuiltDataSet, EveryPictureOfTheTableSetLoadsAtItsSize) {
  table::CImageStore store;
  const std::vector<std::string> failed = store.LoadTableImageSet();
  EXPECT_TRUE(failed.empty()) << failed.size() << " failed, the first " << failed.front();

  const auto size = [&](int sheet, int index, int variant) {
    int w = 0, h = 0;
    tamskGameSDK3rd::Draw::CFastPlane* plane = store.Get(sheet, index, variant);
    if (plane == nullptr || plane->GetSize(&w, &h) != 0) return std::pair{0, 0};
    return std::pair{w, h};
  };
  // Tiles: 34 kinds, the red fives and the backs, on all three sheets.
  std::vector<int> tile_indices;
  for (int i = 0; i < 34; ++i) tile_indices.push_back(i);
  for (int i = 251; i <= 255; ++i) tile_indices.push_back(i);
  for (const int index : tile_indices) {
    EXPECT_EQ(size(6, index, 0), (std::pair{48, 64})) << index;
    EXPECT_EQ(size(7, index, 0), (std::pair{48, 64})) << index;
    EXPECT_EQ(size(5, index, 0), (std::pair{30, 40})) << index;
  }
  struct Expected {
    int sheet, index, variant, w, h;
  };
  const Expected expected[] = {
      {0, 0, 0, 784, 528},  {4, 0, 0, 768, 768},  {4, 1, 0, 1024, 768}, {4, 2, 0, 1024, 768},
      {47, 0, 0, 1024, 768}, {30, 0, 0, 256, 768}, {22, 0, 0, 160, 160}, {22, 1, 0, 160, 160},
      {13, 2, 0, 158, 45},  {13, 3, 1, 158, 45},  {31, 0, 0, 64, 64},   {32, 0, 0, 64, 64},
      {37, 2, 0, 28, 44},   {34, 15, 0, 28, 28},  {34, 16, 2, 28, 28},  {3, 0, 0, 513, 94},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(size(e.sheet, e.index, e.variant), (std::pair{e.w, e.h})) << e.sheet << "/" << e.index << "/" << e.variant;
  }
  // Within bounds: the wind overlay fits the plate, the balloon tail leaves
  // the smallest balloon a strip, the profile card is wide enough, and the
  // side panel's buttons fit the panel.
  EXPECT_LE(size(23, 1, 0).first, 160);
  EXPECT_EQ(size(23, 1, 0).first, size(23, 1, 0).second);
  EXPECT_LT(size(14, 9, 0).second, 32);
  EXPECT_GE(size(44, 0, 0).first, 256);
  for (const int index : {4, 11, 12}) {
    EXPECT_LE(size(34, index, 0).first, 256) << index;
    EXPECT_LE(size(34, index, 0).second, 42) << index;
  }
}

// A face with nothing drawn on it reads as a picture that failed to load:
// every kind's middle tile, the white dragon's included, carries a drawing
// that stands off the ivory of its face.
TEST_F(BuiltDataSet, EveryTileFaceCarriesADrawing) {
  table::CImageStore store;
  ASSERT_TRUE(store.LoadTableImageSet().empty());
  for (int kind = 0; kind < 34; ++kind) {
    table::CLockedPixels tile(store.Get(6, kind, 0));
    ASSERT_TRUE(tile) << kind;
    int inked = 0;
    // The face: the ivory inside the tile's rim, above its back.
    for (int y = 6; y < 50; ++y) {
      for (int x = 6; x < 40; ++x) {
        const std::uint32_t c = tile.At(x, y);
        const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
        if (std::min({r, g, b}) < 170) ++inked;
      }
    }
    EXPECT_GE(inked, 60) << "kind " << kind;
  }
}

TEST_F(BuiltDataSet, EverySoundOfTheListIsARealWave) {
  platform::ManualClock clock;
  platform::headless::HeadlessAudio audio{clock, 10};
  platform::UseAudioBackend(&audio);
  tamskGameSDK3rd::ResetSoundDeviceTests();
  {
    // The sounds go before the back end that plays them.
    tamskGameSDK3rd::CSoundCache cache;
    cache.SetFactory(
        tamskGameSDK3rd::counted_ptr<tamskGameSDK3rd::CSoundFactory>(new tamskGameSDK3rd::CSoundFactory, true));
    EXPECT_EQ(cache.LoadListFile("param\\selist.txt", true), 0);
    EXPECT_EQ(SoundIds().size(), 104u);
    for (const int id : SoundIds()) EXPECT_GT(cache.GetSound(id)->GetLength(), 0) << id;
  }
  // Each line is one entry: CR LF ends it, and the name runs to the comma.
  const std::string list = ReadGameFile("param\\selist.txt");
  EXPECT_EQ(list.find("\n"), list.find("\r\n") + 1);
  EXPECT_EQ(list.find(" ,"), std::string::npos);
  platform::ResetAudioBackend();
  tamskGameSDK3rd::ResetSoundDeviceTests();
}

TEST_F(BuiltDataSet, EveryParameterTheScreensReadIsThere) {
  for (const char* file : {"param\\param.txt", "param\\result.txt", "param\\message.txt"}) {
    std::string text = ReadGameFile(file);
    ASSERT_FALSE(text.empty()) << file;
    // The compressed file starts with its marker byte; the table reads both.
    if (text[0] == '\x01') continue;
    app::ParamTexts texts;
    EXPECT_EQ(app::ParseParamText(app::StripControlBytes(text), texts), std::nullopt) << file << " leaves a block open";
  }
  app::ParamTable table;
  table.Load();
  table.BuildNumbers();
  EXPECT_EQ(table.GetString("HAIPAIOUT"), "OFF");
  std::vector<std::string> keys = {"PUZZLE_TITLE", "PUZZLE_PRACTICE_TITLE", "PUZZLE_RULE", "PUZZLE_PRACTICE_RULE",
                                   "URL_S_HELP", "URL_D_BUY"};
  const auto indexed = [&](const std::string& key, int first, int last) {
    for (int i = first; i <= last; ++i) keys.push_back(key + "[" + std::to_string(i) + "]");
  };
  indexed("SERIF_STRING", 0, 9);
  indexed("MANGAN_NAME", 0, 6);
  indexed("YAKUMAN_NAME", 1, 8);
  indexed("SCORE_TABLE", 0, 3);
  for (const std::string& key : keys) EXPECT_FALSE(table.GetString(key).empty()) << key;
  for (const char* key : {"DICEMINI0X", "DICEMINI0Y", "DICEMINI1X", "DICEMINI1Y"}) {
    EXPECT_NE(table.GetInt(key), 0) << key;
  }
  EXPECT_EQ(table.GetString("MANGAN_NAME[1]"), "満貫");
  EXPECT_EQ(table.GetString("SERIF_STRING[5]"), "リーチ");
  // The rule screen's panel ends at x 672: each line of a text of `size`
  // pixels from x must end before it (a Shift_JIS byte is half the size
  // wide). The rules, 30 pixels apart from y 176, end above the start
  // button at y 540: twelve lines at most.
  const auto fits = [&](const char* key, int x, int size) {
    std::size_t start = 0;
    const std::string text = table.GetString(key);
    for (std::size_t end = 0; end != std::string::npos; start = end + 1) {
      end = text.find('\n', start);
      const std::size_t bytes = (end == std::string::npos ? text.size() : end) - start;
      EXPECT_LE(x + static_cast<int>(bytes) * size / 2, 672) << key << " line " << text.substr(start, bytes);
    }
  };
  fits("PUZZLE_TITLE", 294, 36);
  fits("PUZZLE_PRACTICE_TITLE", 258, 36);
  for (const char* key : {"PUZZLE_RULE", "PUZZLE_PRACTICE_RULE"}) {
    fits(key, 128, 24);
    const std::string rule = table.GetString(key);
    EXPECT_LE(std::count(rule.begin(), rule.end(), '\n') + 1, 12) << key;
  }
}

TEST_F(BuiltDataSet, ConfigNamesTheCampaignPages) {
  const tamskGameSDK3rd::CIniFile* ini = tamskGameSDK3rd::CIniFile::Open("config.ini");
  ASSERT_NE(ini, nullptr);
  EXPECT_FALSE(ini->GetString("CAMPAIGN", "CP_URL").empty());
  EXPECT_FALSE(ini->GetString("CAMPAIGN", "THANKS_URL").empty());
  tamskGameSDK3rd::CIniFile::CloseAll();
}

TEST_F(BuiltDataSet, TheStartupPictureIsA440By280Png) {
  std::ifstream in(KV_STARTUP_PICTURE, std::ios::binary);
  const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0;
  ASSERT_TRUE(platform::ReadPngSize(png.data(), png.size(), &w, &h));
  EXPECT_EQ(w, 440);
  EXPECT_EQ(h, 280);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
  EXPECT_TRUE(platform::DecodePng(png.data(), png.size(), w, h, platform::PngPixelOrder::kRgba, pixels.data(), w * 4));
}

}  // namespace
}  // namespace data

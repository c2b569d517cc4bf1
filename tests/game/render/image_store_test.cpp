/*
 * Tests of CImageStore, which holds picture planes under keys built from sheet, index and variant.
 * The first tests cover key packing, the choice of tile picture and which store is current.
 * ImageStoreLoading writes PSD files into a fresh temporary folder and makes it the SDK's current
 * folder. Its tests load those files one at a time with CreatePlane, several at once with
 * CreatePlanes, and the full table set with LoadTableImageSet, which also generates balloon bases
 * and arrows itself.
 */
#include "game/render/image_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "sdk/file/file_path.h"
#include "tests/game/render/plane_fixture.h"
#include "tests/sdk/draw/image_fixtures.h"

namespace table::testing {
namespace {

namespace fs = std::filesystem;

TEST(ImageStore, KeysPackSheetVariantAndIndex) {
  // The key is sheet << 16 | variant << 8 | index: 34, 18, 2 give 0x220000 | 0x200 | 0x12.
  EXPECT_EQ(CImageStore::MakeKey(5, 3, 0), 0x50003u);
  EXPECT_EQ(CImageStore::MakeKey(34, 18, 2), 0x220212u);
  EXPECT_EQ(CImageStore::MakeKey(0, 255, 255), 0xFFFFu);
}

TEST(ImageStore, TilePicturesBySizeShadeAndCode) {
  struct Case {
    int code;
    bool small, dark, greenBack;
    int sheet, index;
  };
  // Small tiles are on sheet 5, normal ones on 6 and dark ones on 7. For the plain copies the
  // index is the code's low six bits (68 gives 4, 225 gives 33), and greenBack changes only the
  // face-down tile.
  const Case cases[] = {
      {68, false, false, false, 6, 4},   // copy 1 of kind 4: the plain five
      {4, false, false, false, 6, 251},  // copy 0 of kind 4: the red five
      {13, true, false, false, 5, 252},  // small wins over dark
      {22, false, true, false, 7, 253},  {255, true, false, true, 5, 255},  // face down, green back
      {255, false, true, false, 7, 254}, {64 * 3 + 33, false, false, true, 6, 33},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CImageStore::TileImageKey(c.code, c.small, c.dark, c.greenBack),
              CImageStore::MakeKey(c.sheet, c.index, 0))
        << c.code;
  }
}

TEST(ImageStore, TheLastStoreMadeIsCurrentUntilItGoes) {
  EXPECT_EQ(GetImageStore(), nullptr);
  {
    CImageStore first;
    EXPECT_EQ(GetImageStore(), &first);
    {
      CImageStore second;
      EXPECT_EQ(GetImageStore(), &second);
    }
    // Destroying the current store clears the current one to null rather than restoring first.
    EXPECT_EQ(GetImageStore(), nullptr);
    auto third = std::make_unique<CImageStore>();
    { CImageStore fourth; }
    EXPECT_EQ(GetImageStore(), nullptr);
    // make_unique builds the new store, which becomes current, before the old third is destroyed;
    // destroying a store that is not current leaves the current one alone.
    third = std::make_unique<CImageStore>();
    EXPECT_EQ(GetImageStore(), third.get());
  }
  EXPECT_EQ(GetImageStore(), nullptr);
}

// A folder of pictures for the store to load, made as the test starts and
// set as the SDK's current folder.
class ImageStoreLoading : public PlaneTest {
 protected:
  void SetUp() override {
    PlaneTest::SetUp();
    // Named by the run's seed and the test's name, so separate tests never share a folder;
    // remove_all clears what an earlier run left.
    root_ = fs::temp_directory_path() /
            ("kv_image_store_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    saved_ = tamskGameSDK3rd::GetCurrentDir();
    // The SDK takes its own path form, so the host path is converted before it becomes the current
    // folder.
    tamskGameSDK3rd::SetCurrentDir(platform::FromHostPath(root_.string()));
  }
  void TearDown() override {
    tamskGameSDK3rd::SetCurrentDir(saved_);
    fs::remove_all(root_);
  }

  // A PSD of w x h pixels of one colour 0xAARRGGBB at `path` ("a/b.psd").
  void WritePicture(const std::string& path, int w, int h, std::uint32_t colour) {
    image_fixtures::Bytes planes;
    // The PSD data is planar, one plane of w x h bytes per channel, written as red, green, blue,
    // then alpha.
    for (int shift : {16, 8, 0, 24})
      planes.insert(planes.end(), static_cast<std::size_t>(w * h),
                    static_cast<std::uint8_t>(colour >> shift));
    WriteFile(path, image_fixtures::Psd(w, h, 4, 0, planes));
  }

  void WriteFile(const std::string& path, const image_fixtures::Bytes& bytes) {
    fs::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  static std::pair<int, int> Size(CFastPlane* plane) {
    int w = 0;
    int h = 0;
    // A missing plane and one whose size cannot be read both give {0, 0}, so tests that must tell
    // them apart check Get for null first.
    if (plane == nullptr || plane->GetSize(&w, &h) != 0) return {0, 0};
    return {w, h};
  }

  fs::path root_;
  std::string saved_;
};

TEST_F(ImageStoreLoading, CreatePlaneReplacesWhatWasStoredAndAFailedLoadLeavesAnEmptyPlane) {
  WritePicture("pic/a.psd", 3, 2, 0xFF102030);
  CImageStore store;
  EXPECT_EQ(store.Get(1, 2, 3), nullptr);
  EXPECT_EQ(store.CreatePlane("pic\\a.psd", 1, 2, 3), 0);
  CFastPlane* loaded = store.Get(1, 2, 3);
  EXPECT_EQ(Size(loaded), (std::pair{3, 2}));
  EXPECT_EQ(PixelAt(*loaded, 2, 1), 0xFF102030u);
  // The failed load still leaves a plane at 1, 2, 3, but an empty one, in place of the loaded
  // picture.
  EXPECT_NE(store.CreatePlane("pic\\missing.psd", 1, 2, 3), 0);
  ASSERT_NE(store.Get(1, 2, 3), nullptr);
  EXPECT_EQ(Size(store.Get(1, 2, 3)), (std::pair{0, 0}));
  store.ReleaseAll();
  EXPECT_EQ(store.Get(1, 2, 3), nullptr);
}

// An index or variant past 255 would wrap onto another picture's key: it is
// refused, and the picture it would have hit stays.
TEST_F(ImageStoreLoading, AnAddressOutsideTheKeysIsRefusedAndHitsNoOtherPicture) {
  WritePicture("pic/a.psd", 3, 2, 0xFF102030);
  WritePicture("pic/b.psd", 5, 5, 0xFF405060);
  CImageStore store;
  ASSERT_EQ(store.CreatePlane("pic\\a.psd", 1, 0, 0), 0);
  struct Address {
    int sheet, index, variant;
  };
  // 256 does not fit the eight bits of an index or variant, and negative or oversized sheets do
  // not fit the key either.
  for (const Address a : {Address{1, 256, 0}, Address{1, 0, 256}, Address{1, -1, 0}, Address{1, 0, -256},
                          Address{-1, 0, 0}, Address{0x10001, 0, 0}}) {
    EXPECT_EQ(store.CreatePlane("pic\\b.psd", a.sheet, a.index, a.variant), CImageStore::kInvalidAddress)
        << a.sheet << " " << a.index << " " << a.variant;
    EXPECT_EQ(store.Get(a.sheet, a.index, a.variant), nullptr) << a.sheet << " " << a.index << " " << a.variant;
  }
  EXPECT_EQ(Size(store.Get(1, 0, 0)), (std::pair{3, 2}));
  // 255 is the largest index and variant that still have a key of their own.
  EXPECT_EQ(store.CreatePlane("pic\\b.psd", 1, 255, 255), 0);
  EXPECT_EQ(Size(store.Get(1, 255, 255)), (std::pair{5, 5}));
}

// The pictures are decoded on several threads at once; the answers and the
// store are those of loading the files one by one, whatever each holds.
TEST_F(ImageStoreLoading, CreatePlanesLoadsAsCreatePlaneDoesOneFileAfterAnother) {
  std::vector<CImageStore::PictureFile> files;
  // Each file has its own size, from 1 x 1 up to 116 x 70, and its own bytes, so a picture stored
  // under the wrong key changes the size or the CRC.
  for (int n = 0; n < 24; ++n) {
    const int w = 1 + n * 5;
    const int h = 1 + n * 3;
    image_fixtures::Bytes planes(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < planes.size(); ++i) planes[i] = static_cast<std::uint8_t>(i * 7 + n);
    WriteFile("pic/p" + std::to_string(n) + ".psd", image_fixtures::Psd(w, h, 4, 0, planes));
    files.push_back({"pic\\p" + std::to_string(n) + ".psd", 2, n, n % 3});
  }
  // 64 bytes of text give a file that exists but does not decode.
  WriteFile("pic/words.psd", image_fixtures::Bytes(64, 'x'));
  files.push_back({"pic\\missing.psd", 2, 30, 0});
  files.push_back({"pic\\words.psd", 2, 31, 0});
  files.push_back({"pic\\p3.psd", 2, 256, 0});  // an address without a key
  files.push_back({"pic\\p5.psd", 2, 0, 0});    // replaces the first picture

  CImageStore serial;
  std::vector<int> serialAnswers;
  for (const CImageStore::PictureFile& f : files) {
    serialAnswers.push_back(serial.CreatePlane(f.fileName, f.sheet, f.index, f.variant));
  }
  CImageStore parallel;
  EXPECT_EQ(parallel.CreatePlanes(files), serialAnswers);
  // The 24 good files plus p5 loaded again give 25 zeros; the missing file and words.psd fail, and
  // entry 26 is the address 256.
  EXPECT_EQ(std::count(serialAnswers.begin(), serialAnswers.end(), 0), 25);
  EXPECT_EQ(serialAnswers[26], CImageStore::kInvalidAddress);
  for (const CImageStore::PictureFile& f : files) {
    CFastPlane* expected = serial.Get(f.sheet, f.index, f.variant);
    CFastPlane* made = parallel.Get(f.sheet, f.index, f.variant);
    // Key 2, 0, 0 must hold p5 in both stores, so the parallel load applies entries in list order;
    // the failed loads leave empty planes in both.
    ASSERT_EQ(made == nullptr, expected == nullptr) << f.fileName;
    if (expected == nullptr) continue;
    EXPECT_EQ(Size(made), Size(expected)) << f.fileName;
    EXPECT_EQ(PlaneCrc(*made), PlaneCrc(*expected)) << f.fileName;
  }
}

TEST_F(ImageStoreLoading, TheTableSetLoadsWhatIsThereReportsTheRestAndGeneratesItsOwnPictures) {
  WritePicture("image/misc/taku.psd", 320, 320, 0xFF00FF00);
  WritePicture("image/center/center_plain.psd", 4, 4, 0xFFFF0000);
  WritePicture("image/baloon/bln_base_under.psd", 20, 10, 0xFF0000FF);
  WritePicture("image/newbutton/shop-hover.psd", 6, 5, 0xFF123456);
  CImageStore store;
  const std::vector<std::string> failed = store.LoadTableImageSet();
  // Four files fill five entries, since shop-hover serves two buttons, so of 308 entries 303 are
  // reported.
  EXPECT_EQ(failed.size(), 308u - 5u);  // shop-hover serves two buttons
  const auto reported = [&](const std::string& name) {
    return std::find(failed.begin(), failed.end(), name) != failed.end();
  };
  EXPECT_TRUE(reported("image\\smallpainew\\04_wan.psd"));
  EXPECT_TRUE(reported("image\\middlepainew\\fuse_1bl.psd"));
  EXPECT_TRUE(reported("image\\middlepaidark\\05_sou_aka.psd"));
  EXPECT_TRUE(reported("image\\smallpainew\\fuse3040_5gr.psd"));
  EXPECT_TRUE(reported("image\\misc\\dicered6.psd"));
  EXPECT_TRUE(reported("image\\nakibutton\\nakibutton_agarazu-hover.psd"));
  EXPECT_TRUE(reported("image\\center\\center_kaze3.psd"));
  EXPECT_TRUE(reported("image\\medalbelt\\medal_02.psd"));
  EXPECT_TRUE(reported("image\\widget\\background_welcome.psd"));
  EXPECT_FALSE(reported("image\\misc\\taku.psd"));

  // The table picture carries the centre plate at (304, 304).
  CFastPlane* table = store.Get(4, 0, 0);
  EXPECT_EQ(PixelAt(*table, 303, 303), 0xFF00FF00u);
  // The centre plate is 4 x 4, so it covers 304..307 on both axes.
  EXPECT_EQ(PixelAt(*table, 304, 304), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(*table, 307, 307), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(*table, 308, 308), 0xFF00FF00u);
  // Menu buttons 6 and 7 show the same picture.
  EXPECT_EQ(Size(store.Get(34, 6, 1)), (std::pair{6, 5}));
  EXPECT_EQ(PlaneCrc(*store.Get(34, 6, 1)), PlaneCrc(*store.Get(34, 7, 1)));
  // Variant 0 of the same button has no file, so it is an empty plane.
  EXPECT_EQ(Size(store.Get(34, 6, 0)), (std::pair{0, 0}));
  // Generated: balloon bases over the tail picture, and the two arrows.
  EXPECT_EQ(Size(store.Get(14, 0, 0)), (std::pair{128, 64}));
  EXPECT_EQ(Size(store.Get(14, 2, 0)), (std::pair{256, 128}));
  // The 20 x 10 tail is centred at the foot of the 128 x 64 base: x from (128 - 20) / 2 = 54 and y
  // from 64 - 10 = 54, so row 63 is the tail's last row.
  EXPECT_EQ(PixelAt(*store.Get(14, 0, 0), 54, 63), 0xFF0000FFu);  // the tail, centred at the foot
  EXPECT_EQ(Size(store.Get(37, 0, 0)), (std::pair{24, 24}));
  EXPECT_EQ(Size(store.Get(37, 1, 0)), (std::pair{32, 32}));
  // Kind 4, copy 0, normal size maps to sheet 6, index 251, a file that was not written.
  EXPECT_EQ(Size(store.GetTileImage(4, false, false, false)), (std::pair{0, 0}));
}

TEST_F(ImageStoreLoading, WithNoPicturesAtAllEverythingIsReportedAndNothingBreaks) {
  CImageStore store;
  const std::vector<std::string> failed = store.LoadTableImageSet();
  EXPECT_EQ(failed.size(), 308u);
  // Balloon bases are generated even with no files, at their full sizes.
  EXPECT_EQ(Size(store.Get(14, 1, 0)), (std::pair{192, 96}));
  EXPECT_EQ(PixelAt(*store.Get(14, 1, 0), 100, 50), 0u);  // no tail: transparent, not stale memory
}

}  // namespace
}  // namespace table::testing

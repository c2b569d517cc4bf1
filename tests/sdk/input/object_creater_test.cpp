/*
 * Tests CObjectCreater, which maps class names to creater objects and loads plug-ins that register
 * more names. ValueCreater makes heap ints, and TakeInt takes ownership of each created object and
 * reads it, so every int is freed. The fixture switches the SDK current directory to the test
 * binary's folder, where the test plug-ins are built, and restores it afterwards. The cases cover
 * name matching, destruction of creaters, and plug-in load and release counting across path
 * spellings. They also cover failed loads and their log lines, and memory handed out through the
 * interface.
 */
#include "sdk/input/object_creater.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "sdk/file/file_path.h"
#include "tests/sdk/core/error_log_capture.h"

namespace tamskGameSDK3rd {
namespace {

class ValueCreater : public ICreater {
 public:
  // The optional counter lets a test see that the owner destroyed this creater.
  explicit ValueCreater(int value, int* destroyed = nullptr) : value_(value), destroyed_(destroyed) {}
  ~ValueCreater() override {
    if (destroyed_) ++*destroyed_;
  }
  void* Create() override { return new int(value_); }

 private:
  int value_;
  int* destroyed_;
};

int TakeInt(void* object) {
  // Ownership moves into the unique_ptr, so the int is deleted here. A null object reads as -1.
  std::unique_ptr<int> value(static_cast<int*>(object));
  return value ? *value : -1;
}

// Runs with the SDK current directory at the executable's folder, where the
// test plug-ins are built.
class ObjectCreaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old directory is saved first so TearDown can restore it even when the test fails.
    saved_directory_ = GetCurrentDir();
    folder_ = GetModulePath();
    // GetModulePath gives the binary's path, and ToParentPath cuts it to its folder.
    ToParentPath(folder_);
    SetCurrentDir(folder_);
  }
  void TearDown() override { SetCurrentDir(saved_directory_); }

  std::string folder_;
  std::string saved_directory_;
  CObjectCreater creater_;
};

TEST_F(ObjectCreaterTest, CreatesTheFirstExactMatchOnly) {
  creater_.Register("Tile", new ValueCreater(1));
  creater_.Register(std::string("Tile"), new ValueCreater(2));
  creater_.Register("TileSet", new ValueCreater(3));
  // With "Tile" registered twice, the first creater (1) wins. Lookup is exact and case-sensitive,
  // so "Til", "TileSets" and "tile" give null.
  EXPECT_EQ(TakeInt(creater_.Create("Tile")), 1);
  EXPECT_EQ(TakeInt(creater_.Create(std::string("TileSet"))), 3);
  EXPECT_EQ(creater_.Create("Til"), nullptr);
  EXPECT_EQ(creater_.Create("TileSets"), nullptr);
  EXPECT_EQ(creater_.Create("tile"), nullptr);
}

TEST_F(ObjectCreaterTest, DestroysItsCreaters) {
  int destroyed = 0;
  {
    CObjectCreater creater;
    creater.Register("A", new ValueCreater(1, &destroyed));
    creater.Register("B", new ValueCreater(2, &destroyed));
  }
  // Each of the two registered creaters is destroyed with its owner.
  EXPECT_EQ(destroyed, 2);
}

TEST_F(ObjectCreaterTest, PlugInIsLoadedOnceAndCountedAcrossPathSpellings) {
  EXPECT_EQ(creater_.LoadPlugIn("kv_test_plugin.so"), 0);
  // A second spelling of the same file counts as the same plug-in loaded twice.
  EXPECT_EQ(creater_.LoadPlugIn(std::string("sub\\..\\kv_test_plugin.so")), 0);
  EXPECT_EQ(TakeInt(creater_.Create("TestWidget")), 42);
  EXPECT_EQ(creater_.Create("TestWidge"), nullptr);

  EXPECT_EQ(creater_.ReleasePlugIn(folder_ + "kv_test_plugin.so"), 0);
  // After one release the plug-in stays loaded, because two loads need two releases.
  EXPECT_EQ(TakeInt(creater_.Create("TestWidget")), 42);
  EXPECT_EQ(creater_.ReleasePlugIn("sub/../kv_test_plugin.so"), 0);
  EXPECT_EQ(creater_.Create("TestWidget"), nullptr);

  // Loadable again after the last release.
  EXPECT_EQ(creater_.LoadPlugIn("kv_test_plugin.so"), 0);
  // After the last release the plug-in can be loaded again from scratch.
  EXPECT_EQ(TakeInt(creater_.Create("TestWidget")), 42);
}

TEST_F(ObjectCreaterTest, ReleaseKeepsClassesRegisteredOutsideThePlugIn) {
  creater_.Register("Own", new ValueCreater(7));
  ASSERT_EQ(creater_.LoadPlugIn("kv_test_plugin.so"), 0);
  EXPECT_EQ(creater_.ReleasePlugIn("kv_test_plugin.so"), 0);
  // Releasing the plug-in removes only the names it registered.
  EXPECT_EQ(TakeInt(creater_.Create("Own")), 7);
}

TEST_F(ObjectCreaterTest, ObjectOfAReleasedPlugInOutlivesTheRelease) {
  ASSERT_EQ(creater_.LoadPlugIn("kv_test_plugin.so"), 0);
  void* object = creater_.Create("TestWidget");
  EXPECT_EQ(creater_.ReleasePlugIn("kv_test_plugin.so"), 0);
  // The int was allocated by the plug-in's creater and is still deleted here after the release.
  EXPECT_EQ(TakeInt(object), 42);
}

TEST_F(ObjectCreaterTest, FailedLoadsAnswerOneAndRegisterNothing) {
  struct Case {
    std::string name;
    const char* log;  // start of the expected log line, null for none
  };
  // A missing file and a path outside the folder are logged under different functions. A library
  // without the entry point fails silently. The bare name is read relative to the fixture's
  // folder.
  const Case cases[] = {
      {"missing_plugin.so", "CDllPlugInLoader::Load \""},
      {"kv_bare_plugin.so", nullptr},
      {"Z:\\tmp\\kv_test_plugin.so", "CObjectCreater::LoadPlugIn \""},
      {"..\\kv_test_plugin.so", "CObjectCreater::LoadPlugIn \""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ErrorLogCapture log;
    EXPECT_EQ(creater_.LoadPlugIn(c.name), 1);
    if (c.log) {
      ASSERT_EQ(log.lines().size(), 1u);
      // rfind with position 0 checks only that the line starts with the expected text.
      EXPECT_EQ(log.lines()[0].rfind(c.log, 0), 0u) << log.lines()[0];
    } else {
      EXPECT_TRUE(log.lines().empty());
    }
    // Never counted as loaded.
    EXPECT_EQ(creater_.ReleasePlugIn(c.name), 1);
  }
}

TEST_F(ObjectCreaterTest, ReleaseOfAnUnknownPlugInIsLogged) {
  testing::ErrorLogCapture log;
  EXPECT_EQ(creater_.ReleasePlugIn("never_loaded.so"), 1);
  ASSERT_EQ(log.lines().size(), 1u);
  // The log line must match exactly, including its text.
  EXPECT_EQ(log.lines()[0], "CObjectCreater::ReleasePlugIn 登録されていないPlugInの削除");
}

// Plug-ins reach the memory calls through the interface. Each block is
// aligned for any object, keeps every byte written to it while another block
// is in use, and goes back through Free (the sanitizer build checks that
// Free matches Allocate and that nothing leaks).
TEST_F(ObjectCreaterTest, AllocateAndFreeRoundTrip) {
  // Plug-ins see only IObjectCreater, so the calls go through that interface.
  IObjectCreater& host = creater_;
  constexpr std::size_t kBytes = 100;
  auto* first = static_cast<unsigned char*>(host.Allocate(kBytes));
  auto* second = static_cast<unsigned char*>(host.Allocate(kBytes));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  for (void* block : {static_cast<void*>(first), static_cast<void*>(second)}) {
    // Every block must be aligned to max_align_t.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
  }
  for (std::size_t i = 0; i < kBytes; ++i) {
    first[i] = static_cast<unsigned char>(i);
    // The two blocks get different patterns (i and its complement), so overlapping blocks or a
    // shared buffer would break the read-back.
    second[i] = static_cast<unsigned char>(~i);
  }
  for (std::size_t i = 0; i < kBytes; ++i) {
    ASSERT_EQ(first[i], static_cast<unsigned char>(i)) << i;
    ASSERT_EQ(second[i], static_cast<unsigned char>(~i)) << i;
  }
  host.Free(first);
  host.Free(second);
}

}  // namespace
}  // namespace tamskGameSDK3rd

#include <gtest/gtest.h>

#include <cstdlib>

#include "sdk/core/app_initializer.h"
#include "sdk/core/sdk_globals.h"
#include "sdk/core/thread_local_registry.h"

namespace tamskGameSDK3rd {
namespace {

// Asked for by this file's static initialiser, whatever order the files'
// initialisers run in: the map exists and is listed already.
CThreadLocalMap<CThread*>* const early_map = &CurrentThreadMap();
const bool early_map_listed = GetThreadLocalRegistry().Contains(early_map);

TEST(SdkGlobals, AreUsableFromStaticInitialisers) {
  EXPECT_TRUE(early_map_listed);
  EXPECT_EQ(early_map, &CurrentThreadMap());
}

// A second instance of the program gives up right after Init, without Exit.
// The process's exit actions must then run cleanly (the sanitizer build
// turns any use of a destroyed object into a different exit).
TEST(AppInitializerDeathTest, EndingRightAfterInitIsClean) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static CAppInitializer initializer;
        initializer.Init(nullptr, nullptr, "", 1);
        CThreadLocalMap<int> map;
        map.Set(1);
        std::exit(1);
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace tamskGameSDK3rd

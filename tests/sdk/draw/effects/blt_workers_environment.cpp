// The tests of the pixel workers draw through CSurfaceInfo::Blt as a program
// does, so the workers' table is installed before the first test runs.
#include <gtest/gtest.h>

#include "sdk/draw/effects/blt_workers.h"

namespace {

class BltWorkersEnvironment : public testing::Environment {
 public:
  void SetUp() override { tamskGameSDK3rd::Draw::InstallBltWorkers(); }
};

// gtest owns and runs the environment; the object file is linked into the
// suite directly, so this registration is never dropped.
const testing::Environment* const kBltWorkersEnvironment =
    testing::AddGlobalTestEnvironment(new BltWorkersEnvironment);

}  // namespace

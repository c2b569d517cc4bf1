// CSurfaceInfo::Effect and the effect sub-dispatchers over a table of
// recording workers: what is refused before the lock, the lock and unlock
// around each worker, and the operand each worker receives.
#include "sdk/draw/effect_dispatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sdk/core/exceptions.h"
#include "sdk/draw/surface_info.h"

namespace effect_dispatch_test {
namespace {

using namespace tamskGameSDK3rd;
using namespace tamskGameSDK3rd::Draw;

// What the recording workers and the lock callback saw, in order.
struct Journal {
  // Each entry records one lock, unlock or worker call, so comparing the vector checks both what
  // ran and in what order.
  std::vector<std::string> events;
  // When set, each recording worker throws after it records, to show that the unlock still
  // happens.
  bool throwInWorker = false;
};
// Global, because the workers are free functions that receive only the surface, the rect and the
// operand. SetUp resets it before each test.
Journal journal;

class RecordingLock : public ISurfaceLock {
 public:
  // Lock returns lockAnswer; a nonzero answer such as 7 makes the dispatcher treat the lock as
  // failed.
  explicit RecordingLock(int lockAnswer) : lockAnswer_(lockAnswer) {}
  int Lock() override {
    journal.events.push_back("lock");
    return lockAnswer_;
  }
  int Unlock() override {
    journal.events.push_back("unlock");
    return 0;
  }

 private:
  int lockAnswer_;
};

// One instantiation per effect kind, so the journal shows which kind's worker ran. The operand is
// printed as eight hex digits so it can be compared with packed colours.
template <int Kind>
void RecordingWorker(CSurfaceInfo& surface, const RECT* rect, std::uint32_t operand) {
  char text[80];
  std::snprintf(text, sizeof text, "worker %d type %d rect %s operand %08X", Kind,
                static_cast<int>(surface.type), rect ? "given" : "null", operand);
  journal.events.push_back(text);
  if (journal.throwInWorker) {
    throw OKR::CRuntimeException("worker failed");
  }
}

// Every kind has a worker for every format but ST_8BPP.
EffectWorkerTable RecordingTable() {
  // Value-initialised, so any entry that is not set stays null.
  EffectWorkerTable table{};
  const EffectWorker workers[] = {RecordingWorker<0>, RecordingWorker<1>, RecordingWorker<2>,
                                  RecordingWorker<3>, RecordingWorker<4>, RecordingWorker<5>};
  for (int kind = 0; kind < kEffectKindCount; ++kind) {
    for (int type = 0; type < kSurfaceTypeCount; ++type) {
      // ST_8BPP stays null so a test can show what Effect does for a format with no worker.
      table[kind][type] = type == ST_8BPP ? nullptr : workers[kind];
    }
  }
  return table;
}

class EffectDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static so the table outlives every test that points to it; TearDown uninstalls it again.
    static const EffectWorkerTable table = RecordingTable();
    SetEffectWorkers(&table);
    // Cleared after installing, so no events from an earlier test carry over.
    journal = {};
  }
  void TearDown() override { SetEffectWorkers(nullptr); }

  struct Plane {
    // 64 zero bytes back a 2x2 surface with an 8-byte pitch, enough for four-byte pixels. memory
    // is declared before surface, so it outlives the surface that points into it.
    explicit Plane(int type, int lockAnswer = 0) : memory(64, 0) {
      const SIZE size{2, 2};
      surface.Init(memory.data(), 8, &size, static_cast<SurfaceType>(type));
      surface.lockCallback = counted_ptr<ISurfaceLock>(new RecordingLock(lockAnswer), true);
    }
    std::vector<std::uint8_t> memory;
    CSurfaceInfo surface;
  };
};

using Events = std::vector<std::string>;

TEST_F(EffectDispatch, RefusedBeforeTheLock) {
  const std::int32_t noBlocks = 0;
  const std::int32_t negativeBlocks = -3;
  struct Case {
    int kind;
    const void* param;
  };
  // Kinds 6, -1 and 100 lie outside the effect kinds. The other rows give a null or non-positive
  // operand to a kind that reads one. No row may reach the lock.
  const Case cases[] = {
      {6, nullptr},      {-1, nullptr},       {100, &noBlocks},     {EFFECT_FADE, nullptr},
      {EFFECT_ADD_COLOR, nullptr},            {EFFECT_SUB_COLOR, nullptr},
      {EFFECT_MOSAIC, nullptr},               {EFFECT_MOSAIC, &noBlocks},
      {EFFECT_MOSAIC, &negativeBlocks},
  };
  for (const Case& c : cases) {
    Plane plane(ST_ARGB8888);
    EXPECT_EQ(plane.surface.Effect(static_cast<EffectKind>(c.kind), nullptr, c.param), 1)
        << c.kind;
    // locked stays 0 here, and the journal check after the loop shows Lock was never called.
    EXPECT_EQ(plane.surface.locked, 0);
  }
  EXPECT_EQ(journal.events, Events{});
}

TEST_F(EffectDispatch, EachKindRunsItsWorkerBetweenLockAndUnlock) {
  // Fade reads a single byte through param, so 0x9C becomes operand 0000009C.
  const std::uint8_t level[4] = {0x9C, 0x11, 0x22, 0x33};  // only the first byte is read
  const std::uint32_t colour = 0x80FF8040;
  const std::int32_t blocks = 7;
  const RECT rect{0, 0, 1, 1};
  struct Case {
    int type;
    EffectKind kind;
    const void* param;
    const char* worker;
  };
  // CLEAR takes fillColor, not param, converted to the surface format. As RGB565, 0x80FF8040 gives
  // red 0xFF>>3=31, green 0x80>>2=32 and blue 0x40>>3=8, so 31<<11|32<<5|8 = 0xFC08. The BGR kinds
  // swap the red and blue bytes, and the 16-bit alpha kinds add alpha 0x80>>4 = 8 in the third
  // byte.
  const Case cases[] = {
      {ST_RGB565, EFFECT_CLEAR, nullptr, "worker 0 type 3 rect given operand 0000FC08"},
      {ST_RGB555_ALPHA, EFFECT_CLEAR, nullptr, "worker 0 type 11 rect given operand 00087E08"},
      {ST_XBGR8888, EFFECT_CLEAR, nullptr, "worker 0 type 8 rect given operand 004080FF"},
      {ST_RGB888, EFFECT_FADE, level, "worker 1 type 5 rect given operand 0000009C"},
      {ST_ARGB8888, EFFECT_ADD_COLOR, &colour, "worker 2 type 12 rect given operand 80FF8040"},
      {ST_ABGR8888, EFFECT_SUB_COLOR, &colour, "worker 3 type 13 rect given operand 804080FF"},
      {ST_RGB565_ALPHA, EFFECT_ADD_COLOR, &colour, "worker 2 type 10 rect given operand 0008FC08"},
      {ST_BGR888, EFFECT_NEGATE, nullptr, "worker 4 type 6 rect given operand 00000000"},
      {ST_XRGB8888, EFFECT_MOSAIC, &blocks, "worker 5 type 7 rect given operand 00000007"},
  };
  for (const Case& c : cases) {
    journal = {};
    Plane plane(c.type);
    plane.surface.fillColor = 0x80FF8040;
    EXPECT_EQ(plane.surface.Effect(c.kind, &rect, c.param), 0);
    EXPECT_EQ(journal.events, (Events{"lock", c.worker, "unlock"}));
    EXPECT_EQ(plane.surface.locked, 0);
  }
}

TEST_F(EffectDispatch, SubDispatchersHandOverTheirValue) {
  Plane plane(ST_RGB555);
  // The sub-dispatchers take their value directly, so fade 200 shows as C8, negate as 0 and mosaic
  // as 3. Each call makes its own lock and unlock.
  EXPECT_EQ(EffectFadeDispatch(&plane.surface, nullptr, 200), 0);
  EXPECT_EQ(EffectNegateDispatch(&plane.surface, nullptr), 0);
  EXPECT_EQ(EffectMosaicDispatch(&plane.surface, nullptr, 3), 0);
  EXPECT_EQ(journal.events, (Events{"lock", "worker 1 type 4 rect null operand 000000C8", "unlock",
                                    "lock", "worker 4 type 4 rect null operand 00000000", "unlock",
                                    "lock", "worker 5 type 4 rect null operand 00000003", "unlock"}));
  // A null surface is refused with 1 by each sub-dispatcher.
  EXPECT_EQ(EffectFadeDispatch(nullptr, nullptr, 1), 1);
  EXPECT_EQ(EffectNegateDispatch(nullptr, nullptr), 1);
  EXPECT_EQ(EffectMosaicDispatch(nullptr, nullptr, 1), 1);
}

TEST_F(EffectDispatch, FormatWithoutWorkerIsLockedAndAnswersZero) {
  const std::uint8_t level = 5;
  for (const EffectKind kind : {EFFECT_CLEAR, EFFECT_FADE, EFFECT_NEGATE}) {
    journal = {};
    Plane plane(ST_8BPP);
    // With no worker for the format the surface is still locked and unlocked, and Effect answers
    // 0, not 1.
    EXPECT_EQ(plane.surface.Effect(kind, nullptr, &level), 0);
    EXPECT_EQ(journal.events, (Events{"lock", "unlock"}));
  }
}

TEST_F(EffectDispatch, FailedLockAnswersOneWithNothingDone) {
  const std::uint32_t colour = 0;
  for (const EffectKind kind : {EFFECT_CLEAR, EFFECT_SUB_COLOR, EFFECT_NEGATE}) {
    journal = {};
    // Lock answers 7, so no worker runs, no unlock follows and locked stays 0.
    Plane plane(ST_XRGB8888, 7);
    EXPECT_EQ(plane.surface.Effect(kind, nullptr, &colour), 1);
    EXPECT_EQ(journal.events, Events{"lock"});
    EXPECT_EQ(plane.surface.locked, 0);
  }
  // A surface never passed to Init is refused with 1.
  CSurfaceInfo uninitialised;
  EXPECT_EQ(uninitialised.Effect(EFFECT_CLEAR, nullptr, nullptr), 1);
}

TEST_F(EffectDispatch, WorkerExceptionLeavesTheSurfaceUnlocked) {
  journal.throwInWorker = true;
  Plane plane(ST_RGB565);
  // The exception still propagates, but the unlock is recorded last and locked is back to 0.
  EXPECT_THROW(plane.surface.Effect(EFFECT_NEGATE, nullptr, nullptr), OKR::CRuntimeException);
  EXPECT_EQ(plane.surface.locked, 0);
  EXPECT_EQ(journal.events.back(), "unlock");
}

TEST_F(EffectDispatch, NothingInstalledAnswersOneUnlocked) {
  // With no table installed, Effect answers 1 before it locks anything.
  SetEffectWorkers(nullptr);
  Plane plane(ST_RGB565);
  EXPECT_EQ(plane.surface.Effect(EFFECT_CLEAR, nullptr, nullptr), 1);
  EXPECT_EQ(journal.events, Events{});
}

}  // namespace
}  // namespace effect_dispatch_test

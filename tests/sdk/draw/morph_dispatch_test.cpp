// CSurfaceInfo::Morph and the morph dispatchers over a table of recording
// workers built from the route list: every routed row, every pair without
// a worker, the refused kinds, the locks around each worker and the colour
// key each colour-key worker receives.
#include "sdk/draw/morph_dispatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "sdk/core/exceptions.h"
#include "sdk/draw/morph_routes.h"
#include "sdk/draw/surface_info.h"

namespace morph_dispatch_test {
namespace {

using namespace tamskGameSDK3rd;
using namespace tamskGameSDK3rd::Draw;

// Event log shared by every lock and worker in this file; each test or loop pass resets it with
// `journal = {}` before it compares sequences.
struct Journal {
  std::vector<std::string> events;
};
Journal journal;

// Lock callback that logs "lock X" and "unlock X" under its one-letter name. Lock returns the
// answer it was built with: 0 lets Morph go on, and the non-zero answers 3 and 5 used below make
// it fail.
class RecordingLock : public ISurfaceLock {
 public:
  RecordingLock(char name, int lockAnswer) : name_(name), lockAnswer_(lockAnswer) {}
  int Lock() override {
    journal.events.push_back(std::string("lock ") + name_);
    return lockAnswer_;
  }
  int Unlock() override {
    journal.events.push_back(std::string("unlock ") + name_);
    return 0;
  }

 private:
  char name_;
  int lockAnswer_;
};

// One instantiation per kind, so each route row points at a worker that logs its own kind, the
// destination<source types, the value and whether info was given. It returns -1 on null info.
template <int Kind>
int RecordingWorker(const CSurfaceInfo& source, CSurfaceInfo& destination, std::uint32_t value,
                    const MorphInfo* info) {
  char text[96];
  std::snprintf(text, sizeof text, "worker %d %d<%d value %08X info %s", Kind,
                static_cast<int>(destination.type), static_cast<int>(source.type), value,
                info ? "given" : "null");
  journal.events.push_back(text);
  return info ? 0 : -1;
}

// Expands every row of KV_MORPH_ROUTES into a MorphRoute whose worker is the recorder for that
// row's kind. The table therefore has exactly the rows of the shared route list.
#define KV_RECORDING_ROUTE(kind, destination, source, name) \
  MorphRoute{kind, destination, source, &RecordingWorker<kind>, #name},
const MorphRoute kRecordingRoutes[] = {KV_MORPH_ROUTES(KV_RECORDING_ROUTE)};
#undef KV_RECORDING_ROUTE

// Builds the journal line a worker call is expected to write. It always says "info given" because
// the fixture's Morph passes kInfo.
std::string Worker(int kind, int destination, int source, std::uint32_t value = 0) {
  char text[96];
  std::snprintf(text, sizeof text, "worker %d %d<%d value %08X info given", kind, destination,
                source, value);
  return text;
}

// A 2 x 2 surface at pitch 8 over 64 zeroed bytes, enough for two rows of up to four bytes per
// pixel. Its lock callback logs under `name`.
struct Plane {
  Plane(int type, char name, int lockAnswer = 0) : memory(64, 0) {
    const SIZE size{2, 2};
    surface.Init(memory.data(), 8, &size, static_cast<SurfaceType>(type));
    surface.lockCallback = counted_ptr<ISurfaceLock>(new RecordingLock(name, lockAnswer), true);
  }
  std::vector<std::uint8_t> memory;
  CSurfaceInfo surface;
};

using Events = std::vector<std::string>;

class MorphDispatchTest : public ::testing::Test {
 protected:
  // The table is built once and shared by all tests. The journal is cleared after the workers are
  // installed, so nothing done during set-up counts.
  void SetUp() override {
    static const MorphWorkerTable table(kRecordingRoutes);
    SetMorphWorkers(&table);
    journal = {};
  }
  // Clearing the workers keeps the recording table from reaching later tests.
  void TearDown() override { SetMorphWorkers(nullptr); }

  // The MorphInfo travels in the command's BltInfo slot, so the worker sees a non-null info.
  // kParam fills the last slot.
  static int Morph(Plane& destination, BltKind kind, Plane& source) {
    const BltCommand command{kind, &source.surface, reinterpret_cast<const BltInfo*>(&kInfo),
                             &kParam};
    return destination.surface.Morph(command);
  }

  // All fields are null or zero. The recording workers only check that the pointer is non-null.
  static constexpr MorphInfo kInfo{nullptr, nullptr, nullptr, 0, 0};
  static constexpr std::int32_t kParam = 0x7F7F7F7F;  // read by no morph
};

// 78 rows split into three sets of 26 identical (destination, source) pairs. Because sets drop
// duplicates, the totals also show that no pair repeats within a kind.
TEST_F(MorphDispatchTest, RouteListHasTheThreeKindsOverTheSamePairs) {
  std::set<std::tuple<int, int>> pairs[3];
  for (const MorphRoute& route : kRecordingRoutes) {
    // Any kind that is neither copy nor colour key is counted as alpha.
    const int slot = route.kind == BLT_COPY ? 0 : route.kind == BLT_COLORKEY ? 1 : 2;
    pairs[slot].insert({route.destination, route.source});
  }
  EXPECT_EQ(std::size(kRecordingRoutes), 78u);
  EXPECT_EQ(pairs[0].size(), 26u);
  EXPECT_EQ(pairs[0], pairs[1]);
  EXPECT_EQ(pairs[0], pairs[2]);
}

// For each routed row, the destination locks before the source and the source unlocks before the
// destination, with the worker in between. Afterwards neither lock counter is left raised.
TEST_F(MorphDispatchTest, EveryRouteRunsItsWorkerInsideTheLocks) {
  for (const MorphRoute& route : kRecordingRoutes) {
    journal = {};
    Plane destination(route.destination, 'D');
    Plane source(route.source, 'S');
    source.surface.colorKey = 0;
    ASSERT_EQ(Morph(destination, route.kind, source), BLT_RESULT_DONE) << route.name;
    // A key of 0 still makes an own-format alpha key opaque (255 in byte 3).
    const bool opaqueKey = route.kind == BLT_COLORKEY && route.destination == route.source &&
                           (route.source == ST_ARGB8888 || route.source == ST_ABGR8888);
    EXPECT_EQ(journal.events,
              (Events{"lock D", "lock S",
                      Worker(route.kind, route.destination, route.source, opaqueKey ? 0xFF000000 : 0),
                      "unlock S", "unlock D"}))
        << route.name;
    EXPECT_EQ(destination.surface.locked + source.surface.locked, 0);
  }
}

// Walks every kind over every type pair, ST_NONE included, and skips the pairs that have a worker.
// Equal types answer done without any worker call, and unequal ones answer unsupported. In both
// cases the locks are still taken and released.
TEST_F(MorphDispatchTest, PairsWithoutWorkerAnswerTwoOrForOneTypeZero) {
  const MorphWorkerTable table(kRecordingRoutes);
  for (const BltKind kind : kMorphKinds) {
    for (int d = ST_NONE; d < kSurfaceTypeCount; ++d) {
      for (int s = ST_NONE; s < kSurfaceTypeCount; ++s) {
        if (table.Find(kind, d, s) != nullptr) {
          continue;
        }
        journal = {};
        Plane destination(d, 'D');
        Plane source(s, 'S');
        ASSERT_EQ(Morph(destination, kind, source),
                  d == s ? BLT_RESULT_DONE : BLT_RESULT_UNSUPPORTED)
            << kind << " " << d << "<" << s;
        EXPECT_EQ(journal.events, (Events{"lock D", "lock S", "unlock S", "unlock D"}));
      }
    }
  }
  // The refused pairs include every pair across the channel orders and
  // between 16-bit and wider formats.
  EXPECT_EQ(table.Find(BLT_COPY, ST_ARGB8888, ST_ABGR8888), nullptr);
  EXPECT_EQ(table.Find(BLT_ALPHA, ST_RGB888, ST_BGR888), nullptr);
  EXPECT_EQ(table.Find(BLT_COLORKEY, ST_RGB565, ST_RGB555), nullptr);
  EXPECT_EQ(table.Find(BLT_COPY, ST_RGB888, ST_XRGB8888), nullptr);
}

// Kinds outside the three morph kinds fail before any lock. The journal is checked once after the
// loop, so a lock taken for any kind would show up.
TEST_F(MorphDispatchTest, OtherKindsAnswerOneWithNothingLocked) {
  for (int kind = -1; kind <= 18; ++kind) {
    if (kind == BLT_COPY || kind == BLT_COLORKEY || kind == BLT_ALPHA) {
      continue;
    }
    Plane destination(ST_ARGB8888, 'D');
    Plane source(ST_ARGB8888, 'S');
    EXPECT_EQ(Morph(destination, static_cast<BltKind>(kind), source), BLT_RESULT_FAILED) << kind;
  }
  EXPECT_EQ(journal.events, Events{});
}

// Worked example: key 0x12FF00FF on RGB565 packs red 0xFF and blue 0xFF into 0xF81F and drops the
// top byte. On RGB555_ALPHA the key's top byte 0xC0 appears as 0xC in bits 16 to 19.
TEST_F(MorphDispatchTest, ColourKeyIsLaidOutAsASourcePixel) {
  struct Case {
    int destination, source;
    std::uint32_t colorKey;
    std::uint32_t value;
  };
  const Case cases[] = {
      {ST_RGB565, ST_RGB565, 0x12FF00FF, 0x0000F81F},
      {ST_RGB555, ST_RGB555, 0x12FF00FF, 0x00007C1F},
      {ST_RGB565_ALPHA, ST_RGB565, 0x12FF00FF, 0x0000F81F},
      {ST_RGB555_ALPHA, ST_RGB555_ALPHA, 0xC0FF00FF, 0x000C7C1F},
      {ST_RGB888, ST_RGB888, 0x12302010, 0x00302010},
      {ST_ARGB8888, ST_BGR888, 0x12302010, 0x00102030},
      {ST_XBGR8888, ST_XBGR8888, 0x12302010, 0x00102030},
      {ST_ARGB8888, ST_ARGB8888, 0x12302010, 0xFF302010},  // own format: 255 whatever the key
      {ST_ABGR8888, ST_ABGR8888, 0x00302010, 0xFF102030},
      {ST_XRGB8888, ST_ARGB8888, 0x12302010, 0x12302010},  // onto plain: the key's own top byte
  };
  for (const Case& c : cases) {
    journal = {};
    Plane destination(c.destination, 'D');
    Plane source(c.source, 'S');
    source.surface.colorKey = c.colorKey;
    EXPECT_EQ(Morph(destination, BLT_COLORKEY, source), BLT_RESULT_DONE);
    EXPECT_EQ(journal.events.at(2), Worker(BLT_COLORKEY, c.destination, c.source, c.value));
  }
}

// A failing destination lock stops Morph after "lock D" with nothing to unlock. A failing source
// lock releases the destination that was already locked, but not the source.
TEST_F(MorphDispatchTest, FailedLocksAnswerOne) {
  for (const BltKind kind : kMorphKinds) {
    journal = {};
    Plane destination(ST_RGB565, 'D', 3);
    Plane source(ST_RGB565, 'S');
    EXPECT_EQ(Morph(destination, kind, source), BLT_RESULT_FAILED);
    EXPECT_EQ(journal.events, Events{"lock D"});

    journal = {};
    Plane onto(ST_RGB565, 'D');
    Plane from(ST_RGB565, 'S', 5);
    EXPECT_EQ(Morph(onto, kind, from), BLT_RESULT_FAILED);
    EXPECT_EQ(journal.events, (Events{"lock D", "lock S", "unlock D"}));
    EXPECT_EQ(onto.surface.locked, 0);
  }
}

// With source and destination the same plane it is locked once and unlocked before the exception
// leaves, so its lock counter returns to 0.
TEST_F(MorphDispatchTest, MorphOntoItselfThrowsWithTheSurfaceUnlocked) {
  for (const BltKind kind : kMorphKinds) {
    journal = {};
    Plane plane(ST_XRGB8888, 'D');
    EXPECT_THROW(Morph(plane, kind, plane), OKR::CRuntimeException);
    EXPECT_EQ(plane.surface.locked, 0);
    EXPECT_EQ(journal.events, (Events{"lock D", "unlock D"}));
  }
}

// The dispatchers take source before destination. They answer 0 even when the worker returns -1
// for a null info.
TEST_F(MorphDispatchTest, DispatchersAndMissingArguments) {
  Plane destination(ST_ABGR8888, 'D');
  Plane source(ST_XBGR8888, 'S');
  EXPECT_EQ(MorphCopyDispatch(&source.surface, &destination.surface, &kInfo, 0), 0);
  EXPECT_EQ(MorphAlphaDispatch(&source.surface, &destination.surface, &kInfo, 9), 0);
  // A null MorphInfo reaches the worker, which refuses it; still done.
  EXPECT_EQ(MorphAlphaDispatch(&source.surface, &destination.surface, nullptr, 0), 0);
  // The third worker line is spelled out because Worker only produces "info given".
  EXPECT_EQ(journal.events,
            (Events{"lock D", "lock S", Worker(BLT_COPY, ST_ABGR8888, ST_XBGR8888), "unlock S",
                    "unlock D", "lock D", "lock S", Worker(BLT_ALPHA, ST_ABGR8888, ST_XBGR8888),
                    "unlock S", "unlock D", "lock D", "lock S",
                    "worker 10 13<8 value 00000000 info null", "unlock S", "unlock D"}));
  journal = {};
  // A missing surface fails before any lock is taken.
  EXPECT_EQ(MorphCopyDispatch(nullptr, &destination.surface, &kInfo, 0), BLT_RESULT_FAILED);
  EXPECT_EQ(MorphAlphaDispatch(&source.surface, nullptr, &kInfo, 0), BLT_RESULT_FAILED);
  const BltCommand noSource{BLT_COLORKEY, nullptr, reinterpret_cast<const BltInfo*>(&kInfo), nullptr};
  EXPECT_EQ(destination.surface.Morph(noSource), BLT_RESULT_FAILED);
  EXPECT_EQ(journal.events, Events{});

  // With no worker table installed, Morph fails before locking.
  SetMorphWorkers(nullptr);
  EXPECT_EQ(Morph(destination, BLT_COPY, source), BLT_RESULT_FAILED);
  EXPECT_EQ(journal.events, Events{});
}

}  // namespace
}  // namespace morph_dispatch_test

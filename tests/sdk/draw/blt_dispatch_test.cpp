/*
 * Drives BltDispatch through a worker table whose routes all run a worker that only records what
 * it was given. This lets the tests check, for every kind and type pair, the answer, which routes
 * run, the order of locks and unlocks, and the bytes of the value each worker receives.
 * RecordingLock and RecordingWorker write into the global journal, and Dispatch clears it before
 * each call, so a test sees only its latest dispatch. Plane supplies small surfaces of any type
 * with recording locks. ExpectedAnswer rebuilds the expected answers from the route sets. Further
 * tests cover failed locks, missing arguments, exceptions, the installed table behind Blt and
 * BltAddDispatch, the naming of routes, and MakeBltKey.
 */
#include "sdk/draw/blt_dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sdk/core/exceptions.h"
#include "sdk/draw/blt_routes.h"
#include "sdk/draw/surface_info.h"

namespace blt_dispatch_test {
namespace {

using namespace tamskGameSDK3rd;
using namespace tamskGameSDK3rd::Draw;

// What the recording workers and lock callbacks saw, in order.
struct Journal {
  // Entries take the forms "lock X", "unlock X" and "worker K D<S", where K is the kind number and
  // D and S are type numbers.
  std::vector<std::string> events;
  // Replaced on each worker call. Comparing whole vectors therefore also checks the value's size.
  std::vector<std::uint8_t> value;  // bytes of the last value handed to a worker
  // When set, the worker throws after logging, so the tests can check unlocking on the exception
  // path.
  bool throwInWorker = false;
};
Journal journal;

// Logs every Lock and Unlock under a one-letter name. Lock returns a preset answer; the
// failed-lock test shows that 5 makes the dispatch fail.
class RecordingLock : public ISurfaceLock {
 public:
  RecordingLock(char name, int lockAnswer) : name_(name), lockAnswer_(lockAnswer) {}
  int Lock() override {
    journal.events.push_back(std::string("lock ") + name_);
    return lockAnswer_;
  }
  int Unlock() override {
    journal.events.push_back(std::string("unlock ") + name_);
    // Unlock always reports success.
    return 0;
  }

 private:
  char name_;
  int lockAnswer_;
};

// There is one instance per kind, so sizeof value is that kind's value size and K appears in the
// log as a number.
template <BltKind K>
int RecordingWorker(const CSurfaceInfo& source, CSurfaceInfo& destination,
                    const BltValue<K>& value, const BltInfo&) {
  journal.events.push_back("worker " + std::to_string(K) + " " +
                           std::to_string(destination.type) + "<" + std::to_string(source.type));
  // Copies the value's raw bytes in memory order, which is the form the value test's byte lists
  // use.
  journal.value.assign(sizeof value, 0);
  std::memcpy(journal.value.data(), &value, sizeof value);
  if (journal.throwInWorker) {
    throw OKR::CRuntimeException("worker failed");
  }
  return 1;  // whatever a worker answers, the dispatcher answers 0
}

// Turns each KV_BLT_ROUTES entry into a route with the same kind, pair and name but the recording
// worker. The wd and ws worker types are ignored, so the log shows the surfaces' own types.
#define KV_RECORDING_ROUTE(kind, destination, source, wd, ws, name) \
  BltRoute::Make<kind>(destination, source, &RecordingWorker<kind>, #name),
const BltRoute kRecordingRoutes[] = {KV_BLT_ROUTES(KV_RECORDING_ROUTE)};
#undef KV_RECORDING_ROUTE

// Built on first use from kRecordingRoutes and kept for the rest of the run.
const BltWorkerTable& RecordingTable() {
  static const BltWorkerTable table(kRecordingRoutes);
  return table;
}

struct Plane {
  // type may be any number below kSurfaceTypeCount, including types no route accepts, because the
  // exhaustive test passes each of them.
  Plane(int type, char name, int lockAnswer = 0) : memory(64, 0) {
    const SIZE size{2, 2};
    surface.Init(memory.data(), 8, &size, static_cast<SurfaceType>(type));
    // Each plane has its own named lock, so the journal shows which surface was locked and in what
    // order.
    surface.lockCallback = counted_ptr<ISurfaceLock>(new RecordingLock(name, lockAnswer), true);
  }
  std::vector<std::uint8_t> memory;
  CSurfaceInfo surface;
};

// Leaves point, size, source rectangle and clip null, so every placement argument takes its
// default.
const BltInfo kWholePlane{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};

// Resets the journal first, so events and value afterwards belong to this call alone. param is
// passed through untouched.
int Dispatch(int kind, Plane& destination, Plane& source, const void* param) {
  journal = Journal{};
  const BltCommand command{static_cast<BltKind>(kind), &source.surface, &kWholePlane, param};
  return BltDispatch(RecordingTable(), destination.surface, command);
}

// The pairs of the routing tables, written out as destination/source.
using Pairs = std::set<std::pair<int, int>>;

// Every type with routes paired with itself, plus the listed cross-format pairs. Kinds without
// their own set in PairsOf use these pairs.
Pairs StandardPairs() {
  Pairs pairs{{3, 10}, {4, 11}, {5, 12}, {6, 13}, {7, 12},  {8, 13},  {10, 3},  {11, 4},
              {12, 5}, {12, 6}, {12, 7}, {12, 8}, {13, 5},  {13, 6},  {13, 7},  {13, 8}};
  for (const int t : {3, 4, 5, 6, 7, 8, 10, 11, 12, 13}) {
    pairs.insert({t, t});
  }
  return pairs;
}

// Rows: destinations; columns: sources 3, 4, 5, 6, 7, 8, 10, 11, 12, 13.
Pairs CopyPairs() {
  // Each '+' marks a source the destination accepts, in the order of columns. For example,
  // destination 2 accepts only source 4.
  const std::pair<int, const char*> rows[] = {
      {2, ".+........"},  {3, "++++++++++"},  {4, "++++++++++"}, {5, "++++++++++"},
      {6, "++++++++++"},  {7, "++++++++++"},  {8, "++++++++++"}, {10, "+.....++++"},
      {11, ".+....++++"}, {12, "..++++++++"}, {13, "...+.+++++"}};
  const int columns[] = {3, 4, 5, 6, 7, 8, 10, 11, 12, 13};
  Pairs pairs;
  for (const auto& [destination, marks] : rows) {
    for (int i = 0; i < 10; ++i) {
      if (marks[i] == '+') {
        pairs.insert({destination, columns[i]});
      }
    }
  }
  return pairs;
}

// The destination/source pairs each kind has a route for.
Pairs PairsOf(int kind) {
  switch (kind) {
    case BLT_COPY:
      return CopyPairs();
    case BLT_ALPHA:
      return {{3, 10}, {4, 11}, {5, 12}, {6, 13}, {7, 12}, {8, 13},
              {10, 10}, {11, 11}, {12, 12}, {13, 13}};
    case BLT_ADD_LEVEL_COLORKEY:
    case BLT_SUB_LEVEL_COLORKEY:
      // ST_RGB888 is routed to the 24-bit worker like ST_BGR888.
      return {{3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {10, 10}, {11, 11}, {12, 12}, {13, 13}};
    default:
      return StandardPairs();
  }
}

// Kinds are 0 to 17 except 11, 12 and 13, which also have empty words in the naming test.
bool IsKind(int kind) { return kind >= 0 && kind <= 17 && (kind < 11 || kind > 13); }

// Gives 1 for an unknown kind and 0 when a route exists. Otherwise alpha gives 2, and copy gives 2
// when the source type is routable for copy and 0 when it is not. Any other kind gives 0 for the
// same type and 2 for mixed types. For example, COPY onto 2 from 3 gives 2, while COPY from type 0
// gives 0 without running a worker.
int ExpectedAnswer(int kind, int destination, int source) {
  if (!IsKind(kind)) {
    return 1;
  }
  if (PairsOf(kind).contains({destination, source})) {
    return 0;
  }
  if (kind == BLT_ALPHA) {
    return 2;
  }
  if (kind == BLT_COPY) {
    const std::set<int> copySources{3, 4, 5, 6, 7, 8, 10, 11, 12, 13};
    return copySources.contains(source) ? 2 : 0;
  }
  return destination == source ? 0 : 2;
}

TEST(BltDispatch, EveryKindAndPairGetsItsAnswerWithLocksInOrder) {
  // These supply the parameters that level and blend kinds need; given a null param, those kinds
  // answer 1 before locking.
  const std::int32_t params[2] = {0x40, 0xC0};
  // -1 and 18 lie outside the kinds, so the loop also checks that unknown kinds answer 1 and lock
  // nothing.
  for (int kind = -1; kind <= 18; ++kind) {
    for (int destinationType = 0; destinationType < kSurfaceTypeCount; ++destinationType) {
      for (int sourceType = 0; sourceType < kSurfaceTypeCount; ++sourceType) {
        SCOPED_TRACE(::testing::Message() << "kind " << kind << ", " << destinationType << " <- "
                                        << sourceType);
        Plane destination(destinationType, 'D');
        Plane source(sourceType, 'S');
        const int answer = ExpectedAnswer(kind, destinationType, sourceType);
        EXPECT_EQ(Dispatch(kind, destination, source, params), answer);

        std::vector<std::string> expected;
        if (IsKind(kind)) {
          // Every known kind locks the destination and then the source, and unlocks in reverse
          // order, whether or not a worker runs.
          expected = {"lock D", "lock S"};
          if (PairsOf(kind).contains({destinationType, sourceType})) {
            expected.push_back("worker " + std::to_string(kind) + " " +
                               std::to_string(destinationType) + "<" + std::to_string(sourceType));
          }
          expected.insert(expected.end(), {"unlock S", "unlock D"});
        }
        EXPECT_EQ(journal.events, expected);
        // The locked flags are clear again after every dispatch.
        EXPECT_FALSE(destination.surface.locked);
        EXPECT_FALSE(source.surface.locked);
      }
    }
  }
}

TEST(BltDispatch, HandsTheWorkerTheConvertedKeyAndParameterBytes) {
  struct Case {
    int kind;
    int destinationType;
    int sourceType;
    std::uint32_t colorKey;
    std::array<std::int32_t, 2> params;
    std::vector<std::uint8_t> value;
  };
  // Worked example for the first case, packing 0x87654321 as RGB565: red 0x65 >> 3 = 12, green
  // 0x43 >> 2 = 16 and blue 0x21 >> 3 = 4 pack to 0x6204, stored low byte first, followed by the
  // alpha 0x87 >> 4 = 8. The level kinds keep only the int's low byte, so 0x180 becomes 0x80.
  const Case cases[] = {
      // 16-bit alpha key: packed colour, then the alpha >> 4.
      {BLT_COLORKEY, ST_RGB565, ST_RGB565_ALPHA, 0x87654321, {}, {0x04, 0x62, 0x08, 0x00}},
      {BLT_COLORKEY, ST_RGB555, ST_RGB555_ALPHA, 0xFFFFFFFF, {}, {0xFF, 0x7F, 0x0F, 0x00}},
      // Alpha formats: 255 onto their own format, the key's alpha elsewhere.
      {BLT_COLORKEY, ST_ARGB8888, ST_ARGB8888, 0x00112233, {}, {0x33, 0x22, 0x11, 0xFF}},
      {BLT_COLORKEY, ST_XRGB8888, ST_ARGB8888, 0x00112233, {}, {0x33, 0x22, 0x11, 0x00}},
      {BLT_COLORKEY, ST_BGR888, ST_ABGR8888, 0x7F112233, {}, {0x11, 0x22, 0x33, 0x7F}},
      {BLT_COLORKEY, ST_ABGR8888, ST_ABGR8888, 0x7F112233, {}, {0x11, 0x22, 0x33, 0xFF}},
      // Plain formats drop the top byte; 24-bit keys in the format's byte order.
      {BLT_COLORKEY, ST_RGB888, ST_RGB888, 0xAB112233, {}, {0x33, 0x22, 0x11, 0x00}},
      {BLT_COLORKEY, ST_ARGB8888, ST_BGR888, 0xAB112233, {}, {0x11, 0x22, 0x33, 0x00}},
      {BLT_COLORKEY, ST_XBGR8888, ST_XBGR8888, 0xAB112233, {}, {0x11, 0x22, 0x33, 0x00}},
      {BLT_ADD_COLORKEY, ST_RGB555, ST_RGB555, 0x00FF00FF, {}, {0x1F, 0x7C, 0x00, 0x00}},
      {BLT_SUB_COLORKEY, ST_RGB565, ST_RGB565, 0x00FF00FF, {}, {0x1F, 0xF8, 0x00, 0x00}},
      // Level: the int's low byte, then the key.
      {BLT_ADD_LEVEL_COLORKEY, ST_RGB565, ST_RGB565, 0x00FF00FF, {0x15A}, {0x5A, 0x1F, 0xF8, 0, 0}},
      {BLT_SUB_LEVEL_COLORKEY, ST_RGB888, ST_RGB888, 0x00112233, {7}, {7, 0x33, 0x22, 0x11, 0}},
      {BLT_BLEND_COLORKEY, ST_XRGB8888, ST_XRGB8888, 0x00112233, {0x1FF}, {0x33, 0x22, 0x11, 0, 0xFF}},
      {BLT_BLEND2_COLORKEY, ST_BGR888, ST_BGR888, 0x00112233, {0x40, 0xC0},
       {0x11, 0x22, 0x33, 0x00, 0x40, 0xC0}},
      {BLT_ADD_LEVEL, ST_RGB565, ST_RGB565, 0, {0x180}, {0x80}},
      {BLT_SUB_LEVEL, ST_XRGB8888, ST_XRGB8888, 0, {-1}, {0xFF}},
      {BLT_BLEND, ST_RGB888, ST_RGB888, 0, {0x233}, {0x33}},
      {BLT_BLEND2, ST_RGB888, ST_RGB888, 0, {0x140, 0x2C0}, {0x40, 0xC0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", " << c.destinationType << " <- "
                                    << c.sourceType);
    Plane destination(c.destinationType, 'D');
    Plane source(c.sourceType, 'S');
    // The key is read from the source surface.
    source.surface.colorKey = c.colorKey;
    // params.data() is never null, even for cases that list no parameters, so parameter kinds do
    // not take the missing-argument path.
    EXPECT_EQ(Dispatch(c.kind, destination, source, c.params.data()), 0);
    EXPECT_EQ(journal.value, c.value);
  }
}

TEST(BltDispatch, FailedLocksAnswerOneAndLeaveNothingLocked) {
  Plane destination(ST_XRGB8888, 'D');
  // A lock answer of 5 makes this lock fail.
  Plane failingSource(ST_XRGB8888, 'S', 5);
  EXPECT_EQ(Dispatch(BLT_COPY, destination, failingSource, nullptr), 1);
  // The source lock failed, so only the destination is unlocked, and the dispatch answers 1
  // without running a worker.
  EXPECT_EQ(journal.events, (std::vector<std::string>{"lock D", "lock S", "unlock D"}));
  EXPECT_FALSE(destination.surface.locked);

  Plane failingDestination(ST_XRGB8888, 'D', 5);
  Plane source(ST_XRGB8888, 'S');
  EXPECT_EQ(Dispatch(BLT_COLORKEY, failingDestination, source, nullptr), 1);
  // When the destination lock fails, the source is never locked.
  EXPECT_EQ(journal.events, (std::vector<std::string>{"lock D"}));

  // An uninitialised surface cannot be locked.
  Plane uninitialised(ST_XRGB8888, 'S');
  // Clearing initialized makes the dispatch answer 1, even though both lock callbacks would
  // succeed.
  uninitialised.surface.initialized = 0;
  EXPECT_EQ(Dispatch(BLT_ADD, destination, uninitialised, nullptr), 1);
  EXPECT_FALSE(destination.surface.locked);
}

TEST(BltDispatch, MissingArgumentsAnswerOneWithoutLocking) {
  Plane destination(ST_RGB565, 'D');
  Plane source(ST_RGB565, 'S');
  // Each of these kinds reads a parameter. A null param makes it answer 1 before anything is
  // locked.
  for (const int kind : {BLT_ADD_LEVEL, BLT_SUB_LEVEL, BLT_ADD_LEVEL_COLORKEY,
                         BLT_SUB_LEVEL_COLORKEY, BLT_BLEND, BLT_BLEND_COLORKEY, BLT_BLEND2,
                         BLT_BLEND2_COLORKEY}) {
    EXPECT_EQ(Dispatch(kind, destination, source, nullptr), 1) << kind;
    EXPECT_TRUE(journal.events.empty()) << kind;
  }
  journal = Journal{};
  // A null placement, and in the next call a null source, are also rejected before any lock.
  EXPECT_EQ(BltDispatch(RecordingTable(), destination.surface,
                        BltCommand{BLT_COPY, &source.surface, nullptr, nullptr}),
            1);
  EXPECT_EQ(BltDispatch(RecordingTable(), destination.surface,
                        BltCommand{BLT_COPY, nullptr, &kWholePlane, nullptr}),
            1);
  EXPECT_TRUE(journal.events.empty());
}

TEST(BltDispatch, ExceptionsLeaveBothSurfacesUnlocked) {
  Plane destination(ST_ARGB8888, 'D');
  Plane source(ST_XRGB8888, 'S');
  journal = Journal{};
  journal.throwInWorker = true;
  const BltCommand command{BLT_COLORKEY, &source.surface, &kWholePlane, nullptr};
  // The exception leaves the dispatcher, but both unlocks are still logged after the worker.
  EXPECT_THROW(BltDispatch(RecordingTable(), destination.surface, command),
               OKR::CRuntimeException);
  EXPECT_EQ(journal.events, (std::vector<std::string>{"lock D", "lock S", "worker 1 12<7",
                                                      "unlock S", "unlock D"}));

  // A surface drawn onto itself meets the double-lock error.
  Plane both(ST_XRGB8888, 'B');
  journal = Journal{};
  const BltCommand onto_itself{BLT_COPY, &both.surface, &kWholePlane, nullptr};
  // The second lock of the same surface throws, and the surface still ends up unlocked.
  EXPECT_THROW(BltDispatch(RecordingTable(), both.surface, onto_itself), OKR::CRuntimeException);
  EXPECT_FALSE(both.surface.locked);
}

// The plane command and the sub-dispatchers reach the workers only through
// the installed table; without one they draw nothing and answer 1.
TEST(BltDispatch, PlaneCommandRoutesThroughTheInstalledTable) {
  Plane destination(ST_XRGB8888, 'D');
  Plane source(ST_XRGB8888, 'S');
  const BltCommand command{BLT_ADD, &source.surface, &kWholePlane, nullptr};
  journal = Journal{};
  // With no table installed, Blt and BltAddDispatch answer 1 and run nothing.
  SetBltWorkers(nullptr);
  EXPECT_EQ(destination.surface.Blt(command), 1);
  EXPECT_EQ(BltAddDispatch(&source.surface, &destination.surface, &kWholePlane, {}), 1);
  EXPECT_TRUE(journal.events.empty());

  SetBltWorkers(&RecordingTable());
  EXPECT_EQ(destination.surface.Blt(command), 0);
  EXPECT_EQ(BltAddDispatch(&source.surface, &destination.surface, &kWholePlane, {}), 0);
  // Removes the table again so that later tests start without one installed.
  SetBltWorkers(nullptr);
  // 2 and 7 are the numbers of BLT_ADD and ST_XRGB8888, as the word tables below index them.
  const std::vector<std::string> routed{"lock D", "lock S", "worker 2 7<7", "unlock S", "unlock D"};
  std::vector<std::string> twice = routed;
  twice.insert(twice.end(), routed.begin(), routed.end());
  EXPECT_EQ(journal.events, twice);
}

// Every route's name follows the naming rule unless one worker serves
// several pairs, and a route runs another pair's worker only where the Part
// names that worker.
TEST(BltRoutes, NamesFollowTheNamingRule) {
  // Indexed by kind number. Entries 11 to 13 are empty because those numbers are not kinds.
  const char* const kKindWords[] = {"Copy", "ColorKey", "Add", "Sub", "AddColorKey",
                                    "SubColorKey", "AddLevel", "SubLevel", "AddLevelColorKey",
                                    "SubLevelColorKey", "Alpha", "", "", "", "Blend",
                                    "BlendColorKey", "Blend2", "Blend2ColorKey"};
  // Indexed by surface type. Empty entries are types that no route names.
  const char* const kFormatWords[] = {"", "", "8bpp", "RGB565", "RGB555", "RGB888", "BGR888",
                                      "XRGB8888", "XBGR8888", "", "RGB565Alpha", "RGB555Alpha",
                                      "ARGB8888", "ABGR8888"};
  // Workers that serve several pairs, whose names need not follow the rule.
  const std::set<std::string> shared{
      "BltCopy16bpp", "BltCopy16bppAlphaFrom16bpp", "BltCopy32bpp", "BltCopy16bppAlpha",
      "BltColorKey16bpp", "BltColorKey32bpp", "BltColorKey16bppAlphaFrom16bpp",
      "BltColorKey16bppAlpha", "BltColorKey32bppAlpha", "BltAdd32bpp", "BltSub32bpp",
      "BltAddColorKey32bpp", "BltSubColorKey32bpp", "BltAddLevelColorKey24bpp",
      "BltSubLevelColorKey24bpp", "BltBlendXRGB8888Select"};
  struct Row {
    int kind, destination, source, workerDestination, workerSource;
    std::string name;
  };
#define KV_ROW(kind, destination, source, wd, ws, name) {kind, destination, source, wd, ws, #name},
  const Row rows[] = {KV_BLT_ROUTES(KV_ROW)};
#undef KV_ROW
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int nameSource = row.workerSource;
    // The rule is Blt, then the kind word, then the destination format, then From and the worker's
    // source format when that differs from the destination. For example, that gives
    // BltCopyRGB565FromRGB555.
    std::string byRule = std::string("Blt") + kKindWords[row.kind] + kFormatWords[row.destination];
    if (row.destination != nameSource) {
      byRule += std::string("From") + kFormatWords[nameSource];
    }
    EXPECT_TRUE(row.name == byRule || shared.contains(row.name)) << byRule;
    // The worker's destination matches the route's own, except for RGB888 level-colour-key routes,
    // which run the BGR888 worker.
    EXPECT_EQ(row.workerDestination, row.destination == ST_RGB888 && (row.kind == BLT_ADD_LEVEL_COLORKEY ||
                                                                     row.kind == BLT_SUB_LEVEL_COLORKEY)
                                              ? ST_BGR888
                                                                                     : row.destination);
    if (row.workerSource != row.source) {
      // Only alpha sources borrow the worker of the plain format of their byte order.
      EXPECT_EQ(row.workerSource, row.source == ST_ARGB8888   ? ST_XRGB8888
                                  : row.source == ST_ABGR8888 ? ST_XBGR8888
                                                              : ST_BGR888);
    }
  }
}

TEST(MakeBltKey, PacksTheKeyInTheSourceLayout) {
  struct Case {
    int sourceType;
    int destinationType;
    std::array<std::uint8_t, 4> bytes;
  };
  const std::uint32_t key = 0x9AF8FCF8;  // A 0x9A, R 0xF8, G 0xFC, B 0xF8
  // RGB565: 0xF8 >> 3 = 31, 0xFC >> 2 = 63 and 0xF8 >> 3 = 31 pack to 0xFFFF. In RGB555, green
  // 0xFC >> 3 = 31 gives 0x7FFF. The 16-bit alpha is 0x9A >> 4 = 9. ARGB onto ARGB stores 0xFF,
  // and ARGB onto RGB888 keeps 0x9A. 8bpp yields all zeros.
  const Case cases[] = {
      {ST_RGB565, ST_RGB565, {0xFF, 0xFF, 0, 0}},    {ST_RGB555, ST_RGB555, {0xFF, 0x7F, 0, 0}},
      {ST_RGB565_ALPHA, ST_RGB565, {0xFF, 0xFF, 9, 0}}, {ST_RGB888, ST_RGB888, {0xF8, 0xFC, 0xF8, 0}},
      {ST_XRGB8888, ST_ARGB8888, {0xF8, 0xFC, 0xF8, 0}}, {ST_ARGB8888, ST_ARGB8888, {0xF8, 0xFC, 0xF8, 0xFF}},
      {ST_ARGB8888, ST_RGB888, {0xF8, 0xFC, 0xF8, 0x9A}}, {ST_8BPP, ST_8BPP, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeBltKey(key, c.sourceType, c.destinationType).bytes, c.bytes) << c.sourceType;
  }
}

}  // namespace
}  // namespace blt_dispatch_test

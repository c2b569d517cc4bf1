#include "sdk/file/resource_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "sdk/file/cycle_counter.h"
#include "tests/sdk/file/temp_folder_fixture.h"

namespace tamskGameSDK3rd {
namespace {

// A cache whose resources are nothing but a record of what was made; ids
// listed in `failing` fail to be made.
class RecordingCache : public CResourceCache {
 public:
  std::vector<std::string> made;
  std::vector<std::string> failing;

 protected:
  int CreateElement(CacheEntry& entry) override {
    for (const std::string& name : failing) {
      if (name == entry.name) {
        return 7;
      }
    }
    made.push_back(entry.name);
    entry.element = counted_ptr<CacheElement>(new CacheElement, true);
    return 0;
  }
  bool IsCreated(CacheEntry& entry) override { return !entry.element.IsNull(); }
};

class ResourceCacheTest : public TempFolderTest {
 protected:
  CCountLimit* Limit(int32_t maximum) {
    auto* limit = new CCountLimit(maximum);
    cache_.SetLimit(counted_ptr<ICacheLimit>(limit, true));
    return limit;
  }
  RecordingCache cache_;
};

TEST_F(ResourceCacheTest, ListFilesWithAndWithoutIds) {
  WriteHost("ids.txt", "se\\a.wav,3\r\nse\\b.wav, 5\r\n// note\r\n\r\nse\\c.wav 6\r\nse\\d.wav,7\r\n");
  cache_.SetFolder("snd\\");
  EXPECT_EQ(cache_.LoadListFile("ids.txt", true), 2);  // the line without a comma stops it
  counted_ptr<CacheEntry> entry;
  ASSERT_EQ(cache_.Find(3, entry), 0);
  EXPECT_EQ(entry->name, "snd\\se\\a.wav");
  EXPECT_EQ(cache_.Find(5, entry), 0);
  EXPECT_EQ(cache_.Find(6, entry), 1);
  EXPECT_EQ(cache_.Find(7, entry), 1);

  WriteHost("plain.txt", "a.wav\r\n// comment\r\n\r\nb.wav/ignored,9\r\n");
  RecordingCache plain;
  ASSERT_EQ(plain.LoadListFile("plain.txt", false), 0);
  ASSERT_EQ(plain.Find(1, entry), 0);
  EXPECT_EQ(entry->name, "b.wav");
  EXPECT_EQ(plain.Find(2, entry), 1);
  EXPECT_EQ(plain.LoadListFile("missing.txt", false), 1);
  plain.SetListEnabled(false);
  EXPECT_EQ(plain.LoadListFile("missing.txt", false), 0);
}

// A line too long for a file name is one refused entry, however long: it
// keeps its number and names nothing, and the lines after it count on.
TEST_F(ResourceCacheTest, OverlongListLinesAreRefusedWhole) {
  WriteHost("list.txt", "a.wav\r\n" + std::string(255, 'x') + "\r\n" + std::string(1 << 20, 'y') + "\r\nb.wav\r\n");
  ASSERT_EQ(cache_.LoadListFile("list.txt", false), 0);
  counted_ptr<CacheEntry> entry;
  ASSERT_EQ(cache_.Find(1, entry), 0);
  EXPECT_EQ(entry->name, std::string(255, 'x'));
  EXPECT_EQ(cache_.Find(2, entry), 1);
  ASSERT_EQ(cache_.Find(3, entry), 0);
  EXPECT_EQ(entry->name, "b.wav");
  EXPECT_EQ(cache_.Find(4, entry), 1);
}

TEST_F(ResourceCacheTest, EvictsTheLeastRecentlyUsed) {
  WriteHost("list.txt", "a\r\nb\r\nc\r\nd\r\ne\r\n");
  ASSERT_EQ(cache_.LoadListFile("list.txt", false), 0);
  CCountLimit* limit = Limit(2);
  for (int id : {1, 2, 3}) {
    ASSERT_EQ(cache_.Load(id), 0);
  }
  EXPECT_EQ(cache_.Load(1), 0);  // already there: only moved first
  EXPECT_EQ(cache_.made, (std::vector<std::string>{"b", "c", "d"}));
  ASSERT_EQ(cache_.Load(4), 0);  // evicts 2, the least recently used now
  counted_ptr<CacheEntry> entry;
  EXPECT_EQ(cache_.Find(2, entry), 1);
  EXPECT_EQ(cache_.Find(1, entry), 0);
  EXPECT_EQ(cache_.Load(2), 1);  // gone until the list is read again
  EXPECT_EQ(limit->GetCount(), 3);
  EXPECT_EQ(cache_.GetLoadedCount(), 4);  // the unknown 2 joined the list

  // Reading the list again drops what was loaded without drifting the count.
  ASSERT_EQ(cache_.LoadListFile("list.txt", false), 0);
  EXPECT_EQ(limit->GetCount(), 0);
  EXPECT_EQ(cache_.Release(0), 1);  // listed but never used
  EXPECT_EQ(cache_.Find(0, entry), 1);
  ASSERT_EQ(cache_.ReleaseAll(), 0);
  EXPECT_EQ(cache_.GetLoadedCount(), 0);
  EXPECT_EQ(limit->GetCount(), 0);
}

TEST_F(ResourceCacheTest, AnEntryWhoseCreationFailedIsMadeOnTheNextLoad) {
  WriteHost("list.txt", "a\r\nb\r\n");
  ASSERT_EQ(cache_.LoadListFile("list.txt", false), 0);
  CCountLimit* limit = Limit(10);
  cache_.failing = {"a"};
  EXPECT_EQ(cache_.Load(0), 7);
  EXPECT_EQ(limit->GetCount(), 0);
  cache_.failing.clear();
  EXPECT_EQ(cache_.Load(0), 0);
  EXPECT_EQ(cache_.made, (std::vector<std::string>{"a"}));
  EXPECT_EQ(limit->GetCount(), 1);
  // Releasing an id that never counted leaves the count alone.
  cache_.failing = {"b"};
  EXPECT_EQ(cache_.Load(1), 7);
  EXPECT_EQ(cache_.Release(1), 0);
  EXPECT_EQ(limit->GetCount(), 1);
}

TEST(CycleCounterTest, StepsAndWraps) {
  struct Case {
    int32_t value, minimum, maximum, step;
    int calls;
    bool up;
    int32_t expected;
  };
  const Case cases[] = {
      {2, 0, 2, 1, 1, true, 0},    // past the maximum: the minimum
      {0, 0, 2, 1, 1, false, 2},   // below the minimum: the maximum
      {0, 0, 9, -3, 2, true, 0},   // one unit every three calls
      {0, 0, 9, -3, 3, true, 1},
      {0, 0, 9, 0, 2, true, 2},    // a step of 0 moves every call
      {5, 0, 9, -2, 4, false, 3},
      {5, 9, 0, 1, 1, true, 4},    // reversed bounds run downwards
      {0, 9, 0, 1, 1, true, 9},
  };
  for (const Case& c : cases) {
    CCycleCounter counter(c.value, c.minimum, c.maximum, c.step);
    for (int i = 0; i < c.calls; ++i) {
      if (c.up) {
        EXPECT_EQ(counter.Increment(), c.maximum);
      } else {
        EXPECT_EQ(counter.Decrement(), c.minimum);
      }
    }
    EXPECT_EQ(counter.Get(), c.expected) << c.value << " " << c.step << " " << c.calls;
  }
}

}  // namespace
}  // namespace tamskGameSDK3rd

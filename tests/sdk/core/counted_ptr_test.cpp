/*
 * Tests counted_ptr's shared ownership. Copies share one count, and an owned object is destroyed
 * exactly once, when the last holder lets go. A caller-given counted_ptr_deleter takes over the
 * destroy step and is then deleted itself. Reset takes the pointer, an ownership flag, an element
 * count, a flag that is true only for the new[] array here, and an optional deleter. At and Get
 * check the element count and throw OKR exceptions. Tracked and CountingDeleter count their calls,
 * so each test can assert an exact number.
 */
#include "sdk/core/counted_ptr.h"

#include <gtest/gtest.h>

#include <string>

#include "sdk/core/exceptions.h"

namespace tamskGameSDK3rd {
namespace {

// Counts destructions so a test sees an object destroyed exactly once.
struct Tracked {
  explicit Tracked(int* destroyed) : destroyed(destroyed) {}
  ~Tracked() { ++*destroyed; }
  int* destroyed;
};

// A caller-supplied control block that counts its DestroyObject calls and
// its own deletion.
struct CountingDeleter : counted_ptr_deleter {
  CountingDeleter(int* destroy_calls, int* deleted) : destroy_calls(destroy_calls), deleted(deleted) {}
  ~CountingDeleter() override { ++*deleted; }
  void DestroyObject() override { ++*destroy_calls; }
  int* destroy_calls;
  int* deleted;
};

TEST(CountedPtr, CopiesShareOneObjectDestroyedOnce) {
  int destroyed = 0;
  {
    counted_ptr<Tracked> first(new Tracked(&destroyed), true);
    counted_ptr<Tracked> second(first);
    counted_ptr<Tracked> third;
    third = second;
    third = third;  // self-assignment keeps the reference
    first.Release();
    // Release empties this holder only; the object lives on while third still refers to it.
    EXPECT_TRUE(first.IsNull());
    second.Release();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(third->destroyed, &destroyed);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(CountedPtr, WithoutOwnershipNeverDestroysTheObject) {
  int destroyed = 0;
  Tracked object(&destroyed);
  {
    // Not owned: however many copies go, the stack object is never destroyed by them.
    counted_ptr<Tracked> first(&object, false);
    counted_ptr<Tracked> second = first;
  }
  EXPECT_EQ(destroyed, 0);
}

TEST(CountedPtr, CallerDeleterRunsOnceAndIsFreed) {
  int value = 7;
  int destroy_calls = 0;
  int deleted = 0;
  {
    counted_ptr<int> holder;
    // The deleter's DestroyObject stands in for deleting the int. This matters because the int
    // lives on the stack, even though ownership is true.
    holder.Reset(&value, true, 1, false, new CountingDeleter(&destroy_calls, &deleted));
    counted_ptr<int> copy = holder;
    holder.Release();
    EXPECT_EQ(destroy_calls, 0);
    EXPECT_EQ(*copy, 7);
  }
  // Once the last holder has gone, DestroyObject has run once and the deleter block has been
  // deleted once.
  EXPECT_EQ(destroy_calls, 1);
  EXPECT_EQ(deleted, 1);
}

// A deleter without ownership contradicts itself: Reset throws, keeps the
// pointer without a block, and frees the deleter it was handed.
TEST(CountedPtr, DeleterWithoutOwnershipThrowsAndIsFreed) {
  int value = 1;
  int destroy_calls = 0;
  int deleted = 0;
  counted_ptr<int> holder;
  try {
    holder.Reset(&value, false, 1, false, new CountingDeleter(&destroy_calls, &deleted));
    ADD_FAILURE() << "nothing thrown";
  } catch (const OKR::CSyntaxException& e) {
    EXPECT_EQ(e.GetMessageText(),
              "\x8F\x8A\x97L\x8C\xA0\x82\xAA\x96\xB3\x82\xA2\x82\xCC\x82\xC9\x89\xF0\x91\xCC\x83I\x83u"
              "\x83W\x83" "F\x83N\x83g\x82\xAA\x8Ew\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xE9");
  }
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(destroy_calls, 0);
  // The holder is not null but has no elements, so Get throws out-of-bounds rather than a
  // null-pointer exception.
  EXPECT_FALSE(holder.IsNull());
  EXPECT_EQ(holder.GetElementCount(), 0u);
  EXPECT_THROW(holder.Get(), OKR::CIndexOutOfBoundsException);
}

enum class Outcome { kElement, kNull, kOutOfBounds };

// Turns At's result or exception into an Outcome. The element is written only on success, so
// failing cases leave it at 0.
Outcome CheckedAt(const counted_ptr<int>& holder, int offset, int* element) {
  try {
    *element = *holder.At(offset);
    return Outcome::kElement;
  } catch (const OKR::CNullPointerException&) {
    return Outcome::kNull;
  } catch (const OKR::CIndexOutOfBoundsException&) {
    return Outcome::kOutOfBounds;
  }
}

// The bound check covers the element actually reached, not just the current
// index.
TEST(CountedPtr, CheckedAccessCoversTheElementReached) {
  counted_ptr<int> array;
  array.Reset(new int[4]{10, 11, 12, 13}, true, 4, true, nullptr);
  counted_ptr<int> empty;
  counted_ptr<int> no_elements;
  static int loose = 5;
  // Not owned, with count 0: every offset is out of bounds, offset 0 included.
  no_elements.Reset(&loose, false, 0, false, nullptr);

  struct Case {
    const counted_ptr<int>* holder;
    int offset;
    Outcome outcome;
    int element;
  };
  // Offsets 0 and 3 reach the first and last of the four elements, 10 and 13. Offsets 4 and -1
  // fall outside 0 to 3. An empty holder throws the null exception whatever the offset.
  const Case cases[] = {
      {&array, 0, Outcome::kElement, 10},   {&array, 3, Outcome::kElement, 13},
      {&array, 4, Outcome::kOutOfBounds, 0}, {&array, -1, Outcome::kOutOfBounds, 0},
      {&empty, 0, Outcome::kNull, 0},        {&empty, 4, Outcome::kNull, 0},
      {&no_elements, 0, Outcome::kOutOfBounds, 0},
  };
  for (const Case& c : cases) {
    int element = 0;
    EXPECT_EQ(CheckedAt(*c.holder, c.offset, &element), c.outcome) << "offset " << c.offset;
    EXPECT_EQ(element, c.element) << "offset " << c.offset;
  }
  // ElementAt does not throw: offset 2 gives 12, and an empty holder gives nullptr.
  EXPECT_EQ(*array.ElementAt(2), 12);
  EXPECT_EQ(empty.ElementAt(2), nullptr);
}

// An owned object held with count 0 is inaccessible but still freed.
TEST(CountedPtr, OwnedObjectWithCountZeroIsStillFreed) {
  int destroyed = 0;
  {
    counted_ptr<Tracked> holder;
    holder.Reset(new Tracked(&destroyed), true, 0, false, nullptr);
    // With count 0, Get throws even though an object is held, yet leaving the scope still destroys
    // it.
    EXPECT_THROW(holder.Get(), OKR::CIndexOutOfBoundsException);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(CountedPtr, ResetReleasesWhatWasHeld) {
  int destroyed = 0;
  counted_ptr<Tracked> holder(new Tracked(&destroyed), true);
  // Reset first releases what was held, so the first Tracked is destroyed here, and Release then
  // destroys the second.
  holder.Reset(new Tracked(&destroyed), true, 1, false, nullptr);
  EXPECT_EQ(destroyed, 1);
  holder.Release();
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
}  // namespace tamskGameSDK3rd

/*
 * Tests named file mappings and named events. UniqueObjectName adds the process id and a serial
 * number to each name so that runs and tests do not share objects. The mapping tests check that
 * two handles to one name see the same pages and that views must start on a page boundary and stay
 * inside the mapping. They also check that the backing file under /dev/shm is for its owner only
 * and that closing the creating handle drops the name. The event tests check self-resetting
 * signals, refused waits on several named events, and a wait ended by a set through another
 * handle.
 */
#include "platform/named_objects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/processes.h"

namespace {

std::string UniqueObjectName(const char* what) {
  // Counts calls across the whole run, so no two tests get the same name.
  static int serial = 0;
  return std::string("kv test ") + what + " " + std::to_string(GetCurrentProcessId()) + " " +
         std::to_string(++serial);
}

TEST(NamedObjectsTest, AMappingIsSharedThroughItsNameAndOwnerOnly) {
  const std::string name = UniqueObjectName("mapping");
  const HANDLE created = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8192, name.c_str());
  ASSERT_NE(created, nullptr);
  const HANDLE opened = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
  ASSERT_NE(opened, nullptr);
  auto* a = static_cast<char*>(MapViewOfFile(created, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  // The second view starts 4096 bytes in, so byte 4096 of the first view is byte 0 of the second;
  // the string written through `a` is read through `b`.
  auto* b = static_cast<char*>(MapViewOfFile(opened, FILE_MAP_ALL_ACCESS, 0, 4096, 0));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  std::strcpy(a + 4096, "shared");
  EXPECT_STREQ(b, "shared");
  EXPECT_EQ(MapViewOfFile(opened, FILE_MAP_ALL_ACCESS, 0, 100, 0), nullptr);  // not page-aligned
  // 8193 bytes from offset 0 is one byte more than the 8192-byte mapping holds.
  EXPECT_EQ(MapViewOfFile(opened, FILE_MAP_ALL_ACCESS, 0, 0, 8193), nullptr);
  EXPECT_TRUE(UnmapViewOfFile(a));
  // An address that is no longer mapped is refused rather than ignored.
  EXPECT_FALSE(UnmapViewOfFile(a));

  // Nobody but the owner may use it.
  bool found = false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/shm")) {
    // Only file names that start with this prefix count; the spaces in the object name appear as
    // %20 in the file name.
    if (entry.path().filename().string().find("kv-mapping-kv%20test%20mapping") != 0) continue;
    found = true;
    EXPECT_EQ(entry.status().permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  EXPECT_TRUE(found);

  // The creator's handle takes the name with it; the other view stays.
  EXPECT_TRUE(CloseHandle(created));
  // `opened` is still open here, yet the lookup by name already fails.
  EXPECT_EQ(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()), nullptr);
  EXPECT_STREQ(b, "shared");
  EXPECT_TRUE(UnmapViewOfFile(b));
  EXPECT_TRUE(CloseHandle(opened));
}

TEST(NamedObjectsTest, ALeftoverOfThisUserIsReplaced) {
  const std::string name = UniqueObjectName("leftover");
  const HANDLE first = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name.c_str());
  ASSERT_NE(first, nullptr);
  auto* old_view = static_cast<char*>(MapViewOfFile(first, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  old_view[0] = 'o';
  // As if the first creator had crashed: a new creation gets a fresh object.
  const HANDLE second = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name.c_str());
  ASSERT_NE(second, nullptr);
  auto* new_view = static_cast<char*>(MapViewOfFile(second, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  // A zero first byte shows the second creation did not attach to the first object, where 'o' was
  // written.
  EXPECT_EQ(new_view[0], '\0');
  UnmapViewOfFile(old_view);
  UnmapViewOfFile(new_view);
  CloseHandle(second);
  CloseHandle(first);
}

TEST(NamedObjectsTest, BadRequestsCreateNothing) {
  // Each call breaks one rule in turn: a null file handle, no name, a size with its high 32 bits
  // set, a 300-character name, and an event name never created.
  EXPECT_EQ(CreateFileMappingA(nullptr, nullptr, PAGE_READWRITE, 0, 4096, "kv test x"), nullptr);
  EXPECT_EQ(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, nullptr), nullptr);
  EXPECT_EQ(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 1, 0, "kv test x"), nullptr);
  EXPECT_EQ(CreateEventA(nullptr, FALSE, FALSE, std::string(300, 'n').c_str()), nullptr);
  EXPECT_EQ(OpenEventA(EVENT_ALL_ACCESS, FALSE, "kv test no such event"), nullptr);
}

TEST(NamedObjectsTest, ANamedEventSaturatesAtOneSignalAndTellsATimeOutFromAFailure) {
  const std::string name = UniqueObjectName("event");
  const HANDLE event = CreateEventA(nullptr, FALSE, FALSE, name.c_str());
  ASSERT_NE(event, nullptr);
  const HANDLE other = OpenEventA(EVENT_ALL_ACCESS, FALSE, name.c_str());
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(WaitForSingleObject(other, 20), WAIT_TIMEOUT);
  EXPECT_TRUE(SetEvent(event));
  // Both handles reach the same event, so this set lands on an already-signalled event.
  EXPECT_TRUE(SetEvent(other));
  // The event was created with manual reset FALSE, so this wait consumes the signal.
  EXPECT_EQ(WaitForSingleObject(other, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);  // two sets, one signal
  SetEvent(event);
  // The signal set just before is cleared through the other handle, so the next wait times out.
  EXPECT_TRUE(ResetEvent(other));
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  // A named event waits alone.
  const HANDLE both[2] = {event, other};
  // Waiting on several at once fails outright rather than timing out, even with a zero timeout.
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_FAILED);
  CloseHandle(other);
  CloseHandle(event);
  // A wait on a closed handle fails rather than timing out.
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
}

TEST(NamedObjectsTest, AWaitEndsWhenAnotherHandleSetsTheEvent) {
  const std::string name = UniqueObjectName("wake");
  const HANDLE event = CreateEventA(nullptr, FALSE, FALSE, name.c_str());
  const HANDLE other = OpenEventA(EVENT_ALL_ACCESS, FALSE, name.c_str());
  ASSERT_NE(other, nullptr);
  // The set ends the wait, not its time limit, however slow the machine;
  // and the wait did wait for it.
  const DWORD start = GetTickCount();
  // The handle is copied into the thread; the set comes about 30 ms after start, far inside the 60
  // s limit.
  std::thread setter([other] {
    Sleep(30);
    SetEvent(other);
  });
  EXPECT_EQ(WaitForSingleObject(event, 60000), WAIT_OBJECT_0);
  // The bound is 25 rather than 30 to allow for tick granularity; DWORD subtraction keeps the
  // difference right if the tick count wraps.
  EXPECT_GE(GetTickCount() - start, 25u);
  setter.join();
  CloseHandle(other);
  CloseHandle(event);
}

}  // namespace

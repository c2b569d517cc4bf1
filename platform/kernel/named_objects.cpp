/*
 * Backs named events and named file mappings with POSIX shared memory so other processes can open
 * them by name. Creation is exclusive; opening accepts only an object of this user that no one
 * else may use. Each handle is an external object in the kernel object table: an event maps one
 * EventWord and waits with a futex, while a mapping keeps its descriptor for MapViewOfFile. The
 * creator's handle removes the name when closed, and a separate table records each view's length
 * for UnmapViewOfFile.
 */
#include "platform/named_objects.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>  // brings <chrono>, which CP932 literals keep from compiling alone
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/kernel/kernel_object_table.h"
#include "platform/kernel/named_objects.h"

namespace platform {
namespace {

// POSIX shared-memory names are one path component of at most NAME_MAX
// bytes; Windows object names may hold any byte but the backslash.
std::string SharedMemoryName(const char* kind, const char* name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shm = std::string("/kv-") + kind + "-";
  // Each byte outside letters, digits, dot, dash and underscore becomes a percent sign and two hex
  // digits: event "a b" becomes "/kv-event-a%20b".
  for (const char* p = name; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte == '.' || byte == '-' || byte == '_';
    if (plain) {
      shm += static_cast<char>(byte);
    } else {
      shm += '%';
      shm += kHex[byte >> 4];
      shm += kHex[byte & 15];
    }
  }
  // Empty means too long; every caller treats it as failure.
  return shm.size() > NAME_MAX ? std::string() : shm;
}

// An object of this user that no one else may use.
bool IsOwnPrivate(int fd, size_t min_size) {
  struct stat info;
  // No group or other permission bits, and at least min_size bytes, so a mapping of that size
  // stays within the object.
  return ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0 &&
         static_cast<size_t>(info.st_size) >= min_size;
}

// Creates the object exclusively, replacing a leftover of this user; -1
// when another user's object holds the name or the creation fails.
int CreateExclusive(const std::string& shm, size_t size) {
  // A leftover of this user is unlinked and creation retried; after two failed creations the
  // answer is -1.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::shm_open(shm.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // The new object reads as zeros up to size.
      if (::ftruncate(fd, static_cast<off_t>(size)) == 0) return fd;
      ::close(fd);
      ::shm_unlink(shm.c_str());
      return -1;
    }
    if (errno != EEXIST) return -1;
    // Opened read-only only to learn its owner.
    const int old = ::shm_open(shm.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (old < 0) return -1;
    struct stat info;
    const bool own = ::fstat(old, &info) == 0 && info.st_uid == ::geteuid();
    ::close(old);
    // Another user's object is left in place.
    if (!own) return -1;
    ::shm_unlink(shm.c_str());
  }
  return -1;
}

int OpenExisting(const std::string& shm, size_t min_size) {
  const int fd = ::shm_open(shm.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (!IsOwnPrivate(fd, min_size)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A shared-memory name that the creator's handle removes when it closes.
struct SharedName {
  std::string shm;
  // Set only for the handle that created the name.
  bool creator = false;

  ~SharedName() {
    if (creator) ::shm_unlink(shm.c_str());
  }
};

// The event's state in shared memory. One word, changed only by atomic
// operations and waited for with a futex: no lock that a killed process
// could leave held.
struct EventWord {
  // 1 when signalled, 0 when not.
  std::atomic<uint32_t> signalled;
  // Written by the creator before the name can be opened; never changed after.
  uint32_t manual_reset;
};
// A lock-free atomic keeps no hidden lock beside the value, so processes sharing the memory share
// one word.
static_assert(std::atomic<uint32_t>::is_always_lock_free);

long Futex(std::atomic<uint32_t>* word, int operation, uint32_t value, const timespec* timeout) {
  // Returns -1 with errno set on failure; the last two arguments go unused by FUTEX_WAIT and
  // FUTEX_WAKE.
  return ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), operation, value, timeout, nullptr, 0);
}

struct NamedEvent : kernel::Object {
  SharedName name;
  EventWord* word = nullptr;

  ~NamedEvent() override {
    if (word != nullptr) ::munmap(word, sizeof(EventWord));
  }

  bool IsExternal() const override { return true; }

  bool TryTake() {
    // A manual-reset event is only read; an auto-reset one is taken by swapping 1 for 0, so one
    // waiter across all processes wins each signal.
    if (word->manual_reset != 0) return word->signalled.load() != 0;
    uint32_t expected = 1;
    return word->signalled.compare_exchange_strong(expected, 0);
  }

  DWORD WaitExternal(DWORD milliseconds) override {
    // Fixed once, so wake-ups without a signal do not lengthen the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      if (TryTake()) return WAIT_OBJECT_0;
      timespec timeout{};
      const timespec* limit = nullptr;
      if (milliseconds != INFINITE) {
        // Recomputed each round: a 100 ms wait woken without a signal after 30 ms sleeps about 70
        // ms more.
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::nanoseconds::zero()) return WAIT_TIMEOUT;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        timeout.tv_sec = static_cast<time_t>(ns / 1000000000);
        timeout.tv_nsec = static_cast<long>(ns % 1000000000);
        limit = &timeout;
      }
      // Sleeps only while the word is still 0; a SetEvent in between makes
      // the call return at once.
      if (Futex(&word->signalled, FUTEX_WAIT, 0, limit) != 0 && errno != EAGAIN && errno != EINTR &&
          errno != ETIMEDOUT) {
        // EAGAIN, EINTR and ETIMEDOUT loop back to TryTake, which also settles a time-out against
        // the deadline.
        return WAIT_FAILED;
      }
    }
  }

  BOOL SetExternal(bool signalled) override {
    // Reset only stores 0; set wakes every sleeper, and auto-reset sleepers then race in TryTake.
    word->signalled.store(signalled ? 1 : 0);
    if (signalled) Futex(&word->signalled, FUTEX_WAKE, INT_MAX, nullptr);
    return 1;
  }
};

struct FileMapping : kernel::Object {
  SharedName name;
  // Kept open for MapViewOfFile.
  int fd = -1;
  size_t size = 0;

  ~FileMapping() override {
    if (fd >= 0) ::close(fd);
  }

  // A mapping is not waitable; a wait on it fails.
  bool IsExternal() const override { return true; }
};

HANDLE InsertObject(std::shared_ptr<kernel::Object> object) {
  // kernel::Insert needs the table's mutex held.
  std::lock_guard lock(kernel::Mutex());
  return kernel::Insert(std::move(object));
}

HANDLE MakeEvent(const std::string& shm, int fd, bool creator) {
  void* memory = ::mmap(nullptr, sizeof(EventWord), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ::close(fd);
  auto event = std::make_shared<NamedEvent>();
  event->name.shm = shm;
  event->name.creator = creator;
  // The unused event is dropped here; if it was the creator, its SharedName removes the name.
  if (memory == MAP_FAILED) return nullptr;
  event->word = static_cast<EventWord*>(memory);
  return InsertObject(std::move(event));
}

HANDLE MakeMapping(const std::string& shm, int fd, bool creator) {
  struct stat info;
  auto mapping = std::make_shared<FileMapping>();
  mapping->name.shm = shm;
  mapping->name.creator = creator;
  mapping->fd = fd;
  // On failure the mapping is dropped, closing fd and, for the creator, removing the name.
  if (::fstat(fd, &info) != 0) return nullptr;
  mapping->size = static_cast<size_t>(info.st_size);
  return InsertObject(std::move(mapping));
}

// View address to length, since munmap needs the length that MapViewOfFile mapped.
struct ViewTable {
  std::mutex mutex;
  std::map<const void*, size_t> views;
};

ViewTable& Views() {
  // Never destroyed.
  static ViewTable* const table = new ViewTable;
  return *table;
}

}  // namespace

HANDLE CreateNamedEvent(void* /*security*/, BOOL manual_reset, BOOL initial_state, const char* name) {
  const std::string shm = SharedMemoryName("event", name);
  if (shm.empty()) return nullptr;
  // The object is sized to one EventWord.
  const int fd = CreateExclusive(shm, sizeof(EventWord));
  if (fd < 0) return nullptr;
  // Fresh shared memory reads as zeros; the creator sets the rest before
  // anyone can have opened it by name through a handle.
  void* memory = ::mmap(nullptr, sizeof(EventWord), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    ::close(fd);
    ::shm_unlink(shm.c_str());
    return nullptr;
  }
  auto* word = static_cast<EventWord*>(memory);
  // Filled through a temporary mapping; MakeEvent maps the word again for the handle.
  word->manual_reset = manual_reset != 0 ? 1 : 0;
  word->signalled.store(initial_state != 0 ? 1 : 0);
  ::munmap(memory, sizeof(EventWord));
  // As creator, this handle removes the name when it closes.
  return MakeEvent(shm, fd, true);
}

}  // namespace platform

HANDLE OpenEventA(DWORD /*access*/, BOOL /*inherit*/, const char* name) {
  if (name == nullptr) return nullptr;
  const std::string shm = platform::SharedMemoryName("event", name);
  if (shm.empty()) return nullptr;
  // Only an object at least one EventWord long is accepted.
  const int fd = platform::OpenExisting(shm, sizeof(platform::EventWord));
  return fd < 0 ? nullptr : platform::MakeEvent(shm, fd, false);
}

HANDLE CreateFileMappingA(HANDLE file, void* /*security*/, DWORD protect, DWORD size_high, DWORD size_low,
                          const char* name) {
  // Only named, read-write mappings of shared memory below 4 GiB with a nonzero size.
  if (file != INVALID_HANDLE_VALUE || protect != PAGE_READWRITE || size_high != 0 || size_low == 0 ||
      name == nullptr) {
    return nullptr;
  }
  const std::string shm = platform::SharedMemoryName("mapping", name);
  if (shm.empty()) return nullptr;
  const int fd = platform::CreateExclusive(shm, size_low);
  if (fd < 0) return nullptr;
  const HANDLE handle = platform::MakeMapping(shm, fd, true);
  if (handle == nullptr) ::shm_unlink(shm.c_str());
  return handle;
}

HANDLE OpenFileMappingA(DWORD /*access*/, BOOL /*inherit*/, const char* name) {
  if (name == nullptr) return nullptr;
  const std::string shm = platform::SharedMemoryName("mapping", name);
  if (shm.empty()) return nullptr;
  // A minimum of one byte refuses an empty object.
  const int fd = platform::OpenExisting(shm, 1);
  return fd < 0 ? nullptr : platform::MakeMapping(shm, fd, false);
}

void* MapViewOfFile(HANDLE mapping, DWORD /*access*/, DWORD offset_high, DWORD offset_low, size_t bytes) {
  const std::shared_ptr<platform::kernel::Object> object = platform::kernel::Lookup(mapping);
  auto* file_mapping = dynamic_cast<platform::FileMapping*>(object.get());
  // mmap needs a page-aligned offset, and the offset must fall inside the mapping.
  if (file_mapping == nullptr || offset_high != 0 || offset_low % static_cast<DWORD>(::getpagesize()) != 0 ||
      offset_low >= file_mapping->size) {
    return nullptr;
  }
  const size_t available = file_mapping->size - offset_low;
  // Zero maps the rest: size 10000 at offset 4096 maps 5904 bytes.
  if (bytes == 0) bytes = available;
  if (bytes > available) return nullptr;
  void* view = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file_mapping->fd, offset_low);
  if (view == MAP_FAILED) return nullptr;
  // The views table has its own lock, separate from the kernel table's.
  std::lock_guard lock(platform::Views().mutex);
  platform::Views().views[view] = bytes;
  return view;
}

BOOL UnmapViewOfFile(const void* view) {
  size_t bytes = 0;
  {
    std::lock_guard lock(platform::Views().mutex);
    const auto found = platform::Views().views.find(view);
    // Only addresses MapViewOfFile returned are unmapped; others answer 0.
    if (found == platform::Views().views.end()) return 0;
    bytes = found->second;
    platform::Views().views.erase(found);
  }
  return ::munmap(const_cast<void*>(view), bytes) == 0 ? 1 : 0;
}

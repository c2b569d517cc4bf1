#include "platform/kernel_objects.h"

// The clocks come with <condition_variable>: <chrono> itself does not
// compile with code page 932 as the execution character set.
#include <condition_variable>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/kernel/kernel_object_table.h"
#include "platform/kernel/named_objects.h"

namespace platform::kernel {
namespace {

struct Table {
  std::mutex mutex;
  std::condition_variable changed;
  std::unordered_map<std::uintptr_t, std::shared_ptr<Object>> objects;
  // Handles step by 4 as on Windows and are never reused.
  std::uintptr_t next_handle = 4;
};

// Never destroyed: threads that outlive main still signal through it.
Table& GetTable() {
  static Table* const table = new Table;
  return *table;
}

std::uintptr_t Key(HANDLE handle) {
  return reinterpret_cast<std::uintptr_t>(handle);
}

// The object of a handle; null when unknown. Needs the mutex.
std::shared_ptr<Object> Find(HANDLE handle) {
  const auto found = GetTable().objects.find(Key(handle));
  return found == GetTable().objects.end() ? nullptr : found->second;
}

}  // namespace

std::mutex& Mutex() {
  return GetTable().mutex;
}

std::condition_variable& Changed() {
  return GetTable().changed;
}

HANDLE Insert(std::shared_ptr<Object> object) {
  Table& table = GetTable();
  const std::uintptr_t key = table.next_handle;
  table.next_handle += 4;
  table.objects.emplace(key, std::move(object));
  return reinterpret_cast<HANDLE>(key);
}

std::shared_ptr<Object> Lookup(HANDLE handle) {
  std::lock_guard lock(Mutex());
  return Find(handle);
}

std::shared_ptr<Object> Remove(HANDLE handle) {
  Table& table = GetTable();
  const auto found = table.objects.find(Key(handle));
  if (found == table.objects.end()) {
    return nullptr;
  }
  std::shared_ptr<Object> object = std::move(found->second);
  table.objects.erase(found);
  return object;
}

}  // namespace platform::kernel

namespace kernel = platform::kernel;

HANDLE CreateEventA(void* security, BOOL manual_reset, BOOL initial_state, const char* name) {
  if (name != nullptr) {
    return platform::CreateNamedEvent(security, manual_reset, initial_state, name);
  }
  auto event = std::make_shared<kernel::Object>();
  event->auto_reset = manual_reset == 0;
  event->signalled = initial_state != 0;
  std::lock_guard lock(kernel::Mutex());
  return kernel::Insert(std::move(event));
}

namespace {

// Sets or clears an event's signal; FALSE for an unknown handle.
BOOL ChangeEvent(HANDLE event, bool signalled) {
  std::unique_lock lock(kernel::Mutex());
  const std::shared_ptr<kernel::Object> object = kernel::Find(event);
  if (object == nullptr || dynamic_cast<kernel::Thread*>(object.get()) != nullptr) {
    return 0;
  }
  if (object->IsExternal()) {
    lock.unlock();
    return object->SetExternal(signalled);
  }
  object->signalled = signalled;
  if (signalled) {
    kernel::Changed().notify_all();
  }
  return 1;
}

}  // namespace

BOOL SetEvent(HANDLE event) {
  return ChangeEvent(event, true);
}

BOOL ResetEvent(HANDLE event) {
  return ChangeEvent(event, false);
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &object, 0, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || wait_all != 0) {
    return WAIT_FAILED;
  }
  std::unique_lock lock(kernel::Mutex());
  // Held for the whole wait, so closing a handle meanwhile cannot free them.
  std::vector<std::shared_ptr<kernel::Object>> objects;
  for (DWORD i = 0; i < count; ++i) {
    objects.push_back(kernel::Find(handles[i]));
    if (objects.back() == nullptr) {
      return WAIT_FAILED;
    }
  }
  if (objects[0]->IsExternal()) {
    if (count != 1) return WAIT_FAILED;
    lock.unlock();
    return objects[0]->WaitExternal(milliseconds);
  }
  for (const auto& object : objects) {
    if (object->IsExternal()) return WAIT_FAILED;
  }
  // Consumes the first signalled object; WAIT_TIMEOUT when none is.
  const auto take_signalled = [&objects]() -> DWORD {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (objects[i]->signalled) {
        if (objects[i]->auto_reset) {
          objects[i]->signalled = false;
        }
        return WAIT_OBJECT_0 + static_cast<DWORD>(i);
      }
    }
    return WAIT_TIMEOUT;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const DWORD result = take_signalled();
    if (result != WAIT_TIMEOUT) {
      return result;
    }
    if (milliseconds == INFINITE) {
      kernel::Changed().wait(lock);
    } else if (kernel::Changed().wait_until(lock, deadline) == std::cv_status::timeout) {
      // A signal that came with the time-out still counts.
      return take_signalled();
    }
  }
}

BOOL CloseHandle(HANDLE handle) {
  std::shared_ptr<kernel::Object> object;
  bool join = false;
  {
    std::lock_guard lock(kernel::Mutex());
    object = kernel::Remove(handle);
    if (object == nullptr) {
      return 0;
    }
    if (auto* thread = dynamic_cast<kernel::Thread*>(object.get())) {
      // A thread closing its own handle cannot join itself.
      join = thread->finished && !pthread_equal(thread->thread, pthread_self());
      if (!join) {
        pthread_detach(thread->thread);
      }
    }
  }
  if (join) {
    // The entry function has returned; only the thread's last steps remain.
    pthread_join(static_cast<kernel::Thread*>(object.get())->thread, nullptr);
  }
  return 1;
}

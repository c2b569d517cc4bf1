/*
 * Maps each morph kind, destination type and source type to a worker, keeps one installed table in
 * an atomic pointer, and routes morph commands through a table. Route locks the destination and
 * then the source, finds the worker of the pair and runs it; the two guards unlock in reverse
 * order on every return after their lock. MorphCopyDispatch and MorphAlphaDispatch use the
 * installed table with a value of 0. MorphDispatch takes any table and, for the colour-key kind,
 * builds the value from the source's colour key, and CSurfaceInfo::Morph forwards to it with the
 * installed table.
 */
#include "sdk/draw/morph_dispatch.h"

#include <atomic>
#include <cstring>
#include <stdexcept>

#include "sdk/draw/blt_values.h"
#include "sdk/draw/surface_info.h"
#include "sdk/draw/surface_lock_guard.h"

namespace tamskGameSDK3rd::Draw {
namespace {

// Set once at start-up, read by every command (on any thread).
std::atomic<const MorphWorkerTable*> installedWorkers{nullptr};

// The slot of a morph kind in the table; -1 for the others.
int KindSlot(std::int32_t kind) {
  // A linear scan over kMorphKinds {COPY, COLORKEY, ALPHA}: BLT_ALPHA gives slot 2.
  for (std::size_t i = 0; i < kMorphKinds.size(); ++i) {
    if (kMorphKinds[i] == kind) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Locks, routes and unlocks. `makeValue` runs with both surfaces locked.
template <class MakeValue>
int Route(const MorphWorkerTable& workers, BltKind kind, CSurfaceInfo* source,
          CSurfaceInfo* destination, const MorphInfo* info, MakeValue makeValue) {
  if (source == nullptr || destination == nullptr) {
    return BLT_RESULT_FAILED;
  }
  // The destination is locked first, so a failure here leaves nothing to unlock.
  if (destination->Lock() != 0) {
    return BLT_RESULT_FAILED;
  }
  const CSurfaceLockGuard destinationLock(*destination);
  // If the source lock fails, destinationLock unlocks the destination as this returns.
  if (source->Lock() != 0) {
    return BLT_RESULT_FAILED;
  }
  const CSurfaceLockGuard sourceLock(*source);
  const MorphRoute* route = workers.Find(kind, destination->type, source->type);
  if (route == nullptr) {
    // With no worker, two surfaces of one type count as done with nothing drawn, while different
    // types are unsupported.
    return destination->type == source->type ? BLT_RESULT_DONE : BLT_RESULT_UNSUPPORTED;
  }
  // makeValue runs only after both locks are held and a route was found, so the colour-key value
  // is built with both surfaces locked; the worker's own answer is dropped.
  route->worker(*source, *destination, makeValue(), info);  // -1 for a null info: still done
  return BLT_RESULT_DONE;
}

int RouteInstalled(BltKind kind, CSurfaceInfo* source, CSurfaceInfo* destination,
                   const MorphInfo* info) {
  const MorphWorkerTable* workers = GetMorphWorkers();
  if (workers == nullptr) {
    return BLT_RESULT_FAILED;
  }
  // The copy and alpha workers ignore the value, so 0 is passed.
  return Route(*workers, kind, source, destination, info, [] { return std::uint32_t{0}; });
}

}  // namespace

// Each entry keeps the address of a row of `routes`, so the route storage must outlive the table.
MorphWorkerTable::MorphWorkerTable(std::span<const MorphRoute> routes) {
  for (const MorphRoute& route : routes) {
    const int slot = KindSlot(route.kind);
    if (slot < 0) {
      throw std::logic_error("a morph route of another kind");
    }
    // at() throws std::out_of_range for a destination or source code beyond kSurfaceTypeCount.
    const MorphRoute*& entry = routes_[slot].at(route.destination).at(route.source);
    // A second row for one (kind, destination, source) throws, so the constructor fails and no
    // table exists.
    if (entry != nullptr) {
      throw std::logic_error("a morph pair is routed twice");
    }
    entry = &route;
  }
}

const MorphRoute* MorphWorkerTable::Find(std::int32_t kind, std::int32_t destination,
                                         std::int32_t source) const {
  const int slot = KindSlot(kind);
  // The [] indexing below is unchecked and relies on these tests.
  if (slot < 0 || !IsKnownSurfaceType(destination) || !IsKnownSurfaceType(source)) {
    return nullptr;
  }
  return routes_[slot][destination][source];
}

void SetMorphWorkers(const MorphWorkerTable* workers) {
  // The release store pairs with the acquire load in GetMorphWorkers, so a thread that sees the
  // pointer also sees the filled table.
  installedWorkers.store(workers, std::memory_order_release);
}

const MorphWorkerTable* GetMorphWorkers() {
  return installedWorkers.load(std::memory_order_acquire);
}

// The operation byte is ignored.
int MorphCopyDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const MorphInfo* info,
                      std::uint8_t) {
  return RouteInstalled(BLT_COPY, source, destination, info);
}

int MorphAlphaDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const MorphInfo* info,
                       std::uint8_t) {
  return RouteInstalled(BLT_ALPHA, source, destination, info);
}

int MorphDispatch(const MorphWorkerTable& workers, CSurfaceInfo& destination,
                  const BltCommand& command) {
  CSurfaceInfo* const source = command.source;
  const auto* const info = static_cast<const MorphInfo*>(static_cast<const void*>(command.info));
  switch (command.kind) {
    case BLT_COPY:
    case BLT_ALPHA:
      return Route(workers, command.kind, source, &destination, info,
                   [] { return std::uint32_t{0}; });
    case BLT_COLORKEY:
      // source is dereferenced only inside the lambda, which Route calls after its null check.
      return Route(workers, BLT_COLORKEY, source, &destination, info, [source, &destination] {
        const BltKey key = MakeBltKey(source->colorKey, source->type, destination.type);
        std::uint32_t value;
        // memcpy takes the key's first four bytes in memory order without breaking aliasing rules.
        std::memcpy(&value, key.bytes.data(), 4);
        return value;
      });
    default:
      return BLT_RESULT_FAILED;  // every other kind, with nothing locked
  }
}

// Without an installed table nothing is locked and the command fails.
int CSurfaceInfo::Morph(BltCommand command) {
  const MorphWorkerTable* workers = GetMorphWorkers();
  if (workers == nullptr) {
    return BLT_RESULT_FAILED;  // no pixel workers installed: nothing drawn
  }
  return MorphDispatch(*workers, *this, command);
}

}  // namespace tamskGameSDK3rd::Draw

/*
 * Holds the blit workers as a grid of route pointers indexed by kind, destination type and source
 * type, filled once from a list of routes. It also publishes one table process-wide for the
 * dispatchers to read.
 */
#include "sdk/draw/blt_worker_table.h"

#include <atomic>
#include <stdexcept>

namespace tamskGameSDK3rd::Draw {
namespace {

// Set once at start-up, read by every command (on any thread).
std::atomic<const BltWorkerTable*> installedWorkers{nullptr};

}  // namespace

void SetBltWorkers(const BltWorkerTable* workers) {
  // The release store pairs with the acquire load in GetBltWorkers, so a reader that sees the
  // pointer also sees the table built before it was stored.
  installedWorkers.store(workers, std::memory_order_release);
}

const BltWorkerTable* GetBltWorkers() { return installedWorkers.load(std::memory_order_acquire); }

BltWorkerTable::BltWorkerTable(std::span<const BltRoute> routes) {
  for (const BltRoute& route : routes) {
    // at() throws std::out_of_range for a kind or type outside the grid. Each slot keeps a pointer
    // into routes, so those entries must outlive the table.
    const BltRoute*& slot = routes_.at(route.kind).at(route.destination).at(route.source);
    if (slot != nullptr) {
      throw std::logic_error("a pair is routed twice");
    }
    slot = &route;
  }
}

const BltRoute* BltWorkerTable::FindRoute(std::int32_t kind, std::int32_t destination,
                                          std::int32_t source) const {
  if (kind < 0 || kind >= kBltKindCount || !IsKnownSurfaceType(destination) ||
      !IsKnownSurfaceType(source)) {
    return nullptr;
  }
  return routes_[kind][destination][source];
}

bool BltWorkerTable::IsCopySource(std::int32_t source) const {
  if (!IsKnownSurfaceType(source)) {
    return false;
  }
  // A source counts as a copy source when any destination has a BLT_COPY route from it.
  for (const auto& bySource : routes_[BLT_COPY]) {
    if (bySource[source] != nullptr) {
      return true;
    }
  }
  return false;
}

}  // namespace tamskGameSDK3rd::Draw

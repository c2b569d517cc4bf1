#include "sdk/draw/blt_worker_table.h"

#include <stdexcept>

namespace tamskGameSDK3rd::Draw {

BltWorkerTable::BltWorkerTable(std::span<const BltRoute> routes) {
  for (const BltRoute& route : routes) {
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
  for (const auto& bySource : routes_[BLT_COPY]) {
    if (bySource[source] != nullptr) {
      return true;
    }
  }
  return false;
}

}  // namespace tamskGameSDK3rd::Draw

// The (kind, destination type, source type) -> worker table the dispatchers
// route through. The routes come from the one list in blt_routes.h; the
// pixel-worker library fills them in and installs its table, and tests can
// build a table of their own from the same list.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "sdk/draw/blt_command.h"
#include "sdk/draw/blt_values.h"
#include "sdk/draw/surface_type.h"

namespace tamskGameSDK3rd::Draw {

class CSurfaceInfo;

// Source first. Answers 0 after drawing, 1 when nothing is visible. Both
// surfaces are locked and of the worker's types.
template <BltKind K>
using BltWorker = int (*)(const CSurfaceInfo& source, CSurfaceInfo& destination,
                          const BltValue<K>& value, const BltInfo& info);

// One row of the route list with its worker.
struct BltRoute {
  BltKind kind;
  SurfaceType destination;
  SurfaceType source;
  void (*worker)();  // a BltWorker<kind>, stored untyped so all kinds share a table
  const char* name;

  template <BltKind K>
  static BltRoute Make(SurfaceType destination, SurfaceType source, BltWorker<K> worker,
                       const char* name) {
    return {K, destination, source, reinterpret_cast<void (*)()>(worker), name};
  }
};

class BltWorkerTable {
 public:
  explicit BltWorkerTable(std::span<const BltRoute> routes);

  // Null when the kind has no worker for the pair (also for codes outside
  // the table).
  template <BltKind K>
  BltWorker<K> Find(std::int32_t destination, std::int32_t source) const {
    const BltRoute* route = FindRoute(K, destination, source);
    return route ? reinterpret_cast<BltWorker<K>>(route->worker) : nullptr;
  }
  const BltRoute* FindRoute(std::int32_t kind, std::int32_t destination, std::int32_t source) const;

  // True when some destination takes a copy from `source`.
  bool IsCopySource(std::int32_t source) const;

 private:
  std::array<std::array<std::array<const BltRoute*, kSurfaceTypeCount>, kSurfaceTypeCount>,
             kBltKindCount>
      routes_{};
};

// The table CSurfaceInfo::Blt and the sub-dispatchers route through. The
// drawing layer does not know who fills it: a program that draws installs
// the pixel workers' table (InstallBltWorkers, sdk/draw/effects) before its
// first command. Null until then, and a command then draws nothing and
// answers 1.
void SetBltWorkers(const BltWorkerTable* workers);
const BltWorkerTable* GetBltWorkers();

}  // namespace tamskGameSDK3rd::Draw

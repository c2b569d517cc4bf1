// PLACEHOLDER WORKERS. The kinds whose pixel operations are not written yet
// are routed to a worker that draws nothing and answers 1, so that the
// dispatchers already give every kind and pair its final answer. A route is
// marked `placeholder` while it runs one of these; the list of such names
// shrinks to empty as the operations are written.
#pragma once

#include <span>

#include "sdk/draw/blt_values.h"
#include "sdk/draw/blt_worker_table.h"

namespace tamskGameSDK3rd::Draw {

template <BltKind K>
int BltPlaceholder(const CSurfaceInfo&, CSurfaceInfo&, const BltValue<K>&, const BltInfo&) {
  return BLT_RESULT_FAILED;  // not written yet: nothing drawn
}

// The worker a pending route runs: the placeholder, unless part of its work
// is already done elsewhere (a specialisation names that worker).
template <BltKind K, SurfaceType D, SurfaceType S>
struct BltPendingWorker {
  static constexpr BltWorker<K> kWorker = &BltPlaceholder<K>;
};

#define KV_BLT_PLACEHOLDER_ROUTE(kind, destination, source, wd, ws, name)                  \
  ::tamskGameSDK3rd::Draw::BltRoute::Make<kind>(                                           \
      destination, source, ::tamskGameSDK3rd::Draw::BltPendingWorker<kind, wd, ws>::kWorker, \
      #name, true),

// The routes of the kinds still served by placeholders.
std::span<const BltRoute> BltPlaceholderRoutes();

}  // namespace tamskGameSDK3rd::Draw

// Every route of the two-plane command with its worker, in the order of the
// route list, and the table the dispatchers use (GetBltWorkers).
#pragma once

#include <span>

#include "sdk/draw/blt_worker_table.h"

namespace tamskGameSDK3rd::Draw {

std::span<const BltRoute> AllBltRoutes();

}  // namespace tamskGameSDK3rd::Draw

// Every route of the two-plane command with its worker, in the order of the
// route list, and the installation of their table into the drawing layer.
#pragma once

#include <span>

#include "sdk/draw/blt_worker_table.h"

namespace tamskGameSDK3rd::Draw {

std::span<const BltRoute> AllBltRoutes();

// Hands the table of these workers to the drawing layer (SetBltWorkers), so
// that CSurfaceInfo::Blt and the sub-dispatchers reach them. A program calls
// it once before it draws; calling it again changes nothing.
void InstallBltWorkers();

}  // namespace tamskGameSDK3rd::Draw

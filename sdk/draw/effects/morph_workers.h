// Every route of the morph command with its worker (one file per kind), and
// the installation of their table into the drawing layer.
#pragma once

#include <span>

#include "sdk/draw/morph_dispatch.h"

namespace tamskGameSDK3rd::Draw {

std::span<const MorphRoute> MorphCopyRoutes();      // morph_copy.cpp
std::span<const MorphRoute> MorphColorKeyRoutes();  // morph_color_key.cpp
std::span<const MorphRoute> MorphAlphaRoutes();     // morph_alpha.cpp

// All of them, in the order of the route list.
std::span<const MorphRoute> AllMorphRoutes();

// Hands the table of these workers to the drawing layer (SetMorphWorkers),
// so that CSurfaceInfo::Morph reaches them. A program calls it once before
// it draws; calling it again changes nothing.
void InstallMorphWorkers();

}  // namespace tamskGameSDK3rd::Draw

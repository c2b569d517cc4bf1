// The program's embedded resources, made at build time: the start-up
// picture ("CUSTOM", 150). The program entry hands them to the platform
// layer before anything looks one up.
#pragma once

#include <span>

#include "platform/resources.h"

namespace app {

std::span<const platform::ProgramResource> ProgramResources();

}  // namespace app

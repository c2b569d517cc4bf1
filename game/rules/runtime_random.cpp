/*
 * Provides the single shared generator and the current time used as a wall seed.
 */
#include "game/rules/runtime_random.h"

#include <ctime>

namespace rules {

CRuntimeRandom& ApplicationRandom() {
  // A function-local static, made with seed 1 on first call and kept for the program's life.
  static CRuntimeRandom generator;
  return generator;
}

uint32_t SecondsSinceEpoch() { return static_cast<uint32_t>(std::time(nullptr)); }

}  // namespace rules

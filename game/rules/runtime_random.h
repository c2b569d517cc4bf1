// The random generator of the application thread: the linear congruential
// generator that every shuffle and random choice of the rules engine draws
// from, identical on every machine so that a seed always deals the same wall.
#pragma once

#include <cstdint>

namespace rules {

class CRuntimeRandom {
 public:
  static constexpr int kMax = 0x7FFF;

  explicit CRuntimeRandom(uint32_t seed = 1) : state_(seed) {}

  void Seed(uint32_t seed) { state_ = seed; }
  // One step: state = state * 214013 + 2531011 (mod 2^32); the draw is bits
  // 16 to 30 of the new state (0 to 32767).
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & kMax);
  }
  uint32_t State() const { return state_; }

 private:
  uint32_t state_;
};

// The generator shared by the application thread (the rules engine runs on
// that thread only).
CRuntimeRandom& ApplicationRandom();

// The current time in whole seconds, the seed of a freshly made wall.
uint32_t SecondsSinceEpoch();

}  // namespace rules

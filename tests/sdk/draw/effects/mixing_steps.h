// Every mixing step of one pixel that the blend and alpha kinds route: the
// product's instance for the worker's pair of formats beside the reference
// for the same pair, each called on 4-byte pixel buffers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mixing_steps {

enum class Mixing { kBlend, kBlend2, kAlpha };

struct MixingStep {
  Mixing mixing;
  int destination;
  int source;
  // f1 is the factor of a blend or the source factor of a two-factor blend,
  // f2 the destination factor; an alpha blend reads neither.
  void (*product)(std::uint8_t* d, const std::uint8_t* s, int f1, int f2);
};

// The reference's result for the step's pair of formats.
void Reference(const MixingStep& step, std::uint8_t* d, const std::uint8_t* s, int f1, int f2);

// One step per routed pair of the alpha and blend kinds and of the two-factor
// kinds onto byte formats and 16-bit alpha formats.
std::vector<MixingStep> AllSteps();

std::string StepName(const testing::TestParamInfo<MixingStep>& info);

// The four bytes of a pixel as text.
std::string Hex(const std::uint8_t* p);

}  // namespace mixing_steps

/*
 * Builds the table of single-pixel mixing steps from the route lists of the blend, two-factor
 * blend and alpha kinds. Each product function is wrapped in one four-argument signature, so a
 * single parameterized test can call any step the same way. Reference sends a step to the
 * blend_reference function of its kind. StepName and Hex turn a step and a pixel into readable
 * test names and failure text.
 */
#include "tests/sdk/draw/effects/mixing_steps.h"

#include <cstdio>

#include "sdk/draw/blt_routes.h"
#include "sdk/draw/effects/pixel_blend.h"
#include "tests/sdk/draw/effects/blend_reference.h"

namespace mixing_steps {
namespace {

using namespace tamskGameSDK3rd::Draw;

// Adapters give every product function the same signature: Blend drops the second factor, Alpha
// drops both, and factors are passed on as unsigned.
template <SurfaceType D, SurfaceType S>
void Blend(std::uint8_t* d, const std::uint8_t* s, int f, int) {
  PixelBlend<D, S>(d, s, static_cast<unsigned>(f));
}

template <SurfaceType D, SurfaceType S>
void Blend2(std::uint8_t* d, const std::uint8_t* s, int sf, int df) {
  PixelBlend2<D, S>(d, s, static_cast<unsigned>(sf), static_cast<unsigned>(df));
}

template <SurfaceType D, SurfaceType S>
void Alpha(std::uint8_t* d, const std::uint8_t* s, int, int) {
  PixelAlpha<D, S>(d, s);
}

// The two-factor blends onto plain 16-bit formats are their workers' own.
template <SurfaceType D, SurfaceType S>
void AddBlend2(std::vector<MixingStep>& steps) {
  // The condition lets byte formats through, and 16-bit formats only when their alpha layout is
  // Level.
  if constexpr (!PixelFormat<D>::kIsWordColor || PixelFormat<D>::kAlpha == AlphaLayout::Level) {
    steps.push_back({Mixing::kBlend2, D, S, &Blend2<D, S>});
  }
}

}  // namespace

std::vector<MixingStep> AllSteps() {
  std::vector<MixingStep> steps;
// Each route macro expands its callback once per routed pair; the callbacks use the destination
// and source codes and the two types, and ignore kind and name.
#define KV_ALPHA_STEP(kind, destination, source, wd, ws, name) \
  steps.push_back({Mixing::kAlpha, destination, source, &Alpha<wd, ws>});
#define KV_BLEND_STEP(kind, destination, source, wd, ws, name) \
  steps.push_back({Mixing::kBlend, destination, source, &Blend<wd, ws>});
#define KV_BLEND2_STEP(kind, destination, source, wd, ws, name) AddBlend2<wd, ws>(steps);
  KV_BLT_ALPHA_ROUTES(KV_ALPHA_STEP)
  KV_BLT_BLEND_ROUTES(KV_BLEND_STEP)
  KV_BLT_BLEND2_ROUTES(KV_BLEND2_STEP)
#undef KV_ALPHA_STEP
#undef KV_BLEND_STEP
#undef KV_BLEND2_STEP
  return steps;
}

void Reference(const MixingStep& step, std::uint8_t* d, const std::uint8_t* s, int f1, int f2) {
  switch (step.mixing) {
    case Mixing::kBlend:
      blend_reference::Blend(step.destination, d, step.source, s, f1);
      break;
    case Mixing::kBlend2:
      blend_reference::Blend2(step.destination, d, step.source, s, f1, f2);
      break;
    case Mixing::kAlpha:
      blend_reference::Alpha(step.destination, d, step.source, s);
      break;
  }
}

std::string StepName(const testing::TestParamInfo<MixingStep>& info) {
  // Indexed by the enum's value, so a new Mixing value needs a name here in the same place.
  static const char* const kMixing[] = {"Blend", "Blend2", "Alpha"};
  return std::string(kMixing[static_cast<int>(info.param.mixing)]) + "_" +
         std::to_string(info.param.destination) + "_" + std::to_string(info.param.source);
}

std::string Hex(const std::uint8_t* p) {
  char text[16];
  // Four two-digit hex bytes and three spaces take 11 characters plus the terminator, well inside
  // the 16-byte buffer.
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X", p[0], p[1], p[2], p[3]);
  return text;
}

}  // namespace mixing_steps

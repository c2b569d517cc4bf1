/*
 * Runs the fill, fade, colour-add, colour-subtract, negate and mosaic effects through a worker
 * table indexed by effect kind and surface type, which SetEffectWorkers installs.
 * CSurfaceInfo::Effect checks and reads the caller's parameter. RunEffect then locks the surface,
 * picks the worker and builds the 32-bit operand it takes, and the lock guard unlocks on every
 * return.
 */
#include "sdk/draw/effect_dispatch.h"

#include <atomic>
#include <cstring>
#include <utility>

#include "sdk/draw/pixel_format.h"
#include "sdk/draw/surface_info.h"
#include "sdk/draw/surface_lock_guard.h"

namespace tamskGameSDK3rd::Draw {
namespace {

// Set once at start-up, read by every effect (on any thread).
std::atomic<const EffectWorkerTable*> installedWorkers{nullptr};

using OperandMaker = std::uint32_t (*)(std::uint32_t colour);

// The colour written as one pixel by the format's own narrowing, which
// gives exactly the operand each format needs.
template <SurfaceType T>
constexpr OperandMaker OperandMakerOf() {
  // Colour is 0xAARRGGBB: 0x80FF0000 becomes red 0xFF, green 0, blue 0 and alpha 0x80. The operand
  // is the first four bytes of the written pixel, read in host order.
  if constexpr (PixelFormat<T>::kHasColor) {
    return [](std::uint32_t colour) {
      std::uint8_t pixel[4] = {};
      PixelFormat<T>::Write(pixel, Channels{static_cast<std::uint8_t>(colour >> 16),
                                            static_cast<std::uint8_t>(colour >> 8),
                                            static_cast<std::uint8_t>(colour),
                                            static_cast<std::uint8_t>(colour >> 24)});
      std::uint32_t operand;
      std::memcpy(&operand, pixel, 4);
      return operand;
    };
  } else {
    // Types with no colour channels take operand 0.
    return [](std::uint32_t) -> std::uint32_t { return 0; };
  }
}

template <int... Types>
constexpr std::array<OperandMaker, kSurfaceTypeCount> MakeOperandMakers(
    std::integer_sequence<int, Types...>) {
  // One maker exists per type code from 0 to kSurfaceTypeCount - 1, built at compile time, so a
  // checked code indexes the array directly.
  return {OperandMakerOf<static_cast<SurfaceType>(Types)>()...};
}

constexpr auto kOperandMakers =
    MakeOperandMakers(std::make_integer_sequence<int, kSurfaceTypeCount>{});

// Locks, runs the worker of the surface's format and unlocks. `makeOperand`
// runs with the surface locked.
template <class MakeOperand>
int RunEffect(CSurfaceInfo* surface, EffectKind kind, const RECT* rect, MakeOperand makeOperand) {
  const EffectWorkerTable* workers = GetEffectWorkers();
  // With no table installed or no surface, nothing is locked and the effect answers 1.
  if (surface == nullptr || workers == nullptr) {
    return 1;
  }
  if (surface->Lock() != 0) {
    return 1;
  }
  const CSurfaceLockGuard lock(*surface);
  const EffectWorker worker =
      IsKnownSurfaceType(surface->type) ? (*workers)[kind][surface->type] : nullptr;
  // A surface of unknown type, or a kind with no worker for it, is left untouched yet answers 0.
  // The operand is made only when a worker runs.
  if (worker != nullptr) {
    worker(*surface, rect, makeOperand());
  }
  return 0;
}

std::uint32_t ReadColour(const void* param) {
  // memcpy reads the four bytes whatever the parameter's alignment.
  std::uint32_t colour;
  std::memcpy(&colour, param, 4);
  return colour;
}

}  // namespace

void SetEffectWorkers(const EffectWorkerTable* workers) {
  // The release store here pairs with the acquire load in GetEffectWorkers, so any thread sees
  // whole a table that was filled before it was installed.
  installedWorkers.store(workers, std::memory_order_release);
}

const EffectWorkerTable* GetEffectWorkers() {
  return installedWorkers.load(std::memory_order_acquire);
}

std::uint32_t MakeEffectOperand(std::uint32_t colour, std::int32_t type) {
  // Type codes outside the table give 0.
  return IsKnownSurfaceType(type) ? kOperandMakers[type](colour) : 0;
}

int EffectFadeDispatch(CSurfaceInfo* surface, const RECT* rect, std::uint8_t level) {
  return RunEffect(surface, EFFECT_FADE, rect, [level] { return std::uint32_t{level}; });
}

int EffectNegateDispatch(CSurfaceInfo* surface, const RECT* rect) {
  return RunEffect(surface, EFFECT_NEGATE, rect, [] { return std::uint32_t{0}; });
}

int EffectMosaicDispatch(CSurfaceInfo* surface, const RECT* rect, std::int32_t blockSize) {
  if (blockSize < 1) {
    return 1;  // a block must cover at least one pixel
  }
  return RunEffect(surface, EFFECT_MOSAIC, rect,
                   [blockSize] { return static_cast<std::uint32_t>(blockSize); });
}

int CSurfaceInfo::Effect(EffectKind kind, const RECT* rect, const void* param) {
  const bool readsParam = kind == EFFECT_FADE || kind == EFFECT_ADD_COLOR ||
                          kind == EFFECT_SUB_COLOR || kind == EFFECT_MOSAIC;
  // Clear and negate never read param, so they accept null.
  if (readsParam && param == nullptr) {
    return 1;
  }
  switch (kind) {
    case EFFECT_CLEAR:
      // The fill colour and type are read inside the lock, at the moment the worker runs.
      return RunEffect(this, kind, rect, [this] { return MakeEffectOperand(fillColor, type); });
    case EFFECT_FADE:
      return EffectFadeDispatch(this, rect, *static_cast<const std::uint8_t*>(param));
    case EFFECT_ADD_COLOR:
    case EFFECT_SUB_COLOR:
      return RunEffect(this, kind, rect,
                       [this, param] { return MakeEffectOperand(ReadColour(param), type); });
    case EFFECT_NEGATE:
      return EffectNegateDispatch(this, rect);
    case EFFECT_MOSAIC: {
      std::int32_t blockSize;
      // The mosaic parameter is four bytes read as a signed count; fade reads a single byte.
      std::memcpy(&blockSize, param, 4);
      return EffectMosaicDispatch(this, rect, blockSize);
    }
    default:
      return 1;  // every value outside 0-5, with nothing locked
  }
}

}  // namespace tamskGameSDK3rd::Draw

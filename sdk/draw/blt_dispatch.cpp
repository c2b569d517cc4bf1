/*
 * Turns a two-plane command into one typed worker call. BltDispatch checks the kind and its
 * parameter. Route then locks the destination and then the source, finds the worker by the two
 * surface types and only then builds the kind's value. The lock guards release the source before
 * the destination on every return after locking. The exported per-kind dispatchers do the same
 * over the installed table, with a value already made.
 */
#include "sdk/draw/blt_dispatch.h"

#include "sdk/draw/surface_info.h"
#include "sdk/draw/surface_lock_guard.h"

namespace tamskGameSDK3rd::Draw {
namespace {

// The answer for a pair whose kind has no worker.
int NoWorkerAnswer(const BltWorkerTable& workers, BltKind kind, std::int32_t destination,
                   std::int32_t source) {
  // Example: a BLT_ADD between two surfaces of one type with no add worker answers 0 and draws
  // nothing. The same pair for BLT_ALPHA answers 2.
  switch (kind) {
    case BLT_ALPHA:
      return BLT_RESULT_UNSUPPORTED;  // equal types included
    case BLT_COPY:
      // A source without any copy draws nothing, whatever the destination.
      return workers.IsCopySource(source) ? BLT_RESULT_UNSUPPORTED : BLT_RESULT_DONE;
    default:
      return destination == source ? BLT_RESULT_DONE : BLT_RESULT_UNSUPPORTED;
  }
}

// Locks, routes and unlocks. `makeValue` runs with both surfaces locked.
template <BltKind K, class MakeValue>
int Route(const BltWorkerTable& workers, CSurfaceInfo* source, CSurfaceInfo* destination,
          const BltInfo* info, MakeValue makeValue) {
  // Checked before any lock, so a missing argument leaves both surfaces untouched.
  if (source == nullptr || destination == nullptr || info == nullptr) {
    return BLT_RESULT_FAILED;
  }
  // No guard exists yet, so a failed destination lock returns with nothing to release.
  if (destination->Lock() != 0) {
    return BLT_RESULT_FAILED;
  }
  const CSurfaceLockGuard destinationLock(*destination);
  // Returning here runs destinationLock's destructor, which releases the destination.
  if (source->Lock() != 0) {
    return BLT_RESULT_FAILED;
  }
  const CSurfaceLockGuard sourceLock(*source);
  const BltWorker<K> worker = workers.Find<K>(destination->type, source->type);
  if (worker == nullptr) {
    return NoWorkerAnswer(workers, K, destination->type, source->type);
  }
  // makeValue runs only here, once a worker is found, so a pair without a worker never converts a
  // key. The worker's own answer is dropped and 0 is returned.
  worker(*source, *destination, makeValue(), *info);
  return BLT_RESULT_DONE;
}

template <BltKind K>
int RouteValue(const BltWorkerTable& workers, CSurfaceInfo* source, CSurfaceInfo* destination,
               const BltInfo* info, const BltValue<K>& value) {
  // The lambda returns the ready value, so the kinds without a key share Route with the keyed
  // ones.
  return Route<K>(workers, source, destination, info, [&value] { return value; });
}

// RouteValue over the installed table; before the pixel workers are
// installed nothing is drawn.
template <BltKind K>
int RouteInstalled(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                   const BltValue<K>& value) {
  const BltWorkerTable* workers = GetBltWorkers();
  if (workers == nullptr) {
    return BLT_RESULT_FAILED;
  }
  return RouteValue<K>(*workers, source, destination, info, value);
}

// The low byte of the n-th int that `param` points at.
std::uint8_t ParamByte(const void* param, int n) {
  // Reads a whole int and keeps its low byte: 300 (0x12C) gives 44 (0x2C), and -1 gives 255.
  return static_cast<std::uint8_t>(static_cast<const std::int32_t*>(param)[n]);
}

}  // namespace

int BltCopyDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                    BltNoValue value) {
  return RouteInstalled<BLT_COPY>(source, destination, info, value);
}

int BltAddDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                   BltNoValue value) {
  return RouteInstalled<BLT_ADD>(source, destination, info, value);
}

int BltSubDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                   BltNoValue value) {
  return RouteInstalled<BLT_SUB>(source, destination, info, value);
}

int BltAddLevelDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                        std::uint8_t level) {
  return RouteInstalled<BLT_ADD_LEVEL>(source, destination, info, level);
}

int BltSubLevelDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                        std::uint8_t level) {
  return RouteInstalled<BLT_SUB_LEVEL>(source, destination, info, level);
}

int BltAlphaDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                     BltNoValue value) {
  return RouteInstalled<BLT_ALPHA>(source, destination, info, value);
}

int BltBlendDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                     std::uint8_t alpha) {
  return RouteInstalled<BLT_BLEND>(source, destination, info, alpha);
}

int BltBlend2Dispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                      BltBlend2Factors factors) {
  return RouteInstalled<BLT_BLEND2>(source, destination, info, factors);
}

int BltDispatch(const BltWorkerTable& workers, CSurfaceInfo& destination,
                const BltCommand& command) {
  CSurfaceInfo* const source = command.source;
  CSurfaceInfo* const target = &destination;
  const BltInfo* const info = command.info;
  const void* const param = command.param;
  // The keyed kinds convert the key once both surfaces are locked.
  const auto key = [source, target] {
    return MakeBltKey(source->colorKey, source->type, target->type);
  };
  const bool needsParam = command.kind == BLT_ADD_LEVEL || command.kind == BLT_SUB_LEVEL ||
                          command.kind == BLT_ADD_LEVEL_COLORKEY ||
                          command.kind == BLT_SUB_LEVEL_COLORKEY || command.kind == BLT_BLEND ||
                          command.kind == BLT_BLEND_COLORKEY || command.kind == BLT_BLEND2 ||
                          command.kind == BLT_BLEND2_COLORKEY;
  // Checked before any lock, so a level or blend kind without its ints answers 1 and touches no
  // surface.
  if (needsParam && param == nullptr) {
    return BLT_RESULT_FAILED;
  }
  switch (command.kind) {
    case BLT_COPY:
      return RouteValue<BLT_COPY>(workers, source, target, info, {});
    case BLT_ADD:
      return RouteValue<BLT_ADD>(workers, source, target, info, {});
    case BLT_SUB:
      return RouteValue<BLT_SUB>(workers, source, target, info, {});
    case BLT_ADD_LEVEL:
      return RouteValue<BLT_ADD_LEVEL>(workers, source, target, info, ParamByte(param, 0));
    case BLT_SUB_LEVEL:
      return RouteValue<BLT_SUB_LEVEL>(workers, source, target, info, ParamByte(param, 0));
    case BLT_ALPHA:
      return RouteValue<BLT_ALPHA>(workers, source, target, info, {});
    case BLT_BLEND:
      return RouteValue<BLT_BLEND>(workers, source, target, info, ParamByte(param, 0));
    case BLT_BLEND2:
      return RouteValue<BLT_BLEND2>(workers, source, target, info,
                                    {ParamByte(param, 0), ParamByte(param, 1)});
    case BLT_COLORKEY:
      return Route<BLT_COLORKEY>(workers, source, target, info, key);
    case BLT_ADD_COLORKEY:
      return Route<BLT_ADD_COLORKEY>(workers, source, target, info, key);
    case BLT_SUB_COLORKEY:
      return Route<BLT_SUB_COLORKEY>(workers, source, target, info, key);
    case BLT_ADD_LEVEL_COLORKEY:
      // The level comes before the key in BltLevelKey but after it in BltBlendKey and
      // BltBlend2Key; each brace list follows its struct's order.
      return Route<BLT_ADD_LEVEL_COLORKEY>(workers, source, target, info, [&] {
        return BltLevelKey{ParamByte(param, 0), key()};
      });
    case BLT_SUB_LEVEL_COLORKEY:
      return Route<BLT_SUB_LEVEL_COLORKEY>(workers, source, target, info, [&] {
        return BltLevelKey{ParamByte(param, 0), key()};
      });
    case BLT_BLEND_COLORKEY:
      return Route<BLT_BLEND_COLORKEY>(workers, source, target, info, [&] {
        return BltBlendKey{key(), ParamByte(param, 0)};
      });
    case BLT_BLEND2_COLORKEY:
      return Route<BLT_BLEND2_COLORKEY>(workers, source, target, info, [&] {
        return BltBlend2Key{key(), ParamByte(param, 0), ParamByte(param, 1)};
      });
    default:
      // Refused before any lock is taken.
      return BLT_RESULT_FAILED;  // 11 to 13 and every value outside 0 to 17
  }
}

// Routes exactly as BltDispatch does, with this surface as the destination. A null source or info
// in the command answers 1 from Route.
int CSurfaceInfo::Blt(BltCommand command) {
  const BltWorkerTable* workers = GetBltWorkers();
  if (workers == nullptr) {
    return BLT_RESULT_FAILED;  // no pixel workers installed: nothing drawn
  }
  return BltDispatch(*workers, *this, command);
}

}  // namespace tamskGameSDK3rd::Draw

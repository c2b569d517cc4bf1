// The morph command: the (kind, destination type, source type) -> worker
// table built from the route list (morph_routes.h), which the pixel-worker
// library fills in and installs (InstallMorphWorkers, sdk/draw/effects), and
// the dispatchers that lock both surfaces, pick the worker of the pair and
// run it. CSurfaceInfo::Morph is defined here too.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "sdk/draw/blt_command.h"
#include "sdk/draw/morph_info.h"
#include "sdk/draw/surface_type.h"

namespace tamskGameSDK3rd::Draw {

class CSurfaceInfo;

// Draws the source texture-mapped onto the polygon of `info`; both
// surfaces are locked and of the worker's types. `value` is the source's
// colour key laid out as one source pixel (memory order from the low byte)
// for the colour-key workers, and unused by the others. Answers -1 for a
// null `info`, else 0, whether or not anything was drawn.
using MorphWorker = int (*)(const CSurfaceInfo& source, CSurfaceInfo& destination,
                            std::uint32_t value, const MorphInfo* info);

// One row of the route list with its worker.
struct MorphRoute {
  BltKind kind;
  SurfaceType destination;
  SurfaceType source;
  MorphWorker worker;
  const char* name;
};

// The three kinds a morph command knows.
inline constexpr std::array<BltKind, 3> kMorphKinds{BLT_COPY, BLT_COLORKEY, BLT_ALPHA};

class MorphWorkerTable {
 public:
  explicit MorphWorkerTable(std::span<const MorphRoute> routes);

  // Null for a kind other than the three, a pair without a worker, or codes
  // outside the format table.
  const MorphRoute* Find(std::int32_t kind, std::int32_t destination, std::int32_t source) const;

 private:
  std::array<std::array<std::array<const MorphRoute*, kSurfaceTypeCount>, kSurfaceTypeCount>,
             kMorphKinds.size()>
      routes_{};
};

// Set once at start-up by the pixel-worker library; null until then, and
// every morph then draws nothing and answers 1.
void SetMorphWorkers(const MorphWorkerTable* workers);
const MorphWorkerTable* GetMorphWorkers();

// Lock the destination, then the source, run the worker of the pair and
// unlock the source, then the destination. 0 once a worker ran, and for two
// surfaces of one type without a worker; 1 for a null surface, no installed
// table or a failed lock; 2 for a pair of different types without a worker.
// `operation` carries nothing for these kinds.
int MorphCopyDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const MorphInfo* info,
                      std::uint8_t operation);
int MorphAlphaDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const MorphInfo* info,
                       std::uint8_t operation);

// What CSurfaceInfo::Morph does, over a given table of workers: BLT_COPY
// and BLT_ALPHA as the dispatchers above, BLT_COLORKEY the same with the
// source's colour key laid out as a source pixel (as for blits), every other
// kind 1 with nothing locked.
int MorphDispatch(const MorphWorkerTable& workers, CSurfaceInfo& destination,
                  const BltCommand& command);

}  // namespace tamskGameSDK3rd::Draw

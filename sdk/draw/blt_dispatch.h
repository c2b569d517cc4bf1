// The sub-dispatchers of the two-plane command: each locks the destination,
// then the source, picks the worker of its kind by the two surface types,
// runs it and unlocks the source, then the destination. They answer 0 once a
// worker ran (whatever it answered) and also for a same-format pair without
// a worker, 1 when a lock fails or an argument is missing, 2 when the pair
// of different types has no worker. CSurfaceInfo::Blt hands them the kinds
// without colour key and routes the keyed kinds the same way itself.
#pragma once

#include <cstdint>

#include "sdk/draw/blt_command.h"
#include "sdk/draw/blt_values.h"
#include "sdk/draw/blt_worker_table.h"

namespace tamskGameSDK3rd::Draw {

class CSurfaceInfo;

int BltCopyDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                    BltNoValue value);
int BltAddDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                   BltNoValue value);
int BltSubDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                   BltNoValue value);
int BltAddLevelDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                        std::uint8_t level);
int BltSubLevelDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                        std::uint8_t level);
// Locks before it checks the pair, like the others.
int BltAlphaDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                     BltNoValue value);
int BltBlendDispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                     std::uint8_t alpha);
int BltBlend2Dispatch(CSurfaceInfo* source, CSurfaceInfo* destination, const BltInfo* info,
                      BltBlend2Factors factors);

// What CSurfaceInfo::Blt does, over a given table of workers.
int BltDispatch(const BltWorkerTable& workers, CSurfaceInfo& destination,
                const BltCommand& command);

}  // namespace tamskGameSDK3rd::Draw

#include "sdk/draw/effects/row_kernel.h"

#include "platform/kernel/cpuid.h"
#include "sdk/draw/cpu_feature.h"

namespace tamskGameSDK3rd::Draw {

RowKernel SelectedRowKernel() {
  static const bool avx2 = platform::ProbeAVX2();
  static const bool avx512bw = platform::ProbeAVX512BW();
  // GetInstance creates the instance on first use; it is never null.
  return RowKernelFor(CCPUFeature::GetInstance()->GetFlags(), avx2, avx512bw);
}

}  // namespace tamskGameSDK3rd::Draw

#include "sdk/draw/effects/row_kernel.h"

#include "sdk/draw/cpu_feature.h"

namespace tamskGameSDK3rd::Draw {

RowKernel SelectedRowKernel() {
  // GetInstance creates the instance on first use; it is never null.
  return RowKernelFor(CCPUFeature::GetInstance()->GetFlags());
}

}  // namespace tamskGameSDK3rd::Draw

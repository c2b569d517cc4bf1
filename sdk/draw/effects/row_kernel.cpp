/*
 * Maps the processor code the platform chose to the row kernel the workers run, one enumerator to
 * one kernel.
 */
#include "sdk/draw/effects/row_kernel.h"

#include "platform/kernel/cpuid.h"

namespace tamskGameSDK3rd::Draw {

RowKernel SelectedRowKernel() {
  switch (platform::ChosenProcessorCode()) {
    case platform::ProcessorCode::Plain:
      return RowKernel::Generic;
    case platform::ProcessorCode::Sse2:
      return RowKernel::Sse2;
    case platform::ProcessorCode::Avx2:
      return RowKernel::Avx2;
  }
  // A code outside the three cases above falls back to the generic instance.
  return RowKernel::Generic;
}

}  // namespace tamskGameSDK3rd::Draw

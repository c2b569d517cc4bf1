/*
 * The base bind throws, so only the member-function variants, which override it, accept a new
 * object.
 */
#include "sdk/core/function_callback.h"

#include "sdk/core/exceptions.h"

namespace tamskGameSDK3rd {

void function_callback::bind(void*) {
  throw OKR::CRuntimeException("メンバ関数へのfunction_callbackに対してbindを行なった");
}

}  // namespace tamskGameSDK3rd

// The colour-keyed morphs: a texel equal to the source's colour key leaves
// its destination pixel alone; every other one is drawn as the morph copy
// draws it. The key is compared on the raw texel as for two-plane colour
// keys (blt_color_key.h): the whole word of the plain 16-bit formats, the
// colour word of the 16-bit alpha formats, three bytes of the 24-bit and
// 32-bit alpha formats, all four bytes of the X formats.
#include "sdk/draw/effects/blt_color_key.h"
#include "sdk/draw/effects/morph_frame.h"
#include "sdk/draw/effects/morph_workers.h"
#include "sdk/draw/morph_routes.h"

namespace tamskGameSDK3rd::Draw {

std::span<const MorphRoute> MorphColorKeyRoutes() {
#define KV_MORPH_COLORKEY(...) KV_MORPH_ROUTE_TO(ColorKeyPixel, __VA_ARGS__)
  static const MorphRoute routes[] = {KV_MORPH_COLORKEY_ROUTES(KV_MORPH_COLORKEY)};
#undef KV_MORPH_COLORKEY
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw

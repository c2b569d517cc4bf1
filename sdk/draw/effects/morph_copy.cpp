// The morph copies: each destination pixel the polygon covers becomes its
// texel converted as a two-plane copy converts it (pixel_convert.h): within
// a format every byte the pixel carries, 16-bit alpha pixels without their
// spare byte; a plain 16-bit source gives level 15; an alpha source onto its
// plain twin loses its alpha (an RGB555 word its bit 15); a plain byte
// source gives alpha 255, with red and blue exchanged between the orders.
#include "sdk/draw/effects/blt_copy.h"
#include "sdk/draw/effects/morph_frame.h"
#include "sdk/draw/effects/morph_workers.h"
#include "sdk/draw/morph_routes.h"

namespace tamskGameSDK3rd::Draw {

std::span<const MorphRoute> MorphCopyRoutes() {
#define KV_MORPH_COPY(...) KV_MORPH_ROUTE_TO(CopyPixel, __VA_ARGS__)
  static const MorphRoute routes[] = {KV_MORPH_COPY_ROUTES(KV_MORPH_COPY)};
#undef KV_MORPH_COPY
  return routes;
}

}  // namespace tamskGameSDK3rd::Draw

/*
 * Orders draws for sorting: solid things first, then see-through ones from far to near, so that
 * they blend over what lies behind. Among solid ones, backdrops come last, smaller before larger.
 */
#include "app/window/core/draw_order.hpp"

namespace yearling {

bool draws_before(const DrawOrderKey& a, const DrawOrderKey& b) {
    if (a.see_through != b.see_through) return b.see_through;
    if (a.see_through) return a.distance > b.distance;
    const bool backdrop_a = a.radius >= kBackdropRadius;
    const bool backdrop_b = b.radius >= kBackdropRadius;
    if (backdrop_a != backdrop_b) return backdrop_b;
    if (backdrop_a) return a.radius < b.radius;
    // Within one distance band, nearness gives way to grouping by program and mesh.
    const int band_a = static_cast<int>(a.distance / kDrawOrderBand);
    const int band_b = static_cast<int>(b.distance / kDrawOrderBand);
    if (band_a != band_b) return band_a < band_b;
    if (a.program != b.program) return a.program < b.program;
    return a.mesh < b.mesh;
}

} // namespace yearling

#pragma once
// DrawOrder: the order of the 3D view's draws. Solid things near to far in bands of a few metres, and by
// program and mesh within a band: a software renderer's cost is its pixels, and the depth test throws
// away what nearer things hide before it is shaded, while the bands keep program and buffer changes few.
// See-through things after every solid one, far to near, so that each blends over what lies behind it.
#include <cstdint>

namespace yearling {

inline constexpr float kDrawOrderBand = 6.0f; // metres

struct DrawOrderKey {
    bool see_through = false;
    float distance = 0.0f;   // from the eye to the thing's nearest point (0 when the eye is inside it)
    unsigned program = 0;    // the mesh features it is drawn with
    std::uintptr_t mesh = 0; // the buffer it draws from
};

bool draws_before(const DrawOrderKey& a, const DrawOrderKey& b); // a strict weak order

} // namespace yearling

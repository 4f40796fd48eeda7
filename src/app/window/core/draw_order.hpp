#pragma once
// DrawOrder: the order of the 3D view's draws. Solid things near to far in bands of a few metres, and by
// program and mesh within a band: a software renderer's cost is its pixels, and the depth test throws
// away what nearer things hide before it is shaded, while the bands keep program and buffer changes few.
// Backdrops (solid things as big as a field: the ground) after the other solid things, smaller first: seen
// from inside, their distance says nothing, and drawn first they would be shaded under everything that
// stands on them, and under a smaller patch of ground laid over them. See-through things after every solid
// one, far to near, so that each blends over what lies behind it.
#include <cstdint>

namespace yearling {

inline constexpr float kDrawOrderBand = 6.0f;   // metres
inline constexpr float kBackdropRadius = 30.0f; // metres: a thing this big is a backdrop

struct DrawOrderKey {
    bool see_through = false;
    float distance = 0.0f;   // from the eye to the thing's nearest point (0 when the eye is inside it)
    unsigned program = 0;    // the mesh features it is drawn with
    std::uintptr_t mesh = 0; // the buffer it draws from
    float radius = 0.0f;     // of its bounding sphere
};

bool draws_before(const DrawOrderKey& a, const DrawOrderKey& b); // a strict weak order

} // namespace yearling

/*
 * Tests oriented boxes against each other, along a motion and against a ray, keeping no state
 * between calls. The two box tests rest on separating axes: convex boxes are apart exactly when
 * their projections on some face normal or edge cross product are. The overlap test works in the
 * first box's frame, the sweep turns each axis into an interval of the motion, and the ray test
 * clips against pairs of faces. Rotations must be unit quaternions.
 */
#include "platform/physics/box_math.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace yearling {

namespace {

constexpr float kParallel = 1e-6f; // edge pairs this close to parallel give no axis of their own

struct Axes {
    std::array<glm::vec3, 3> a;
    std::array<glm::vec3, 3> b;
};

Axes axes_of(const OrientedBox& a, const OrientedBox& b) {
    Axes out;
    for (int i = 0; i < 3; ++i) {
        glm::vec3 unit(0.0f);
        unit[i] = 1.0f;
        out.a[static_cast<std::size_t>(i)] = a.rotation * unit;
        out.b[static_cast<std::size_t>(i)] = b.rotation * unit;
    }
    return out;
}

// Half the length of the box's projection on a unit direction. With half (1, 2, 3), world axes and
// along (0.6, 0.8, 0) it is 0.6 + 1.6 = 2.2.
float radius(const std::array<glm::vec3, 3>& axes, glm::vec3 half, glm::vec3 along) {
    return half.x * std::abs(glm::dot(axes[0], along)) + half.y * std::abs(glm::dot(axes[1], along)) +
           half.z * std::abs(glm::dot(axes[2], along));
}

// Calls visit(axis) for the 15 separating axes of two boxes (unit length), until it returns false.
template <class Visit> bool each_axis(const Axes& axes, Visit&& visit) {
    for (const glm::vec3& axis : axes.a)
        if (!visit(axis)) return false;
    for (const glm::vec3& axis : axes.b)
        if (!visit(axis)) return false;
    for (const glm::vec3& x : axes.a)
        for (const glm::vec3& y : axes.b) {
            const glm::vec3 cross = glm::cross(x, y);
            const float length = glm::length(cross);
            // Dividing by a length near zero would give a meaningless axis; for parallel edges the
            // face normals already decide.
            if (length < kParallel) continue;
            if (!visit(cross / length)) return false;
        }
    return true;
}

} // namespace

bool boxes_overlap(const OrientedBox& a, const OrientedBox& b, float margin) {
    // The 15 axes in a's frame, with b's axes as the columns of r (the test every overlap of a trigger runs).
    const glm::vec3 ea = glm::max(a.half + margin, glm::vec3(0.0f));
    // Both boxes take the margin, so two with half 0.5 and margin 0.1, aligned face to face, meet
    // up to about 1.2 between centres. The clamp keeps a large negative margin from turning a box
    // inside out.
    const glm::vec3 eb = glm::max(b.half + margin, glm::vec3(0.0f));
    const glm::mat3 ua = glm::mat3_cast(a.rotation);
    const glm::mat3 ub = glm::mat3_cast(b.rotation);
    float r[3][3], abs_r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Component of b's axis j along a's axis i, which lets the tests below use plain
            // products instead of building each axis.
            r[i][j] = glm::dot(ua[i], ub[j]);
            abs_r[i][j] = std::abs(r[i][j]) + kParallel; // edges near parallel make no axis of their own
        }
    const glm::vec3 between = b.center - a.center;
    const float t[3] = {glm::dot(between, ua[0]), glm::dot(between, ua[1]), glm::dot(between, ua[2])};
    // b's centre inside a: they overlap, whatever the axes say (the usual answer for a trigger's boxes).
    if (std::abs(t[0]) <= ea[0] && std::abs(t[1]) <= ea[1] && std::abs(t[2]) <= ea[2]) return true;
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > ea[i] + eb[0] * abs_r[i][0] + eb[1] * abs_r[i][1] + eb[2] * abs_r[i][2])
            return false;
    for (int j = 0; j < 3; ++j)
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >
            ea[0] * abs_r[0][j] + ea[1] * abs_r[1][j] + ea[2] * abs_r[2][j] + eb[j])
            return false;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is a's edge i crossed with b's edge j. Neither edge's own extent projects
            // onto it, so two terms per box remain, and it needs no unit length because both sides
            // of the comparison scale alike.
            const float ra = ea[i1] * abs_r[i2][j] + ea[i2] * abs_r[i1][j];
            const float rb = eb[j1] * abs_r[i][j2] + eb[j2] * abs_r[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

std::optional<BoxHit> sweep_box(const OrientedBox& moving, glm::vec3 motion, const OrientedBox& still,
                                float tolerance) {
    const glm::vec3 half_a = glm::max(moving.half - tolerance, glm::vec3(0.0f));
    const glm::vec3 half_b = glm::max(still.half - tolerance, glm::vec3(0.0f));
    const glm::vec3 between = still.center - moving.center;
    const Axes axes = axes_of(moving, still);
    // The boxes overlap only while all axes do, so enter keeps the latest start and exit the
    // earliest end, both as fractions of the motion.
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    glm::vec3 enter_normal(0.0f);
    float least_depth = std::numeric_limits<float>::infinity();
    glm::vec3 least_normal(0.0f);
    const bool apart = !each_axis(axes, [&](glm::vec3 axis) {
        const float d = glm::dot(between, axis);
        const float r = radius(axes.a, half_a, axis) + radius(axes.b, half_b, axis);
        const float v = glm::dot(motion, axis);
        // The normal faces the moving box: away from the still one's centre along this axis.
        if (r - std::abs(d) < least_depth) {
            least_depth = r - std::abs(d);
            least_normal = d > 0.0f ? -axis : axis;
        }
        if (std::abs(v) < 1e-12f) return std::abs(d) < r; // never closes on this axis
        // With d = 3, r = 1 and v = 4 the projections overlap from t0 = 0.5 to t1 = 1. A negative
        // v yields them in reverse, hence the swap.
        float t0 = (d - r) / v;
        float t1 = (d + r) / v;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enter_normal = v > 0.0f ? -axis : axis;
        }
        exit = std::min(exit, t1);
        return enter < exit;
    });
    // An exit at or before 0 means the overlap lies behind the start; an enter above 1 lies past
    // the end of the motion.
    if (apart || exit <= 0.0f || enter > 1.0f) return std::nullopt;
    if (enter >= 0.0f) return BoxHit{enter, enter_normal};
    // Inside already: held only against going deeper.
    if (glm::dot(motion, least_normal) < 0.0f) return BoxHit{0.0f, least_normal};
    // A zero motion ends here too when the boxes overlap, since no axis has then set enter.
    return std::nullopt;
}

std::optional<float> ray_box(glm::vec3 origin, glm::vec3 direction, const OrientedBox& box) {
    // The conjugate undoes a unit rotation, so in this frame the box is aligned with the axes and
    // centred on the origin.
    const glm::quat inverse = glm::conjugate(box.rotation);
    const glm::vec3 from = inverse * (origin - box.center);
    const glm::vec3 along = inverse * direction;
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces would divide by nearly zero; it either misses outright or
        // is not limited by this axis.
        if (std::abs(along[axis]) < 1e-12f) {
            if (std::abs(from[axis]) > box.half[axis]) return std::nullopt;
            continue;
        }
        float t0 = (-box.half[axis] - from[axis]) / along[axis];
        float t1 = (box.half[axis] - from[axis]) / along[axis];
        if (t0 > t1) std::swap(t0, t1);
        // With half 1, from -5 and along 1, the ray is between the faces from 4 to 6, so near
        // rises to at least 4.
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return std::nullopt;
    }
    // Negative when the origin is inside or the box lies behind it, and both count as a miss;
    // starting exactly on the entry face gives 0.
    if (near < 0.0f) return std::nullopt;
    return near;
}

} // namespace yearling

// The exact box tests the physics decides with: overlaps (touching counts), a moving box against a still one
// (where it stops, which face holds it, leaving a box it starts in), without Bullet.
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/physics/box_math.hpp"

namespace yearling {
namespace {

// The second argument holds half sizes, so a half of 0.5 makes a cube of side 1. The turn is about
// the vertical axis.
OrientedBox box(glm::vec3 center, glm::vec3 half, float yaw_degrees = 0.0f) {
    return {center, glm::angleAxis(glm::radians(yaw_degrees), glm::vec3(0.0f, 1.0f, 0.0f)), half};
}

TEST(BoxMath, OverlapCountsTouchingAndGrowsWithTheMargin) {
    const OrientedBox unit = box({0, 0, 0}, glm::vec3(0.5f));
    struct Case {
        const char* name;
        OrientedBox other;
        float margin;
        bool overlap;
    };
    // The unit box ends at x 0.5. At 1.05 the other begins at 0.55, a gap of 0.05 that a margin of
    // 0.03 closes only by counting for both boxes (0.06). Turned by 45 degrees, a box reaches
    // 0.707 along x: from 1.6 it begins at 0.893 and is clear, from 1.2 it begins at 0.493 and
    // just overlaps.
    const Case cases[] = {
        {"inside", box({0.2f, 0, 0}, glm::vec3(0.5f)), 0.0f, true},
        {"face to face", box({1.0f, 0, 0}, glm::vec3(0.5f)), 0.0f, true},
        {"a hair apart", box({1.001f, 0, 0}, glm::vec3(0.5f)), 0.0f, false},
        {"apart, within the margin", box({1.05f, 0, 0}, glm::vec3(0.5f)), 0.03f, true},
        {"beside a turned box's corner", box({1.6f, 0, 0}, glm::vec3(0.5f), 45.0f), 0.0f, false},
        {"into a turned box's corner", box({1.6f, 0, 1.0f}, glm::vec3(0.5f), 45.0f), 0.0f, false},
        {"the turned box's corner in", box({1.2f, 0, 0}, glm::vec3(0.5f), 45.0f), 0.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boxes_overlap(unit, c.other, c.margin), c.overlap) << c.name;
        // The answer must not depend on which box comes first.
        EXPECT_EQ(boxes_overlap(c.other, unit, c.margin), c.overlap) << c.name << " (swapped)";
    }
}

TEST(BoxMath, AMovingBoxStopsWhereItMeetsTheFaceAndTheNormalFacesIt) {
    const OrientedBox wall = box({0, 0.5f, 5.0f}, {2.0f, 0.5f, 0.1f});
    const OrientedBox mover = box({0, 0.5f, 0}, {0.4f, 0.5f, 1.0f});
    const auto hit = sweep_box(mover, {0, 0, 8.0f}, wall, 0.0f);
    ASSERT_TRUE(hit);
    // The wall's near face is at 4.9 and the mover's front at 1.0, so it travels 3.9 of its 8
    // units: fraction 0.4875.
    EXPECT_NEAR(hit->fraction, (5.0f - 0.1f - 1.0f) / 8.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);
    // A path of 3.8 ends 0.1 before the face.
    EXPECT_FALSE(sweep_box(mover, {0, 0, 3.8f}, wall, 0.0f)) << "stops short of it";
    EXPECT_FALSE(sweep_box(mover, {0, 0, -8.0f}, wall, 0.0f)) << "going away";
    // This mover begins at x 2.6, beyond the wall's end at 2.0.
    EXPECT_FALSE(sweep_box(box({3.0f, 0.5f, 0}, {0.4f, 0.5f, 1.0f}), {0, 0, 8.0f}, wall, 0.0f))
        << "passes beside";
    // Its underside and the wall's top are both at height 1.0, so moving along a face in contact
    // is no hit.
    EXPECT_FALSE(sweep_box(box({0, 1.2f, 0}, {0.4f, 0.2f, 1.0f}), {0, 0, 8.0f}, wall, 0.0f)) << "passes over";
}

TEST(BoxMath, ATurnedWallHoldsWithItsOwnFace) {
    const OrientedBox wall = box({0, 0.5f, 5.0f}, {10.0f, 0.5f, 0.1f}, 45.0f);
    const auto hit = sweep_box(box({0, 0.5f, 0}, glm::vec3(0.4f)), {0, 0, 8.0f}, wall, 0.0f);
    ASSERT_TRUE(hit);
    // The wall's own -Z side, turned with it, faces the mover. A dot product of 1 with it means
    // the normal follows the wall's turn rather than a world axis.
    const glm::vec3 face = wall.rotation * glm::vec3(0, 0, -1.0f);
    EXPECT_NEAR(glm::dot(hit->normal, face), 1.0f, 1e-4f);
}

TEST(BoxMath, BoxesRestingFaceToFaceWithinTheToleranceSlideFreely) {
    const OrientedBox ground = box({0, -0.05f, 0}, {120.0f, 0.05f, 120.0f});
    const OrientedBox horse = box({0, 0.9f, 0}, {0.4f, 0.9f, 1.1f}, 30.0f);
    // The horse's underside and the ground's top are both at height 0. Without this rule a box
    // standing on the ground could not move along it.
    EXPECT_FALSE(sweep_box(horse, {3.0f, 0, 4.0f}, ground, 1e-4f));
    const auto down = sweep_box(horse, {0, -0.5f, 0}, ground, 1e-4f);
    ASSERT_TRUE(down) << "but not into it";
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-5f);
}

TEST(BoxMath, ABoxStartedInsideMayLeaveButNotGoDeeper) {
    const OrientedBox rock = box({0, 0.5f, 0.5f}, {1.0f, 0.5f, 1.0f});
    // The boxes overlap by 1.4 along x, 0.95 along y (from 0.05 to 1.0) and 1.6 along z, so the
    // shortest way out is up.
    const OrientedBox horse = box({0, 0.95f, 0}, {0.4f, 0.9f, 1.1f}); // least deep along y: 0.35
    EXPECT_FALSE(sweep_box(horse, {0, 0, 3.0f}, rock, 0.0f)) << "across the least deep axis";
    EXPECT_FALSE(sweep_box(horse, {0, 1.0f, 0}, rock, 0.0f)) << "out";
    const auto deeper = sweep_box(horse, {0, -0.2f, 0}, rock, 0.0f);
    ASSERT_TRUE(deeper);
    // Exactly zero: the move is refused from its start, with the normal pointing along the way
    // out.
    EXPECT_EQ(deeper->fraction, 0.0f);
    EXPECT_NEAR(deeper->normal.y, 1.0f, 1e-5f);
}

TEST(BoxMath, RaysHitTheNearFaceAndNotFromInside) {
    const OrientedBox target = box({0, 0, 10.0f}, glm::vec3(1.0f), 45.0f);
    const auto distance = ray_box({0, 0, 0}, {0, 0, 1.0f}, target);
    ASSERT_TRUE(distance);
    // Turned by 45 degrees, the cube points an edge at the ray, 1.414 before its centre, so the
    // hit is at about 8.586.
    EXPECT_NEAR(*distance, 10.0f - std::sqrt(2.0f), 1e-4f);
    EXPECT_FALSE(ray_box({0, 0, 10.0f}, {0, 0, 1.0f}, target));
    // At x 5 the ray passes well outside the cube's reach of 1.414.
    EXPECT_FALSE(ray_box({5.0f, 0, 0}, {0, 0, 1.0f}, target));
}

} // namespace
} // namespace yearling

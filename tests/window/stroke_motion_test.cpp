// The stroked foal's motion: its head turns round toward the hand, which no other state does.
#include <cmath>
#include <map>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "app/window/core/model_catalog.hpp"
#include "app/window/core/pose.hpp"

namespace yearling::testing {
namespace {

// How far the head looks sideways: the angle of its forward from the body's vertical plane, in degrees.
float head_yaw(const Pose& pose) {
    const glm::vec3 ahead = pose.joint(Joint::Head) * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(std::abs(ahead.x), std::abs(ahead.z)));
}

TEST(StrokeMotion, StrokingTurnsTheHeadAsideWhileStandingAndEatingDoNot) {
    const Model horse = *named_model("horse");
    struct Case {
        std::map<std::string, bool> parameters;
        float least;
        float most;
    } cases[] = {{{}, 0.0f, 1.0f},
                 {{{"Food", true}}, 0.0f, 5.0f}, // the chew grinds a little from side to side
                 {{{"Stroke", true}}, 25.0f, 45.0f},
                 {{{"Stroke", true}, {"isRelax", true}}, 25.0f, 45.0f}};
    for (const Case& c : cases)
        for (int i = 0; i < 60; ++i) {
            const float yaw = head_yaw(pose_of(horse, c.parameters, i / 30.0));
            EXPECT_GE(yaw, c.least) << c.parameters.size() << " at " << i;
            EXPECT_LE(yaw, c.most) << c.parameters.size() << " at " << i;
        }
}

TEST(StrokeMotion, PropsDoNotTurnForAStroke) {
    const Model brush = *named_model("dandy_brush");
    const Pose pose = pose_of(brush, {{"Stroke", true}}, 1.0);
    EXPECT_EQ(pose.joint(Joint::Head), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace
} // namespace yearling::testing

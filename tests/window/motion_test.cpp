// Animator parameters shown as motion: gaits, grazing, lying down, spinning pickups.
#include <cmath>
#include <map>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "app/window/core/model_catalog.hpp"
#include "app/window/core/pose.hpp"

namespace yearling::testing {
namespace {

using Parameters = std::map<std::string, bool>;

// Turns rotations into unsigned degrees so that motion can be tested as ranges. The widest helper
// asks for a pose at 120 moments, 1/60 second apart, and keeps the largest turn of one joint. The
// tests pass named on/off parameters and compare the result with limits for gaits, single states,
// pickups and props. Time is an argument of each call, so no test waits for a clock.
float degrees(const glm::quat& q) {
    return glm::degrees(glm::angle(q));
}

// The widest turn a joint makes over two seconds.
float widest(const Model& model, const Parameters& parameters, Joint joint) {
    // One moment would not do: a swinging leg passes through rest, where its turn is close to
    // zero.
    float most = 0.0f;
    for (int i = 0; i < 120; ++i)
        most = std::max(most, degrees(pose_of(model, parameters, i / 60.0).joint(joint)));
    return most;
}

TEST(Motion, FasterGaitsSwingTheLegsFasterAndWider) {
    // The bands for walk, trot and gallop rise without overlapping beyond the shared edge at 25,
    // so a swing inside one tells the gait. A parameter set to false has to give the same
    // stillness as an absent one.
    struct Case {
        Parameters parameters;
        float min_swing;
        float max_swing;
    } cases[] = {
        {{}, 0.0f, 0.5f},
        {{{"Walk", true}}, 15.0f, 25.0f},
        {{{"Trot", true}}, 25.0f, 35.0f},
        {{{"Gallop", true}}, 38.0f, 48.0f},
        {{{"Walk", true}, {"Gallop", true}}, 38.0f, 48.0f}, // the fastest wins
        {{{"Walk", false}}, 0.0f, 0.5f},
    };
    const Model horse = *named_model("horse");
    for (const Case& c : cases) {
        const float swing = widest(horse, c.parameters, Joint::LegFrontLeft);
        EXPECT_GE(swing, c.min_swing) << c.parameters.size();
        EXPECT_LE(swing, c.max_swing) << c.parameters.size();
    }
    // The swings above show only how wide a gait is; the cycle rates show that it is also faster.
    EXPECT_LT(gait_of({{"Walk", true}}).cycles_per_second, gait_of({{"Trot", true}}).cycles_per_second);
    EXPECT_LT(gait_of({{"Trot", true}}).cycles_per_second, gait_of({{"Gallop", true}}).cycles_per_second);
}

TEST(Motion, EachStateMovesItsOwnJoints) {
    const Model horse = *named_model("horse");
    struct Case {
        const char* parameter;
        float head_at_least; // degrees of the head's turn at some moment
        // A limit of 0 asks nothing of the body, since the angle is never negative.
        float body_at_least; // degrees of the whole body's turn
    } cases[] = {{"Food", 30.0f, 0.0f},
                 {"Attack", 10.0f, 20.0f},
                 {"Dead", 10.0f, 80.0f},
                 {"Fighting", 10.0f, 0.0f},
                 {"isRelax", 12.0f, 0.0f}};
    for (const Case& c : cases) {
        const Parameters on{{c.parameter, true}};
        EXPECT_GE(widest(horse, on, Joint::Head), c.head_at_least) << c.parameter;
        // The body's turn is a field of the pose and not a joint, so the widest helper cannot
        // measure it. This samples one second in the same way.
        float body = 0.0f;
        for (int i = 0; i < 60; ++i)
            body = std::max(body, degrees(pose_of(horse, on, i / 60.0).body));
        EXPECT_GE(body, c.body_at_least) << c.parameter;
    }
    // Lying down lifts the model so that its side, not its middle, rests on the ground.
    EXPECT_GT(pose_of(horse, {{"Dead", true}}, 1.0).lift.y, 0.1f);
}

TEST(Motion, PickupsSpinAndPropsIgnoreParameters) {
    const Model coin = *named_model("coin");
    // Compares two moments half a second apart, so the coin need not start at an angle of zero.
    EXPECT_GT(std::abs(degrees(pose_of(coin, {}, 0.5).joint(Joint::Spinner)) -
                       degrees(pose_of(coin, {}, 0.0).joint(Joint::Spinner))),
              10.0f);
    const Model tree = *named_model("tree");
    // On the horse, these parameters swing the legs by 38 degrees or more and turn the body by at
    // least 80. The tree is not an animal, so its body must neither turn nor lift.
    const Pose still = pose_of(tree, {{"Gallop", true}, {"Dead", true}}, 1.0);
    EXPECT_FLOAT_EQ(degrees(still.body), 0.0f);
    EXPECT_FLOAT_EQ(still.lift.y, 0.0f);
}

} // namespace
} // namespace yearling::testing

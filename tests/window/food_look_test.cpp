// The foods as the window shows them: held models that keep their own colours and read as their food, the
// pictures on buttons and shop cards, and the foal's eating motion, eased in and out.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "app/window/core/food_icons.hpp"
#include "app/window/core/model_catalog.hpp"
#include "app/window/core/pose_easing.hpp"
#include "app/window/core/widget_look.hpp"
#include "platform/core/engine.hpp"
#include "platform/setup/standalone_services.hpp"
#include "platform/ui/image.hpp"

namespace yearling::testing {
namespace {

// Checks the foods in three forms: as coloured meshes, as flat pictures and as the pose of a horse
// that eats. Mesh colour is judged by the area of the triangles that pass a colour test, so one
// large face can outweigh many small ones. A picture is a list of shapes in a unit square, and an
// Image whose sprite is a food's name must be recognised as a food picture. The eating pose is
// sampled at chosen times, and the easing that yields its weight is tested on its own clock.
constexpr const char* kFoods[] = {"apple", "banana", "bread", "orange", "watermelon"};

using Colour = bool (*)(glm::vec3);

// The share of a model's surface, by triangle area, whose colour passes the test.
float share(const Model& model, Colour test) {
    float all = 0.0f;
    float passed = 0.0f;
    for (const ModelPart& part : model.parts)
        for (std::size_t i = 0; i + 2 < part.mesh.indices.size(); i += 3) {
            // Indices come in threes, one triangle each. The loop's bound of i + 2 leaves out an
            // incomplete group at the end.
            const Vertex& a = part.mesh.vertices[part.mesh.indices[i]];
            const Vertex& b = part.mesh.vertices[part.mesh.indices[i + 1]];
            const Vertex& c = part.mesh.vertices[part.mesh.indices[i + 2]];
            // Half the length of the cross product of two edges is the triangle's area, so a
            // collapsed triangle adds nothing.
            const float area =
                0.5f * glm::length(glm::cross(b.position - a.position, c.position - a.position));
            all += area;
            // The first corner's colour stands for the whole triangle, even if the other corners
            // differ.
            if (test(glm::vec3(a.color))) passed += area;
        }
    // A model with no surface gives 0 instead of dividing by zero, and so fails a minimum share.
    return all > 0.0f ? passed / all : 0.0f;
}

TEST(FoodLook, HeldFoodsKeepTheirOwnColoursReadAsTheirFoodAndFitInAHand) {
    // Red needs green below 0.3 and yellow needs it above 0.7, so no colour passes both. The apple
    // check at the end relies on that gap.
    const Colour red = [](glm::vec3 c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; };
    const Colour yellow = [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.7f && c.b < 0.4f; };
    const Colour crust = [](glm::vec3 c) { return c.r > 0.6f && c.g > 0.35f && c.g < 0.7f && c.b < 0.35f; };
    // This range lies wholly inside crust's: it asks for more red and less blue.
    const Colour orange = [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.4f && c.g < 0.7f && c.b < 0.2f; };
    const Colour green = [](glm::vec3 c) { return c.g > 0.4f && c.r < 0.3f && c.b < 0.3f; };
    // Watermelon has two rows because it must show both red and green, each on at least a fifth of
    // its surface.
    struct Case {
        const char* name;
        Colour colour;
        float at_least; // of the surface
    } cases[] = {{"apple", red, 0.8f},     {"banana", yellow, 0.8f},  {"bread", crust, 0.9f},
                 {"orange", orange, 0.8f}, {"watermelon", red, 0.2f}, {"watermelon", green, 0.2f}};
    for (const Case& c : cases) {
        const auto model = named_model(c.name);
        ASSERT_TRUE(model) << c.name;
        EXPECT_FALSE(model->animal) << c.name;
        float widest = 0.0f;
        for (const ModelPart& part : model->parts)
            for (const Vertex& v : part.mesh.vertices) {
                EXPECT_FLOAT_EQ(v.color.a, 0.0f) << c.name << ": a renderer's colour would tint it";
                // Measured outward from the model's own axis in x and z, so the limit of 0.25
                // allows a width of up to 0.5. Height is not limited here.
                widest = std::max({widest, std::abs(v.position.x), std::abs(v.position.z)});
            }
        EXPECT_LT(widest, 0.25f) << c.name;
        EXPECT_GE(share(*model, c.colour), c.at_least) << c.name;
    }
    EXPECT_LT(share(*named_model("apple"), yellow), 0.05f) << "an apple is not a banana";
}

TEST(FoodLook, EachFoodHasAPictureInsideItsSquare) {
    // Declared before the engine that is built on it, so it is destroyed after it.
    StandaloneServices services;
    Engine engine{services.services()};
    Node& node = engine.create_node("Icon");
    Image& image = node.add_component<Image>();
    for (const char* food : kFoods) {
        const auto shapes = food_icon(food);
        ASSERT_TRUE(shapes) << food;
        EXPECT_GE(shapes->size(), 3u) << food;
        for (const IconShape& shape : *shapes) {
            ASSERT_FALSE(shape.points.empty()) << food;
            for (glm::vec2 p : shape.points) {
                // A circle's size is its radius, while other kinds reach half their size to either
                // side of a point. A circle at 0.5 with size 0.4 would span 0.1 to 0.9.
                const float reach = shape.kind == IconShape::Kind::Circle ? shape.size : shape.size * 0.5f;
                EXPECT_GE(std::min(p.x, p.y) - reach, -0.01f) << food;
                EXPECT_LE(std::max(p.x, p.y) + reach, 1.01f) << food;
            }
            if (shape.kind == IconShape::Kind::Polygon) {
                EXPECT_GE(shape.points.size(), 3u) << food;
            }
        }
        image.sprite = food;
        EXPECT_EQ(picture_of(node, image), Picture::Food) << food;
    }
    // Names must match exactly: a capital letter, an empty name or the tail of "watermelon" is no
    // food.
    for (const char* other : {"Apple", "coin", "", "melon"}) {
        EXPECT_FALSE(food_icon(other)) << other;
        EXPECT_FALSE(is_food_sprite(other)) << other;
    }
}

// The head's turn from rest as one unsigned angle: it tells how far the head has turned, not which
// way.
float head_degrees(const Pose& pose) {
    return glm::degrees(glm::angle(pose.joint(Joint::Head)));
}

TEST(FoodLook, TheFoalLowersItsHeadAndChewsWhileItEats) {
    const Model horse = *named_model("horse");
    float low = 1e9f;
    float high = -1e9f;
    float idle_high = 0.0f;
    for (int i = 0; i < 60; ++i) { // one second
        // Samples run from 10.0 to just under 11.0 seconds. The lowest shows that the head never
        // comes up in between, and the spread shows the chewing.
        const double t = 10.0 + i / 60.0;
        const float head = head_degrees(pose_of(horse, {{"Food", true}}, t));
        low = std::min(low, head);
        high = std::max(high, head);
        // A parameter that is present but false must count as not eating.
        idle_high = std::max(idle_high, head_degrees(pose_of(horse, {{"Food", false}}, t)));
    }
    EXPECT_GT(low, 25.0f) << "the head stays down while it eats";
    EXPECT_GT(high - low, 6.0f) << "and it chews";
    EXPECT_LT(idle_high, 5.0f);
}

TEST(FoodLook, EatingEasesInAndOutOverItsEaseTime) {
    // The easing remembers a weight and a time for each id, so the calls for id 7 build on one
    // another and must keep their order.
    PoseEasing easing;
    const PoseWeights eating{1.0f};
    const PoseWeights idle{0.0f};
    EXPECT_FLOAT_EQ(easing.advance(7, idle, 1.0).eating, 0.0f);
    EXPECT_FLOAT_EQ(easing.advance(7, eating, 1.0).eating, 0.0f) << "no time has passed";
    // The weight moves in a straight line with time: half the ease time gives half the weight.
    EXPECT_NEAR(easing.advance(7, eating, 1.0 + kEaseSeconds / 2).eating, 0.5f, 1e-4f);
    // Another two and a half ease times pass, and the weight stops at 1.
    EXPECT_FLOAT_EQ(easing.advance(7, eating, 1.0 + kEaseSeconds * 3).eating, 1.0f);
    // A quarter of the ease time back towards idle takes 0.25 off the full weight.
    EXPECT_NEAR(easing.advance(7, idle, 1.0 + kEaseSeconds * 3.25).eating, 0.75f, 1e-4f);
    // Another animal, and one shown for the first time already eating, start where they are told.
    EXPECT_FLOAT_EQ(easing.advance(8, eating, 5.0).eating, 1.0f);
    EXPECT_EQ(easing.size(), 2u);
    // Id 7 was last advanced at 1.0 + 3.25 * kEaseSeconds and id 8 at 5.0. The cut at 4.0 parts
    // them as long as the ease time is below about 0.92 seconds.
    easing.forget_unseen_since(4.0);
    EXPECT_EQ(easing.size(), 1u);

    // Half eased in, the head is between standing and eating.
    const Model horse = *named_model("horse");
    // The three poses share the time 2.0, so the chewing phase is the same and the weight makes
    // the difference.
    const float stand = head_degrees(pose_of(horse, {}, 2.0, {0.0f}));
    const float half = head_degrees(pose_of(horse, {{"Food", true}}, 2.0, {0.5f}));
    const float full = head_degrees(pose_of(horse, {{"Food", true}}, 2.0, {1.0f}));
    EXPECT_LT(stand + 5.0f, half);
    EXPECT_LT(half + 5.0f, full);
}

} // namespace
} // namespace yearling::testing

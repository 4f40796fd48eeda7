// The renderer's pure planning: which still scenery goes into which batch and when it leaves, the order of
// the draws, the mesh program's features, the baked noise and the render scale of each quality level.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "app/window/core/draw_order.hpp"
#include "app/window/core/mesh_features.hpp"
#include "app/window/core/noise_texels.hpp"
#include "app/window/core/render_scale.hpp"
#include "app/window/core/static_batches.hpp"
#include "app/window/core/view_frustum.hpp"
#include "platform/services/quality.hpp"

namespace yearling::testing {
namespace {

using Rebuilds = std::vector<StaticBatchPlan::Rebuild>;

// A scene of a few nodes offered frame after frame; each frame's answers and rebuilds are kept.
struct Scenery {
    struct Thing {
        std::uint64_t node;
        std::uint64_t group;
        std::uint64_t signature = 1;
        bool shown = true;
    };
    explicit Scenery(std::vector<Thing> list) : things(std::move(list)) {}
    StaticBatchPlan plan;
    std::vector<Thing> things;
    std::vector<bool> drawn_by_batch; // per thing, last frame
    Rebuilds rebuilds;                // last frame's

    void frame() {
        plan.begin_frame();
        drawn_by_batch.assign(things.size(), false);
        for (std::size_t i = 0; i < things.size(); ++i)
            if (things[i].shown)
                drawn_by_batch[i] = plan.offer({things[i].node, things[i].group, things[i].signature});
        rebuilds = plan.end_frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    const StaticBatchPlan::Rebuild* rebuild_of(std::uint64_t group) const {
        for (const auto& r : rebuilds)
            if (r.group == group) return &r;
        return nullptr;
    }
};

TEST(StaticBatchPlan, StillNodesJoinTheirLooksBatchOnceSettled) {
    Scenery s({{10, 1}, {11, 1}, {20, 2}});
    s.frames(StaticBatchPlan::kSettleFrames - 1);
    EXPECT_TRUE(s.rebuilds.empty());
    EXPECT_FALSE(s.plan.batched(10));
    s.frame(); // the frame they have stood still long enough
    ASSERT_EQ(s.rebuilds.size(), 2u);
    ASSERT_NE(s.rebuild_of(1), nullptr);
    EXPECT_EQ(s.rebuild_of(1)->members, (std::vector<std::uint64_t>{10, 11}));
    EXPECT_EQ(s.rebuild_of(2)->members, (std::vector<std::uint64_t>{20}));
    // Drawn alone in the frame they joined, so the renderer is told to drop those draws.
    EXPECT_EQ(s.plan.joined(), (std::set<std::uint64_t>{10, 11, 20}));
    EXPECT_EQ(s.drawn_by_batch, (std::vector<bool>{false, false, false}));
    s.frame();
    EXPECT_TRUE(s.rebuilds.empty());
    EXPECT_TRUE(s.plan.joined().empty());
    EXPECT_EQ(s.drawn_by_batch, (std::vector<bool>{true, true, true}));
}

TEST(StaticBatchPlan, AHiddenMovedOrChangedNodeLeavesItsBatchForGood) {
    struct Case {
        const char* what;
        void (*change)(Scenery::Thing&);
    } cases[] = {
        {"hidden", [](Scenery::Thing& t) { t.shown = false; }},
        {"moved", [](Scenery::Thing& t) { t.signature = 2; }},
        {"given another look", [](Scenery::Thing& t) { t.group = 3; }},
    };
    for (const Case& c : cases) {
        Scenery s({{10, 1}, {11, 1}, {20, 2}});
        s.frames(StaticBatchPlan::kSettleFrames + 1);
        c.change(s.things[0]);
        s.frame();
        // Only its own batch is rebuilt, without it; it is drawn on its own while it shows.
        ASSERT_EQ(s.rebuilds.size(), 1u) << c.what;
        EXPECT_EQ(s.rebuilds[0].group, 1u) << c.what;
        EXPECT_EQ(s.rebuilds[0].members, (std::vector<std::uint64_t>{11})) << c.what;
        EXPECT_FALSE(s.drawn_by_batch[0]) << c.what;
        EXPECT_TRUE(s.drawn_by_batch[1]) << c.what;
        EXPECT_TRUE(s.plan.loose(10)) << c.what;
        // Shown again or standing still again, it stays out: a node that changed once changes again.
        s.things[0] = {10, 1};
        s.frames(StaticBatchPlan::kSettleFrames * 3);
        EXPECT_FALSE(s.drawn_by_batch[0]) << c.what;
        EXPECT_FALSE(s.plan.batched(10)) << c.what;
        EXPECT_TRUE(s.drawn_by_batch[1]) << c.what;
    }
}

TEST(StaticBatchPlan, TheLastMemberLeavingDropsTheBatchAndMovingWhileSettlingStartsOver) {
    Scenery s({{10, 1}});
    s.frames(StaticBatchPlan::kSettleFrames + 1);
    s.things[0].shown = false;
    s.frame();
    ASSERT_EQ(s.rebuilds.size(), 1u);
    EXPECT_TRUE(s.rebuilds[0].members.empty());

    Scenery moving({{30, 1}});
    for (int i = 0; i < StaticBatchPlan::kSettleFrames * 2; ++i) {
        moving.things[0].signature = static_cast<std::uint64_t>(i); // a new place every frame
        moving.frame();
        ASSERT_TRUE(moving.rebuilds.empty()) << i;
    }
    moving.frames(StaticBatchPlan::kSettleFrames);
    EXPECT_TRUE(moving.plan.batched(30));
}

TEST(StaticBatchPlan, ClearForgetsEveryNode) {
    Scenery s({{10, 1}});
    s.frames(StaticBatchPlan::kSettleFrames + 1);
    ASSERT_TRUE(s.plan.batched(10));
    s.plan.clear();
    EXPECT_FALSE(s.plan.batched(10));
    s.frame();
    EXPECT_FALSE(s.drawn_by_batch[0]);
}

TEST(DrawOrder, SolidNearToFarByBandThenProgramAndMeshBackdropsAfterSeeThroughLastFarToNear) {
    const float band = kDrawOrderBand;
    const float field = kBackdropRadius;
    struct Case {
        DrawOrderKey first, second;
    } cases[] = {
        {{false, 90.0f, 0, 1}, {true, 1.0f, 0, 1}},                // every solid thing before see-through
        {{false, 1.0f, 9, 9}, {false, band + 1.0f, 0, 0}},         // a nearer band first
        {{false, 1.0f, 1, 9}, {false, band - 1.0f, 2, 0}},         // within a band: by program
        {{false, band - 1.0f, 1, 3}, {false, 1.0f, 1, 4}},         // then by mesh
        {{false, 80.0f, 0, 0, 2}, {false, 1.0f, 0, 0, field}},     // the ground after what stands on it
        {{false, 9.0f, 0, 0, 12}, {false, 3.0f, 0, 0, field * 3}}, // a patch before the field it lies on
        {{false, 9.0f, 0, 0, field}, {false, 3.0f, 0, 0, field * 2}},
        {{false, 1.0f, 0, 0, field * 9}, {true, 50.0f, 0, 0, 1}}, // backdrops still before see-through
        {{true, 30.0f, 5, 5}, {true, 2.0f, 0, 0}},                // see-through: far first
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(draws_before(c.first, c.second)) << c.first.distance << " " << c.second.distance;
        EXPECT_FALSE(draws_before(c.second, c.first)) << c.first.distance << " " << c.second.distance;
    }
    std::vector<DrawOrderKey> draws{{true, 3.0f, 0, 1},  {false, 40.0f, 0, 1},
                                    {true, 20.0f, 0, 1}, {false, 5.0f, 0, 1, field * 2},
                                    {false, 2.0f, 0, 1}, {false, 13.0f, 0, 1}};
    std::stable_sort(draws.begin(), draws.end(), draws_before);
    std::vector<float> order;
    for (const DrawOrderKey& d : draws)
        order.push_back(d.distance);
    EXPECT_EQ(order, (std::vector<float>{2.0f, 13.0f, 40.0f, 5.0f, 20.0f, 3.0f}));
}

TEST(MeshFeatures, APlainSurfaceGetsTheBareProgramAndEachPatternOnlyItsOwnPart) {
    struct Case {
        glm::vec4 grain;
        float checker;
        bool shadows;
        unsigned features;
    } cases[] = {
        {{0, 0, 0, 0}, 0, false, 0},
        {{0.9f, 0.16f, 0, 0}, 0, false, kMeshNoise},
        {{1.0f, 0.04f, 2.5f, 0.14f}, 0, false, kMeshNoise | kMeshStripes},
        {{0, 0, 0, 0}, 1, true, kMeshChecker | kMeshShadows},
        {{0.9f, 0.0f, 0, 0}, 0, false, 0}, // a frequency without depth shows nothing
        {{0, 0, 0, 0}, 0, true, kMeshShadows},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mesh_features(c.grain, c.checker, c.shadows), c.features);
    EXPECT_EQ(mesh_defines(0), "");
    EXPECT_EQ(mesh_defines(kMeshShadows), "#define SHADOWS\n");
    EXPECT_EQ(mesh_defines(kMeshNoise | kMeshChecker), "#define PATTERN\n#define NOISE\n#define CHECKER\n");
}

TEST(NoiseTexels, SmoothNoiseThatTilesWithoutASeam) {
    const std::vector<std::uint8_t> texels = noise_texels();
    ASSERT_EQ(texels.size(), static_cast<std::size_t>(kNoiseTexels * kNoiseTexels));
    const auto [low, high] = std::minmax_element(texels.begin(), texels.end());
    EXPECT_LT(*low, 40);
    EXPECT_GT(*high, 215);
    for (float x : {0.3f, 17.5f, 63.9f}) {
        EXPECT_NEAR(lattice_noise(x, 5.25f), lattice_noise(x + kNoiseCells, 5.25f), 1e-5f) << x;
        EXPECT_NEAR(lattice_noise(5.25f, x), lattice_noise(5.25f, x - kNoiseCells), 1e-5f) << x;
    }
    // Neighbours differ little everywhere, across the wrap too: no step in the ground's pattern.
    auto at = [&](int i, int j) {
        const int n = kNoiseTexels;
        return static_cast<int>(texels[static_cast<std::size_t>((j + n) % n) * n + (i + n) % n]);
    };
    int worst = 0;
    for (int j = 0; j < kNoiseTexels; ++j)
        for (int i = 0; i < kNoiseTexels; ++i)
            worst = std::max({worst, std::abs(at(i, j) - at(i + 1, j)), std::abs(at(i, j) - at(i, j + 1))});
    EXPECT_LT(worst, 128);
    EXPECT_LE(std::abs(at(kNoiseTexels - 1, 7) - at(0, 7)), worst);
    // A texel holds the noise at its centre.
    const float centre = (10 + 0.5f) / kNoiseTexelsPerCell;
    EXPECT_NEAR(static_cast<float>(at(10, 3)) / 255.0f,
                lattice_noise(centre, (3 + 0.5f) / kNoiseTexelsPerCell), 1.0f / 255.0f);
}

TEST(RenderScale, LowQualityDrawsFarFewerPixelsAndTheOthersTheWholeView) {
    const glm::ivec2 view{1280, 720};
    auto pixels = [](glm::ivec2 size) { return static_cast<double>(size.x) * size.y; };
    const double full = pixels(view);
    const glm::ivec2 low = scaled_view_size(view, quality_parameters(kLowQuality).render_scale);
    EXPECT_TRUE(is_scaled(quality_parameters(kLowQuality).render_scale));
    EXPECT_LE(pixels(low) / full, 0.45);
    EXPECT_NEAR(static_cast<double>(low.x) / low.y, 1280.0 / 720.0, 0.01); // the view keeps its shape
    for (int level : {kMediumQuality, kHighQuality}) {
        EXPECT_FALSE(is_scaled(quality_parameters(level).render_scale)) << level;
        EXPECT_EQ(scaled_view_size(view, quality_parameters(level).render_scale), view) << level;
    }
    EXPECT_EQ(scaled_view_size({3, 1}, 0.25f), glm::ivec2(1, 1)); // never empty
    EXPECT_EQ(scaled_view_size({0, 0}, 1.0f), glm::ivec2(1, 1));
}

TEST(ViewFrustum, LeavesOutOnlyWhatLiesWhollyOutsideTheView) {
    // At the origin looking down -Z, 60 degrees high, 16:9, from 0.3 to 100.
    const ViewFrustum frustum(glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f) *
                              glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)));
    struct Case {
        glm::vec3 centre;
        float radius;
        bool seen;
    } cases[] = {
        {{0, 0, -10}, 1, true},     // straight ahead
        {{0, 0, 10}, 1, false},     // behind
        {{0, 0, 1.0f}, 1.5f, true}, // behind, but reaching past the eye into view
        {{40, 0, -10}, 1, false},   // far off to the right
        {{-12, 0, -10}, 3, true},   // its edge inside the left side (the view is ~20 wide there)
        {{0, 30, -10}, 1, false},   // above
        {{0, 0, -150}, 10, false},  // past the far plane
        {{0, 0, -105}, 10, true},   // across it
    };
    for (const Case& c : cases)
        EXPECT_EQ(frustum.sees(c.centre, c.radius), c.seen)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius;
}

TEST(ViewFrustum, AFlatWideBoxIsLeftOutWhereItsSphereWouldStillReachIntoView) {
    // A level's view: 2 m up, looking along -Z and a little down, seeing 120 m.
    const ViewFrustum frustum(glm::perspective(glm::radians(55.0f), 16.0f / 9.0f, 0.1f, 120.0f) *
                              glm::lookAt(glm::vec3(0, 2, 0), glm::vec3(0, 1, -10), glm::vec3(0, 1, 0)));
    struct Case {
        const char* what;
        glm::vec3 low;
        glm::vec3 high;
        bool seen;
    } cases[] = {
        {"the field under the eye", {-120, 0, -120}, {120, 0, 120}, true},
        {"a field beyond, ahead, wholly past the far plane", {-200, 0, -200}, {200, 0, -121}, false},
        {"a field beyond, behind the eye", {-200, 0, 120}, {200, 0, 200}, false},
        {"a field beyond, off to the side", {120, 0, -120}, {200, 0, 120}, false},
        {"a field beyond, ahead, starting inside the far plane", {-200, 0, -200}, {200, 0, -100}, true},
        {"a rock ahead", {-1, 0, -11}, {1, 1, -9}, true},
        {"a shed high above the view", {-5, 80, -30}, {5, 90, -20}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.sees_box(c.low, c.high), c.seen) << c.what;
        // The sphere round the same box is never stricter.
        const glm::vec3 centre = (c.low + c.high) * 0.5f;
        if (c.seen) {
            EXPECT_TRUE(frustum.sees(centre, glm::length(c.high - c.low) * 0.5f)) << c.what;
        }
    }
    // The fields beyond: the sphere round each reaches into view, the box does not.
    EXPECT_TRUE(frustum.sees({0, 0, -160}, glm::length(glm::vec3(400, 0, 80)) * 0.5f));
}

} // namespace
} // namespace yearling::testing

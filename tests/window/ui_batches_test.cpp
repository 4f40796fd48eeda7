// The UI's triangles gathered into batches: each drawn its cheapest exact way, and every pixel still sees
// the triangles over it in the order ImGui gave them.
#include <gtest/gtest.h>

#include <random>

#include "app/window/core/ui_batches.hpp"

namespace yearling::testing {
namespace {

constexpr glm::vec2 kWhite{0.01f, 0.02f};

UiCorner at(float x, float y, std::uint8_t alpha = 255, glm::vec2 uv = kWhite) {
    return {{x, y}, uv, alpha};
}

TEST(UiBatches, EachTriangleIsDrawnTheCheapestWayThatGivesItsPixels) {
    struct Case {
        const char* name;
        std::uint8_t alphas[3];
        glm::vec2 uv; // of the last corner
        bool atlas;
        bool drawn;
        UiFill fill;
    } cases[] = {
        {"opaque plain colour", {255, 255, 255}, kWhite, true, true, UiFill::Opaque},
        {"one corner see-through (a smoothed edge)", {255, 255, 0}, kWhite, true, true, UiFill::Blended},
        {"see-through all over", {140, 140, 140}, kWhite, true, true, UiFill::Blended},
        {"a glyph", {255, 255, 255}, {0.5f, 0.5f}, true, true, UiFill::Textured},
        {"another picture than the atlas", {255, 255, 255}, kWhite, false, true, UiFill::Textured},
        {"wholly clear", {0, 0, 0}, kWhite, true, false, UiFill::Blended},
        {"a clear glyph", {0, 0, 0}, {0.5f, 0.5f}, true, false, UiFill::Textured},
    };
    for (const Case& c : cases) {
        const UiTriangle t = ui_triangle(at(0, 0, c.alphas[0]), at(10, 0, c.alphas[1]),
                                         at(0, 4, c.alphas[2], c.uv), kWhite, c.atlas);
        EXPECT_EQ(t.drawn, c.drawn) << c.name;
        if (c.drawn) {
            EXPECT_EQ(t.fill, c.fill) << c.name;
        }
        EXPECT_FLOAT_EQ(t.area, 20.0f) << c.name;
        EXPECT_EQ(t.min, glm::vec2(0, 0)) << c.name;
        EXPECT_EQ(t.max, glm::vec2(10, 4)) << c.name;
    }
}

// Two triangles making an axis-aligned box.
void box(std::vector<UiTriangle>& out, float x0, float y0, float x1, float y1, UiFill fill,
         float area = -1.0f) {
    for (int half = 0; half < 2; ++half) {
        UiTriangle t;
        t.fill = fill;
        t.area = area >= 0.0f ? area / 2.0f : (x1 - x0) * (y1 - y0) / 2.0f;
        t.min = {x0, y0};
        t.max = {x1, y1};
        out.push_back(t);
    }
}

TEST(UiBatches, ARunMovesForwardOnlyPastWhatItDoesNotOverlap) {
    std::vector<UiTriangle> t;
    box(t, 0, 0, 100, 40, UiFill::Opaque);      // 0,1: a panel on the left
    box(t, 10, 10, 60, 30, UiFill::Textured);   // 2,3: its label, over it
    box(t, 200, 0, 300, 40, UiFill::Opaque);    // 4,5: a panel on the right, clear of the label
    box(t, 210, 10, 260, 30, UiFill::Textured); // 6,7: its label
    box(t, 50, 20, 250, 35, UiFill::Opaque);    // 8,9: a bar across both labels
    UiBatches b;
    ui_batches(t, 0.0f, b);
    ASSERT_EQ(b.batches.size(), 3u);
    EXPECT_EQ(b.batches[0].fill, UiFill::Opaque); // both panels
    EXPECT_EQ(b.batches[1].fill, UiFill::Textured);
    EXPECT_EQ(b.batches[2].fill, UiFill::Opaque); // the bar stays over the labels
    EXPECT_EQ(b.order, (std::vector<std::uint32_t>{0, 1, 4, 5, 2, 3, 6, 7, 8, 9}));
}

TEST(UiBatches, ClearTrianglesAreLeftOutAndSmallRunsJoinTheirNeighbour) {
    std::vector<UiTriangle> t;
    box(t, 0, 0, 100, 100, UiFill::Blended);
    box(t, 10, 10, 12, 12, UiFill::Opaque); // a speck of opaque inside a see-through panel
    box(t, 0, 0, 100, 100, UiFill::Blended);
    t[1].drawn = false;
    UiBatches b;
    ui_batches(t, 50.0f, b);
    ASSERT_EQ(b.batches.size(), 1u);
    EXPECT_EQ(b.batches[0].fill, UiFill::Blended);
    EXPECT_EQ(b.order, (std::vector<std::uint32_t>{0, 2, 3, 4, 5}));
    // Large enough, the opaque run stands alone between the two.
    ui_batches(t, 1.0f, b);
    ASSERT_EQ(b.batches.size(), 3u);
    EXPECT_EQ(b.batches[1].fill, UiFill::Opaque);
}

// Whether a pixel's centre lies in the triangle's box (the boxes here are the triangles' whole shape).
bool covers(const UiTriangle& t, int x, int y) {
    const float cx = static_cast<float>(x) + 0.5f;
    const float cy = static_cast<float>(y) + 0.5f;
    return cx >= t.min.x && cx < t.max.x && cy >= t.min.y && cy < t.max.y;
}

TEST(UiBatches, EveryPixelSeesItsTrianglesInTheirOrderAndEachTheWayItAsked) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<UiTriangle> t;
        const int shapes = 1 + static_cast<int>(random() % 30);
        for (int s = 0; s < shapes; ++s) {
            const float x = static_cast<float>(random() % 60);
            const float y = static_cast<float>(random() % 60);
            const float w = 1.0f + static_cast<float>(random() % 20);
            const float h = 1.0f + static_cast<float>(random() % 20);
            box(t, x, y, x + w, y + h, static_cast<UiFill>(random() % 3));
            if (random() % 8 == 0) t.back().drawn = false;
        }
        UiBatches b;
        ui_batches(t, static_cast<float>(random() % 3) * 40.0f, b);
        std::vector<int> way(t.size(), -1); // the way each triangle is drawn
        for (const UiBatch& batch : b.batches)
            for (std::uint32_t k = batch.first; k < batch.first + batch.count; ++k) {
                ASSERT_EQ(way[b.order[k]], -1) << "drawn twice";
                way[b.order[k]] = static_cast<int>(batch.fill);
            }
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (!t[i].drawn) {
                EXPECT_EQ(way[i], -1) << "a clear triangle was drawn";
                continue;
            }
            ASSERT_NE(way[i], -1) << "a triangle was lost";
            EXPECT_GE(way[i], static_cast<int>(t[i].fill)) << "drawn a way that cannot give its pixels";
        }
        for (int y = 0; y < 82; ++y)
            for (int x = 0; x < 82; ++x) {
                std::vector<std::uint32_t> asked;
                for (std::uint32_t i = 0; i < t.size(); ++i)
                    if (t[i].drawn && covers(t[i], x, y)) asked.push_back(i);
                std::vector<std::uint32_t> drawn;
                for (std::uint32_t i : b.order)
                    if (covers(t[i], x, y)) drawn.push_back(i);
                ASSERT_EQ(drawn, asked) << "round " << round << " pixel " << x << "," << y;
            }
    }
}

} // namespace
} // namespace yearling::testing

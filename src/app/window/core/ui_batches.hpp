#pragma once
// UiBatches: the UI's triangles, in the order they are drawn, gathered into a few batches that a software
// rasteriser can draw each the cheapest way that still gives the same pixels: solid colour with no
// blending where a triangle is opaque, solid colour blended where it is see-through, and the font atlas's
// look-up only where a triangle shows a picture of it (a glyph, a smoothed line). Triangles that are wholly
// clear draw nothing and are left out. A run of consecutive triangles of one way moves forward into an
// earlier batch of its way when nothing it passes overlaps it (so the blending order of every pixel stays
// as it was); a run too small to pay for a draw of its own is drawn with its neighbour, in the neighbour's
// more general way, which gives the same pixels.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace yearling {

// Each later way draws whatever an earlier one can, the same.
enum class UiFill : std::uint8_t { Opaque, Blended, Textured };

struct UiCorner {
    glm::vec2 pos; // window pixels
    glm::vec2 uv;
    std::uint8_t alpha;
};

struct UiTriangle {
    UiFill fill = UiFill::Textured;
    bool drawn = true; // false: wholly clear
    float area = 0.0f; // pixels
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

// A triangle's way, area and box. white_uv: where the atlas is plain white, which solid shapes point at;
// textured: whether the atlas is what the triangle is drawn from (any other picture is always looked up).
UiTriangle ui_triangle(const UiCorner& a, const UiCorner& b, const UiCorner& c, glm::vec2 white_uv,
                       bool atlas);

struct UiBatch {
    UiFill fill;
    std::uint32_t first; // into UiBatches::order
    std::uint32_t count;
};

struct UiBatches {
    std::vector<std::uint32_t> order; // the triangles drawn, batch after batch
    std::vector<UiBatch> batches;
};

// min_area: pixels below which a run joins a neighbour rather than stand alone.
void ui_batches(std::span<const UiTriangle> triangles, float min_area, UiBatches& out);

} // namespace yearling

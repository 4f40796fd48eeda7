/*
 * Draws small UI pictures with ImGui primitives: a selection frame with a tick, a dimming panel
 * with a padlock, and three little landscapes. The public functions take a window rectangle and
 * fit their shapes to it, so a picture follows the size of its widget. They paint back to front,
 * because a later call covers an earlier one, and the helpers append to the same draw list in call
 * order. The y axis grows downward, so a negative y offset means up. Nothing is kept between
 * calls.
 */
#include "app/window/ui_marks.hpp"

#include <algorithm>
#include <cmath>

#include <imgui.h>

namespace yearling {

namespace {

constexpr float kPi = 3.14159265f;

ImVec2 iv(glm::vec2 v) {
    return {v.x, v.y};
}

ImU32 rgba(glm::vec4 c) {
    // Clamping comes before the conversion because callers may pass channels above 1: a leaf red
    // of 0.93 brightened by 1.15 gives 1.07 and still ends at 255. In range, values are rounded,
    // so 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// A check mark in a round badge: dark stroke on a light disc with a dark rim, so it reads on any face.
void tick_badge(ImDrawList* list, glm::vec2 c, float radius) {
    list->AddCircleFilled(iv(c), radius, IM_COL32(20, 24, 36, 255), 24);
    list->AddCircleFilled(iv(c), radius * 0.84f, IM_COL32(255, 214, 64, 255), 24);
    // Offsets are fractions of the radius. The middle point has the largest y and so lies lowest:
    // the stroke dips from the left, then climbs to the right.
    const ImVec2 points[] = {iv(c + glm::vec2(-0.45f, 0.0f) * radius),
                             iv(c + glm::vec2(-0.12f, 0.34f) * radius),
                             iv(c + glm::vec2(0.48f, -0.36f) * radius)};
    // The floor of 2 keeps the tick visible on tiny badges; it takes over below a radius of about
    // 6.7.
    list->AddPolyline(points, 3, IM_COL32(20, 24, 36, 255), 0, std::max(2.0f, radius * 0.3f));
}

// A padlock of the given height: shackle, body and keyhole, white on a dark outline.
void padlock(ImDrawList* list, glm::vec2 c, float h) {
    const float w = h * 0.8f;
    const glm::vec2 body_min = c + glm::vec2(-w * 0.5f, -h * 0.05f);
    const glm::vec2 body_max = c + glm::vec2(w * 0.5f, h * 0.5f);
    const glm::vec2 ring = c + glm::vec2(0.0f, -h * 0.12f);
    const float ring_r = w * 0.3f;
    const ImU32 dark = IM_COL32(16, 18, 26, 255);
    const ImU32 light = IM_COL32(246, 246, 250, 255);
    // With y downward, the angles from pi to two pi trace the upper half of the circle. The whole
    // shackle is stroked dark at 0.2 h first and light at 0.11 h second, which leaves a dark edge
    // of 0.045 h on both sides.
    list->PathArcTo(iv(ring), ring_r, kPi, 2.0f * kPi, 16);
    list->PathStroke(dark, 0, h * 0.2f);
    list->AddLine(iv(ring + glm::vec2(-ring_r, 0.0f)), iv(ring + glm::vec2(-ring_r, h * 0.16f)), dark,
                  h * 0.2f);
    list->AddLine(iv(ring + glm::vec2(ring_r, 0.0f)), iv(ring + glm::vec2(ring_r, h * 0.16f)), dark,
                  h * 0.2f);
    list->PathArcTo(iv(ring), ring_r, kPi, 2.0f * kPi, 16);
    list->PathStroke(light, 0, h * 0.11f);
    list->AddLine(iv(ring + glm::vec2(-ring_r, 0.0f)), iv(ring + glm::vec2(-ring_r, h * 0.16f)), light,
                  h * 0.11f);
    list->AddLine(iv(ring + glm::vec2(ring_r, 0.0f)), iv(ring + glm::vec2(ring_r, h * 0.16f)), light,
                  h * 0.11f);
    const glm::vec2 rim{h * 0.05f};
    // The body has to follow the shackle: the legs end at 0.04 h below the centre, while the body
    // starts at 0.05 h above it, so it hides their square ends.
    list->AddRectFilled(iv(body_min - rim), iv(body_max + rim), dark, h * 0.12f);
    list->AddRectFilled(iv(body_min), iv(body_max), light, h * 0.09f);
    const glm::vec2 hole = (body_min + body_max) * 0.5f;
    list->AddCircleFilled(iv(hole - glm::vec2(0.0f, h * 0.04f)), h * 0.07f, dark, 12);
    list->AddRectFilled(iv(hole + glm::vec2(-h * 0.03f, -h * 0.02f)),
                        iv(hole + glm::vec2(h * 0.03f, h * 0.14f)), dark);
}

// Rolling ground over the lower part of a picture: a strip of quads under a gentle wave.
void hills(ImDrawList* list, glm::vec2 min, glm::vec2 max, float height, float phase, glm::vec4 color) {
    const int strips = 12;
    const float w = max.x - min.x;
    for (int i = 0; i < strips; ++i) {
        const float t0 = static_cast<float>(i) / strips;
        const float t1 = static_cast<float>(i + 1) / strips;
        auto top = [&](float t) {
            // The wave factor runs between 0.5 and 1, so a height of 0.5 puts the crest between a
            // quarter and half of the picture. Neighbouring strips evaluate the same t at their
            // shared edge and therefore meet without a step.
            return max.y - (max.y - min.y) * height * (0.75f + 0.25f * std::sin(t * 6.0f + phase));
        };
        list->AddQuadFilled(iv({min.x + w * t0, top(t0)}), iv({min.x + w * t1, top(t1)}),
                            iv({min.x + w * t1, max.y}), iv({min.x + w * t0, max.y}), rgba(color));
    }
}

// Stacks three narrowing triangles from the bottom up. Their bases lie at 0.2, 0.46 and 0.72 h and
// their tips at 0.58, 0.84 and 1.1 h, so tiers overlap by 0.12 h and the tree ends a little taller
// than h.
void pine(ImDrawList* list, glm::vec2 foot, float h, glm::vec4 needles, bool snow) {
    for (int tier = 0; tier < 3; ++tier) {
        const float y = foot.y - h * (0.2f + 0.26f * static_cast<float>(tier));
        const float half = h * (0.3f - 0.07f * static_cast<float>(tier));
        list->AddTriangleFilled(iv({foot.x - half, y}), iv({foot.x + half, y}), iv({foot.x, y - h * 0.38f}),
                                rgba(needles));
        if (snow)
            list->AddTriangleFilled(iv({foot.x - half * 0.35f, y - h * 0.25f}),
                                    iv({foot.x + half * 0.35f, y - h * 0.25f}), iv({foot.x, y - h * 0.38f}),
                                    IM_COL32(250, 252, 255, 255));
    }
    list->AddRectFilled(iv({foot.x - h * 0.04f, foot.y - h * 0.2f}), iv({foot.x + h * 0.04f, foot.y}),
                        IM_COL32(90, 60, 36, 255));
}

void round_tree(ImDrawList* list, glm::vec2 foot, float h, glm::vec4 leaves) {
    list->AddRectFilled(iv({foot.x - h * 0.05f, foot.y - h * 0.45f}), iv({foot.x + h * 0.05f, foot.y}),
                        IM_COL32(96, 62, 34, 255));
    // The crown spans 0.28 to 0.96 h and covers the top of the trunk, which ends at 0.45 h.
    list->AddCircleFilled(iv({foot.x, foot.y - h * 0.62f}), h * 0.34f, rgba(leaves), 18);
    list->AddCircleFilled(iv({foot.x - h * 0.12f, foot.y - h * 0.7f}), h * 0.16f,
                          rgba(glm::vec4(glm::vec3(leaves) * 1.15f, 1.0f)), 12);
}

} // namespace

void draw_selected(ImDrawList* list, glm::vec2 min, glm::vec2 max, float scale) {
    const glm::vec2 out{4.0f * scale};
    const float radius = std::min(18.0f * scale, (max.y - min.y) * 0.3f);
    // The same outline is drawn twice, dark at 7 and white at 3.5, so the white line keeps a dark
    // edge of 1.75 on both sides at scale 1. Both sit 4 units outside the rectangle.
    list->AddRect(iv(min - out), iv(max + out), IM_COL32(20, 24, 36, 255), radius, 0, 7.0f * scale);
    list->AddRect(iv(min - out), iv(max + out), IM_COL32(255, 255, 255, 255), radius, 0, 3.5f * scale);
    // The badge shrinks with low widgets: at scale 1 it is 15 for heights from about 42 up, and
    // 10.8 for a height of 30. Its centre lies just inside the upper right corner, so most of it
    // hangs over the edge.
    const float badge = std::min(15.0f * scale, (max.y - min.y) * 0.36f);
    tick_badge(list, {max.x - badge * 0.35f, min.y + badge * 0.35f}, badge);
}

void draw_dim_lock(ImDrawList* list, glm::vec2 min, glm::vec2 max, glm::vec4 dim, float radius, float) {
    list->AddRectFilled(iv(min), iv(max), rgba(dim), radius);
    const glm::vec2 size = max - min;
    // Sized by the shorter side, so it fits narrow and flat cards alike: a 200 by 100 card gets a
    // padlock of 42, centred 30 below the top.
    const float h = std::min(size.x, size.y) * 0.42f;
    padlock(list, {(min.x + max.x) * 0.5f, min.y + size.y * 0.3f}, h);
}

void draw_landscape(ImDrawList* list, glm::vec2 min, glm::vec2 max, Picture which, float radius) {
    const glm::vec2 size = max - min;
    const float h = size.y;
    glm::vec4 sky_top{0.45f, 0.7f, 0.95f, 1.0f};
    glm::vec4 sky_low{0.75f, 0.88f, 1.0f, 1.0f};
    if (which == Picture::Snowfield) {
        sky_top = {0.55f, 0.63f, 0.78f, 1.0f};
        sky_low = {0.82f, 0.86f, 0.93f, 1.0f};
    } else if (which == Picture::AutumnForest) {
        sky_top = {0.95f, 0.62f, 0.36f, 1.0f};
        sky_low = {1.0f, 0.85f, 0.6f, 1.0f};
    }
    list->AddRectFilledMultiColor(iv(min), iv(max), rgba(sky_top), rgba(sky_top), rgba(sky_low),
                                  rgba(sky_low));
    // Trees may rise past the picture, which is why the clip is needed: the first pine stands at
    // 0.28 h and is 0.77 h tall, reaching 1.05 h. Each push must be matched by the pop after the
    // switch, so a case may not return early.
    list->PushClipRect(iv(min), iv(max), true);
    switch (which) {
    case Picture::Snowfield:
        hills(list, min, max, 0.5f, 0.6f, {0.86f, 0.9f, 0.97f, 1.0f});
        pine(list, {min.x + size.x * 0.25f, max.y - h * 0.28f}, h * 0.7f, {0.16f, 0.36f, 0.3f, 1.0f}, true);
        pine(list, {min.x + size.x * 0.72f, max.y - h * 0.22f}, h * 0.55f, {0.16f, 0.36f, 0.3f, 1.0f}, true);
        hills(list, min, max, 0.3f, 2.4f, {0.97f, 0.98f, 1.0f, 1.0f});
        for (int i = 0; i < 9; ++i) {
            // The fmod steps scatter the flakes without random numbers, so they stay put from
            // frame to frame. Across, they go 0.13, 0.5, 0.87, then 1.24 wraps to 0.24; down, they
            // stay within the upper 60 percent.
            const float x = min.x + size.x * std::fmod(0.13f + 0.37f * static_cast<float>(i), 1.0f);
            const float y = min.y + h * std::fmod(0.1f + 0.23f * static_cast<float>(i), 0.6f);
            list->AddCircleFilled(iv({x, y}), std::max(1.5f, h * 0.035f), IM_COL32(255, 255, 255, 235), 8);
        }
        break;
    case Picture::AutumnForest:
        hills(list, min, max, 0.45f, 1.2f, {0.55f, 0.36f, 0.2f, 1.0f});
        round_tree(list, {min.x + size.x * 0.18f, max.y - h * 0.25f}, h * 0.75f, {0.86f, 0.42f, 0.12f, 1.0f});
        round_tree(list, {min.x + size.x * 0.5f, max.y - h * 0.3f}, h * 0.85f, {0.78f, 0.2f, 0.12f, 1.0f});
        round_tree(list, {min.x + size.x * 0.82f, max.y - h * 0.22f}, h * 0.7f, {0.93f, 0.66f, 0.15f, 1.0f});
        hills(list, min, max, 0.22f, 3.0f, {0.45f, 0.28f, 0.16f, 1.0f});
        break;
    default: // the meadow
        list->AddCircleFilled(iv({min.x + size.x * 0.8f, min.y + h * 0.28f}), h * 0.16f,
                              IM_COL32(255, 226, 90, 255), 20);
        hills(list, min, max, 0.5f, 0.0f, {0.36f, 0.66f, 0.3f, 1.0f});
        hills(list, min, max, 0.3f, 2.0f, {0.45f, 0.78f, 0.34f, 1.0f});
        // A fence along the front.
        for (int i = 0; i < 6; ++i) {
            const float x = min.x + size.x * (0.08f + 0.17f * static_cast<float>(i));
            list->AddRectFilled(iv({x, max.y - h * 0.36f}), iv({x + h * 0.05f, max.y - h * 0.08f}),
                                IM_COL32(120, 82, 48, 255));
        }
        list->AddRectFilled(iv({min.x, max.y - h * 0.3f}), iv({max.x, max.y - h * 0.25f}),
                            IM_COL32(140, 98, 58, 255));
        break;
    }
    list->PopClipRect();
    // The border comes after the clip is popped, so the outer part of its line is not cut off.
    list->AddRect(iv(min), iv(max), IM_COL32(0, 0, 0, 70), radius, 0, 1.5f);
}

} // namespace yearling

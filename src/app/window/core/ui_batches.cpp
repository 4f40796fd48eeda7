#include "app/window/core/ui_batches.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/common.hpp>

namespace yearling {

UiTriangle ui_triangle(const UiCorner& a, const UiCorner& b, const UiCorner& c, glm::vec2 white_uv,
                       bool atlas) {
    UiTriangle t;
    t.drawn = a.alpha != 0 || b.alpha != 0 || c.alpha != 0;
    if (!atlas || a.uv != white_uv || b.uv != white_uv || c.uv != white_uv)
        t.fill = UiFill::Textured;
    else if (a.alpha == 255 && b.alpha == 255 && c.alpha == 255)
        t.fill = UiFill::Opaque;
    else
        t.fill = UiFill::Blended;
    const glm::vec2 ab = b.pos - a.pos;
    const glm::vec2 ac = c.pos - a.pos;
    t.area = 0.5f * std::abs(ab.x * ac.y - ac.x * ab.y);
    t.min = glm::min(a.pos, glm::min(b.pos, c.pos));
    t.max = glm::max(a.pos, glm::max(b.pos, c.pos));
    return t;
}

namespace {

// Consecutive triangles drawn one way.
struct Run {
    UiFill fill;
    std::uint32_t first;
    std::uint32_t count;
    float area;
    glm::vec2 min;
    glm::vec2 max;
};

bool touches(const Run& before, const Run& after) {
    return before.first + before.count == after.first;
}

void join(Run& into, const Run& from) {
    into.count += from.count;
    into.area += from.area;
    into.min = glm::min(into.min, from.min);
    into.max = glm::max(into.max, from.max);
}

std::vector<Run> runs_of(std::span<const UiTriangle> triangles, float min_area) {
    std::vector<Run> raw;
    for (std::uint32_t i = 0; i < triangles.size(); ++i) {
        const UiTriangle& t = triangles[i];
        if (!t.drawn) continue;
        const Run one{t.fill, i, 1, t.area, t.min, t.max};
        if (!raw.empty() && raw.back().fill == t.fill && touches(raw.back(), one))
            join(raw.back(), one);
        else
            raw.push_back(one);
    }
    // Whole runs only, so that a shape of many small triangles counts as the shape.
    std::vector<Run> runs;
    for (Run next : raw) {
        while (!runs.empty() && touches(runs.back(), next)) {
            Run& last = runs.back();
            if (last.fill == next.fill || (next.area < min_area && last.fill > next.fill)) {
                join(last, next);
                next.count = 0;
                break;
            }
            if (last.area < min_area && next.fill > last.fill) {
                // The small run before is drawn the next one's way; the two may in turn meet the one before.
                Run merged = last;
                merged.fill = next.fill;
                join(merged, next);
                runs.pop_back();
                next = merged;
                continue;
            }
            break;
        }
        if (next.count > 0) runs.push_back(next);
    }
    return runs;
}

// Boxes that share a pixel, with a pixel to spare for the edges' rounding.
bool overlap(const Run& a, const Run& b) {
    return a.min.x < b.max.x + 1.0f && b.min.x < a.max.x + 1.0f && a.min.y < b.max.y + 1.0f &&
           b.min.y < a.max.y + 1.0f;
}

} // namespace

void ui_batches(std::span<const UiTriangle> triangles, float min_area, UiBatches& out) {
    out.order.clear();
    out.batches.clear();
    const std::vector<Run> runs = runs_of(triangles, min_area);
    // Each batch: its way, its box and the runs it draws, in their order.
    struct Gathered {
        Run box;
        std::vector<std::uint32_t> runs;
    };
    std::vector<Gathered> gathered;
    for (std::uint32_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        // The run may go no earlier than just after the last batch it overlaps; it joins the last batch of
        // its way from there on, or starts a batch at the end.
        std::size_t floor = 0;
        for (std::size_t i = gathered.size(); i-- > 0;)
            if (overlap(gathered[i].box, run)) {
                floor = i;
                break;
            }
        std::optional<std::size_t> into;
        for (std::size_t i = gathered.size(); i-- > floor;)
            if (gathered[i].box.fill == run.fill) {
                into = i;
                break;
            }
        if (into) {
            join(gathered[*into].box, run);
            gathered[*into].runs.push_back(r);
        } else {
            gathered.push_back({run, {r}});
        }
    }
    for (const Gathered& g : gathered) {
        const auto first = static_cast<std::uint32_t>(out.order.size());
        for (std::uint32_t r : g.runs)
            for (std::uint32_t t = runs[r].first; t < runs[r].first + runs[r].count; ++t)
                if (triangles[t].drawn) out.order.push_back(t);
        out.batches.push_back({g.box.fill, first, static_cast<std::uint32_t>(out.order.size()) - first});
    }
}

} // namespace yearling

/*
 * Drives a node's scale, height and renderer alpha from one progress value, then destroys the
 * node. start records the original values, and each pose is computed from those records rather
 * than from the previous frame, so changes do not compound.
 */
#include "effects/pickup_pop.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"

namespace yearling {
namespace {

// Walks the whole subtree depth first, so renderers on child nodes fade along with the node's own.
void gather(Node& at, std::vector<Handle<MeshRenderer>>& out) {
    if (auto* renderer = at.get_component<MeshRenderer>()) out.emplace_back(*renderer);
    for (const auto& child : at.children())
        gather(*child, out);
}

} // namespace

void PickupPop::describe(TypeBuilder<PickupPop>& type) {
    type.field("seconds", &PickupPop::seconds)
        .field("growth", &PickupPop::growth)
        .field("rise", &PickupPop::rise);
}

float PickupPop::progress() const {
    if (done_) return 1.0f;
    return seconds > 0.0f ? std::clamp(age_ / seconds, 0.0f, 1.0f) : 1.0f;
}

void PickupPop::start() {
    scale_ = node().local().scale;
    position_ = node().position();
    std::vector<Handle<MeshRenderer>> renderers;
    gather(node(), renderers);
    for (const auto& renderer : renderers)
        faded_.push_back({renderer, renderer.get()->color.a});
    age_ = 0.0f;
}

void PickupPop::update() {
    if (done_) return;
    age_ += dt();
    const float t = progress();
    pose(t);
    if (t >= 1.0f) {
        done_ = true;
        engine().destroy(node());
    }
}

void PickupPop::pose(float t) {
    // Quick at first and settling, as a burst does; the fade lags a little so the burst is seen whole.
    const float out = 1.0f - (1.0f - t) * (1.0f - t);
    // With the default growth and rise, halfway through gives out = 0.75: scale 1.9 times, height
    // 0.45, while the alpha is still at 0.75.
    node().local().scale = scale_ * (1.0f + (growth - 1.0f) * out);
    node().set_position(position_ + glm::vec3(0.0f, rise * out, 0.0f));
    const float fade = 1.0f - t * t;
    for (const Faded& f : faded_)
        if (MeshRenderer* renderer = f.renderer.get()) renderer->color.a = f.alpha * fade;
}

} // namespace yearling

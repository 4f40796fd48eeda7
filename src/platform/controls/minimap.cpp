/*
 * Turns marked nodes into flat offsets around the player, by one depth-first walk from the scene
 * root.
 */
#include "platform/controls/minimap.hpp"

#include <glm/geometric.hpp>

#include "platform/core/engine.hpp"

namespace yearling {

bool MinimapMarker::shown() const {
    return enabled && isActive && node().active_in_hierarchy();
}

std::vector<Minimap::Blip> Minimap::blips() const {
    std::vector<Blip> out;
    Node* centre = player.get();
    if (!centre || range <= 0.0f) return out;
    const glm::vec3 origin = centre->position();
    auto visit = [&](auto& self, Node& n) -> void {
        // Returning here skips the whole subtree, not just this node.
        if (!n.active_in_hierarchy()) return;
        if (auto* marker = n.get_component<MinimapMarker>(); marker && marker->shown()) {
            const glm::vec3 d = n.position() - origin;
            // Height plays no part: with range 80, a marker 40 along x and 0 along z from the
            // player gives (0.5, 0).
            const glm::vec2 offset{d.x / range, d.z / range};
            if (glm::length(offset) <= 1.0f) out.push_back({marker, offset});
        }
        for (const auto& child : n.children())
            self(self, *child);
    };
    visit(visit, engine().scene().root());
    return out;
}

} // namespace yearling

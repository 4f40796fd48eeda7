#pragma once
// The minimap: markers on scene nodes, shown around the player when enabled and active.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/reflection.hpp"

namespace yearling {

class MinimapMarker final : public ComponentOf<MinimapMarker> {
public:
    static constexpr const char* type_name = "MinimapMarker";
    static void describe(TypeBuilder<MinimapMarker>& type) {
        type.field("enabled", &MinimapMarker::enabled)
            .field("isActive", &MinimapMarker::isActive)
            .field("color", &MinimapMarker::color)
            .field("icon", &MinimapMarker::icon);
    }

    bool enabled = true;
    bool isActive = true;
    glm::vec4 color{1.0f, 0.85f, 0.2f, 1.0f};
    std::string icon = "dot";

    bool shown() const; // enabled, active, and on a node active in the hierarchy
};

class Minimap final : public BehaviourOf<Minimap> {
public:
    static constexpr const char* type_name = "Minimap";
    static void describe(TypeBuilder<Minimap>& type) {
        type.field("player", &Minimap::player).field("range", &Minimap::range);
    }

    Handle<Node> player;
    float range = 80.0f;

    struct Blip {
        const MinimapMarker* marker;
        glm::vec2 offset; // ground-plane offset from the player, in -1..1 of the range
    };
    std::vector<Blip> blips() const; // shown markers within range, tree order
};

} // namespace yearling

#pragma once
// textureoffset: scrolls the main texture of its node's material sideways at a steady speed. The offset
// follows the game clock alone, so every node with the same speed shows the same scroll.
#include "platform/core/reflection.hpp"
#include "platform/devices/mesh_renderer.hpp"

namespace yearling {

class textureoffset final : public BehaviourOf<textureoffset> {
public:
    static constexpr const char* type_name = "textureoffset";
    static void describe(TypeBuilder<textureoffset>& type);

    float scrollSpeed = 0.5f;  // texture offset units per second of game time
    Handle<MeshRenderer> rend; // the node's own renderer, taken at start

    static constexpr const char* kSlot = "_MainTex";

protected:
    void start() override;
    void update() override;
};

} // namespace yearling

#include "effects/texture_offset.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/scene_files/materials.hpp"

namespace yearling {

void textureoffset::describe(TypeBuilder<textureoffset>& type) {
    type.field("scrollSpeed", &textureoffset::scrollSpeed).field("rend", &textureoffset::rend);
}

void textureoffset::start() {
    rend = node().get_component<MeshRenderer>();
    const MeshRenderer* renderer = rend.get();
    if (renderer && !renderer->material.empty() && !engine().materials().find(renderer->material))
        log().write("textureoffset: no material named " + renderer->material + " on " + node().name());
}

void textureoffset::update() {
    const MeshRenderer* renderer = rend.get();
    if (!renderer || !engine().materials().find(renderer->material)) return; // nothing to scroll
    // In double: game time in float loses whole hundredths of an offset unit within hours of play.
    const double offset = -engine().time() * static_cast<double>(scrollSpeed);
    engine().materials().set_texture_offset(renderer->material, kSlot, {static_cast<float>(offset), 0.0f},
                                            log());
}

} // namespace yearling

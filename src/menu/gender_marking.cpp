/*
 * Enabling and each update run the same check, which reads the stored gender afresh and picks the
 * matching model.
 */
#include "menu/gender_marking.hpp"

#include <string>

#include "platform/core/node.hpp"
#include "platform/devices/mesh_renderer.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {

void GenderMarking::describe(TypeBuilder<GenderMarking>&) {}

std::string_view GenderMarking::model_for(int gender) {
    return gender == 1 ? kColt : kFilly;
}

void GenderMarking::on_enable() {
    show();
}

void GenderMarking::update() {
    show();
}

void GenderMarking::show() {
    auto* renderer = node().get_component<MeshRenderer>();
    if (!renderer) return;
    const std::string_view wanted = model_for(read(profile(), keys::Gender));
    // Assigned only on a difference, so the check in each frame does not rewrite an unchanged
    // model.
    if (renderer->model != wanted) renderer->model = std::string(wanted);
}

} // namespace yearling

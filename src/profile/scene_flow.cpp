/*
 * Requests scene loads by name or build index, finds a loading bar's image inside a panel, and
 * sends the home button through leave_scene.
 */
#include "profile/scene_flow.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/image.hpp"

namespace yearling {

bool leave_scene(Engine& engine, std::string_view scene_name) {
    // The time scale stays at 1 even when the load is refused and false comes back.
    engine.set_time_scale(1.0f);
    return engine.request_load(scene_name);
}

bool leave_scene(Engine& engine, int build_index) {
    engine.set_time_scale(1.0f);
    return engine.request_load(build_index);
}

Image* loading_bar(const Node& panel) {
    Node* frame = panel.child(0);
    Node* bar = frame ? frame->child(0) : nullptr;
    return bar ? bar->get_component<Image>() : nullptr;
}

void HomeControl::describe(TypeBuilder<HomeControl>& type) {
    type.operation("HomeBtnClicked", &HomeControl::HomeBtnClicked);
}

void HomeControl::HomeBtnClicked() {
    leave_scene(engine(), kCareSceneName);
}

} // namespace yearling

#pragma once
// Moving between scenes: every way out of a scene puts the time scale back to 1 first, so a paused level
// never leaves the next scene frozen. HomeControl is the home button of the environment scenes.
#include <string_view>

#include "platform/core/reflection.hpp"

namespace yearling {

class Engine;
class Image;

inline constexpr std::string_view kCareSceneName = "MainMenu"; // build index 0, the only scene loaded by name

bool leave_scene(Engine& engine, std::string_view scene_name); // time scale 1, then load; false if unknown
bool leave_scene(Engine& engine, int build_index);             // the same, by build index
Image* loading_bar(const Node& panel); // Image at child 0 of child 0; nullptr when absent

class HomeControl final : public BehaviourOf<HomeControl> {
public:
    static constexpr const char* type_name = "HomeControl";
    static void describe(TypeBuilder<HomeControl>& type);

    void HomeBtnClicked(); // back to the care scene at time scale 1
};

} // namespace yearling

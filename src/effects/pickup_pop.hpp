#pragma once
// PickupPop: a short burst where something was taken. Its node grows to `growth` times its size, rises by
// `rise` and fades out over `seconds` of game time, then removes itself. Put it on an inactive template and
// show copies of it: the template never runs, each copy pops once.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/reflection.hpp"
#include "platform/devices/mesh_renderer.hpp"

namespace yearling {

class PickupPop final : public BehaviourOf<PickupPop> {
public:
    static constexpr const char* type_name = "PickupPop";
    static void describe(TypeBuilder<PickupPop>& type);

    float seconds = 0.45f; // its whole life
    float growth = 2.2f;   // its size at the end, as a multiple of the size it was shown at
    float rise = 0.6f;     // world units it climbs over its life

    float progress() const; // 0 when shown, 1 when it is done

protected:
    void start() override;
    void update() override;

private:
    void pose(float t);

    struct Faded {
        Handle<MeshRenderer> renderer;
        float alpha;
    };
    std::vector<Faded> faded_; // every renderer below it, with the alpha it was shown with
    glm::vec3 scale_{1.0f};
    glm::vec3 position_{0.0f};
    float age_ = 0.0f;
    bool done_ = false;
};

} // namespace yearling

#pragma once
// DragScript: keeps a food or brush copy under the pointer. It comes up there when it first runs, and
// follows every frame while the pointer is on its collider; once the held pointer has been on it, it stays
// in hand until the pointer is released, so that a quick finger or a slow frame does not drop it.
// Food (its own tag "Food") is held at depth 3.1 and anything else at 3.4, less the main camera's world z.
#include "platform/core/reflection.hpp"

namespace yearling {

class DragScript final : public BehaviourOf<DragScript> {
public:
    static constexpr const char* type_name = "DragScript";
    static void describe(TypeBuilder<DragScript>&) {}

    static constexpr float kFoodDepth = 3.1f;
    static constexpr float kOtherDepth = 3.4f;

    bool held() const { return held_; } // in hand: the pointer is down and has been on it

protected:
    void start() override;
    void update() override;

private:
    void place(); // under the pointer, at this copy's depth

    bool held_ = false;
};

} // namespace yearling

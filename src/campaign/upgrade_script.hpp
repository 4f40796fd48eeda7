#pragma once
// UpgradeScript: the growth scene's horse model grows, a little each frame, to the size of the horse's new
// age, once per load of the gameplay scene.
#include "platform/core/reflection.hpp"

namespace yearling {

class UpgradeScript final : public BehaviourOf<UpgradeScript> {
public:
    static constexpr const char* type_name = "UpgradeScript";
    static void describe(TypeBuilder<UpgradeScript>& type);

    static constexpr float kStep = 0.003f; // added to each axis per frame

    static float final_scale(int level); // 0.6, 0.7, 0.8 for levels 2, 3, 4; 0 for any other

protected:
    void start() override;
    void update() override;

private:
    bool isupgrade = false;
    float limit = 0.0f;
};

} // namespace yearling

#pragma once
// LevelSelectionScript: the level selection panel of the care scene. Each time it opens it locks every level
// above the profile's "totalLevels"; a level button stores the level and loads the gameplay scene 5 s later.
#include <cstddef>
#include <vector>

#include "platform/core/reflection.hpp"

namespace yearling {

class LevelSelectionScript final : public BehaviourOf<LevelSelectionScript> {
public:
    static constexpr const char* type_name = "LevelSelectionScript";
    static void describe(TypeBuilder<LevelSelectionScript>& type);

    static constexpr int kLevelCount = 10;
    static constexpr double kLoadDelaySeconds = 5.0; // the loading panel's bar fills in the same time
    static constexpr int kGameplayBuildIndex = 1;

    std::vector<Handle<Node>> locks; // entry k-1 lies over the button of level k
    Handle<Node> Loading;            // the care scene's loading panel

    void LevelButtonClicked(int level); // stores it as "CurrentLevel", shows Loading, LoadLevel in 5 s
    void LoadLevel();                   // the gameplay scene, at time scale 1

protected:
    void on_enable() override;

private:
    void set_lock(std::size_t entry, bool locked);
};

} // namespace yearling

#include "campaign/level_selection_script.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/services/analytics.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scene_flow.hpp"

namespace yearling {

void LevelSelectionScript::describe(TypeBuilder<LevelSelectionScript>& type) {
    type.field("locks", &LevelSelectionScript::locks)
        .field("Loading", &LevelSelectionScript::Loading)
        .operation("LevelButtonClicked", &LevelSelectionScript::LevelButtonClicked)
        .operation("LoadLevel", &LevelSelectionScript::LoadLevel);
}

void LevelSelectionScript::on_enable() {
    // A level may have been paused at time scale 0; the delayed load counts game time.
    engine().set_time_scale(1.0f);
    const std::int32_t open = read(profile(), keys::totalLevels);
    // Only the first ten entries are levels; a short list locks what it has.
    const std::size_t touched = std::min(locks.size(), static_cast<std::size_t>(kLevelCount));
    const std::size_t unlocked = open <= 0 ? 0 : std::min(touched, static_cast<std::size_t>(open));
    for (std::size_t entry = 0; entry < touched; ++entry)
        set_lock(entry, entry >= unlocked);
    engine().analytics().progression(ProgressionStatus::Start, "LevelSelection Screen 3");
}

void LevelSelectionScript::LevelButtonClicked(int level) {
    if (level < 1 || level > kLevelCount) return; // out of range: nothing changes
    // No check that the level is open: a locked level's overlay takes the touches before its button.
    write(profile(), keys::CurrentLevel, level);
    if (Node* panel = Loading.use("LevelSelectionScript.Loading")) panel->set_active(true);
    invoke<&LevelSelectionScript::LoadLevel>(kLoadDelaySeconds);
}

void LevelSelectionScript::LoadLevel() {
    leave_scene(engine(), kGameplayBuildIndex);
}

void LevelSelectionScript::set_lock(std::size_t entry, bool locked) {
    if (Node* lock = locks[entry].use("LevelSelectionScript.locks")) lock->set_active(locked);
}

} // namespace yearling

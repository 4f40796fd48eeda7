#include "campaign/upgrade_script.hpp"

#include "campaign/level_table.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {

void UpgradeScript::describe(TypeBuilder<UpgradeScript>& type) {
    type.field("isupgrade", &UpgradeScript::isupgrade).field("limit", &UpgradeScript::limit);
}

float UpgradeScript::final_scale(int level) {
    const LevelRow* row = level_row(level);
    return row ? row->grown_scale : 0.0f;
}

void UpgradeScript::start() {
    limit = final_scale(read(profile(), keys::CurrentLevel));
    isupgrade = true;
}

void UpgradeScript::update() {
    if (!isupgrade) return;
    // Counted in frames, not seconds: the growth is a short show, not a timed rule.
    glm::vec3& scale = node().local().scale;
    scale += glm::vec3(kStep);
    if (scale.x >= limit) {
        isupgrade = false;
        scale = glm::vec3(limit);
    }
}

} // namespace yearling

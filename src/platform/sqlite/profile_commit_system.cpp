#include "platform/sqlite/profile_commit_system.hpp"

#include <utility>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/sqlite/sqlite_profile_store.hpp"

namespace yearling {

ProfileCommitSystem::ProfileCommitSystem(SqliteProfileStore& store, ShowNotice show_notice)
    : store_(store), show_notice_(std::move(show_notice)) {}

void ProfileCommitSystem::end_of_frame(Engine& engine) {
    store_.commit();
    report(engine);
}

void ProfileCommitSystem::between_scenes(Engine&) {
    store_.commit();
}

void ProfileCommitSystem::scene_loaded(Engine& engine) {
    store_.sync(); // the load committed; a power cut now must not take the way into the new scene back
    report(engine);
}

void ProfileCommitSystem::report(Engine& engine) {
    for (const ProfileNotice& notice : store_.take_notices()) {
        engine.log().write(notice.log_line);
        if (show_notice_ && !notice.notice.empty()) show_notice_(notice.notice);
    }
}

} // namespace yearling

#pragma once
// ProfileCommitSystem: commits the profile at the end of every frame and passes the store's notices on:
// each one's log line to the engine's log, its text (when it has one) to the front end's show_notice.
#include <functional>
#include <string>

#include "platform/core/engine_system.hpp"

namespace yearling {

class SqliteProfileStore;

class ProfileCommitSystem : public EngineSystem {
public:
    using ShowNotice = std::function<void(const std::string&)>;

    explicit ProfileCommitSystem(SqliteProfileStore& store, ShowNotice show_notice = {});

    void end_of_frame(Engine& engine) override;   // commit, then report
    void between_scenes(Engine& engine) override; // what the old scene wrote as it went
    void scene_loaded(Engine& engine) override;   // sync the load's commit, report what it said
    void report(Engine& engine);                  // passes on every queued notice

private:
    SqliteProfileStore& store_;
    ShowNotice show_notice_;
};

} // namespace yearling

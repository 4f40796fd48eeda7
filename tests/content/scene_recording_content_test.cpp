// The shipped scenes built from the recording of an earlier load are the very trees a read builds.
#include <string>

#include <gtest/gtest.h>

#include "content_rig.hpp"
#include "platform/scene_files/scene_loader.hpp"
#include "platform/scene_files/scene_recording.hpp"
#include "platform/scene_snapshot.hpp"

namespace yearling {
namespace {

TEST(ContentScenes, EverySceneBuiltFromItsRecordingIsTheTreeAReadBuilds) {
    const BuildTable table = read_build_table(YEARLING_CONTENT_DIR);
    ContentRig rig;
    const auto build = [&](const BuildEntry& entry) {
        Scene scene(rig.engine, entry.name, entry.index);
        SceneLoader(rig.engine).build_scene(scene, entry.file);
        return snapshot::of(scene);
    };
    std::uint64_t replays = scene_recordings(rig.engine).replays();
    for (const BuildEntry& entry : table.entries()) {
        const std::string read = build(entry);
        EXPECT_GT(read.size(), 1000u) << entry.name;
        EXPECT_TRUE(snapshot::same(build(entry), read)) << entry.name;
        EXPECT_EQ(scene_recordings(rig.engine).replays(), ++replays) << entry.name << " was read again";
    }
}

} // namespace
} // namespace yearling

// The game's own content: every scene of the build table loads with the game's classes.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content_rig.hpp"

namespace yearling {
namespace {

TEST(ContentScenes, EveryListedSceneLoads) {
    const BuildTable table = read_build_table(YEARLING_CONTENT_DIR);
    ASSERT_NE(table.by_index(0), nullptr);
    EXPECT_EQ(table.by_index(0)->name, "MainMenu");
    ContentRig rig;
    for (const BuildEntry& entry : table.entries()) {
        ASSERT_TRUE(rig.engine.request_load(entry.index)) << entry.name;
        rig.engine.step(1.0 / 60.0);
        std::string log;
        for (const std::string& line : rig.log.lines())
            log += line + "\n";
        EXPECT_EQ(rig.engine.scene().name(), entry.name) << log;
        EXPECT_GT(rig.engine.scene().root().child_count(), 0u) << entry.name << " has no nodes";
    }
}

} // namespace
} // namespace yearling

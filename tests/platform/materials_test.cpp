// The material library: read from the content folder, shared by name, texture offsets per slot.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/scene_files/materials.hpp"
#include "platform/scene_files/scene_error.hpp"

namespace yearling {
namespace {

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and its
// own material file.
class MaterialFiles : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folder,
    // which the destructor deletes whole.
    MaterialFiles()
        : dir_(std::filesystem::temp_directory_path() / ("materials-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    ~MaterialFiles() override { std::filesystem::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the text is on disk before load
    // reads it. Opening it truncates, so each write replaces the last.
    void write(const std::string& text) { std::ofstream(dir_ / "materials.json") << text; }
    std::filesystem::path dir_;
};

TEST_F(MaterialFiles, ReadsMaterialsAndKeepsTextureOffsetsPerSlot) {
    write(R"({"materials": [{"name": "Coat1", "color": [0.5, 0.3, 0.1], "texture": "coat_bay"},
                            {"name": "SkyDay", "color": [0.4, 0.6, 0.9, 1]}]})");
    MaterialLibrary library;
    library.load(dir_);
    ASSERT_NE(library.find("Coat1"), nullptr);
    EXPECT_EQ(library.find("Coat1")->texture, "coat_bay");
    // The file gives three numbers for this colour; the fourth, alpha, comes out as 1.
    EXPECT_EQ(library.find("Coat1")->color, glm::vec4(0.5f, 0.3f, 0.1f, 1.0f));
    EXPECT_EQ(library.find("Nope"), nullptr);
    Log log;
    library.set_texture_offset("SkyDay", "_MainTex", {-1.5f, 0.0f}, log);
    EXPECT_EQ(library.texture_offset("SkyDay", "_MainTex"), glm::vec2(-1.5f, 0.0f));
    // A slot that was never set reads as zero, even when another slot of the same material has an
    // offset.
    EXPECT_EQ(library.texture_offset("SkyDay", "_BumpMap"), glm::vec2(0.0f));
    // An unknown name is reported through the log and does not throw.
    library.set_texture_offset("Missing", "_MainTex", {1, 1}, log);
    EXPECT_TRUE(log.contains("no material named Missing"));
}

TEST_F(MaterialFiles, AMissingFileIsAnEmptyLibraryAndABadOneNamesThePlace) {
    MaterialLibrary empty;
    // Nothing has been written yet, so the folder exists but holds no materials.json.
    empty.load(dir_);
    EXPECT_TRUE(empty.all().empty());
    struct Case {
        const char* text;
        const char* where;
    };
    // Each place is a path into the JSON: /materials/0/color is the colour of the first entry,
    // refused here for having two numbers. A key the reader does not know, such as shine, is an
    // error too.
    const Case cases[] = {{R"({"materials": [)", "not valid JSON"},
                          {R"({"materials": [{"color": [1, 1, 1]}]})", "/materials/0/name"},
                          {R"({"materials": [{"name": "A", "color": [1, 1]}]})", "/materials/0/color"},
                          {R"({"materials": [{"name": "A", "shine": 3}]})", "/materials/0/shine"}};
    for (const Case& c : cases) {
        write(c.text);
        MaterialLibrary library;
        try {
            library.load(dir_);
            // Reached only when load accepts the bad text.
            ADD_FAILURE() << c.text;
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace yearling

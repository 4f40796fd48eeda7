// Scene files kept parsed between loads: the same file is parsed once, and a changed file is never served
// from what was kept.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/core/node.hpp"
#include "platform/core/scene.hpp"
#include "platform/scene_files/scene_content.hpp"
#include "platform/scene_files/scene_documents.hpp"
#include "platform/scene_files/scene_error.hpp"
#include "platform/scene_files/scene_json.hpp"
#include "platform/scene_files/scene_loader.hpp"
#include "platform/scene_files/scene_recording.hpp"
#include "platform/setup/standalone_services.hpp"

namespace yearling {
namespace {

// A temporary folder that lives as long as the object. It cannot be copied, because each copy's
// destructor would delete the same tree.
class Folder {
public:
    Folder() {
        // mkdtemp replaces the six X in place, so it needs a writable string, and path_ is taken
        // from it only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "yearling-docs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
        path_ = pattern;
    }
    ~Folder() {
        // The overload with an error code does not throw on a failed removal, which a destructor
        // must not let out.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A stream does not make missing folders, so they are made first. The stream is a temporary
    // and closes at the end of its statement, so the text is on hand for a load that follows
    // directly.
    void write(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary | std::ios::trunc) << text;
    }

private:
    std::filesystem::path path_;
};

// A root node with the given name and the prefab Post as its child. Names of equal length, such as
// Gate and Door, give files of equal size.
std::string scene_of(const std::string& name) {
    return R"({"nodes": [{"name": ")" + name + R"(", "children": [{"prefab": "Post"}]}]})";
}
// The node's name may differ from the prefab's file name: Post.json holding "Pole" is still placed
// as Post but appears in the tree as Pole.
std::string post_named(const std::string& name) {
    return R"({"nodes": [{"name": ")" + name + R"(", "position": [1, 2, 3]}]})";
}

// The services are a base class so that they exist before the engine member that is built from
// them, and outlive it.
struct Rig : StandaloneServices {
    explicit Rig(const std::filesystem::path& content) { use_content(engine, content); }
    // Loads the file as the running scene, as a scene change does.
    void load(const std::string& file) {
        // The build runs inside replace_scene, so an exception from the loader comes out of load()
        // and the scene running before remains.
        engine.replace_scene("row", 0, [&](Scene& scene) { SceneLoader(engine).build_scene(scene, file); });
    }
    // Running totals, so tests compare them with an earlier reading or count from the Rig's first
    // load.
    std::uint64_t parses() { return scene_documents(engine).parses(); }
    std::uint64_t replays() { return scene_recordings(engine).replays(); }
    float post_x() {
        Node* post = engine.find_path("/Gate/Post");
        // -1 stands for a missing post; the files here place it at 1 or 7, so it cannot be
        // mistaken for a position.
        return post ? post->local().position.x : -1.0f;
    }

    Engine engine{services()};
};

class SceneDocumentsTest : public testing::Test {
protected:
    // The files are on disk before a test makes its Rig, which takes this folder as the engine's
    // content.
    void SetUp() override {
        folder.write("scenes/build.json", R"({"scenes": []})");
        folder.write("scenes/row.json", scene_of("Gate"));
        folder.write("prefabs/Post.json", post_named("Post"));
    }
    Folder folder;
};

TEST_F(SceneDocumentsTest, AFileLoadedAgainIsParsedOnceAndBuiltAfresh) {
    Rig rig(folder.path());
    rig.load("scenes/row.json");
    const std::uint64_t first = rig.parses();
    EXPECT_EQ(first, 2u) << "the scene and its prefab";
    Node* post = rig.engine.find_path("/Gate/Post");
    ASSERT_NE(post, nullptr);
    post->local().position.x = 50.0f; // what the last run of the scene did must not carry over

    rig.load("scenes/row.json");
    EXPECT_EQ(rig.parses(), first);
    Node* again = rig.engine.find_path("/Gate/Post");
    ASSERT_NE(again, nullptr);
    // The value is the file's again. Had the nodes been kept instead of the parsed document, 50
    // would show.
    EXPECT_EQ(again->local().position.x, 1.0f);
}

TEST_F(SceneDocumentsTest, AnEditedFileIsReadAgainEvenAtTheSameSize) {
    Rig rig(folder.path());
    rig.load("scenes/row.json");
    // Same length, so neither the size nor (within the clock's grain) the time tells the edit apart.
    folder.write("scenes/row.json", scene_of("Door"));
    folder.write("prefabs/Post.json", post_named("Pole"));
    rig.load("scenes/row.json");
    EXPECT_EQ(rig.engine.find_path("/Gate"), nullptr);
    // The path needs both edits: Door comes from the scene file and Pole from the prefab.
    EXPECT_NE(rig.engine.find_path("/Door/Pole"), nullptr);
}

TEST_F(SceneDocumentsTest, AnEditedPrefabIsBuiltAfreshUnderAnUnchangedScene) {
    Rig rig(folder.path());
    rig.load("scenes/row.json");
    rig.load("scenes/row.json");
    // The first load reads the files and records the build; the second is built from that
    // recording.
    EXPECT_EQ(rig.replays(), 1u);
    EXPECT_EQ(rig.post_x(), 1.0f);

    // The scene file is untouched; only the prefab it places changed (at the same size).
    folder.write("prefabs/Post.json", R"({"nodes": [{"name": "Post", "position": [7, 2, 3]}]})");
    // A recording depends on the prefabs as well as on the scene file, so a changed prefab must
    // make it void.
    rig.load("scenes/row.json");
    EXPECT_EQ(rig.replays(), 1u) << "read, not built from the recording";
    EXPECT_EQ(rig.post_x(), 7.0f);
    rig.load("scenes/row.json");
    EXPECT_EQ(rig.replays(), 2u) << "the new recording serves the next load";
    EXPECT_EQ(rig.post_x(), 7.0f);

    // A prefab gone fails the load as a read does, and the scene running stays.
    std::filesystem::remove(folder.path() / "prefabs/Post.json");
    // Caught by hand, since the message is checked too: it has to name the missing prefab.
    try {
        rig.load("scenes/row.json");
        ADD_FAILURE() << "a scene whose prefab is gone loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown prefab \"Post\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(rig.post_x(), 7.0f);
    folder.write("prefabs/Post.json", post_named("Post"));
    rig.load("scenes/row.json");
    // The prefab is back at 1, so neither the recording nor the document that gave 7 may be used.
    EXPECT_EQ(rig.post_x(), 1.0f);
}

TEST_F(SceneDocumentsTest, AFileThatTurnsBadFailsAndIsNotServedFromBefore) {
    Rig rig(folder.path());
    rig.load("scenes/row.json");
    const std::size_t kept = scene_documents(rig.engine).size();

    folder.write("scenes/row.json", R"({"nodes": [)");
    // Builds straight into the running scene, without the replacement that load() makes, so only
    // the loader and its cache are tried here.
    EXPECT_THROW(SceneLoader(rig.engine).build_scene(rig.engine.scene(), "scenes/row.json"), SceneError);
    EXPECT_EQ(scene_documents(rig.engine).size(), kept - 1) << "the bad file's old document is dropped";

    std::filesystem::remove(folder.path() / "scenes/row.json");
    // A missing file must fail as well; an unreadable file is no reason to fall back on what was
    // kept.
    EXPECT_THROW(SceneLoader(rig.engine).build_scene(rig.engine.scene(), "scenes/row.json"), SceneError);

    folder.write("scenes/row.json", scene_of("Gate"));
    rig.load("scenes/row.json");
    EXPECT_NE(rig.engine.find_path("/Gate/Post"), nullptr);
}

TEST_F(SceneDocumentsTest, AFreshFileIsComparedByteForByteAndAnOldUnchangedOneIsNotReadAgain) {
    Rig rig(folder.path());
    SceneDocuments& documents = scene_documents(rig.engine);
    const SceneSource source{"row", "", nullptr, false};
    // Just written: its time stamps cannot yet tell a later write apart, so every load reads it again.
    const std::filesystem::path fresh = folder.path() / "scenes/row.json";
    documents.get(fresh, SceneSpot(source));
    documents.get(fresh, SceneSpot(source));
    // Two reads but one parse: the second read finds the same bytes, so the parsed document is
    // kept.
    EXPECT_EQ(documents.reads(), 2u);
    EXPECT_EQ(documents.parses(), 1u);

    // A file of the source tree, written long before the test: once read, only its stamp is looked at.
    const std::filesystem::path old = std::filesystem::path(YEARLING_TEST_DATA_DIR) / "scenes" / "Gates.json";
    const auto age = std::filesystem::file_time_type::clock::now() - std::filesystem::last_write_time(old);
    // A file this young could still count as just written and be read on every load, and the last
    // check would then fail for no fault of the cache.
    if (age < std::chrono::seconds(10)) GTEST_SKIP() << "the test data was written a moment ago";
    const auto first = documents.get(old, SceneSpot(source));
    const std::uint64_t reads = documents.reads();
    // The very same document is handed out, not an equal one parsed again.
    EXPECT_EQ(documents.get(old, SceneSpot(source)), first);
    EXPECT_EQ(documents.reads(), reads);
}

TEST_F(SceneDocumentsTest, TheOldestFileLeavesWhenTheCacheIsFull) {
    Rig rig(folder.path());
    SceneDocuments& documents = scene_documents(rig.engine);
    const SceneSource source{"row", "", nullptr, false};
    // The loop includes kMaxFiles, so it makes one file more than the cache holds, and 0.json has
    // to leave.
    for (std::size_t i = 0; i <= SceneDocuments::kMaxFiles; ++i) {
        // Each file holds its own number in an array, so element 0 tells whether the right
        // document came back.
        folder.write("many/" + std::to_string(i) + ".json", "[" + std::to_string(i) + "]");
        EXPECT_EQ(
            (*documents.get(folder.path() / "many" / (std::to_string(i) + ".json"), SceneSpot(source)))[0],
            i);
    }
    EXPECT_EQ(documents.size(), SceneDocuments::kMaxFiles);
    const std::uint64_t parses = documents.parses();
    documents.get(folder.path() / "many" / (std::to_string(SceneDocuments::kMaxFiles) + ".json"),
                  SceneSpot(source));
    EXPECT_EQ(documents.parses(), parses) << "the newest is still kept";
    // The file is still on disk, so a dropped document costs one more parse and not a failure.
    documents.get(folder.path() / "many" / "0.json", SceneSpot(source));
    EXPECT_EQ(documents.parses(), parses + 1) << "the oldest was dropped";
}

} // namespace
} // namespace yearling

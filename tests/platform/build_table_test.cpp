/*
 * Checks how the list of scenes in scenes/build.json becomes a table that can be searched by index
 * and by name, and how bad input is refused. The loading tests write a small build.json into a
 * temporary content folder and read it back through the loader. Faulty files are run from one
 * parameter list, which compares the error message with the file path, the place in the JSON and
 * the reason. The last test adds entries directly and checks that a refused one leaves the table
 * as it was.
 */
#include "platform/core/build_table.hpp"
#include "platform/scene_files/scene_content.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene_files/scene_error.hpp"

namespace yearling {
namespace {

// A content folder of its own under the system's temp folder, removed with everything in it.
class TempContent {
public:
    TempContent() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real folder name afterwards. If it fails, the constructor throws and
        // the destructor does not run, so nothing is removed.
        std::string pattern = (std::filesystem::temp_directory_path() / "yearling-build-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
        path_ = pattern;
    }
    ~TempContent() {
        // The overload taking an error code reports a failed removal there instead of throwing,
        // which in a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Each object owns its folder; a copy would remove the same folder a second time, perhaps
    // while the other is still using it.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write_table(const std::string& text) const {
        std::filesystem::create_directories(path_ / "scenes");
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the loader can read the whole text straight away. Binary mode keeps the bytes as given.
        std::ofstream(path_ / "scenes" / "build.json", std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

TEST(BuildTableLoad, ReadsEntriesWithFilesUnderTheScenesFolder) {
    TempContent content;
    content.write_table(R"({"scenes": [
        {"index": 0, "name": "MainMenu", "file": "Menu.json"},
        {"index": 2, "name": "Desert", "file": "env/Desert.json"},
        {"index": 1, "name": "Gameplay", "file": "Gameplay.json"}
    ]})");
    const BuildTable table = read_build_table(content.path());

    ASSERT_EQ(table.entries().size(), 3u);
    // File order is kept; indices need not be sorted or contiguous.
    EXPECT_EQ(table.entries()[1].name, "Desert");
    struct Lookup {
        int index;
        const char* name;
        const char* file;
    };
    for (const Lookup& l :
         {Lookup{0, "MainMenu", "scenes/Menu.json"}, Lookup{1, "Gameplay", "scenes/Gameplay.json"},
          Lookup{2, "Desert", "scenes/env/Desert.json"}}) {
        const BuildEntry* by_index = table.by_index(l.index);
        ASSERT_NE(by_index, nullptr) << l.index;
        EXPECT_EQ(by_index->name, l.name);
        EXPECT_EQ(by_index->file, std::filesystem::path(l.file));
        // Compares pointers, not contents: both lookups must lead to the same stored entry.
        EXPECT_EQ(table.by_name(l.name), by_index);
    }
    // Indices 0 to 2 exist, so 3 is just past the highest and -1 just below the lowest. An unknown
    // index gives null, not an error.
    EXPECT_EQ(table.by_index(3), nullptr);
    EXPECT_EQ(table.by_index(-1), nullptr);
    EXPECT_EQ(table.by_name("mainmenu"), nullptr) << "names match exactly";
}

// An empty list is valid input, unlike a missing one, which the fault cases below expect to be
// refused at /scenes.
TEST(BuildTableLoad, AnEmptyListIsAnEmptyTable) {
    TempContent content;
    content.write_table(R"({"scenes": []})");
    EXPECT_TRUE(read_build_table(content.path()).entries().empty());
}

// One faulty build.json and the message it must produce. The pointer counts from zero, so
// /scenes/1/name is the name of the second entry.
struct TableFault {
    const char* name;
    std::optional<std::string> text; // none: no build.json at all
    std::string pointer;             // empty: the file as a whole
    std::string reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TableFault. Failures then show the case's name instead of the struct's raw bytes.
void PrintTo(const TableFault& c, std::ostream* os) {
    *os << c.name;
}

class BuildTableFaults : public testing::TestWithParam<TableFault> {};

TEST_P(BuildTableFaults, NameTheFileAndThePointer) {
    const TableFault& c = GetParam();
    TempContent content;
    // With no text even the scenes folder is absent, as write_table is what creates it.
    if (c.text) content.write_table(*c.text);
    try {
        read_build_table(content.path());
        ADD_FAILURE() << "loaded without an error";
    } catch (const SceneError& e) {
        const std::string message = e.what();
        // The expected beginning is "<path>: " for a fault of the whole file and "<path>:
        // /scenes/0/index: " for a fault at one place.
        const std::string start = (content.path() / "scenes" / "build.json").string() + ": " +
                                  (c.pointer.empty() ? "" : c.pointer + ": ");
        // rfind with position 0 can match only at the very start, which makes it a prefix test.
        EXPECT_EQ(message.rfind(start, 0), 0u) << message << "\nshould start with " << start;
        // The search begins after the prefix, so words in the folder path or pointer cannot pass
        // for the reason.
        EXPECT_NE(message.find(c.reason, start.size()), std::string::npos) << message;
    }
}

// A good first entry with its trailing comma. The faulty entry that follows is then the second,
// and its pointer must say /scenes/1.
const std::string kTwo = R"({"index": 0, "name": "MainMenu", "file": "Menu.json"}, )";

// Two of the large numbers fail at different stages. 1e400 does not fit a double, so parsing
// itself fails and no pointer is given; 4294967296 is 2^32, which parses but does not fit a 32-bit
// int, so the fault is placed at the index. The names also become test names, so they must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, BuildTableFaults,
    testing::Values(
        TableFault{"missing_file", std::nullopt, "", "missing file"},
        TableFault{"invalid_json", R"({"scenes": [)", "", "not valid JSON"},
        TableFault{"not_an_object", "[]", "/scenes", "expected a list of scenes"},
        TableFault{"no_scenes", R"({"levels": []})", "/scenes", "expected a list of scenes"},
        TableFault{"scenes_not_list", R"({"scenes": {"index": 0}})", "/scenes", "expected a list of scenes"},
        TableFault{"entry_not_object", R"({"scenes": ["Menu.json"]})", "/scenes/0", "expected an object"},
        TableFault{"index_missing", R"({"scenes": [{"name": "A", "file": "A.json"}]})", "/scenes/0/index",
                   "expected a whole number"},
        TableFault{"index_fraction", R"({"scenes": [{"index": 0.5, "name": "A", "file": "A.json"}]})",
                   "/scenes/0/index", "expected a whole number"},
        TableFault{"number_too_large", R"({"scenes": [{"index": 1e400, "name": "A", "file": "A.json"}]})", "",
                   "not valid JSON"},
        TableFault{"index_too_large", R"({"scenes": [{"index": 4294967296, "name": "A", "file": "A.json"}]})",
                   "/scenes/0/index", "build index out of range"},
        TableFault{"index_negative", R"({"scenes": [{"index": -1, "name": "A", "file": "A.json"}]})",
                   "/scenes/0/index", "build index out of range"},
        TableFault{"name_missing", "{\"scenes\": [" + kTwo + R"({"index": 1, "file": "B.json"}]})",
                   "/scenes/1/name", "expected a text"},
        TableFault{"file_not_text", R"({"scenes": [{"index": 0, "name": "A", "file": 3}]})", "/scenes/0/file",
                   "expected a text"},
        TableFault{"duplicate_index",
                   "{\"scenes\": [" + kTwo + R"({"index": 0, "name": "Gameplay", "file": "G.json"}]})",
                   "/scenes/1/index", "duplicate build index 0"},
        TableFault{"duplicate_name",
                   "{\"scenes\": [" + kTwo + R"({"index": 1, "name": "MainMenu", "file": "G.json"}]})",
                   "/scenes/1/name", "duplicate scene name MainMenu"}),
    [](const testing::TestParamInfo<TableFault>& param) { return std::string(param.param.name); });

TEST(BuildTableAdd, RefusesADuplicateIndexOrNameAndKeepsTheTable) {
    BuildTable table;
    table.add({0, "MainMenu", "scenes/Menu.json"});
    table.add({1, "Gameplay", "scenes/Gameplay.json"});
    struct Case {
        BuildEntry entry;
        const char* reason;
    };
    // Each entry clashes in one respect only: the first reuses index 1 under a new name, the
    // second reuses MainMenu under the free index 5. Neither check can hide behind the other.
    for (const Case& c : {Case{{1, "Other", "scenes/O.json"}, "duplicate build index 1"},
                          Case{{5, "MainMenu", "scenes/O.json"}, "duplicate scene name MainMenu"}}) {
        try {
            table.add(c.entry);
            ADD_FAILURE() << "added " << c.entry.name;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // The old entries still answer and "Other" is unknown, so a refused add leaves no half-made
    // entry behind.
    ASSERT_EQ(table.entries().size(), 2u);
    EXPECT_EQ(table.by_index(1)->name, "Gameplay");
    EXPECT_EQ(table.by_name("MainMenu")->index, 0);
    EXPECT_EQ(table.by_name("Other"), nullptr);
}

} // namespace
} // namespace yearling

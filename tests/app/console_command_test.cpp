// The console on an engine built in code: references, every command, bad lines, and the line runner.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/console/command_error.hpp"
#include "app/console/console.hpp"
#include "app/console/game_runtime.hpp"
#include "app/console/headless_runner.hpp"
#include "app/console/json_output.hpp"
#include "app/console/node_ref.hpp"
#include "effects/demo_spinner.hpp"
#include "game_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/devices/animator.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/scene_files/scene_content.hpp"
#include "platform/scene_files/scene_error.hpp"
#include "platform/services/local_clock.hpp"
#include "platform/services/profile_store.hpp"
#include "platform/services/random_source.hpp"
#include "platform/setup/standalone_services.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"

namespace yearling {
namespace {

// A behaviour with a field of every kind the console reads and writes, and operations to call.
class Holder : public BehaviourOf<Holder> {
public:
    static constexpr const char* type_name = "Holder";
    // The names given here are what the lines below type after "Holder.", as in "set Holder.count
    // 5" or "call Holder.Add 3".
    static void describe(TypeBuilder<Holder>& type) {
        type.field("count", &Holder::count)
            .field("ratio", &Holder::ratio)
            .field("title", &Holder::title)
            .field("ready", &Holder::ready)
            .field("offset", &Holder::offset)
            .field("tint", &Holder::tint)
            .field("turn", &Holder::turn)
            .field("weights", &Holder::weights)
            .field("target", &Holder::target)
            .field("empty", &Holder::empty)
            .field("label", &Holder::label)
            .field("items", &Holder::items)
            .operation("Add", &Holder::Add)
            .operation("Rename", &Holder::Rename)
            .operation("Aim", &Holder::Aim)
            .operation("Throw", &Holder::Throw);
    }

    int count = 0;
    float ratio = 0.5f;
    std::string title = "holder";
    bool ready = false;
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    // glm's constructor takes w first, so this is the identity turn. The console writes a
    // quaternion as x, y, z, w and would print it as [0.0,0.0,0.0,1.0].
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<float> weights;
    Handle<Node> target;
    // The fixture leaves this one unset, as the case of a reference that was null from the start;
    // the destroyed entry of items is the case of one that became null.
    Handle<Node> empty;
    Handle<Text> label;
    std::vector<Handle<Node>> items;

    void Add(int amount) { count += amount; }
    void Rename(std::string name) { title = std::move(name); }
    void Aim(Handle<Node> node) { target = node; }
    // Throws a plain standard exception, not a CommandError, to check that the console turns a
    // failure inside an operation into an error reply and goes on.
    void Throw() { throw std::runtime_error("the holder broke"); }
};

// googletest constructs the fixture anew for each test, so every test starts with a fresh engine,
// scene and console. Within one test the effects of the lines add up.
class ConsoleTest : public ::testing::Test, protected StandaloneServices {
protected:
    ConsoleTest() {
        register_game_types(types);
        types.add<Holder>();
        BuildTable table;
        table.add({0, "Test", "scenes/Test.json"});
        table.add({1, "Second", "scenes/Second.json"});
        // No scene file is expected in this folder; the table is there so that "load" can look up
        // names and build indices. A test that runs a frame after a good "load" would need real
        // files.
        use_content(engine, "/nonexistent", std::move(table));
        engine.replace_scene("Test", 0, [&](Scene& scene) { build(scene.root()); });
        // Destroyed after build() has stored it in items[1], which leaves a list entry whose node
        // is gone but whose place is kept.
        engine.destroy(*engine.find_path("/Temp"));
        // Stepped on the engine itself and not through the console's callback, so frames_run still
        // starts at 0.
        engine.step(1.0 / 60.0);
        // Drops whatever the setup logged, so that the "log" command shows only what came after
        // it.
        engine.log().take_unread();
    }

    // /Hidden (inactive, DemoSpinner, #Spin)   /Spinner (DemoSpinner, #Spin) with /Spinner/Arm
    // /Holder (Holder)   /Temp (destroyed)   /Canvas with Title, Bar, "1" (#Spin), Go, Locked, Field
    void build(Node& root) {
        // Comes before /Spinner with the same tag and component, so a lookup that forgot to skip
        // inactive nodes would find this one first.
        Node& hidden = root.create_child("Hidden");
        hidden.set_tag("Spin");
        hidden.add_component<DemoSpinner>().speed = 10.0f;
        hidden.set_active(false);
        Node& spinner = root.create_child("Spinner");
        spinner.set_tag("Spin");
        spinner.local().position = {1.0f, 2.0f, 3.0f};
        // Paused so that the constructor's frame leaves it unturned: the world position expected
        // for Arm is the plain sum of the two local ones.
        spinner.add_component<DemoSpinner>().Pause();
        spinner.add_component<BoxCollider>().set_enabled(false);
        auto& animator = spinner.add_component<Animator>();
        animator.parameters = {"Run", "Dead"};
        animator.SetBool("Dead", true);
        Node& arm = spinner.create_child("Arm");
        arm.local().position = {0.5f, 0.0f, 0.0f};
        Node& holder_node = root.create_child("Holder");
        Holder& holder = holder_node.add_component<Holder>();
        Node& temp = root.create_child("Temp");
        Node& canvas = root.create_child("Canvas");
        Node& title = canvas.create_child("Title");
        title.add_component<Text>().text = "Hello";
        canvas.create_child("Bar").add_component<Image>().set_fill_amount(0.25f);
        // Third child, at index 2, yet named "1": "/Canvas/1" can then show whether the name or
        // the index is tried first, as index 1 is Bar.
        canvas.create_child("1").set_tag("Spin");
        Node& go = canvas.create_child("Go");
        go.add_component<Button>().onClick.push_back({&holder_node, "Holder", "Add", {1}});
        canvas.create_child("Locked").add_component<Button>().interactable = false;
        Node& field = canvas.create_child("Field");
        field.add_component<Text>().text = "placeholder";
        field.add_component<InputField>().set_text("typed");
        holder.target = &arm;
        holder.label = title.get_component<Text>();
        holder.items = {&title, &temp, &spinner};
    }

    std::string reply(const std::string& line) {
        auto answer = console.execute(line);
        EXPECT_TRUE(answer.has_value()) << line;
        return answer.value_or("(no reply)");
    }
    // The "path" of a node reply, "null" for null, the reply itself otherwise.
    std::string path_of(const std::string& line) {
        const std::string answer = reply(line);
        // With exceptions off, parse gives a discarded value for text such as "error: ...", which
        // is no object, so that reply is returned as it came. "null" parses but is no object
        // either.
        const auto json = nlohmann::json::parse(answer, nullptr, false);
        if (json.is_object() && json.contains("path")) return json["path"].get<std::string>();
        return answer;
    }
    struct Exchange {
        std::string line;
        std::string reply;
    };
    // Runs the lines in order on the one console, as a script would.
    void run_script(const std::vector<Exchange>& script) {
        for (const Exchange& e : script)
            EXPECT_EQ(reply(e.line), e.reply) << e.line;
    }
    Holder& holder() { return *engine.find_path("/Holder")->get_component<Holder>(); }

    Engine engine{services()};
    int frames_run = 0;
    // The callback reads the frame rate when it runs, not when it is built, so a test that changes
    // context().fps also changes the step length. The console it refers to is complete by the time
    // a command calls it.
    Console console{ConsoleContext{engine, clock, 60.0, [this] {
                                       ++frames_run;
                                       engine.step(1.0 / console.context().fps);
                                   }}};
};

TEST_F(ConsoleTest, ResolvesEachKindOfReference) {
    struct Case {
        const char* ref;
        const char* path; // "null": nothing there
    };
    const Case cases[] = {
        {"/Spinner", "/Spinner"},
        {"/Spinner/Arm", "/Spinner/Arm"},
        {"/Spinner/0", "/Spinner/Arm"}, // no child named "0": an index
        {"/Canvas/1", "/Canvas/1"},     // a child named "1" wins over index 1
        {"/Canvas/0", "/Canvas/Title"},
        {"/Spinner/Arm/..", "/Spinner"},
        {"/Spinner/..", "null"}, // a top-level node has no parent
        {"/Spinner/5", "null"},
        {"/Nope", "null"},
        {"/Temp", "null"},            // destroyed
        {"@DemoSpinner", "/Spinner"}, // the one on the inactive /Hidden is not seen
        {"@DemoSpinner/0", "/Spinner/Arm"},
        {"@Text", "/Canvas/Title"}, // engine components are found the same way
        {"@Holder.target", "/Spinner/Arm"},
        {"@Holder.target/..", "/Spinner"},
        {"@Holder.label", "/Canvas/Title"}, // a component reference gives its node
        {"@Holder.empty", "null"},
        {"@Holder.items[0]", "/Canvas/Title"},
        {"@Holder.items[1]", "null"}, // its node was destroyed
        {"@Holder.items[2]/0", "/Spinner/Arm"},
        {"@Holder.items[3]", "null"},
        {"#Spin", "/Spinner"}, // the inactive /Hidden is skipped
        {"#Spin[1]", "/Canvas/1"},
        {"#Spin[1]/..", "/Canvas"},
        {"#Spin[2]", "null"},
        {"#Nobody", "null"},
        {"\"/Spinner/Arm\"", "/Spinner/Arm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(path_of(std::string("get ") + c.ref), c.path) << c.ref;
}

TEST_F(ConsoleTest, ReferencesThatCannotMeanANodeAreErrors) {
    // In order: an unknown class, an unknown field, a field that is no reference, a list without
    // an index, an index on a single reference, an empty path step, and a child name after an @
    // reference, where the working cases use an index or "..".
    const char* refs[] = {"@Nope", "@Holder.nope",    "@Holder.count", "@Holder.items", "@Holder.target[0]",
                          "/A//B", "@Holder.target/x"};
    for (const char* ref : refs) {
        // Checked at both levels: the resolver throws, and the console catches that and answers
        // with an error. rfind with position 0 tests how the text starts.
        EXPECT_THROW(resolve_node_ref(engine, ref), CommandError) << ref;
        EXPECT_EQ(reply(std::string("get ") + ref).rfind("error: ", 0), 0u) << ref;
    }
}

TEST_F(ConsoleTest, PrintsANodeWithItsWidgets) {
    // Positions are in world space: Arm's local (0.5, 0, 0) under a parent at (1, 2, 3) prints as
    // [1.5,2.0,3.0].
    run_script({
        {"get /Canvas/Title",
         R"({"name":"Title","tag":"Untagged","active":true,"activeInHierarchy":true,)"
         R"("path":"/Canvas/Title","position":[0.0,0.0,0.0],"rotation":[0.0,0.0,0.0,1.0],)"
         R"("scale":[1.0,1.0,1.0],"text":"Hello"})"},
        {"get /Spinner/Arm", R"({"name":"Arm","tag":"Untagged","active":true,"activeInHierarchy":true,)"
                             R"("path":"/Spinner/Arm","position":[1.5,2.0,3.0],"rotation":[0.0,0.0,0.0,1.0],)"
                             R"("scale":[1.0,1.0,1.0]})"},
    });
    struct Case {
        const char* ref;
        const char* key;
        const char* value; // nullptr: the key is absent
    };
    const Case cases[] = {
        {"/Canvas/Field", "text", "\"typed\""}, // the input field's text, not its placeholder's
        {"/Canvas/Bar", "fill", "0.25"},
        {"/Canvas/Bar", "text", nullptr},
        {"/Canvas/Go", "interactable", "true"},
        {"/Canvas/Locked", "interactable", "false"},
        {"/Spinner", "colliderEnabled", "false"},
        {"/Spinner", "interactable", nullptr},
        {"/Spinner", "animator", R"({"Dead":true,"Run":false})"},
        {"/Canvas/Go", "animator", nullptr},
        {"/Hidden", "activeInHierarchy", "false"},
    };
    for (const Case& c : cases) {
        const auto json = nlohmann::json::parse(reply(std::string("get ") + c.ref));
        // dump() gives the JSON text, so the flag false and a quoted "false" would differ. The
        // contains() test has to come first, as operator[] on a const object needs the key to
        // exist.
        if (c.value)
            EXPECT_EQ(json.contains(c.key) ? json[c.key].dump() : "(absent)", c.value) << c.ref;
        else
            EXPECT_FALSE(json.contains(c.key)) << c.ref << " " << c.key;
    }
}

TEST_F(ConsoleTest, ReadsAndWritesFieldsOfEveryKind) {
    // Each write is read back before the next, and the printed form may differ from the typed one:
    // 2.0 comes back as 2 from a whole-number field, 3 as 3.0 from a float.
    run_script({
        {"get Holder.count", "0"},
        {"set Holder.count 5", "ok"},
        {"get Holder.count", "5"},
        {"set Holder.count 2.0", "ok"}, // a whole decimal fits a whole-number field
        {"get Holder.count", "2"},
        {"set Holder.ratio 0.1", "ok"},
        {"get Holder.ratio", "0.1"}, // the float's own shortest text
        {"set Holder.ratio 3", "ok"},
        {"get Holder.ratio", "3.0"},
        {"set Holder.title \"a \\\"b\\\" \\\\ c\"", "ok"},
        {"get Holder.title", R"("a \"b\" \\ c")"},
        {"set Holder.ready true", "ok"},
        {"get Holder.ready", "true"},
        {"set Holder.offset [1, 2.5, -3]", "ok"},
        {"get Holder.offset", "[1.0,2.5,-3.0]"},
        {"set Holder.tint [0.1, 0.2, 0.3, 1]", "ok"},
        {"get Holder.tint", "[0.1,0.2,0.3,1.0]"},
        {"set Holder.turn [0, 0.6, 0, 0.8]", "ok"}, // written x, y, z, w
        {"get Holder.turn", "[0.0,0.6,0.0,0.8]"},
        {"set Holder.weights [0.5, 2, -1e-3]", "ok"},
        {"get Holder.weights", "[0.5,2.0,-0.001]"},
        {"set Holder.weights []", "ok"},
        {"get Holder.weights", "[]"},
        {"set Holder.target null", "ok"},
        {"get Holder.target", "null"},
        {"get @Holder.target", "null"},
    });
    EXPECT_FALSE(console.any_failed());
    // Confirms the component order in memory: the line gave x 0, y 0.6, z 0, w 0.8, and glm takes
    // w first. Reading the value back through the console would miss a swap made both ways.
    EXPECT_EQ(holder().turn, glm::quat(0.8f, 0.0f, 0.6f, 0.0f));
    EXPECT_EQ(holder().title, R"(a "b" \ c)");
}

TEST_F(ConsoleTest, WritesReferenceFieldsFromReferences) {
    struct Case {
        const char* set;
        const char* get;
        const char* path;
    };
    // A reference is typed bare for a single field but as a quoted string inside a JSON list,
    // where null is allowed too.
    const Case cases[] = {
        {"set Holder.target /Canvas/Title", "get @Holder.target", "/Canvas/Title"},
        {"set Holder.target @DemoSpinner", "get @Holder.target", "/Spinner"},
        {"set Holder.target #Spin[1]", "get @Holder.target", "/Canvas/1"},
        {"set Holder.label /Canvas/Field", "get @Holder.label", "/Canvas/Field"}, // the node's Text
        {R"(set Holder.items ["/Spinner", null, "#Spin[1]"])", "get @Holder.items[2]", "/Canvas/1"},
        {R"(set Holder.items ["/Spinner", null])", "get @Holder.items[0]", "/Spinner"},
        {"call Holder.Aim /Spinner/Arm", "get @Holder.target", "/Spinner/Arm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reply(c.set), "ok") << c.set;
        EXPECT_EQ(path_of(c.get), c.path) << c.set;
    }
    // The last list written had two entries and replaces the three of the one before, so nothing
    // of the longer list may remain.
    EXPECT_EQ(holder().items.size(), 2u);
    EXPECT_FALSE(holder().items[1]);
}

TEST_F(ConsoleTest, EachBadLineIsAnErrorAndTheRunGoesOn) {
    struct Case {
        const char* line;
        const char* reason; // the start of what follows "error: "
    };
    // The numeric rows probe separate limits: 99999999999 is past 32 bits, 99999999999999999999 is
    // past 64 bits as well, and 1e39 is past the largest float, about 3.4e38. Only the start of a
    // message is compared, so the rest of its wording can change freely.
    const Case cases[] = {
        {"bogus", "unknown command bogus"},
        {"Scene", "unknown command Scene"},
        {"scene 1", "usage: scene"},
        {"get", "usage: get"},
        {"get Holder", "expected <Class>.<member>"},
        {"get Nope.count", "unknown class Nope"},
        {"get Holder.nope", "Holder has no field nope"},
        {"get DemoSpinner.speed DemoSpinner.paused", "DemoSpinner has no field speed DemoSpinner.paused"},
        {"set Holder.count", "usage: set"},
        {"set Holder.count 1 2", "usage: set"},
        {"set Holder.count x", "cannot read x"},
        {"set Holder.count 2.5", "expected a whole number"},
        {"set Holder.count 99999999999", "number out of range"},
        {"set Holder.count 99999999999999999999", "number out of range"},
        {"set Holder.count 1e300", "number out of range"},
        {"call Holder.Add -1e19", "number out of range"},
        {"set Holder.ratio 1e39", "number out of range for a float"},
        {"set Holder.ratio [1e39]", "expected a number"},
        {"set Holder.ratio \"1\"", "expected a number"},
        {"set Holder.ready 2", "expected a bool"},
        {"set Holder.offset [1, 2]", "expected a vector"},
        {"set Holder.offset [1, 2, \"3\"]", "expected numbers"},
        {"set Holder.offset [1, 2, 1e39]", "number out of range for a float"},
        {"set Holder.offset 1", "expected a vector"},
        {"set Holder.offset [1, 2, 3", "a [ list ] is not closed"},
        {"set Holder.offset [1, 2,, 3]", "not valid JSON"},
        {"set Holder.weights [1e39]", "number out of range for a float"},
        {"set Holder.weights [[1]]", "expected a number"},
        {"set Holder.target /Nope", "no node at /Nope"},
        {"set Holder.target 3", "expected a node reference"},
        {R"(set Holder.items ["/Nope"])", "no node at /Nope"},
        {"set Holder.title unquoted", "cannot read unquoted"},
        {R"(set Holder.title "open)", "a quoted text is not closed"},
        {"set Button.onClick [1]", "a button binding cannot be written"},
        {"set Camera.isMain true", "no active Camera in the scene"},
        {"call Holder", "expected <Class>.<member>"},
        {"call Holder.Nope", "Holder has no operation Nope"},
        {"call Holder.Add", "Holder.Add takes 1 argument(s), got 0"},
        {"call Holder.Add 1 2", "Holder.Add takes 1 argument(s), got 2"},
        {"call Holder.Add \"x\"", "expected a whole number"},
        {"call Holder.Add [1]", "expected a whole number"},
        {"call Holder.Aim /Nope", "no node at /Nope"},
        {"call Holder.Throw", "the holder broke"},
        {"press", "usage: press"},
        {"press /Nope", "no node at /Nope"},
        {"press /Canvas/Title", "/Canvas/Title has no Button"},
        {"press /Canvas/Locked", "button /Canvas/Locked is not interactable"},
        {"load", "usage: load"},
        {"load 7", "no scene with build index 7"},
        {"load -1", "no scene with build index -1"},
        {"load 99999999999", "no scene with build index 99999999999"},
        {"load Nope", "no scene named Nope"},
        {"frames", "usage: frames"},
        {"frames -1", "usage: frames"},
        {"frames 1.5", "usage: frames"},
        {"frames 99999999999", "at most 10000000 frames per command"},
        {"wait", "usage: wait"},
        {"wait -1", "cannot wait a negative time"},
        {"wait inf", "usage: wait"},
        {"wait 1e300", "at most 10000000 frames per command"},
        {"find", "usage: find"},
        {"tree /Nope", "no node at /Nope"},
        {"tree Canvas", "a node reference starts with /, @ or #"},
        {"log 1", "usage: log"},
        {"timescale x", "usage: timescale"},
        {"timescale -1", "the time scale is a number from 0 up"},
        {"seed", "usage: seed"},
        {"seed -1", "usage: seed"},
        {"clock", "usage: clock"},
        {"clock soon", "usage: clock"},
        {"clock -5", "usage: clock"},
        {"clock +x", "usage: clock"},
        {"clock 99999999999999999999", "usage: clock"},
        {"prefs all", "usage: prefs"},
        {"pref", "usage: pref"},
        {"setpref k int", "usage: setpref"},
        {"setpref k int 1.5", "expected a whole number"},
        {"setpref k int 3000000000", "expected a whole number"},
        {"setpref k float x", "expected a number"},
        {"setpref k float 1e39", "expected a number"},
        {"setpref k int 1 2", "usage: setpref"},
        {"setpref k bool 1", "expected int, float or text, got bool"},
        {"setpref [k] int 1", "usage: setpref"},
    };
    for (const Case& c : cases) {
        const std::string answer = reply(c.line);
        EXPECT_EQ(answer.rfind(std::string("error: ") + c.reason, 0), 0u) << c.line << " -> " << answer;
        // One reply is one line of output; a line break inside a message would put a reader that
        // pairs lines with replies out of step.
        EXPECT_EQ(answer.find('\n'), std::string::npos) << c.line;
        // The console still answers normally after each bad line, and nothing was changed by it.
        EXPECT_EQ(reply("get Holder.count"), "0") << "after " << c.line;
    }
    EXPECT_TRUE(console.any_failed());
    // The refused lines must leave no scene change waiting, no stored preference and no frame run,
    // so a count over the limit is turned down as a whole and not cut to the limit.
    EXPECT_FALSE(engine.load_pending());
    EXPECT_TRUE(store.all().empty());
    EXPECT_EQ(frames_run, 0);
}

TEST_F(ConsoleTest, BlankAndCommentLinesGetNoReply) {
    // A # at the start of a line opens a comment even without a space, as in "#get". Later in a
    // line "# the count" is a comment, while "#Spin[1]" in the other tests is a tag reference.
    for (const char* line : {"", "   ", "\t", "# note", "  # note", "#get Holder.count", "\r"})
        EXPECT_EQ(console.execute(line), std::nullopt) << line;
    EXPECT_EQ(reply("get Holder.count # the count"), "0");
    EXPECT_FALSE(console.any_failed());
}

TEST_F(ConsoleTest, CallsOperationsWithTheirArguments) {
    // The fixture left the spinner paused, so reading false after SetSpeed shows that setting a
    // speed also resumes it.
    run_script({
        {"call Holder.Add 3", "ok"},
        {"call Holder.Add -1", "ok"},
        {"get Holder.count", "2"},
        {"call Holder.Rename \"two words\"", "ok"},
        {"get Holder.title", "\"two words\""},
        {"call DemoSpinner.SetSpeed 45.5", "ok"},
        {"get DemoSpinner.speed", "45.5"},
        {"get DemoSpinner.paused", "false"},
        {"call DemoSpinner.Pause", "ok"},
        {"get DemoSpinner.paused", "true"},
    });
    // The class name meant the active /Spinner; the hidden one must still have the speed it was
    // built with.
    EXPECT_EQ(engine.find_path("/Hidden")->get_component<DemoSpinner>()->speed, 10.0f);
}

TEST_F(ConsoleTest, PressesOnlyButtonsThatCanBeClicked) {
    run_script({
        {"press /Canvas/Go", "ok"},
        {"get Holder.count", "1"},
        {"set Button.interactable false", "ok"}, // the first active Button: /Canvas/Go
        {"press /Canvas/Go", "error: button /Canvas/Go is not interactable"},
        {"set Button.interactable true", "ok"},
        {"press \"/Canvas/Go\"", "ok"},
        {"get Holder.count", "2"},
    });
    // Only the parent is switched off. Go's own flag stays on, so this shows that a press depends
    // on the parent's state too.
    engine.find_path("/Canvas")->set_active(false);
    EXPECT_EQ(reply("press /Canvas/Go"), "error: button /Canvas/Go is not active");
    EXPECT_EQ(holder().count, 2);
}

TEST_F(ConsoleTest, WaitRunsWholeFramesRoundedUp) {
    struct Case {
        double fps;
        const char* line;
        int frames;
    };
    // Seconds times rate, rounded up: 0.5 s at 3 fps is 1.5 frames and runs 2, and 0.001 s at 60
    // fps is 0.06 of a frame and runs 1. Products that are whole, such as 0.1 s at 60 fps, must
    // not gain a frame from rounding error.
    const Case cases[] = {
        {60, "wait 0.5", 30},         {60, "wait 1", 60},   {60, "wait 0", 0},
        {60, "wait 0.001", 1},        {60, "wait 0.1", 6},  {30, "wait 0.1", 3},
        {3, "wait 0.5", 2},           {60, "wait 2", 120},  {60, "frames 0", 0},
        {60, "frames 7", 7},          {60, "wait 0.05", 3}, {60, "wait 0.016666666666", 1},
        {60, "wait 0.0166666667", 2}, // a hair over one frame is two
    };
    for (const Case& c : cases) {
        console.context().fps = c.fps;
        frames_run = 0;
        EXPECT_EQ(reply(c.line), "ok") << c.line;
        EXPECT_EQ(frames_run, c.frames) << c.line << " at " << c.fps << " fps";
    }
}

TEST_F(ConsoleTest, FramesAdvanceTheGameAtTheTimeScale) {
    const double before = engine.time();
    run_script({{"timescale", "1.0"}, {"call DemoSpinner.SetSpeed 90", "ok"}, {"wait 1", "ok"}});
    EXPECT_NEAR(engine.time() - before, 1.0, 1e-9);
    const glm::quat turned = engine.find_path("/Spinner")->local().rotation;
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 90.0f, 0.01f);
    // At scale 0 the ten frames still run but cover no game time, so the turn is compared exactly,
    // with no tolerance.
    run_script({{"timescale 0", "ok"}, {"timescale", "0.0"}, {"frames 10", "ok"}});
    EXPECT_NEAR(engine.time() - before, 1.0, 1e-9);
    EXPECT_EQ(engine.find_path("/Spinner")->local().rotation, turned);
    // One second waited at half scale adds 0.5 s of game time: "wait" counts frames at the
    // unscaled rate.
    run_script({{"timescale 0.5", "ok"}, {"timescale", "0.5"}, {"wait 1", "ok"}});
    EXPECT_NEAR(engine.time() - before, 1.5, 1e-9);
}

TEST_F(ConsoleTest, LoadsScenesByIndexOrNameAtTheNextFrame) {
    // "load" only files a request, and "scene" keeps answering with the old scene until a frame
    // runs. No frame is run here, since the content folder has no files to load; later requests
    // are accepted while one is waiting.
    run_script({{"scene", R"({"index":0,"name":"Test"})"}, {"load Second", "ok"}});
    EXPECT_TRUE(engine.load_pending());
    EXPECT_EQ(reply("scene"), R"({"index":0,"name":"Test"})");
    EXPECT_EQ(reply("load 1"), "ok");
    EXPECT_EQ(reply("load 0"), "ok");
    EXPECT_TRUE(engine.load_pending());
}

TEST_F(ConsoleTest, FindsTaggedNodesAndPrintsTrees) {
    // "find" lists active nodes only, so /Hidden is missing although it has the tag, while "tree"
    // below includes it.
    run_script({
        {"find Spin", R"(["/Spinner","/Canvas/1"])"},
        {"find Nobody", "[]"},
        {"tree /Spinner",
         R"({"name":"Spinner","active":true,"components":["DemoSpinner","BoxCollider","Animator"],)"
         R"("children":[{"name":"Arm","active":true,"components":[],"children":[]}]})"},
        {"tree #Spin[1]", R"({"name":"1","active":true,"components":[],"children":[]})"},
    });
    const auto whole = nlohmann::json::parse(reply("tree"));
    ASSERT_TRUE(whole.is_array());
    std::vector<std::string> names;
    for (const auto& node : whole)
        names.push_back(node["name"]);
    // The inactive node is in the tree too, marked inactive; the destroyed one is gone.
    EXPECT_EQ(names, (std::vector<std::string>{"Hidden", "Spinner", "Holder", "Canvas"}));
    EXPECT_EQ(whole[0]["active"], false);
}

TEST_F(ConsoleTest, GoneReferencesReadAsNull) {
    EXPECT_EQ(reply("get @Holder.target"), reply("get /Spinner/Arm"));
    const std::string title = reply("get /Canvas/Title");
    // Arm goes with its parent, which empties Holder.target. The spinner left on /Hidden is
    // inactive, so the class has no node to act on either.
    engine.destroy(*engine.find_path("/Spinner"));
    // List places are kept: items held Title, Temp and Spinner, and the last two print as null
    // instead of being dropped.
    run_script({
        {"frames 1", "ok"},
        {"get /Spinner", "null"},
        {"get @Holder.target", "null"},
        {"get Holder.target", "null"},
        {"get @DemoSpinner", "null"},
        {"call DemoSpinner.Pause", "error: no active DemoSpinner in the scene"},
        {"get Holder.items", "[" + title + ",null,null]"},
    });
}

TEST_F(ConsoleTest, ReadsTheServices) {
    engine.log().write("first");
    engine.log().write("second \"quoted\"");
    // Reading the log uses its lines up, so the second "log" is empty.
    run_script({{"log", R"(["first","second \"quoted\""])"}, {"log", "[]"}});

    EXPECT_EQ(reply("seed 7"), "ok");
    // A second source with the same seed must give the same first number, so the command really
    // restarted the engine's sequence.
    SeededRandom same(7);
    EXPECT_EQ(engine.random().range(0, 1'000'000), same.range(0, 1'000'000));

    // A bare number sets the clock in ticks, ten million to the second, and a + moves it by
    // seconds: 1.5 s adds 15,000,000 ticks. "+-0.5" then goes back 5,000,000, which leaves
    // 10,000,000 above 1234.
    run_script({{"clock 1234", "ok"}});
    EXPECT_EQ(clock.now_ticks(), 1234u);
    run_script({{"clock +1.5", "ok"}});
    EXPECT_EQ(clock.now_ticks(), 1234u + 15'000'000u);
    run_script({{"clock +-0.5", "ok"}});
    EXPECT_EQ(clock.now_ticks(), 1234u + 10'000'000u);
    run_script({{"clock real", "ok"}});
    EXPECT_FALSE(clock.is_fixed());
}

TEST_F(ConsoleTest, ReadsAndWritesPrefs) {
    // An unquoted text runs to the end of the line, loses its outer spaces and keeps the inner
    // ones. "setpref" needs quotes around a name with a space, to tell it from the type, while
    // "pref" takes the whole rest as the name. A later write can change a key's type, as Gold goes
    // from 5 to "five".
    run_script({
        {"prefs", "{}"},
        {"pref Gold", "null"},
        {"setpref Gold int 5", "ok"},
        {"setpref Volume float 0.1", "ok"},
        {"setpref Name text  Star  of the show ", "ok"},
        {R"(setpref "Horse 1" text "quoted \"q\"")", "ok"},
        {R"(setpref Blank text "")", "ok"},
        {"setpref Low int -2147483648", "ok"},
        {"pref Gold", "5"},
        {"pref Volume", "0.1"},
        {"pref Horse 1", R"("quoted \"q\"")"},
        {"prefs",
         R"({"Blank":"","Gold":5,"Horse 1":"quoted \"q\"","Low":-2147483648,"Name":"Star  of the show",)"
         R"("Volume":0.1})"},
        {"setpref Gold text five", "ok"},
        {"pref Gold", "\"five\""},
    });
    EXPECT_EQ(store.get_float("Volume", 0.0f), 0.1f);
    EXPECT_EQ(store.get_text("Name", ""), "Star  of the show");
}

TEST(ConsoleJson, NumbersPrintAsTheirShortestFloatText) {
    struct Case {
        double value;
        const char* text;
    };
    // 16777217 is 2^24 + 1, which a float cannot hold, so it keeps its double text. JSON has no
    // form for NaN or infinity, so both print as null.
    const Case cases[] = {
        {static_cast<double>(0.1f), "0.1"},
        {static_cast<double>(87.5f), "87.5"},
        {static_cast<double>(100.0f), "100.0"},
        {static_cast<double>(-0.3f), "-0.3"},
        {static_cast<double>(1e-45f), "1e-45"},
        {static_cast<double>(3.4028235e38f), "3.4028235e+38"},
        {0.1, "0.1"}, // a double that is no float keeps its own shortest text
        {1.0 / 3.0, "0.3333333333333333"},
        {16777217.0, "16777217.0"},
        {std::nan(""), "null"},
        {HUGE_VAL, "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(json_line(number_json(c.value)), c.text) << c.text;
}

TEST(ConsoleJson, BadUtf8InTextsDoesNotStopTheReply) {
    // The byte FF cannot occur in UTF-8 and is replaced by U+FFFD, the bytes EF BF BD. The
    // literals are split because a hex escape takes every hex digit after it, and b is one.
    EXPECT_EQ(json_line(value_json(Value(std::string("a\xff"
                                                     "b")))),
              "\"a\xEF\xBF\xBD"
              "b\"");
}

TEST_F(ConsoleTest, RunsAStreamOfLinesAndReportsFailure) {
    struct Case {
        const char* input;
        const char* output;
        int status;
    };
    // The cases share one console, so Holder.count is still 2 in the second, and the failure there
    // also decides the status of the third. The first shows that comments and blank lines print
    // nothing, that a carriage return is dropped, and that a last line without a line end is still
    // answered.
    const Case cases[] = {
        {"get Holder.count\n# note\n\ncall Holder.Add 2\r\nget Holder.count", "0\nok\n2\n", 0},
        {"bogus\nget Holder.count\n", "error: unknown command bogus\n2\n", 1},
        {"", "", 1}, // the console remembers the failure above
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream out;
        EXPECT_EQ(run_console(console, in, out), c.status) << c.input;
        EXPECT_EQ(out.str(), c.output) << c.input;
    }
}

TEST(GameRuntime, StartsOnBuildIndexZeroAndRunsFramesAtItsRate) {
    GameRuntime runtime({YEARLING_TEST_DATA_DIR "/console", 20.0, {}, false, {}},
                        std::make_unique<MemoryProfileStore>());
    ASSERT_TRUE(runtime.start());
    EXPECT_EQ(runtime.engine().scene().name(), "Start");
    EXPECT_EQ(runtime.engine().frame_count(), 1u);
    Console console(runtime.console_context());
    EXPECT_EQ(console.execute("wait 0.5"), "ok");
    // start() has already run one frame. "wait 0.5" at 20 frames a second adds 10, so the count is
    // 11 and the time 11 x 0.05 = 0.55 s.
    EXPECT_EQ(runtime.engine().frame_count(), 11u);
    EXPECT_NEAR(runtime.engine().time(), 0.55, 1e-9);
}

TEST(GameRuntime, RefusesWhatItCannotRunOn) {
    // A folder of its own, so that the optimised and the sanitized suites can run side by side.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("yearling_runtime_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir / "scenes");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the runtime reads it. It names Gone.json, which is not created.
    std::ofstream(dir / "scenes" / "build.json")
        << R"({"scenes":[{"index":0,"name":"Gone","file":"Gone.json"}]})";

    GameRuntime broken({dir, 60.0, {}, false, {}}, std::make_unique<MemoryProfileStore>());
    EXPECT_FALSE(broken.start()); // the scene file is missing: logged, and the run can still be looked into
    const std::vector<std::string> lines = broken.log().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Gone.json") != std::string::npos;
    }));

    // These three fail in the constructor, unlike the missing scene file above, which only makes
    // start() return false: a folder that does not exist, no profile store, and a rate of 0.
    EXPECT_THROW(GameRuntime({dir / "nowhere", 60.0, {}, false, {}}, std::make_unique<MemoryProfileStore>()),
                 SceneError);
    EXPECT_THROW(GameRuntime({dir, 60.0, {}, false, {}}, nullptr), std::invalid_argument);
    EXPECT_THROW(GameRuntime({dir, 0.0, {}, false, {}}, std::make_unique<MemoryProfileStore>()),
                 std::invalid_argument);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace yearling

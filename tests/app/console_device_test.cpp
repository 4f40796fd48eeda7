// The console's touch, untouch, type, pointer, drag and screenpos on an engine with physics and pointer
// input, a main camera and a small canvas.
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/console/console.hpp"
#include "platform/controls/on_screen_joystick.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/devices/camera.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/setup/standalone_services.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/pointer_input.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_rect.hpp"

namespace yearling {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Journal = std::vector<std::string>;

// Writes "<node>.<hook>[:<other>]" into the journal it is given for the hooks the console drives.
class Witness : public BehaviourOf<Witness> {
public:
    static constexpr const char* type_name = "Witness";
    // Registers Mark under a name, which lets the button's onClick entry in build reach it as the
    // pair "Witness", "Mark".
    static void describe(TypeBuilder<Witness>& type) { type.operation("Mark", &Witness::Mark); }

    // Null until DeviceConsole::witness sets it, so hooks that run before then leave no line.
    Journal* journal = nullptr;
    std::vector<glm::vec2> drags; // where each drag hook found the pointer
    std::vector<bool> drag_flags; // OnScreenJoystick::drag_flag at each update
    // Off by default, so drag_flags grows by one entry per update just for the node that asks for
    // it, /Watch.
    bool watch_drag_flag = false;

    void Mark() { note("click"); }

protected:
    void update() override {
        if (watch_drag_flag) drag_flags.push_back(OnScreenJoystick::drag_flag);
    }
    void on_trigger_enter(Node& other) override { note("enter:" + other.name()); }
    void on_trigger_exit(Node& other) override { note("exit:" + other.name()); }
    void on_collision_enter(Node& other) override { note("collide:" + other.name()); }
    void on_pointer_down(const PointerEvent&) override { note("down"); }
    // Kept out of the journal: a drag of 30 steps would add 30 lines, and the tests need the
    // positions rather than a hook name.
    void on_pointer_drag(const PointerEvent& event) override { drags.push_back(event.position); }
    void on_pointer_up(const PointerEvent&) override { note("up"); }

private:
    // Witnesses share one journal, so its order also shows which of two nodes was told first.
    void note(const std::string& what) {
        if (journal) journal->push_back(node().name() + "." + what);
    }
};

// 10 units down +Z from the camera at the origin: the canvas centre. tan(30 deg) of the depth up is the
// top edge (vertical field of 60 degrees), and 16/9 of that to the side the edge of the 1280x720 canvas;
// canvas right is world -X.
constexpr float kDepth = 10.0f;
// About 5.77 units up and, on the next line, about 10.26 to the side. The boxes placed 30 units
// off the axis therefore lie outside the view.
const float kHalfHeight = kDepth * std::tan(glm::radians(30.0f));
const float kHalfWidth = kHalfHeight * 1280.0f / 720.0f;

// Builds a fresh scene and a console for each test. Tests send lines through reply, then compare
// the journal, the frames_run counter and the engine's state. The services the engine needs come
// from the base class, which is constructed before the members that use them.
class DeviceConsole : public ::testing::Test, protected StandaloneServices {
protected:
    DeviceConsole() {
        // Registered before the scene is built, because build adds Witness components and names
        // the Mark operation.
        types.add<Witness>();
        OnScreenJoystick::drag_flag = false; // process-wide: another suite may have left it set
        engine.replace_scene("Test", 0, [&](Scene& scene) { build(scene.root()); });
        // Steps the engine directly instead of through the console's frame callback, so frames_run
        // is still 0 when a test starts.
        engine.step(1.0 / 60.0);
        // Drops whatever the first frame noted; a test then finds only lines its own commands
        // caused.
        journal.clear();
    }

    // /Camera (main, at the origin)  /Pad (trigger)  /Horse  /Wall (solid)  /Ghost (no collider)
    // /Asleep (inactive)  /Off (collider disabled)  /Behind (behind the camera)  /Edge (top right corner)
    // /Canvas: Play (button, 200x80 at the centre) with Label, Name (input field, 5 characters),
    // Hidden (inactive input field), Stick (joystick at 200,500)   /Watch (watches the drag flag)
    void build(Node& root) {
        root.create_child("Camera").add_component<Camera>().isMain = true;
        // Straight ahead of the camera, so it projects to 640,360, the same point as the Play
        // button. Tests that want the pointer to reach it switch the canvas off first.
        box(root, "Pad", {0, 0, kDepth}).set_trigger(true);
        // The boxes stand 30 units from /Pad, so contacts in the journal come from the touch
        // command and not from boxes that overlap.
        box(root, "Horse", {30, 0, kDepth});
        box(root, "Wall", {-30, 0, kDepth});
        root.create_child("Ghost");
        box(root, "Asleep", {0, 30, kDepth}).node().set_active(false);
        box(root, "Off", {0, -30, kDepth}).set_enabled(false);
        root.create_child("Behind").set_position({0, 0, -kDepth});
        root.create_child("Edge").set_position({-kHalfWidth, kHalfHeight, kDepth});

        Node& canvas = root.create_child("Canvas");
        // Covers x 540 to 740 and y 320 to 400; the pointer and drag tests pick their points
        // inside or outside these bounds.
        Node& play = widget(canvas, "Play", {640, 360}, {200, 80});
        witness(play);
        // "Play.click" thus appears when the button fires its onClick list, whereas "Play.down"
        // and "Play.up" come from the pointer hooks of the same Witness.
        play.add_component<Button>().onClick.push_back({&play, "Witness", "Mark", {}});
        Node& label = widget(play, "Label", {0, 0}, {120, 30});
        label.add_component<Text>().text = "Play";
        // The picture makes the label something a press can land on, and the label carries no
        // Witness: a press there has to reach Play to be noted.
        label.add_component<Image>();
        Node& name = widget(canvas, "Name", {100, 50}, {160, 40});
        name.add_component<InputField>().characterLimit = 5;
        Node& hidden = widget(canvas, "Hidden", {100, 650}, {160, 40});
        hidden.add_component<InputField>();
        hidden.set_active(false);
        // Its centre, 200,500, is the point from which the drag test measures every offset.
        Node& stick = widget(canvas, "Stick", {200, 500}, {150, 150});
        stick.add_component<OnScreenJoystick>();
        witness(stick);
        witness(root.create_child("Watch")).watch_drag_flag = true;
    }
    // Returns the collider rather than the node, so the caller can turn it into a trigger or
    // disable it in the same statement.
    BoxCollider& box(Node& root, const char* name, glm::vec3 at) {
        Node& n = root.create_child(name);
        n.set_position(at);
        witness(n);
        return n.add_component<BoxCollider>();
    }
    // A top-level widget is placed by its centre on the canvas; a child one by its offset from its parent's.
    Node& widget(Node& parent, const char* name, glm::vec2 centre, glm::vec2 size) {
        Node& n = parent.create_child(name);
        auto& rect = n.add_component<UiRect>();
        // With both anchors at the 0,0 corner, position is in the same coordinates as the pointer
        // lines. /Canvas and the scene root have no UiRect, so their direct children take this
        // branch; Label, under Play, keeps the default anchors.
        if (!parent.get_component<UiRect>()) rect.anchorMin = rect.anchorMax = {0, 0};
        rect.position = centre;
        rect.size = size;
        return n;
    }
    Witness& witness(Node& n) {
        auto& w = n.add_component<Witness>();
        w.journal = &journal;
        return w;
    }
    // Dereferences both results unchecked: the path must exist and its node must hold a Witness.
    Witness& witness_at(const char* path) { return *engine.find_path(path)->get_component<Witness>(); }

    // Sends one line to the fixture's console. A missing answer fails the test but does not stop
    // it, and the placeholder text then makes the caller's comparison fail as well.
    std::string reply(const std::string& line) {
        auto answer = console.execute(line);
        EXPECT_TRUE(answer.has_value()) << line;
        return answer.value_or("(no reply)");
    }

    // Declaration order matters from here on. The journal outlives the engine whose witnesses
    // point at it, and the console comes last because its context refers to the engine, physics,
    // pointer and frame counter above it.
    Journal journal;
    Engine engine{services()};
    PhysicsWorld physics{engine};
    PointerInput pointer{engine, &physics};
    // Counts frames the console asks for, which is how tests tell an immediate command from one
    // that runs the engine.
    int frames_run = 0;
    Console console{ConsoleContext{engine, clock, 60.0,
                                   [this] {
                                       ++frames_run;
                                       // Reads the rate from the console's own context at each
                                       // frame, so a test that sets fps to 30 gets steps of 1/30
                                       // second. Using console here is fine because the callback
                                       // runs after construction.
                                       engine.step(1.0 / console.context().fps);
                                   },
                                   nullptr, &physics, &pointer}};
};

TEST_F(DeviceConsole, TouchAndUntouchTellBothSidesAsPhysicsWould) {
    struct Step {
        const char* line;
        std::vector<std::string> heard; // journal lines the command adds
    };
    // The steps build on each other: the second relies on the contact made by the first, and the
    // last leaves Pad and Horse touching for the check after the loop. An enter is told first to
    // the node named first, but the exit reaches Pad first although its line names Horse first. In
    // #Untagged[2] the index counts from zero: Camera, Pad, Horse.
    const std::vector<Step> steps = {
        {"touch /Pad /Horse", {"Pad.enter:Horse", "Horse.enter:Pad"}},
        {"touch /Horse /Pad", {}}, // already touching: no second enter
        {"untouch /Horse /Pad", {"Pad.exit:Horse", "Horse.exit:Pad"}},
        {"touch /Wall /Horse", {"Wall.collide:Horse", "Horse.collide:Wall"}},
        {"untouch /Wall /Horse", {}},                                            // solids have no exit hook
        {"touch \"/Pad\" #Untagged[2]", {"Pad.enter:Horse", "Horse.enter:Pad"}}, // any kind of reference
    };
    for (const Step& step : steps) {
        // Clears the journal but not the contacts, so each step is compared with its own lines
        // alone.
        journal.clear();
        EXPECT_EQ(reply(step.line), "ok") << step.line;
        EXPECT_THAT(journal, ElementsAreArray(step.heard)) << step.line;
    }
    EXPECT_TRUE(physics.in_contact(*engine.find_path("/Pad"), *engine.find_path("/Horse")));
    EXPECT_EQ(frames_run, 0) << "contacts are told at once, not at the next frame";
}

TEST_F(DeviceConsole, TypeReplacesTheTextWithinTheCharacterLimit) {
    struct Case {
        const char* line;
        const char* text;
    };
    // The field is not reset between cases, so they also prove replacement: appending "Starlight"
    // to "Star" under the limit of 5 would give "StarS", not "Starl". "Hé wö" is 5 characters but
    // 7 bytes in UTF-8, and the text with quotes is exactly 5 characters, so it is kept whole.
    const Case cases[] = {
        {R"(type /Canvas/Name "Star")", "Star"},       {R"(type /Canvas/Name "Starlight")", "Starl"},
        {R"(type /Canvas/Name "Hé wöw!")", "Hé wö"}, // whole characters, not bytes
        {R"(type /Canvas/Name "a \"b\"")", "a \"b\""}, {R"(type /Canvas/Name "")", ""},
        {R"(type "/Canvas/Name" "x")", "x"},
    };
    const InputField& field = *engine.find_path("/Canvas/Name")->get_component<InputField>();
    for (const Case& c : cases) {
        EXPECT_EQ(reply(c.line), "ok") << c.line;
        EXPECT_EQ(field.text(), c.text) << c.line;
    }
}

TEST_F(DeviceConsole, PointerLinesClickWhatAMouseWould) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> heard;
    };
    // The place of release decides the click: 700,380 is still inside Play, while 100,100 is not.
    // Leaving the button during the hold and coming back still clicks, but a press that began at
    // 900,360, beside it, never does, even when released over it.
    const std::vector<Case> cases = {
        {"release over the button",
         {"pointer down 640 360", "pointer up 700 380"},
         {"Play.down", "Play.up", "Play.click"}},
        {"release elsewhere", {"pointer down 640 360", "pointer up 100 100"}, {"Play.down", "Play.up"}},
        {"press on the label inside",
         {"pointer down 660 365", "pointer up 660 365"},
         {"Play.down", "Play.up", "Play.click"}},
        {"move keeps the button held",
         {"pointer down 640 360", "pointer move 100 100", "pointer move 640 360", "pointer up 640 360"},
         {"Play.down", "Play.up", "Play.click"}},
        {"press beside it", {"pointer down 900 360", "pointer up 640 360"}, {}},
    };
    for (const Case& c : cases) {
        journal.clear();
        frames_run = 0;
        for (const std::string& line : c.lines)
            EXPECT_EQ(reply(line), "ok") << c.name << ": " << line;
        EXPECT_THAT(journal, ElementsAreArray(c.heard)) << c.name;
        EXPECT_EQ(frames_run, static_cast<int>(c.lines.size())) << c.name << ": one frame per line";
        // The pointer must be up again here, or the next case would start with it held.
        EXPECT_FALSE(engine.input().pointer_down()) << c.name;
    }
}

TEST_F(DeviceConsole, PointerReachesAColliderWhereNoWidgetIs) {
    // Without this, Play would take the press, since it sits at the very point where /Pad
    // projects.
    engine.find_path("/Canvas")->set_active(false);
    EXPECT_EQ(reply("pointer down 640 360"), "ok");
    EXPECT_EQ(reply("pointer up 640 360"), "ok");
    EXPECT_THAT(journal, ElementsAre("Pad.down", "Pad.up"));
}

// set writes a collider's field as game code does: the very next pointer ray sees it.
TEST_F(DeviceConsole, AColliderSetThroughTheConsoleIsSeenByTheNextPointerRay) {
    engine.find_path("/Canvas")->set_active(false);
    EXPECT_EQ(reply("set BoxCollider.enabled false"), "ok"); // the first active one: /Pad
    EXPECT_EQ(reply("pointer down 640 360"), "ok");
    EXPECT_EQ(reply("pointer up 640 360"), "ok");
    // The other boxes are far from this ray, so with Pad's collider off nothing is noted.
    EXPECT_THAT(journal, IsEmpty());
    // The collider is found again although it is disabled, because the node is what has to be
    // active. If disabled ones were skipped, this would set another box and Pad would stay silent
    // below.
    EXPECT_EQ(reply("set BoxCollider.enabled true"), "ok");
    EXPECT_EQ(reply("pointer down 640 360"), "ok");
    EXPECT_EQ(reply("pointer up 640 360"), "ok");
    EXPECT_THAT(journal, ElementsAre("Pad.down", "Pad.up"));
}

TEST_F(DeviceConsole, AFullScreenPictureOverTheButtonTakesThePress) {
    // Created after /Canvas and directly under the root, it spans 0 to 1280 by 0 to 720 and so
    // lies over Play. It has no Witness, hence the empty journal.
    Node& cover = widget(engine.scene().root(), "Cover", {640, 360}, {1280, 720});
    cover.add_component<Image>();
    EXPECT_EQ(reply("pointer down 640 360"), "ok");
    EXPECT_EQ(reply("pointer up 640 360"), "ok");
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(DeviceConsole, DragMovesTheJoystickInEvenStepsAndLetsGo) {
    struct Case {
        double fps;
        float dx;
        float dy;
        const char* seconds;
        int steps; // frames of movement between the press frame and the release frame
    };
    // The step count is seconds times fps, with a minimum of one: 0.05 at 60 gives 3, 0.1 at 30
    // gives 3, and 0.001 at 60 gives 0.06, which becomes 1.
    const Case cases[] = {
        {60, 60, -30, "0.05", 3}, {60, 60, -30, "0", 1}, // at least one step
        {60, 10, 0, "0.5", 30},   {30, -90, 45, "0.1", 3}, {60, 0, 12.5f, "0.001", 1},
    };
    Witness& stick = witness_at("/Canvas/Stick");
    Witness& watch = witness_at("/Watch");
    for (const Case& c : cases) {
        const std::string line =
            "drag /Canvas/Stick " + number_text(c.dx) + " " + number_text(c.dy) + " " + c.seconds;
        // Changes the rate for the console's step count and, through the frame callback, for the
        // length of each engine step.
        console.context().fps = c.fps;
        frames_run = 0;
        journal.clear();
        stick.drags.clear();
        watch.drag_flags.clear();
        EXPECT_EQ(reply(line), "ok") << line;

        // For 3 steps that makes 5 frames.
        EXPECT_EQ(frames_run, c.steps + 2) << line << ": press, the steps, release";
        EXPECT_THAT(journal, ElementsAre("Stick.down", "Stick.up")) << line;
        // Where the drag hooks saw the pointer: evenly spaced, ending at the offset from the centre.
        ASSERT_EQ(stick.drags.size(), static_cast<std::size_t>(c.steps)) << line;
        for (std::size_t i = 0; i < stick.drags.size(); ++i) {
            // The fraction starts at one step, not at zero. For the first case the hooks see
            // 220,490, then 240,480, then 260,470.
            const float done = static_cast<float>(i + 1) / static_cast<float>(c.steps);
            EXPECT_NEAR(stick.drags[i].x, 200.0f + c.dx * done, 1e-3f) << line << " step " << i;
            EXPECT_NEAR(stick.drags[i].y, 500.0f + c.dy * done, 1e-3f) << line << " step " << i;
        }
        // Compared exactly, unlike the steps above: the last position has to be the end point
        // itself, with no rounding built up along the way.
        EXPECT_EQ(stick.drags.back(), glm::vec2(200.0f + c.dx, 500.0f + c.dy)) << line;
        // The joystick's flag is up through every moving frame, down again once it is let go.
        std::vector<bool> flags(static_cast<std::size_t>(c.steps + 2), true);
        // Three steps give false, true, true, true, false: the press alone does not raise the
        // flag, and the release frame already sees it lowered.
        flags.front() = false;
        flags.back() = false;
        EXPECT_EQ(watch.drag_flags, flags) << line;
        EXPECT_FALSE(engine.input().pointer_down()) << line;
    }
}

TEST_F(DeviceConsole, DragOnAButtonClicksItOnlyWhenItEndsOverIt) {
    EXPECT_EQ(reply("drag /Canvas/Play 50 10 0.1"), "ok");
    EXPECT_EQ(reply("drag /Canvas/Play 400 0 0.1"), "ok");
    // The first drag ends at 690,370, inside Play, and clicks. The second ends at 1040,360, past
    // its right edge at 740, and gives only down and up.
    EXPECT_THAT(journal, ElementsAre("Play.down", "Play.up", "Play.click", "Play.down", "Play.up"));
}

TEST_F(DeviceConsole, ScreenposGivesWidgetCentresAndCameraPoints) {
    EXPECT_EQ(reply("screenpos /Canvas/Play"), "[640.0,360.0]");
    // Label's offset from Play is 0,0, so both share one centre.
    EXPECT_EQ(reply("screenpos /Canvas/Play/Label"), "[640.0,360.0]");
    EXPECT_EQ(reply("screenpos /Canvas/Name"), "[100.0,50.0]");
    EXPECT_EQ(reply("screenpos /Canvas/Hidden"), "[100.0,650.0]"); // a widget's place, active or not
    struct Case {
        const char* line;
        float x;
        float y;
    };
    // Points outside the canvas are reported as they fall, not clamped: /Wall comes out near x
    // 2510.6 and Horse, the third node tagged Untagged, near -1230.6.
    const Case cases[] = {
        {"screenpos /Pad", 640.0f, 360.0f},
        {"screenpos /Edge", 1280.0f, 0.0f},
        {"screenpos /Wall", 640.0f + 30.0f / kHalfWidth * 640.0f, 360.0f}, // world -X is canvas right
        {"screenpos #Untagged[2]", 640.0f - 30.0f / kHalfWidth * 640.0f, 360.0f},
    };
    for (const Case& c : cases) {
        // Parsing with exceptions off turns an error reply into a discarded value, so the
        // assertion below fails with the line's text instead of the parser throwing.
        const auto json = nlohmann::json::parse(reply(c.line), nullptr, false);
        ASSERT_TRUE(json.is_array() && json.size() == 2 && json[0].is_number() && json[1].is_number())
            << c.line;
        EXPECT_NEAR(json[0].get<double>(), c.x, 0.01) << c.line;
        EXPECT_NEAR(json[1].get<double>(), c.y, 0.01) << c.line;
    }
    EXPECT_EQ(reply("screenpos /Behind"), "error: /Behind is not in front of the main camera");
    // Done last, since the camera cases above need it active.
    engine.find_path("/Camera")->set_active(false);
    EXPECT_EQ(reply("screenpos /Pad"), "error: no main camera in the scene to see /Pad through");
    EXPECT_EQ(reply("screenpos /Canvas/Play"), "[640.0,360.0]") << "widgets need no camera";
}

TEST_F(DeviceConsole, EachBadLineIsAnErrorAndTheRunGoesOn) {
    struct Case {
        const char* line;
        const char* reason; // the start of what follows "error: "
    };
    // Reasons are matched by their beginning, so "usage: touch" stands for the whole usage text.
    // 1e39 is refused because it exceeds the largest float, about 3.4e38, and 1e300 seconds
    // because at 60 frames each it passes the limit on frames per command.
    const Case cases[] = {
        {"touch", "usage: touch"},
        {"touch /Pad", "usage: touch"},
        {"touch /Pad /Horse /Wall", "usage: touch"},
        {"touch [1] /Pad", "usage: touch"},
        {"touch /Pad /Nope", "no node at /Nope"},
        {"touch /Pad Horse", "a node reference starts with /, @ or #"},
        {"touch /Pad /Ghost", "/Ghost has no BoxCollider"},
        {"touch /Asleep /Pad", "/Asleep is not active"},
        {"touch /Pad /Off", "/Off's BoxCollider is disabled"},
        {"touch /Pad /Pad", "a node cannot touch itself: /Pad"},
        {"untouch", "usage: untouch"},
        {"untouch /Pad /Horse", "/Pad and /Horse are not in contact"},
        {"untouch /Pad /Nope", "no node at /Nope"},
        {"type", "usage: type"},
        {"type /Canvas/Name Star", "usage: type"},
        {R"(type /Canvas/Name "a" "b")", "usage: type"},
        {R"(type /Canvas/Name "open)", "a quoted text is not closed"},
        {R"(type /Nope "x")", "no node at /Nope"},
        {R"(type /Pad "x")", "/Pad has no InputField"},
        {R"(type /Canvas/Hidden "x")", "input field /Canvas/Hidden is not active"},
        {"pointer", "usage: pointer"},
        {"pointer down 1", "usage: pointer"},
        {"pointer down 1 2 3", "usage: pointer"},
        {"pointer press 1 2", "expected down, move or up, got press"},
        {"pointer down x 2", "expected a finite number, got x"},
        {"pointer down nan 2", "expected a finite number, got nan"},
        {"pointer move 1 inf", "expected a finite number, got inf"},
        {"pointer up 1e39 2", "expected a finite number, got 1e39"},
        {"drag /Canvas/Stick 1 1", "usage: drag"},
        {"drag /Canvas/Stick 1 1 -1", "expected seconds from 0 up, got -1"},
        {"drag /Canvas/Stick 1 1 nan", "expected seconds from 0 up, got nan"},
        {"drag /Canvas/Stick x 1 1", "expected a finite number, got x"},
        {"drag /Canvas/Stick 1 -inf 1", "expected a finite number, got -inf"},
        {"drag /Canvas/Stick 1 1 1e300", "at most 10000000 frames per command"},
        {"drag /Nope 1 1 1", "no node at /Nope"},
        {"drag /Asleep 1 1 1", "/Asleep is not active"},
        {"drag /Behind 1 1 1", "/Behind is not in front of the main camera"},
        {"screenpos", "usage: screenpos"},
        {"screenpos /Nope", "no node at /Nope"},
        {"screenpos Pad", "a node reference starts with /, @ or #"},
    };
    for (const Case& c : cases) {
        const std::string answer = reply(c.line);
        // rfind with position 0 can match only at the start, so a result of 0 means the answer
        // begins with the expected text.
        EXPECT_EQ(answer.rfind(std::string("error: ") + c.reason, 0), 0u) << c.line << " -> " << answer;
        // A valid line after each bad one shows that the console still answers correctly.
        EXPECT_EQ(reply("screenpos /Canvas/Play"), "[640.0,360.0]") << "after " << c.line;
    }
    // Still true although the last line succeeded: one failure is remembered past later successes.
    EXPECT_TRUE(console.any_failed());
    EXPECT_EQ(frames_run, 0) << "a refused line runs no frame";
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(engine.input().pointer_down());
    // The refused type lines must not have changed the field, not even the one whose quote was
    // left open.
    EXPECT_EQ(engine.find_path("/Canvas/Name")->get_component<InputField>()->text(), "");
}

TEST_F(DeviceConsole, DragRefusesWhileThePointerIsHeld) {
    // This point lies on none of the widgets, so the refusal below depends on the held pointer and
    // not on what it pressed.
    EXPECT_EQ(reply("pointer down 900 100"), "ok");
    EXPECT_EQ(reply("drag /Canvas/Play 10 0 0"), "error: the pointer is already down: send pointer up first");
    // The one frame belongs to the pointer line; the refused drag adds none and leaves the pointer
    // held.
    EXPECT_EQ(frames_run, 1);
    EXPECT_TRUE(engine.input().pointer_down());
}

TEST_F(DeviceConsole, CommandsOnServicesARunLacksSaySo) {
    // Its context leaves out physics and pointer input, though the fixture's own still exist. The
    // callback only counts and does not step the engine.
    Console bare{ConsoleContext{engine, clock, 60.0, [this] { ++frames_run; }}};
    struct Case {
        const char* line;
        const char* reply;
    };
    const Case cases[] = {
        {"touch /Pad /Horse", "error: physics is not available in this run"},
        {"untouch /Pad /Horse", "error: physics is not available in this run"},
        {"pointer down 640 360", "error: pointer input is not available in this run"},
        {"drag /Canvas/Play 1 1 0", "error: pointer input is not available in this run"},
        {R"(type /Canvas/Name "Star")", "ok"}, // the keyboard needs no service
        {"screenpos /Pad", "[640.0,360.0]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bare.execute(c.line), c.reply) << c.line;
    EXPECT_EQ(frames_run, 0);
    EXPECT_THAT(journal, IsEmpty());
}

} // namespace
} // namespace yearling

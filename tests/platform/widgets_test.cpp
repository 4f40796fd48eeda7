// Widgets and media components: their invariants hold on every write.
#include "engine_fixture.hpp"
#include "platform/devices/animator.hpp"
#include "platform/devices/audio_source.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"

namespace yearling::testing {
namespace {

using Widgets = EngineTest;

// Checks the rules that widgets and media components keep whichever way they are driven: by a
// setter, by reflection, by a click or by switching their node on and off. Most tests create a
// node in the fixture's engine, add one component and read back its state, the fixture's log, its
// journal or its recorded audio voices. The last test needs no engine: it covers the conversion
// from Value to int and float fields.
TEST_F(Widgets, ImageFillIsClampedOnEveryWrite) {
    auto& image = engine.create_node("Bar").add_component<Image>();
    const FieldInfo& fill = *type_of<Image>().find_field("fillAmount");
    struct Case {
        float written, read;
    };
    // NaN has its own case because comparisons with it are false, so a plain clamp would let it
    // through. Here it has to read as 0.
    const Case cases[] = {{0.5f, 0.5f}, {-0.2f, 0.0f}, {1.25f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        image.set_fill_amount(c.written);
        EXPECT_EQ(image.fill_amount(), c.read) << c.written;
        // The reflected field has to go through the same clamp as the setter, or a value written
        // by name could leave 0..1.
        fill.set(image, Value(static_cast<double>(c.written)));
        EXPECT_EQ(image.fill_amount(), c.read) << "through reflection: " << c.written;
    }
}

TEST_F(Widgets, InputFieldKeepsItsCharacterLimitInWholeCharacters) {
    auto& field = engine.create_node("Name").add_component<InputField>();
    struct Case {
        int limit;
        const char* typed;
        const char* kept;
    };
    // A limit of 0 means no limit. The third text is four characters in six bytes; a limit of 3
    // keeps five bytes and never cuts a two-byte character in half.
    const Case cases[] = {{0, "no limit at all", "no limit at all"},
                          {5, "abcdefgh", "abcde"},
                          {3, "\xc3\xa9t\xc3\xa9s", "\xc3\xa9t\xc3\xa9"},
                          {4, "abc", "abc"}};
    for (const Case& c : cases) {
        // Set before the text, because the test relies on set_text applying the limit in force at
        // that moment.
        field.characterLimit = c.limit;
        field.set_text(c.typed);
        EXPECT_EQ(field.text(), c.kept) << c.typed;
    }
}

TEST_F(Widgets, ButtonRunsItsBindingsOnlyWhileActiveAndInteractable) {
    scene([&](Scene& s) {
        Node& target = s.root().create_child("Target");
        recorder(target);
        Node& b = s.root().create_child("Button");
        auto& button = b.add_component<Button>();
        button.onClick.push_back({&target, "Recorder", "Mark", {}});
        // This binding leaves a lasting mark on the target, so the test can tell that the click
        // went on past the first binding.
        button.onClick.push_back({&target, "Node", "SetActive", {Value(false)}});
    });
    auto& button = *node("/Button").get_component<Button>();
    journal.clear();
    struct Case {
        bool interactable, active, clicks;
    };
    const Case cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        // An earlier click may have left the target inactive. The journal is cleared after this
        // step, so that entries from the reactivation can't stand in front of Target.Mark.
        node("/Target").set_active(true);
        journal.clear();
        button.interactable = c.interactable;
        node("/Button").set_active(c.active);
        EXPECT_EQ(button.click(), c.clicks);
        // rfind with position 0 asks whether the entry starts with the text. Only the first entry
        // is looked at, since the second binding may add more.
        EXPECT_EQ(!journal.empty() && journal.front().rfind("Target.Mark", 0) == 0, c.clicks);
        EXPECT_EQ(node("/Target").active_self(), !c.clicks) << "second binding deactivates the target";
    }
}

TEST_F(Widgets, ButtonBindingWithBadArgumentsIsLoggedNotRun) {
    Node& target = engine.create_node("Target");
    auto& r = recorder(target);
    // Mark takes no arguments, so the one given here makes the binding fail before the call; the
    // recorder's count stays 0.
    EXPECT_FALSE(run_binding(engine, {&target, "Recorder", "Mark", {Value(3)}}));
    EXPECT_FALSE(run_binding(engine, {&target, "Recorder", "Missing", {}}));
    EXPECT_TRUE(log.contains("button binding Recorder.Mark: takes 0 argument(s), got 1"));
    EXPECT_EQ(r.count, 0);
}

TEST_F(Widgets, AnimatorKnowsOnlyItsDeclaredParameters) {
    auto& animator = engine.create_node("Horse").add_component<Animator>();
    animator.parameters = {"Walk", "Dead"};
    animator.SetBool("Dead", true);
    animator.SetBool("Fly", true);
    EXPECT_TRUE(animator.get_bool("Dead"));
    EXPECT_FALSE(animator.get_bool("Walk"));
    EXPECT_FALSE(animator.get_bool("Fly"));
    EXPECT_TRUE(log.contains("animator on /Horse has no parameter Fly"));
    // Setting the undeclared Fly must not add an entry: the two declared parameters remain.
    EXPECT_EQ(animator.values().size(), 2u);
}

TEST_F(Widgets, AudioSourcePlaysFromTheStartStopsAndMutes) {
    Node& n = engine.create_node("Music");
    // The node is inactive while the source is set up, so that playOnAwake takes effect with the
    // clip and loop already in place.
    n.set_active(false);
    auto& source = n.add_component<AudioSource>();
    source.clip = "menu_music";
    source.loop = true;
    source.playOnAwake = true;
    n.set_active(true);
    ASSERT_EQ(audio.voices().size(), 1u);
    EXPECT_TRUE(source.is_playing());
    source.set_mute(true);
    EXPECT_EQ(audio.voices()[0].volume, 0.0f);
    // Play ends the first voice and starts a second. The list keeps the ended one, so the new
    // voice is at index 1.
    source.Play();
    EXPECT_FALSE(audio.is_playing(audio.voices()[0].id)) << "play starts over";
    EXPECT_TRUE(source.is_playing());
    EXPECT_EQ(audio.voices()[1].volume, 0.0f) << "a muted source starts silent";
    n.set_active(false);
    EXPECT_FALSE(source.is_playing()) << "stops with its node";
}

} // namespace
} // namespace yearling::testing

namespace yearling::testing {
namespace {

TEST(FieldValues, NumbersOutsideAFieldsRangeAreRefusedNotConverted) {
    struct Case {
        Value value;
        bool int_ok, float_ok;
    };
    // An int takes 2.0 but not 2.5, and 2 to the power 40 is too large for it though fine for a
    // float. 1e300 is beyond both. NaN is a valid float but no int, and text is refused even when
    // it spells a number.
    const Case cases[] = {{Value(7), true, true},
                          {Value(2.0), true, true},
                          {Value(2.5), false, true},
                          {Value(1e300), false, false},
                          {Value(-1e300), false, false},
                          {Value(std::int64_t{1} << 40), false, true},
                          {Value(std::nan("")), false, true},
                          {Value("7"), false, false}};
    for (const Case& c : cases) {
        // Only a ValueError clears a flag; another kind of exception would escape and fail the
        // test.
        bool int_ok = true, float_ok = true;
        try {
            (void)FieldTraits<int>::from_value(c.value);
        } catch (const ValueError&) {
            int_ok = false;
        }
        try {
            (void)FieldTraits<float>::from_value(c.value);
        } catch (const ValueError&) {
            float_ok = false;
        }
        EXPECT_EQ(int_ok, c.int_ok);
        EXPECT_EQ(float_ok, c.float_ok);
    }
}

} // namespace
} // namespace yearling::testing

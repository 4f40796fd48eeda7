// Feedback on pick-ups and hits: pops that grow, fade and go; numbers that fly to the HUD and go; the cues
// that make them from the level's events; the flash on a hit animal and its colour coming back.
#include <glm/geometric.hpp>

#include "effects/effects_scene.hpp"
#include "effects/flying_number.hpp"
#include "effects/hit_flash.hpp"
#include "effects/hud_pulse.hpp"
#include "effects/pickup_cue.hpp"
#include "effects/pickup_pop.hpp"
#include "effects/stat_cue.hpp"
#include "platform/devices/audio_source.hpp"
#include "platform/devices/camera.hpp"
#include "platform/physics/camera_ray.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_rect.hpp"
#include "profile/game_events.hpp"

namespace yearling::testing {
namespace {

// Shared fixture: it registers the feedback behaviours on top of the effect ones and builds small
// templates, HUD texts and a camera. Tests raise events on the engine's own GameEvents, which is
// where the cues and flashes listen, and then inspect the nodes, colours and voices that result.
class Feedback : public EffectsTest {
protected:
    Feedback() {
        types.add<PickupPop>();
        types.add<FlyingNumber>();
        types.add<PickupCue>();
        types.add<StatCue>();
        types.add<HitFlash>();
        types.add<HudPulse>();
    }
    GameEvents& events() { return GameEvents::of(engine); }

    // An inactive pop template: a look (half see-through) with a spark child.
    Node& pop_template() {
        Node& made = engine.create_node("CoinPop");
        made.set_active(false);
        // Scale and alpha are deliberately not 1, so the tests can tell growth and fading relative
        // to the template from fixed values: a pop must end near 0.5 * growth and fade from 0.6.
        made.local().scale = glm::vec3(0.5f);
        made.add_component<MeshRenderer>().color = {1.0f, 0.8f, 0.2f, 0.6f};
        made.add_component<PickupPop>();
        made.create_child("Sparks").add_component<MeshRenderer>();
        return made;
    }
    // An inactive number template on a full-canvas layer, and a HUD text to fly to.
    Node& number_template() {
        Node& layer = engine.create_node("Numbers");
        auto& stretch = layer.add_component<UiRect>();
        // Anchors from 0 to 1 with zero size make the layer cover the whole canvas, so a child
        // anchored at (0, 0) is placed in plain canvas coordinates.
        stretch.anchorMin = {0.0f, 0.0f};
        stretch.anchorMax = {1.0f, 1.0f};
        stretch.size = {0.0f, 0.0f};
        Node& made = layer.create_child("Number");
        made.set_active(false);
        auto& rect = made.add_component<UiRect>();
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.size = {200.0f, 60.0f};
        auto& text = made.add_component<Text>();
        // A recognisable text and size: a copy must replace the text with its own, while the
        // template has to keep this one.
        text.text = "template";
        text.fontSize = 40;
        made.add_component<FlyingNumber>();
        return made;
    }
    Node& hud_text(glm::vec2 centre) {
        Node& made = engine.create_node("CoinText");
        auto& rect = made.add_component<UiRect>();
        // With both anchors at the canvas origin, position is the centre of the text in canvas
        // coordinates, which lets tests compare flight ends with the value they passed in.
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.position = centre;
        rect.size = {120.0f, 50.0f};
        made.add_component<Text>();
        return made;
    }
    Node& camera_at(glm::vec3 position) {
        Node& made = engine.create_node("Cam");
        made.set_position(position);
        made.add_component<Camera>().isMain = true;
        return made;
    }
    // The copies beside a template: its parent's children after it.
    std::vector<Node*> copies_of(const Node& original) {
        // Copies keep their template's name and parent, so siblings of the same name are the
        // copies. They come in sibling order, which puts a later copy after an earlier one. A
        // template without a parent is looked up among the root's children.
        std::vector<Node*> out;
        const Node* parent = original.parent();
        const auto& siblings = parent ? parent->children() : engine.scene().root().children();
        for (const auto& sibling : siblings)
            if (sibling.get() != &original && sibling->name() == original.name())
                out.push_back(sibling.get());
        return out;
    }
    static glm::vec2 centre_of(const Node& node) { return canvas_rect_of(node).centre(); }
    // The node must carry a MeshRenderer; the pointer is not checked.
    static float alpha_of(const Node& node) { return node.get_component<MeshRenderer>()->color.a; }
};

TEST_F(Feedback, APopGrowsRisesAndFadesThenGoesAndItsTemplateStays) {
    Node& original = pop_template();
    Node& copy = engine.instantiate(original);
    copy.set_position({3.0f, 1.0f, -2.0f});
    copy.set_active(true);
    // Handles go empty when their node is destroyed, so they can be tested after the pop is gone.
    // The plain references to the copy and its behaviour may be used only while it lives.
    Handle<Node> pop = copy;
    Handle<Node> sparks = copy.child(0);
    const PickupPop& behaviour = *copy.get_component<PickupPop>();

    frames(frames_for(behaviour.seconds * 0.5));
    ASSERT_TRUE(pop.get());
    const float half_scale = pop.get()->local().scale.x;
    const float half_height = pop.get()->position().y;
    const float half_alpha = alpha_of(*pop.get());
    EXPECT_GT(half_scale, 0.5f);
    EXPECT_LT(half_scale, 0.5f * behaviour.growth);
    EXPECT_GT(half_height, 1.0f);
    EXPECT_LT(half_alpha, 0.6f);
    EXPECT_GT(half_alpha, 0.0f);
    EXPECT_LT(alpha_of(*sparks.get()), 1.0f) << "children fade with it";

    // Stops a little short of the end, and the later three frames pass it. The margin also absorbs
    // rounding of the two halves: if seconds were 0.75, each half would be 22.5 frames rounded to
    // 23, so 23 + 23 - 2 = 44 is still before frame 45, and 47 is after it.
    frames(frames_for(behaviour.seconds * 0.5) - 2);
    ASSERT_TRUE(pop.get()) << "gone before its time";
    EXPECT_GT(pop.get()->local().scale.x, half_scale);
    // Two frames or so before the end the pop is almost at its full size and height, hence the
    // tolerance of 0.05 instead of an exact match.
    EXPECT_NEAR(pop.get()->local().scale.x, 0.5f * behaviour.growth, 0.05f);
    EXPECT_NEAR(pop.get()->position().y, 1.0f + behaviour.rise, 0.05f);
    EXPECT_LT(alpha_of(*pop.get()), half_alpha);
    frames(3);
    EXPECT_FALSE(pop.get());
    EXPECT_FALSE(sparks.get());

    // The template never ran: same size, same look, still hidden, ready for the next pick-up.
    EXPECT_FALSE(original.active_self());
    EXPECT_EQ(original.local().scale, glm::vec3(0.5f));
    EXPECT_FLOAT_EQ(alpha_of(original), 0.6f);
}

TEST_F(Feedback, APopStandsStillWhileTheGameIsPaused) {
    Node& copy = engine.instantiate(pop_template());
    copy.set_active(true);
    Handle<Node> pop = copy;
    frames(3);
    const float scale = copy.local().scale.x;
    engine.set_time_scale(0.0f);
    // Five seconds of frames at time scale 0 would outlast the pop if it counted real time.
    // Afterwards one second of game time has to be enough to finish it.
    frames(frames_for(5.0));
    ASSERT_TRUE(pop.get());
    EXPECT_FLOAT_EQ(pop.get()->local().scale.x, scale);
    engine.set_time_scale(1.0f);
    frames(frames_for(1.0));
    EXPECT_FALSE(pop.get());
}

// Checks the path twice: first as a pure function through point_at, where 0 is the start and 1 the
// arrival, then on the moving node, whose centre must agree with point_at(progress()).
TEST_F(Feedback, ANumberFliesFromItsStartToTheTargetsCentreAndGoesOnArrival) {
    Node& original = number_template();
    Node& target = hud_text({800.0f, 40.0f});
    const glm::vec2 from{300.0f, 500.0f};
    Handle<Node> number = spawn_flying_number(original, "+50", from, &target);
    ASSERT_TRUE(number.get());
    const FlyingNumber& flight = *number.get()->get_component<FlyingNumber>();
    EXPECT_EQ(number.get()->get_component<Text>()->text, "+50");
    EXPECT_EQ(original.get_component<Text>()->text, "template");
    // No frame has run yet, so the spawn itself must place the number; otherwise it would show for
    // a frame at the template's position.
    EXPECT_NEAR(glm::distance(centre_of(*number.get()), from), 0.0f, 0.01f) << "shown where it starts";

    EXPECT_NEAR(glm::distance(flight.point_at(0.0f), from), 0.0f, 0.01f);
    EXPECT_NEAR(glm::distance(flight.point_at(1.0f), glm::vec2(800.0f, 40.0f)), 0.0f, 0.01f);
    // Canvas y grows downwards, so a smaller y is higher on the screen.
    EXPECT_LT(flight.point_at(0.1f).y, from.y) << "it hops up first";
    // Always closer to the target as it goes.
    float last = glm::distance(from, glm::vec2(800.0f, 40.0f));
    for (float t = 0.1f; t <= 1.0f; t += 0.1f) {
        const float left = glm::distance(flight.point_at(t), glm::vec2(800.0f, 40.0f));
        EXPECT_LT(left, last) << t;
        last = left;
    }

    frames(frames_for(flight.seconds * 0.5));
    ASSERT_TRUE(number.get());
    const glm::vec2 halfway = centre_of(*number.get());
    EXPECT_NEAR(glm::distance(halfway, flight.point_at(flight.progress())), 0.0f, 0.01f);
    frames(frames_for(flight.seconds * 0.5) - 2);
    ASSERT_TRUE(number.get());
    // Read about two frames before arrival, when the fade and the shrinking from the template's
    // size of 40 are nearly complete.
    EXPECT_LT(number.get()->get_component<Text>()->color.a, 0.2f) << "fading as it arrives";
    EXPECT_LT(number.get()->get_component<Text>()->fontSize, 40) << "smaller as it arrives";
    frames(3);
    EXPECT_FALSE(number.get());
    EXPECT_EQ(copies_of(original).size(), 0u);
}

TEST_F(Feedback, ANumberWithNoTargetOrAHiddenOneFloatsUpWhereItBegan) {
    Node& original = number_template();
    Node& target = hud_text({800.0f, 40.0f});
    target.set_active(false);
    const glm::vec2 from{300.0f, 500.0f};
    // The cast gives both list elements the type Node*, which the braced list needs. A missing
    // target and a hidden one must give the same flight: x unchanged, y smaller by rise.
    for (Node* goal : {static_cast<Node*>(nullptr), &target}) {
        Handle<Node> number = spawn_flying_number(original, "+1", from, goal);
        const FlyingNumber& flight = *number.get()->get_component<FlyingNumber>();
        const glm::vec2 end = flight.point_at(1.0f);
        EXPECT_FLOAT_EQ(end.x, from.x);
        EXPECT_NEAR(end.y, from.y - flight.rise, 0.01f);
        frames(frames_for(flight.seconds) + 1);
        EXPECT_FALSE(number.get());
    }
    // A template without a FlyingNumber makes no copy.
    Node& plain = engine.create_node("Plain");
    plain.add_component<Text>();
    EXPECT_EQ(spawn_flying_number(plain, "+1", from, nullptr), nullptr);
    EXPECT_EQ(copies_of(plain).size(), 0u);
}

// Spawns two numbers three frames apart, so that the second lands while the text is still swollen
// by the first. The pulse has to grow from the text's own size of 30 each time, so 38 stays the
// peak, and it has to return to 30 afterwards.
TEST_F(Feedback, ANumberLandingSwellsItsTextForAMomentAndTwoLandingsDoNotStack) {
    Node& original = number_template();
    Node& target = hud_text({800.0f, 40.0f});
    target.get_component<Text>()->fontSize = 30;
    const HudPulse& pulse = target.add_component<HudPulse>();
    // Read from the template, since the copies fly for the same time; the frame counts below are
    // all relative to it.
    const int flight = frames_for(original.get_component<FlyingNumber>()->seconds);
    spawn_flying_number(original, "+50", {300.0f, 500.0f}, &target);
    frames(3);
    spawn_flying_number(original, "+2", {300.0f, 500.0f}, &target);
    // The first number has now flown flight - 3 frames and the second flight - 6, so neither has
    // arrived. Five more frames bring them to flight + 2 and flight - 1: only the first has
    // landed.
    frames(flight - 6);
    EXPECT_FALSE(pulse.pulsing()) << "swelled before a number arrived";
    EXPECT_EQ(target.get_component<Text>()->fontSize, 30);
    frames(5); // the first lands
    EXPECT_TRUE(pulse.pulsing());
    EXPECT_EQ(target.get_component<Text>()->fontSize, 38);
    frames(4); // the second lands on the swollen text
    EXPECT_EQ(target.get_component<Text>()->fontSize, 38);
    // Waits a full pulse from the second landing, plus a margin, because that landing may have
    // started the time again.
    frames(frames_for(pulse.seconds) + 3);
    EXPECT_FALSE(pulse.pulsing());
    EXPECT_EQ(target.get_component<Text>()->fontSize, 30);
    // Hidden mid-pulse, it comes back at its own size.
    target.get_component<HudPulse>()->Pulse();
    target.set_active(false);
    // Checked without running a frame: the size must be restored as the node is hidden, since a
    // hidden node gets no further updates to do it.
    EXPECT_EQ(target.get_component<Text>()->fontSize, 30);
}

// Follows one cue through matching, spawning and silence. Events are handled inside raise, so the
// results are checked straight after it without stepping a frame, and the numbers already made are
// still in flight when the next event comes.
TEST_F(Feedback, APickupCueAnswersItsKindOnlyWithAPopASoundAndANumber) {
    camera_at({0.0f, 2.0f, -10.0f});
    Node& pops = engine.create_node("Pops");
    Node& original = pop_template();
    // Puts the template under its own parent to show that the pop is created beside its template
    // and not at the scene root.
    original.set_parent(&pops);
    Node& numbers = number_template();
    Node& target = hud_text({820.0f, 46.0f});
    Node& voice = engine.create_node("GhostSound");
    auto& sound = voice.add_component<AudioSource>();
    sound.clip = "ghost_pick";

    Node& cue_node = engine.create_node("GhostCue");
    auto& cue = cue_node.add_component<PickupCue>();
    cue.kind = "Ghost";
    cue.pop = original;
    cue.sound = sound;
    cue.number = numbers;
    cue.label = "+1";
    Node& hidden_line = hud_text({820.0f, 120.0f});
    hidden_line.set_active(false);
    cue.targets = {Handle<Node>(hidden_line), Handle<Node>(target)}; // the first one shown
    // Lets the new cue start before any event reaches it.
    frames(1);

    events().picked_up.raise({"Coin", {0.0f, 0.0f, 0.0f}});
    events().picked_up.raise({"ghost", {0.0f, 0.0f, 0.0f}}); // kinds are matched exactly
    EXPECT_EQ(cue.greeted(), 0);
    EXPECT_TRUE(copies_of(original).empty());
    EXPECT_TRUE(audio.voices().empty());

    const glm::vec3 at{1.0f, 0.2f, 4.0f};
    events().picked_up.raise({"Ghost", at});
    EXPECT_EQ(cue.greeted(), 1);
    const std::vector<Node*> made = copies_of(original);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0]->active_in_hierarchy());
    EXPECT_EQ(made[0]->parent(), &pops);
    EXPECT_NEAR(glm::distance(made[0]->position(), at), 0.0f, 1e-4f);
    ASSERT_EQ(audio.voices().size(), 1u);
    EXPECT_EQ(audio.voices()[0].clip, "ghost_pick");
    const std::vector<Node*> flying = copies_of(numbers);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->get_component<Text>()->text, "+1");
    const FlyingNumber& flight = *flying[0]->get_component<FlyingNumber>();
    EXPECT_EQ(flight.target.get(), &target);
    // Works out the expected start on its own: the item's position raised by the cue's lift,
    // projected through the main camera onto the canvas.
    const glm::vec2 over_item =
        *canvas_point(*main_camera(engine.scene()), at + glm::vec3(0.0f, cue.lift, 0.0f));
    EXPECT_NEAR(glm::distance(flight.from, over_item), 0.0f, 0.01f);

    // With none of its targets shown, the number has none: it floats up over the item.
    target.set_active(false);
    events().picked_up.raise({"Ghost", at});
    const std::vector<Node*> floating = copies_of(numbers);
    // The first number is still flying because no frame has run, so there are two, and the newer
    // one is at index 1.
    ASSERT_EQ(floating.size(), 2u);
    EXPECT_EQ(floating[1]->get_component<FlyingNumber>()->target.get(), nullptr);

    // A hidden cue hears nothing.
    cue_node.set_active(false);
    events().picked_up.raise({"Ghost", at});
    // Both counts stay at two, one for each Ghost event raised while the cue was shown.
    EXPECT_EQ(cue.greeted(), 2);
    EXPECT_EQ(audio.voices().size(), 2u);
}

// The pop, sound, number and targets are all unset and there is no camera. The cue must cope with
// each of these and still count the event; an equal child count proves that it left no stray node
// at the root.
TEST_F(Feedback, APickupCueWithNothingToShowStillCountsAndChangesNothing) {
    Node& cue_node = engine.create_node("CoinCue");
    auto& cue = cue_node.add_component<PickupCue>();
    cue.kind = "Coin";
    frames(1);
    const std::size_t before = engine.scene().root().child_count();
    events().picked_up.raise({"Coin", {0.0f, 0.0f, 0.0f}}); // no camera, no templates, no sound
    EXPECT_EQ(cue.greeted(), 1);
    EXPECT_EQ(engine.scene().root().child_count(), before);
    EXPECT_TRUE(audio.voices().empty());
}

TEST_F(Feedback, AStatCueSaysTheGainAndFliesFromItsOriginToItsText) {
    Node& numbers = number_template();
    Node& coins = hud_text({820.0f, 46.0f});
    Node& origin = hud_text({640.0f, 400.0f}); // a widget origin: its centre
    origin.set_name("Horse");
    struct Case {
        const char* stat;
        const char* suffix;
        float amount;
        const char* says;
    };
    // The amounts cover both forms of the label: a whole number is written without decimals, 50 as
    // +50, and a fraction keeps its digits, 12.5 as +12.5. The suffix brings its own leading
    // space.
    const Case cases[] = {{"Cash", "", 50.0f, "+50"}, {"Experience", " XP", 12.5f, "+12.5 XP"}};
    for (const Case& c : cases) {
        Node& cue_node = engine.create_node(c.stat);
        auto& cue = cue_node.add_component<StatCue>();
        cue.stat = c.stat;
        cue.suffix = c.suffix;
        cue.number = numbers;
        cue.target = coins;
        cue.origin = origin;
        cue.offset = {10.0f, -20.0f};
    }
    frames(1);
    events().stat_gained.raise({"Diamond", 2.0f});
    EXPECT_TRUE(copies_of(numbers).empty()) << "no cue for diamonds here";
    for (const Case& c : cases) {
        events().stat_gained.raise({c.stat, c.amount});
        const std::vector<Node*> flying = copies_of(numbers);
        ASSERT_EQ(flying.size(), 1u) << c.stat;
        EXPECT_EQ(flying[0]->get_component<Text>()->text, c.says);
        const FlyingNumber& flight = *flying[0]->get_component<FlyingNumber>();
        EXPECT_EQ(flight.target.get(), &coins);
        // The origin's centre (640, 400) plus the offset (10, -20) gives (650, 380).
        EXPECT_NEAR(glm::distance(flight.from, glm::vec2(650.0f, 380.0f)), 0.0f, 0.01f);
        // Clears this number before the next case, which again expects exactly one copy. The frame
        // lets the destruction take effect.
        engine.destroy(*flying[0]);
        frames(1);
    }
}

// Adds animals with a colour of their own and a HitFlash. A hit carries the animal's node, and
// each flash answers only for its own node, so several animals can share the one event.
class Flash : public Feedback {
protected:
    Node& animal(const char* name, glm::vec4 colour) {
        Node& made = engine.create_node(name);
        made.add_component<MeshRenderer>().color = colour;
        made.add_component<HitFlash>();
        return made;
    }
    static glm::vec4 colour_of(const Node& node) { return node.get_component<MeshRenderer>()->color; }
    void hit(const Node& animal, float health = 50.0f) { events().animal_hit.raise({&animal, health}); }
};

// The second animal starts white and must stay so, which shows that the flash compares the node in
// the event with its own.
TEST_F(Flash, AHitFlashesTheAnimalAndItsOwnColourComesBack) {
    const glm::vec4 own{0.9f, 0.5f, 0.2f, 1.0f};
    Node& fox = animal("Fox", own);
    Node& deer = animal("Deer", glm::vec4(1.0f));
    const HitFlash& flash = *fox.get_component<HitFlash>();
    frames(1);

    hit(fox);
    EXPECT_TRUE(flash.flashing());
    EXPECT_EQ(colour_of(fox), flash.flash);
    EXPECT_EQ(colour_of(deer), glm::vec4(1.0f)) << "only the animal that was hit";
    // Two frames before the end the flash colour is still at full strength: it is held, not faded.
    // Three more frames pass the end and the own colour returns.
    frames(frames_for(flash.seconds) - 2);
    EXPECT_EQ(colour_of(fox), flash.flash);
    frames(3);
    EXPECT_FALSE(flash.flashing());
    EXPECT_EQ(colour_of(fox), own);
}

TEST_F(Flash, AHitDuringAFlashStartsItAgainAndStillComesBackToTheOwnColour) {
    const glm::vec4 own{0.4f, 0.3f, 0.2f, 1.0f};
    Node& bear = animal("Bear", own);
    const HitFlash& flash = *bear.get_component<HitFlash>();
    frames(1);
    hit(bear, 80.0f);
    // The second hit comes three frames before the first flash would end. Five frames later the
    // first flash's time is over but the second's is not, so the colour must still be the flash.
    // If the second hit took the current colour for the animal's own, the last check would find
    // the flash colour.
    frames(frames_for(flash.seconds) - 3);
    hit(bear, 60.0f);
    frames(5);
    EXPECT_EQ(colour_of(bear), flash.flash) << "the second hit's flash runs its own time";
    frames(frames_for(flash.seconds));
    EXPECT_EQ(colour_of(bear), own);
}

TEST_F(Flash, AnAnimalHiddenMidFlashComesBackInItsOwnColour) {
    const glm::vec4 own{0.7f, 0.7f, 0.7f, 1.0f};
    Node& sheep = animal("Sheep", own);
    frames(1);
    // Zero health still flashes, so the hiding on the next line happens in the middle of a flash.
    // The own colour must be back before any frame runs.
    hit(sheep, 0.0f);
    sheep.set_active(false); // removed by its death 2 s later in a level; here at once
    EXPECT_EQ(colour_of(sheep), own);
    frames(frames_for(1.0));
    EXPECT_EQ(colour_of(sheep), own);
    hit(sheep); // a hidden animal hears no hits
    EXPECT_EQ(colour_of(sheep), own);
    sheep.set_active(true);
    // Shown again, the animal hears hits at once; hiding it stopped the listening only for that
    // time.
    hit(sheep);
    EXPECT_NE(colour_of(sheep), own);
}

TEST_F(Flash, TheHitSoundPlaysOnEveryHit) {
    Node& pig = animal("Pig", glm::vec4(1.0f));
    Node& voice = engine.create_node("HitSound");
    auto& sound = voice.add_component<AudioSource>();
    sound.clip = "hit";
    pig.get_component<HitFlash>()->sound = sound;
    frames(1);
    hit(pig);
    // Comes while the first flash is still running and must sound as well, as a second voice
    // beside the first.
    hit(pig);
    ASSERT_EQ(audio.voices().size(), 2u);
    EXPECT_EQ(audio.voices()[1].clip, "hit");
}

} // namespace
} // namespace yearling::testing

// The settings panel's own controls: the volume sliders under the pointer, the text size marks, the keys
// panel's waits and swaps, and the foal's gender marking following the stored choice.
#include <gtest/gtest.h>

#include "game_registry.hpp"
#include "menu/gender_marking.hpp"
#include "menu/settings_panel_script.hpp"
#include "menu/volume_slider.hpp"
#include "platform/core/engine.hpp"
#include "platform/devices/mesh_renderer.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/setup/standalone_services.hpp"
#include "platform/ui/pointer_input.hpp"
#include "platform/ui/ui_rect.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {
namespace {

// Runs settings widgets on a small engine whose settings come from a store the tests can read and
// change. The base rig supplies the engine, the store and the pointer; the slider and keys rigs
// add their widgets and run one frame so the scripts have started. A test then acts through the
// pointer, a script method or the store itself, and compares the store with what the widgets show.
// Changes made behind a script's back need a step before the widgets are read.
struct PanelRig : StandaloneServices {
    PanelRig() {
        types = TypeRegistry();
        register_game_types(types);
    }
    // Takes the standalone services as they are, but puts this rig's store in the place of the
    // settings, both as current values and as a pointer. The list is filled by position, so its
    // order has to match the fields of EngineServices.
    EngineServices with_store() {
        const EngineServices base = services();
        return {base.log,       base.profile,    base.random,    base.clock,   base.types,
                base.audio,     base.ads,        base.analytics, base.quality, base.url_opener,
                base.materials, store.current(), &store};
    }
    void step() { engine.step(1.0 / 60.0); }
    // Anchors and pivot are all zero, so a widget's place follows from plain offsets and sizes,
    // and the tests can work out pointer positions by hand.
    Node& widget(const char* name, glm::vec2 at, glm::vec2 size, Node* parent = nullptr) {
        Node& n = engine.create_node(name, parent);
        auto& rect = n.add_component<UiRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.position = at;
        rect.size = size;
        return n;
    }
    // Runs a frame after moving the pointer, so the widgets have handled the new position when
    // this returns.
    void pointer_at(glm::vec2 at, bool down) {
        engine.input().set_pointer(at, down);
        step();
    }

    // Must stay above engine: members are built in the order they are declared, and with_store()
    // reads this store while the engine is being built. The reverse order of destruction also lets
    // the engine go before the store it points to.
    SettingsStore store{Settings{}, std::nullopt, log};
    Engine engine{with_store()};
    PointerInput pointer{engine, nullptr};
};

struct SliderRig : PanelRig {
    SliderRig() {
        // The track runs from x = 200 to x = 600, which gives the shares used below: a pointer at
        // 300 is (300 - 200) / 400 = 0.25.
        Node& track = widget("MusicSlider", {200, 300}, {400, 30});
        track.add_component<Image>();
        Node& fill_node = widget("Fill", {0, 0}, {0, 0}, &track);
        fill = &fill_node.add_component<Image>();
        fill->raycastTarget = false;
        knob = &widget("Knob", {0, 0}, {30, 30}, &track);
        Node& value_node = widget("Value", {620, 300}, {80, 30});
        value = &value_node.add_component<Text>();
        slider = &track.add_component<VolumeSlider>();
        slider->fill = fill;
        slider->knob = knob;
        slider->valueText = value;
        // The fields are set before this first frame, in which the slider brings its widgets in
        // line with the stored volume; the pointer test expects "100%" before any press.
        step();
    }
    Image* fill = nullptr;
    Node* knob = nullptr;
    Text* value = nullptr;
    VolumeSlider* slider = nullptr;
};

TEST(VolumeSliderShare, RunsFromTheLeftEndToTheRightAndNoFurther) {
    EXPECT_FLOAT_EQ(VolumeSlider::share_at(200, 200, 600), 0.0f);
    EXPECT_FLOAT_EQ(VolumeSlider::share_at(300, 200, 600), 0.25f);
    EXPECT_FLOAT_EQ(VolumeSlider::share_at(700, 200, 600), 1.0f);
    EXPECT_FLOAT_EQ(VolumeSlider::share_at(100, 200, 600), 0.0f);
    // Both ends are equal here, so the share cannot come from a division by the width; it has to
    // be 0.
    EXPECT_FLOAT_EQ(VolumeSlider::share_at(300, 200, 200), 0.0f); // a track of no width
}

TEST(VolumeSliderPointer, PressAndDragSetTheVolumeAndLettingGoKeepsIt) {
    SliderRig rig;
    EXPECT_EQ(rig.value->text, "100%");
    rig.pointer_at({300, 315}, true); // a quarter along
    EXPECT_DOUBLE_EQ(rig.store.current().music_volume, 0.25);
    EXPECT_FLOAT_EQ(rig.fill->fill_amount(), 0.25f);
    EXPECT_FLOAT_EQ(rig.knob->get_component<UiRect>()->anchorMin.x, 0.25f);
    EXPECT_EQ(rig.value->text, "25%");
    // While the button is held the new volume is current but not saved; letting go, further down,
    // is what saves it.
    EXPECT_TRUE(rig.store.unsaved());
    rig.pointer_at({900, 315}, true); // dragged past the end
    EXPECT_DOUBLE_EQ(rig.store.current().music_volume, 1.0);
    // (499 - 200) / 400 is 0.7475, and 74.75 percent rounds to 75. Cutting off the fraction would
    // give 0.74 instead.
    rig.pointer_at({499, 315}, true);
    EXPECT_DOUBLE_EQ(rig.store.current().music_volume, 0.75); // whole percents
    rig.pointer_at({499, 315}, false);
    EXPECT_FALSE(rig.store.unsaved());
    EXPECT_DOUBLE_EQ(rig.store.current().effects_volume, 1.0); // the other channel is left alone
}

TEST(VolumeSliderPointer, TheEffectsSliderMovesTheEffectsAndFollowsChangesMadeElsewhere) {
    SliderRig rig;
    // Set after the slider's first frame, so the slider has to look at its channel on use and not
    // just once at the start.
    rig.slider->channel = VolumeSlider::kEffects;
    rig.slider->SetValue(0.4f);
    EXPECT_DOUBLE_EQ(rig.store.current().effects_volume, 0.4);
    EXPECT_DOUBLE_EQ(rig.store.current().music_volume, 1.0);
    // This goes past the slider, straight into the store, so the text can only catch up in the
    // next frame.
    rig.store.set_effects_volume(0.1);
    rig.step();
    EXPECT_EQ(rig.value->text, "10%");
    rig.slider->SetValue(-3.0f);
    EXPECT_DOUBLE_EQ(rig.store.current().effects_volume, 0.0);
}

struct KeysRig : PanelRig {
    KeysRig() {
        Node& root = widget("SettingsExtras", {0, 0}, {0, 0});
        // The order matters: a button's place in this list is the number SelectTextSize takes, 0
        // for small, 1 for normal and 2 for large.
        for (const char* name : {"SmallBtn", "NormalBtn", "LargeBtn"}) {
            Node& button = widget(name, {0, 0}, {10, 10}, &root);
            widget("Label", {0, 0}, {10, 10}, &button);
            marks.push_back(&widget("Mark", {0, 0}, {10, 10}, &button));
            buttons.push_back(&button);
        }
        Node& panel = widget("KeysDialog", {0, 0}, {10, 10}, &root);
        // One label for each key action, in the order of the actions, so labels[4] belongs to the
        // action that ChangeKey(4) changes.
        for (std::size_t i = 0; i < kKeyActionCount; ++i)
            labels.push_back(&widget("Label", {0, 0}, {10, 10}, &panel).add_component<Text>());
        notice = &widget("Notice", {0, 0}, {10, 10}, &panel).add_component<Text>();
        panel.set_active(false);
        // The script's lists and pointers are filled in before the step at the end, so they are
        // complete when its first frame runs.
        script = &root.add_component<SettingsPanelScript>();
        for (Node* b : buttons)
            script->textSizeBtns.emplace_back(b);
        script->keysPanel = &panel;
        for (Text* t : labels)
            script->keyLabels.emplace_back(t);
        script->keyNotice = notice;
        keys_panel = &panel;
        step();
    }
    std::vector<bool> shown_marks() const {
        std::vector<bool> out;
        for (Node* m : marks)
            out.push_back(m->active_self());
        return out;
    }
    std::vector<Node*> buttons;
    std::vector<Node*> marks;
    std::vector<Text*> labels;
    Text* notice = nullptr;
    Node* keys_panel = nullptr;
    SettingsPanelScript* script = nullptr;
};

TEST(SettingsPanel, TheTextSizeMarkFollowsTheChoiceAndANonsenseChoiceChangesNothing) {
    KeysRig rig;
    EXPECT_EQ(rig.shown_marks(), (std::vector<bool>{false, true, false}));
    rig.script->SelectTextSize(2);
    EXPECT_EQ(rig.store.current().text_size, TextSize::Large);
    EXPECT_EQ(rig.shown_marks(), (std::vector<bool>{false, false, true}));
    // There are three sizes, so 7 is out of range; the stored size and the marks must both stay on
    // large.
    rig.script->SelectTextSize(7);
    EXPECT_EQ(rig.store.current().text_size, TextSize::Large);
    EXPECT_EQ(rig.shown_marks(), (std::vector<bool>{false, false, true}));
    rig.script->SelectTextSize(0);
    EXPECT_EQ(rig.shown_marks(), (std::vector<bool>{true, false, false}));
}

TEST(SettingsPanel, AnActionWaitsForItsKeyAndTheKeyItTookSwapsOver) {
    KeysRig rig;
    rig.script->OpenKeys();
    EXPECT_TRUE(rig.keys_panel->active_self());
    EXPECT_EQ(rig.labels[4]->text, "Space");
    rig.script->ChangeKey(4); // jump
    EXPECT_EQ(rig.labels[4]->text, "Press a key\u2026");
    EXPECT_EQ(rig.notice->text, "Press the key for Jump (Escape keeps the old one)");
    // A key the game keeps for itself is refused, but the wait goes on: the W below reaches Jump
    // without another ChangeKey.
    rig.store.capture_key("F11"); // as the window hands a key in
    rig.step();
    EXPECT_EQ(rig.notice->text, "F11 is kept by the game: press another key for Jump");
    // W belongs to action 0 at this point and Space to action 4. Jump takes W and action 0 gets
    // Space in return, so neither action is left without a key.
    rig.store.capture_key("W");
    rig.step();
    EXPECT_EQ(rig.labels[4]->text, "W");
    EXPECT_EQ(rig.labels[0]->text, "Space"); // forward took jump's old key
    EXPECT_EQ(rig.notice->text, "Jump is on W now; the action that had W took the old key");
    rig.script->ResetKeys();
    EXPECT_EQ(rig.labels[4]->text, "Space");
    EXPECT_EQ(rig.labels[0]->text, "W");
    rig.script->ChangeKey(2);
    rig.script->CloseKeys(); // closing ends the wait; the key stays
    EXPECT_EQ(rig.store.capturing(), std::nullopt);
    EXPECT_FALSE(rig.keys_panel->active_self());
    EXPECT_EQ(rig.store.current().key_bindings.key(KeyAction::Left), "A");
    rig.script->ChangeKey(3);
    // Here CloseKeys is not called. Switching the node off has to end the wait by itself, or the
    // next key pressed would still be taken for action 3.
    rig.script->node().set_active(false); // the settings closed under the wait
    EXPECT_EQ(rig.store.capturing(), std::nullopt);
}

TEST(SettingsPanel, TheConsoleBindsAKeyAtOnceUnderTheSameRules) {
    KeysRig rig;
    // BindKey sets the key without opening a wait, which is why capturing() must be empty even
    // after a refused key.
    rig.script->BindKey(6, "G");
    EXPECT_EQ(rig.store.current().key_bindings.key(KeyAction::Attack), "G");
    rig.script->BindKey(6, "Escape");
    EXPECT_EQ(rig.store.current().key_bindings.key(KeyAction::Attack), "G");
    EXPECT_EQ(rig.store.capturing(), std::nullopt);
    // 99 lies past the last action and -1 before the first: one may not bind H anywhere, the other
    // may not start a wait.
    rig.script->BindKey(99, "H");
    rig.script->ChangeKey(-1);
    EXPECT_EQ(rig.store.capturing(), std::nullopt);
    // The expected map is the default one with Attack moved to G. Comparing whole maps also shows
    // that no other action was touched.
    EXPECT_EQ(rig.store.current().key_bindings, [] {
        KeyMap keys;
        keys.bind(KeyAction::Attack, "G");
        return keys;
    }());
}

TEST(GenderMarkingModel, TheFoalWearsTheStoredGenderAndKeepsItsMaterial) {
    PanelRig rig;
    Node& foal = rig.engine.create_node("Foal");
    auto& renderer = foal.add_component<MeshRenderer>();
    // The marking adds its ending to this base name. Going from male to female and back must give
    // "horse_colt" again, so the ending is replaced and not piled on top of the last one.
    renderer.model = "horse";
    renderer.material = "CoatBlack";
    foal.add_component<GenderMarking>();
    rig.step();
    EXPECT_EQ(renderer.model, "horse_colt"); // "Gender" defaults to 1, male
    write(rig.engine.profile(), keys::Gender, 2);
    rig.step();
    EXPECT_EQ(renderer.model, "horse_filly");
    EXPECT_EQ(renderer.material, "CoatBlack");
    write(rig.engine.profile(), keys::Gender, 7); // any other value is female too
    rig.step();
    EXPECT_EQ(renderer.model, "horse_filly");
    write(rig.engine.profile(), keys::Gender, 1);
    rig.step();
    EXPECT_EQ(renderer.model, "horse_colt");
}

} // namespace
} // namespace yearling

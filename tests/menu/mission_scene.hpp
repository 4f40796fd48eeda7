#pragma once
// A care scene built in code with what the missions and the profile panel touch: the controller with its
// HUD texts and flags, the angry horse's panel and dialogs, the care hint box and the family mission's
// nodes. Counts the care bar requests and success sounds that the missions raise.
#include <string>

#include "menu/angry_horse_script.hpp"
#include "menu/main_menu_script.hpp"
#include "menu_scene.hpp"
#include "platform/core/log.hpp"
#include "platform/devices/animator.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/ui/image.hpp"
#include "profile/game_events.hpp"

namespace yearling::testing {

class MissionTest : protected MenuServices, public EngineTest {
protected:
    MissionTest() : EngineTest({.quality = &requested_quality}) {}

    static constexpr int kFlags = 8;

    // Builds the scene (plus whatever `more` adds) and runs the first frame, in which every start runs.
    template <class More> void open(More&& more) {
        scene([&](Scene& s) {
            build(s.root());
            more(s.root());
        });
        listen();
        frames(1);
    }
    void open() {
        open([](Node&) {});
    }

    // Game seconds as whole frames, so waits end on the frame they should.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    MainMenuScript& menu() { return *node("/Menu").get_component<MainMenuScript>(); }
    bool shown(const char* path) { return node(path).active_in_hierarchy(); }
    float fill(const char* path) { return node(path).get_component<Image>()->fill_amount(); }
    bool animator(const char* path, const char* parameter) {
        return node(path).get_component<Animator>()->get_bool(parameter);
    }
    int cash() { return store.get_int("Cash", -1); }
    const std::string& hud(const char* name) {
        return node(("/Hud/" + std::string(name)).c_str()).get_component<Text>()->text;
    }
    int successes_heard() {
        int played = 0;
        for (const auto& voice : audio.voices())
            played += voice.clip == "success" ? 1 : 0;
        return played;
    }
    bool logged(const std::string& line) {
        for (const std::string& l : log.lines())
            if (l == line) return true;
        return false;
    }

    int lowered = 0;     // care bar requests
    int sounds = 0;      // success sounds asked of the care controller
    int failed_runs = 0; // free runs reported out

private:
    void listen() {
        Node& owner = engine.create_node("Listener");
        Recorder& r = recorder(owner);
        GameEvents& events = GameEvents::of(engine);
        lowered_ = events.lower_care_bar.subscribe(r, [this] { ++lowered; });
        sounds_ = events.play_complete_sound.subscribe(r, [this] { ++sounds; });
        failed_ = events.free_run_failed.subscribe(r, [this] { ++failed_runs; });
    }

    static Node& child(Node& parent, const char* name, bool active) {
        Node& made = parent.create_child(name);
        made.set_active(active);
        return made;
    }

    void build(Node& root) {
        MainMenuScript& m = root.create_child("Menu").add_component<MainMenuScript>();
        Node& hud = root.create_child("Hud");
        for (auto [name, field] : {std::pair{"CashText", &MainMenuScript::CashText},
                                   std::pair{"CashTextShop", &MainMenuScript::CashTextShop},
                                   std::pair{"NameText", &MainMenuScript::NameText}})
            m.*field = &hud.create_child(name).add_component<Text>();
        Node& flags = hud.create_child("Flags");
        for (int f = 0; f < kFlags; ++f)
            m.Flag.push_back(&child(flags, ("Flag" + std::to_string(f)).c_str(), true));

        Node& sounds_node = root.create_child("Audio");
        AudioSource& success = sounds_node.create_child("completeSound").add_component<AudioSource>();
        success.clip = "success";
        m.completeSound = &success;
        AudioSource& gameplay = sounds_node.create_child("GpSound").add_component<AudioSource>();
        gameplay.clip = "gameplay_music";
        m.GpSound = &gameplay;

        Node& foal = root.create_child("Foal");
        foal.add_component<Animator>().parameters = {"isRelax"};
        m.angryPlyer = &foal;

        m.completeDialogue = &child(root, "CalmDialog", false);
        Node& failed = child(root, "TaskFailed", false);
        // The episode's panel is hidden at load and carries its countdown.
        Node& panel = child(root, "Angry", false);
        Image& bar = panel.create_child("Fill").add_component<Image>();
        bar.set_fill_amount(0.4f);
        AngryHorseScript& countdown = panel.add_component<AngryHorseScript>();
        countdown.taskFailed = &failed;
        countdown.fillImage = &bar;
        m.angrybtnShow = &panel;

        Node& hint = child(root, "Hint", false);
        hint.add_component<Animator>().parameters = {"isBox"};
        m.careDialogueBox = &hint;

        Node& start = root.create_child("FamilyStart");
        start.local().position = {7.0f, 0.0f, -3.0f};
        start.local().rotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
        m.FamilyPlayer = &start;
        Node& horse = root.create_child("FamilyHorse");
        horse.local().position = {15.0f, 0.0f, 9.0f};
        m.FamilyPLayerOriginial = &horse;
        Node& finish = root.create_child("Finish");
        finish.add_component<BoxCollider>().set_enabled(false);
        m.familyFunishPoint = &finish;
    }

    StaticEvent<>::Connection lowered_;
    StaticEvent<>::Connection sounds_;
    StaticEvent<>::Connection failed_;
};

} // namespace yearling::testing

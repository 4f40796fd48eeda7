#pragma once
// The care scene of menu_scene.hpp with what feeding needs on top: a camera looking down +Z from the origin
// (so food is held in the plane z = 3.1), a foal whose mouth trigger sits at the centre of the view in that
// plane, the five food templates kept inactive off to the side, a food button per food at the bottom of the
// canvas, the shop's labels and dialogs, and real pointer input and physics.
#include <array>
#include <string>
#include <vector>

#include "menu/check_trigger_script.hpp"
#include "menu/drag_script.hpp"
#include "menu_scene.hpp"
#include "platform/devices/animator.hpp"
#include "platform/devices/camera.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/camera_ray.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/pointer_input.hpp"
#include "platform/ui/ui_rect.hpp"
#include "profile/game_events.hpp"

namespace yearling::testing {

inline const std::array<const char*, 5> kFoodNames{"Apple", "Banana", "Bread", "Orange", "WaterMelon"};

class FeedingTest : public MenuTest {
protected:
    FeedingTest() {
        types.add<MainMenuScript>();
        types.add<CheckTriggerScript>();
        types.add<DragScript>();
    }

    static constexpr glm::vec3 kMouth{0.0f, 0.0f, DragScript::kFoodDepth};
    static constexpr glm::vec2 kMouthOnCanvas{640.0f, 360.0f};

    // The menu scene, started, with the feeding nodes added; one more frame lets their starts run.
    void open_feeding() {
        open_menu();
        add_feeding();
        frames(1);
    }

    static glm::vec2 button_at(std::size_t food) {
        return {200.0f + 220.0f * static_cast<float>(food), 660.0f};
    }
    Node& food_template(const char* food) { return node(("/Foods/" + std::string(food)).c_str()); }
    Node& mouth() { return node("/Foal/Mouth"); }
    Animator& foal() { return *node("/Foal").get_component<Animator>(); }
    Node* copy() { return menu().TempItem.get(); }
    const std::string& shop_label(const char* name) {
        return node(("/Shop/" + std::string(name)).c_str()).get_component<Text>()->text;
    }
    // Every top-level copy of a food template, active or not.
    int copies_of(const char* food) {
        int count = 0;
        for (const auto& top : engine.scene().root().children())
            if (top->name() == food) ++count;
        return count;
    }
    bool playing(const char* clip) const {
        for (const SilentAudio::Voice& voice : audio.voices())
            if (voice.clip == clip && voice.playing) return true;
        return false;
    }
    void pointer(glm::vec2 at, bool down, int frame_count = 1) {
        engine.input().set_pointer(at, down);
        frames(frame_count);
    }
    // Press on a food's button and move in `steps` even steps to `to`, holding.
    void press_and_move(std::size_t food, glm::vec2 to, int steps) {
        const glm::vec2 from = button_at(food);
        pointer(from, true);
        for (int i = 1; i <= steps; ++i)
            pointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), true);
    }
    // A drag from a food's button onto the mouth, held there for the frame in which physics sees it arrive.
    void bite(std::size_t food) {
        press_and_move(food, kMouthOnCanvas, 6);
        pointer(kMouthOnCanvas, true);
    }
    // The point of the plane z = 3.1 shown at a canvas point, where a held food goes.
    glm::vec3 held_at(glm::vec2 canvas) {
        const auto ray = canvas_ray(*main_camera(engine.scene()), canvas);
        return ray->origin + ray->direction * ((DragScript::kFoodDepth - ray->origin.z) / ray->direction.z);
    }

    PhysicsWorld physics{engine};
    PointerInput pointer_input{engine, &physics};

private:
    void add_feeding() {
        MainMenuScript& m = menu();
        Node& camera = engine.create_node("Camera");
        camera.add_component<Camera>().isMain = true;

        Node& foal = engine.create_node("Foal");
        foal.add_component<Animator>().parameters = {"Food", "isRelax"};
        Node& mouth = engine.create_node("Mouth", &foal);
        mouth.local().position = kMouth;
        auto& trigger = mouth.add_component<BoxCollider>();
        trigger.set_trigger(true);
        trigger.set_size(glm::vec3(0.3f));
        AudioSource& chewing = engine.create_node("FeedSound").add_component<AudioSource>();
        chewing.clip = "eat";
        auto& eater = mouth.add_component<CheckTriggerScript>();
        eater.Horse = &foal;
        eater.HorseFeedSound = &chewing;
        eater.Handler = &m;

        // Templates wait inactive, off to the side of the view, each with its collider on child 0.
        Node& foods = engine.create_node("Foods");
        foods.local().position = {3.0f, -1.0f, 6.0f};
        Node& buttons = engine.create_node("FoodButtons");
        for (std::size_t i = 0; i < kFoodNames.size(); ++i) {
            Node& food = engine.create_node(kFoodNames[i], &foods);
            food.set_active(false);
            food.set_tag("Food");
            food.local().position = {static_cast<float>(i) * 0.5f, 0.0f, 0.0f};
            food.add_component<DragScript>();
            Node& piece = engine.create_node("Piece", &food);
            piece.set_tag(kFoodNames[i]);
            piece.add_component<BoxCollider>().set_size(glm::vec3(0.2f));

            Node& button = engine.create_node(std::string(kFoodNames[i]) + "Btn", &buttons);
            auto& rect = button.add_component<UiRect>();
            rect.anchorMin = rect.anchorMax = {0, 0};
            rect.position = button_at(i);
            rect.size = {120, 100};
            button.add_component<Image>();
            auto& events = button.add_component<EventTrigger>();
            events.pointerDown.push_back(
                {&m.node(), "MainMenuScript", "AppleBtnClicked", {ObjectRef(&food)}});
            events.pointerUp.push_back({&m.node(), "MainMenuScript", "ApplebtnUp", {}});
        }

        Node& shop = engine.create_node("Shop");
        for (const char* food : kFoodNames) {
            Text& label = engine.create_node(std::string(food) + "Owned", &shop).add_component<Text>();
            label.text = "unset";
            m.FruitText.push_back(&label);
        }
        Text& dialog_count = engine.create_node("DialogCount", &shop).add_component<Text>();
        dialog_count.text = "unset";
        m.foodTex = &dialog_count;
        Node& buy = engine.create_node("BuyDialogue", &shop);
        m.BuyDialogue = &buy;
        Node& short_of_coins = engine.create_node("shopDialogue", &shop);
        short_of_coins.set_active(false);
        m.shopDialogue = &short_of_coins;
        Text& care = engine.create_node("CareValue", &shop).add_component<Text>();
        care.text = "unset";
        m.careBarText = &care;
        AudioSource& coins = engine.create_node("CoinSound").add_component<AudioSource>();
        coins.clip = "coin";
        m.coinSound = &coins;
    }
};

} // namespace yearling::testing

/*
 * Builds a care scene on top of the menu fixture and gives tests the means to stroke, brush, wait
 * and read the outcome. The constructor registers the component types; open_care() then creates
 * the nodes and wires two HorseCuddling components, which have a bar each but share popup
 * template, canvas and sound. Input goes in through the engine's pointer and trigger calls, and
 * time passes in frames. Results are read back from nodes, profile store and audio voices. The
 * helpers find nodes by path, so open_care() must come first.
 */
#pragma once
// The care scene of menu_scene.hpp with the grooming and cuddling pieces: the foal (tag "Animal") with its
// cuddle bar, a brushing trigger with its own bar and three dust effects, the heart and popup templates
// (inactive, removing their copies after a second), three brush templates and a sound for the reward.
#include <string>

#include "effects/destroy_script.hpp"
#include "effects/disabled_particals.hpp"
#include "menu/foal_stroke_response.hpp"
#include "menu/horse_cuddling.hpp"
#include "menu/menu_scene.hpp"
#include "platform/devices/animator.hpp"
#include "platform/services/audio_output.hpp"
#include "profile/profile_keys.hpp"

namespace yearling::testing {

class GroomingTest : public MenuTest {
protected:
    static constexpr glm::vec3 kFoalAt{2.0f, 0.0f, 1.0f};

    GroomingTest() {
        types.add<HorseCuddling>();
        types.add<DestroyScript>();
        types.add<DisabledParticals>();
        types.add<FoalStrokeResponse>();
    }

    void open_care() {
        open_menu();
        Node& canvas = engine.create_node("Canvas");
        Node& reward = canvas.create_child("Reward");
        reward.set_active(false);
        reward.add_component<DestroyScript>();
        // Caption has to be created before Amount: the popup's amount is read from child 1.
        reward.create_child("Caption").add_component<Text>().text = "Happy foal!";
        reward.create_child("Amount").add_component<Text>().text = "+0";
        Node& heart = engine.create_node("Heart");
        heart.set_active(false);
        heart.add_component<DestroyScript>();
        AudioSource& sound = engine.create_node("RewardSound").add_component<AudioSource>();
        sound.clip = "success";

        Node& foal = engine.create_node("Foal");
        foal.set_tag("Animal");
        foal.local().position = kFoalAt;
        foal.add_component<Animator>().parameters = {"Food", "Stroke"};
        wire(foal.add_component<HorseCuddling>(), canvas.create_child("CuddleBar"), reward, canvas, sound);
        // Set for the foal's component alone, since wire() leaves the heart out; the brushing
        // component has no template to copy hearts from.
        foal.get_component<HorseCuddling>()->heart = &heart;

        Node& zone = foal.create_child("BrushZone");
        zone.set_tag("Grooming");
        HorseCuddling& brushing = zone.add_component<HorseCuddling>();
        wire(brushing, canvas.create_child("GroomBar"), reward, canvas, sound);
        for (const char* name : {"BodyDust", "TailDust", "ManeDust"}) {
            // The dust nodes hang under the foal and not under the zone, so switching the zone off
            // does not take them down with it; the component has to hide them.
            Node& dust = foal.create_child(name);
            dust.set_active(false);
            dust.add_component<DisabledParticals>();
        }
        brushing.BodyDust = foal.find("BodyDust");
        brushing.TailDust = foal.find("TailDust");
        brushing.ManeDust = foal.find("ManeDust");

        Node& brushes = engine.create_node("Brushes");
        for (const char* tag : {"Brush1", "Brush2", "Brush3"}) {
            Node& brush = brushes.create_child(tag);
            // Name and tag are the same on purpose: brush_node() looks a brush up by name, while
            // the trigger tells brushes apart by tag.
            brush.set_tag(tag);
        }
        frames(1); // the activities start: both bars empty
    }

    HorseCuddling& cuddling() { return *node("/Foal").get_component<HorseCuddling>(); }
    HorseCuddling& brushing() { return *node("/Foal/BrushZone").get_component<HorseCuddling>(); }
    float cuddle_bar() { return node("/Canvas/CuddleBar").get_component<Image>()->fill_amount(); }
    float groom_bar() { return node("/Canvas/GroomBar").get_component<Image>()->fill_amount(); }
    bool dust(const char* name) { return node(("/Foal/" + std::string(name)).c_str()).active_self(); }
    void stroke() {
        engine.send_pointer(node("/Foal"), Engine::PointerHook::Drag, {{640.0f, 400.0f}, {6.0f, 0.0f}});
    }
    void touch(const char* brush) { engine.send_trigger_enter(node("/Foal/BrushZone"), brush_node(brush)); }
    void lift(const char* brush) { engine.send_trigger_exit(node("/Foal/BrushZone"), brush_node(brush)); }
    // Runs 60 frames for a second. The cast cuts off decimals, so 0.5 is added to round: 3.9
    // seconds gives 234 frames even if the product comes out slightly below that.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    int cash() { return read(store, keys::Cash); }
    int plays_of(const std::string& clip) const {
        int n = 0;
        for (const auto& voice : audio.voices())
            n += voice.clip == clip ? 1 : 0;
        return n;
    }
    // Copies of a template: top-level or canvas nodes of that name other than the template itself.
    int copies_of(const char* name, Node* under = nullptr) {
        // Without a given parent the search covers the scene root's direct children. Templates
        // stay inactive, so asking for active nodes is what leaves them out of the count.
        Node& parent = under ? *under : engine.scene().root();
        int n = 0;
        for (const auto& child : parent.children())
            n += child->name() == name && child->active_self() ? 1 : 0;
        return n;
    }

private:
    Node& brush_node(const char* brush) { return *node("/Brushes").find_child(brush); }
    static void wire(HorseCuddling& h, Node& bar, Node& reward, Node& canvas, AudioSource& sound) {
        h.StaminaImage = &bar.add_component<Image>();
        h.StaminaImage.get()->set_fill_amount(0.6f); // start-up must empty it
        h.Reward = &reward;
        h.can = &canvas;
        h.rewardSound = &sound;
    }
};

} // namespace yearling::testing

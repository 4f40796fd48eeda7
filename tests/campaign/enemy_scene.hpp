#pragma once
// The gameplay scene with enemy groups laid out as the real scene does (a group with its minimap marker;
// child 0 the animal with its animator, collider, EnemyScript and health bar; child 1 its waypoints) in the
// target group of level 6, whose kill target they make up. The horse's reach ("Player") and skill
// ("SkillCollider") triggers hang under /Player; the controller's sounds play into a SilentAudio.
#include <fmt/format.h>
#include <string>
#include <utility>
#include <vector>

#include "campaign/enemy_script.hpp"
#include "campaign/gameplay_scene.hpp"
#include "platform/devices/animator.hpp"
#include "platform/devices/audio_source.hpp"
#include "platform/devices/mesh_renderer.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/services/audio_output.hpp"

namespace yearling::testing {

using Kind = EnemyScript::AnimalType;

struct EnemySetup {
    EnemySetup(Kind k, glm::vec3 position = glm::vec3(0.0f), std::vector<glm::vec3> waypoints = {})
        : kind(k), at(position), points(std::move(waypoints)) {}
    Kind kind;
    glm::vec3 at;
    std::vector<glm::vec3> points; // none: it stands still
};

class EnemyTest : public GameplayTest {
protected:
    static constexpr int kLevel = 6; // a hunting level: its target group shows at play start

    EnemyTest() { targets[kLevel - 1] = 0; }

    // Loads level 6 with these groups, runs its start and begins play.
    void play(const std::vector<EnemySetup>& enemies) {
        load_level(kLevel);
        for (std::size_t i = 0; i < enemies.size(); ++i)
            add_group(fmt::format("Group{}", i), enemies[i]);
        Node& horse = node("/Player");
        hitter(horse, "Reach", "Player");
        hitter(horse, "Skill", "SkillCollider").get_component<BoxCollider>()->set_enabled(false);
        Node& sounds = node("/Sounds");
        handler().AngrySound = sound(sounds, "angry");
        handler().BearDieSound = sound(sounds, "bear_die");
        handler().DeerDieSound = sound(sounds, "deer_die");
        handler().FoxDieSound = sound(sounds, "fox_die");
        handler().PigDieSound = sound(sounds, "pig_die");
        frames(1);
        handler().ObjectiveOkBtnClicked();
    }

    Node& group(std::size_t i) { return *target_group(kLevel).child(i); }
    Node& animal(std::size_t i) { return *group(i).child(0); }
    EnemyScript& enemy(std::size_t i) { return *animal(i).get_component<EnemyScript>(); }
    Animator& animator(std::size_t i) { return *animal(i).get_component<Animator>(); }
    // One contact of the horse's trigger with the tag `by` ("Player" or "SkillCollider").
    void hit(std::size_t i, const char* by = "Player") {
        engine.send_trigger_enter(animal(i), node(by[0] == 'P' ? "/Player/Reach" : "/Player/Skill"));
    }
    int plays_of(const std::string& clip) const {
        int n = 0;
        for (const auto& voice : audio.voices())
            n += voice.clip == clip ? 1 : 0;
        return n;
    }
    bool playing(const std::string& clip) const {
        for (const auto& voice : audio.voices())
            if (voice.clip == clip && voice.playing) return true;
        return false;
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

private:
    void add_group(const std::string& name, const EnemySetup& setup) {
        Node& g = target_group(kLevel).create_child(name);
        g.add_component<MinimapMarker>().enabled = false;
        Node& a = g.create_child("Animal");
        a.local().position = setup.at;
        a.add_component<Animator>().parameters = {"Moving", "Dead", "Fighting", "Attack"};
        a.add_component<BoxCollider>();
        a.add_component<EnemyScript>().AnimalTyp = setup.kind;
        a.create_child("HealthBar").add_component<Image>();
        Node& points = g.create_child("Waypoints");
        points.set_active(false);
        for (std::size_t p = 0; p < setup.points.size(); ++p) {
            Node& point = points.create_child(fmt::format("P{}", p));
            point.local().position = setup.points[p];
            point.add_component<MeshRenderer>();
        }
    }
    static Node& hitter(Node& horse, const char* name, const char* tag) {
        Node& n = horse.create_child(name);
        n.set_tag(tag);
        n.add_component<BoxCollider>().set_trigger(true);
        return n;
    }
    static Handle<AudioSource> sound(Node& parent, const char* clip) {
        AudioSource& source = parent.create_child(clip).add_component<AudioSource>();
        source.clip = clip;
        return source;
    }
};

} // namespace yearling::testing

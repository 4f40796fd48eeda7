#pragma once
// HorseCuddling: the stroking and brushing activities of the care scene. A cuddle bar fills at a quarter a
// second while the player works on the foal; when it is full the player is paid 80 to 119 coins, once a
// visit, with a popup and a sound. On the foal itself (tag "Animal") pointer drags stroke it and spawn
// hearts; on a brushing trigger the brush copies' contacts fill the bar and show the dust of that brush.
#include <string>

#include "platform/core/reflection.hpp"
#include "platform/devices/audio_source.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

class HorseCuddling final : public BehaviourOf<HorseCuddling> {
public:
    static constexpr const char* type_name = "HorseCuddling";
    static void describe(TypeBuilder<HorseCuddling>& type);

    static constexpr float kFillPerSecond = 0.25f;
    static constexpr int kRewardMin = 80;  // coins, inclusive
    static constexpr int kRewardEnd = 120; // coins, exclusive

    // --- filled by the scene
    Handle<Image> StaminaImage; // the cuddle bar
    Handle<Node> heart;         // heart template, kept inactive; each copy is shown
    Handle<Text> CashText;      // coin label showing the new total after a reward
    Handle<Node> Reward;        // reward popup template, kept inactive; child 1 holds the amount text
    Handle<Node> can;           // the canvas the popups go under
    bool isbarfill = false;     // this visit's reward was paid
    bool istrigger = false;     // the bar is filling
    Handle<Node> temp;          // the last reward popup made
    Handle<AudioSource> rewardSound;
    Handle<Node> BodyDust; // dust of brush 1, 2 and 3
    Handle<Node> TailDust;
    Handle<Node> ManeDust;

    void Statusbar();      // one step of filling; pays when the bar is full
    void AddCash();        // pays the reward into "Cash" and shows it
    void BackBtnClicked(); // leaves the activity: empty bar, flags cleared, dust hidden, no last brush
    void OnMouseDrag();    // a stroke over the foal, as the pointer's drag over the collider

    float bar() const; // the cuddle bar's value, as the bar shows it

protected:
    void start() override;
    void update() override;
    void on_disable() override;
    void on_trigger_enter(Node& other) override;
    void on_trigger_exit(Node& other) override;
    void on_pointer_drag(const PointerEvent&) override;

private:
    bool is_foal() const { return node().compare_tag("Animal"); }
    void set_bar(float value);
    void spawn_heart_at(glm::vec3 position);
    void pay_reward();
    void hide_dust();
    void brush_touches(const std::string& brush, Handle<Node>& dust);
    std::string& last_brush(); // the controller's, shared by every activity of the scene

    float bar_ = 0.0f;      // stands in for the bar when the scene gives none
    std::string own_brush_; // stands in for the controller's when the scene has none
};

} // namespace yearling

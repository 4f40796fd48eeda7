#pragma once
// QuestNotice: tells the player what the quest board did while it was closed. A task completing shows a
// short line over the HUD; rewards paid at a day change for tasks nobody collected show over the HUD and
// stay on the board's own notice line for the rest of the scene.
#include <string>

#include "platform/core/reflection.hpp"
#include "platform/core/static_event.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

struct QuestRewardsPaid;
struct QuestTaskCompleted;

class QuestNotice final : public BehaviourOf<QuestNotice> {
public:
    static constexpr const char* type_name = "QuestNotice";
    static void describe(TypeBuilder<QuestNotice>& type);

    Handle<Text> HudNotice;   // over the HUD; its node is shown for `ShowSeconds`
    Handle<Text> BoardNotice; // on the board's window
    float ShowSeconds = 4.0f;

    void HideHudNotice();

    static std::string paid_text(int coins, int diamonds); // "Yesterday's quests: +N coins, +M diamonds"

protected:
    void awake() override;
    void on_destroy() override;

private:
    void show_over_hud(const std::string& line);

    StaticEvent<const QuestTaskCompleted&>::Connection completed_;
    StaticEvent<const QuestRewardsPaid&>::Connection paid_;
};

} // namespace yearling

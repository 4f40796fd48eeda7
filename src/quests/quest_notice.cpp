/*
 * Turns two events into lines the player can read. Waking subscribes to completed tasks and to
 * paid rewards: a completed task goes to the HUD alone, a payment to the board's text as well. HUD
 * lines pass through one method that restarts a single hide timer, so the newest line gets its
 * full time.
 */
#include "quests/quest_notice.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/game_events.hpp"

namespace yearling {

void QuestNotice::describe(TypeBuilder<QuestNotice>& type) {
    type.field("HudNotice", &QuestNotice::HudNotice)
        .field("BoardNotice", &QuestNotice::BoardNotice)
        .field("ShowSeconds", &QuestNotice::ShowSeconds)
        .operation("HideHudNotice", &QuestNotice::HideHudNotice);
}

std::string QuestNotice::paid_text(int coins, int diamonds) {
    return "Yesterday's quests: +" + number_text(coins) + " coins, +" + number_text(diamonds) + " diamonds";
}

// The board runs before its panel is opened, in a level too: the notice listens from the scene's start.
void QuestNotice::awake() {
    GameEvents& events = GameEvents::of(engine());
    completed_ = events.quest_task_completed.subscribe(*this, [this](const QuestTaskCompleted& done) {
        show_over_hud("Daily quest " + number_text(done.task) + " complete! Collect it on the quest board.");
    });
    paid_ = events.quest_rewards_paid.subscribe(*this, [this](const QuestRewardsPaid& paid) {
        const std::string line = paid_text(paid.coins, paid.diamonds);
        show_text(BoardNotice, line);
        if (Text* board = BoardNotice.get()) board->node().set_active(true);
        show_over_hud(line);
    });
}

void QuestNotice::on_destroy() {
    // Both callbacks capture this object, so they must not outlive it.
    completed_.disconnect();
    paid_.disconnect();
}

void QuestNotice::show_over_hud(const std::string& line) {
    Text* hud = HudNotice.get();
    // A payment has already set the board's text by now, so dropping the HUD line here loses only
    // the short display.
    if (!hud || !node().active_in_hierarchy()) return;
    hud->text = line;
    hud->node().set_active(true);
    // A hide still pending from an earlier line would cut this one short: with 4 seconds, lines at
    // 0 and 3 must end at 7, not at 4.
    cancel_invoke<&QuestNotice::HideHudNotice>();
    invoke<&QuestNotice::HideHudNotice>(ShowSeconds);
}

void QuestNotice::HideHudNotice() {
    if (Text* hud = HudNotice.get()) hud->node().set_active(false);
}

} // namespace yearling

// GameplayHandlerScript: the end of a level run. A run has one outcome: the first GameComplete or GameFail
// counts, and any later one (a goal met again, a kill completion pending after a failure) changes nothing.
#include "campaign/gameplay_handler_script.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/services/analytics.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {
namespace {

int completion_reward(int level) {
    const LevelRow* row = level_row(level);
    return row ? row->reward : kRewardBeyondTheTable;
}

} // namespace

void GameplayHandlerScript::GameComplete() {
    if (runOver_) return;
    runOver_ = true;
    play(CompleteSound);
    set_shown(CompleteDialog, true);
    isGameStart = false;
    curentLevel = read(profile(), keys::CurrentLevel);
    totalLevels = read(profile(), keys::totalLevels);
    const int played = curentLevel;
    const int reward = completion_reward(curentLevel);
    AddCash(reward);
    show_text(RewardText, number_text(reward));
    if (curentLevel <= kLevelCount) {
        log().write(number_text(curentLevel));
        if (totalLevels == curentLevel) { // the newest open level: open the next one
            curentLevel += 1;
            totalLevels = curentLevel;
            log().write(number_text(curentLevel));
        }
        write(profile(), keys::CurrentLevel, curentLevel);
        write(profile(), keys::totalLevels, totalLevels);
    }
    restartGoesTo_ = restart_goes_to(played, read(profile(), keys::CurrentLevel), totalLevels, kLevelCount);
    show_text(NextBtnText, restart_label(restartGoesTo_));
    Adcall();
    engine().analytics().progression(ProgressionStatus::Complete,
                                     "Complete Level " + number_text(currentLevelGA));
}

void GameplayHandlerScript::GameFail() {
    if (runOver_) return;
    runOver_ = true;
    if (const std::string_view why = fail_reason_text(failReason_); !why.empty())
        show_text(FailReasonText, why);
    set_shown(FailDialog, true);
    isGameStart = false;
    play(FailSound);
    Adcall();
    engine().analytics().progression(ProgressionStatus::Fail, "Fail Level " + number_text(currentLevelGA));
}

void GameplayHandlerScript::fail_because(FailReason reason) {
    if (!runOver_) failReason_ = reason;
    GameFail();
}

void GameplayHandlerScript::Comp() {
    invoke<&GameplayHandlerScript::GameComplete>(kCompSeconds);
}

} // namespace yearling

#include "game_registry.hpp"

#include "campaign/animal_attack.hpp"
#include "campaign/enemy_script.hpp"
#include "campaign/gameplay_handler_script.hpp"
#include "campaign/level_selection_script.hpp"
#include "campaign/player_attack.hpp"
#include "campaign/player_handler_script.hpp"
#include "campaign/rival_runner.hpp"
#include "campaign/upgrade_script.hpp"
#include "effects/demo_spinner.hpp"
#include "menu/main_menu_script.hpp"
#include "platform/setup/platform_types.hpp"
#include "platform/core/type_registry.hpp"
#include "profile/loading_script.hpp"
#include "profile/scene_flow.hpp"
#include "quests/daily_quest_script.hpp"
#include "quests/quest_notice.hpp"

namespace yearling {

void register_game_types(TypeRegistry& registry) {
    register_platform_types(registry);
    registry.add<DemoSpinner>();
    registry.add<LoadingScript>();
    registry.add<HomeControl>();
    registry.add<MainMenuScript>();
    registry.add<LevelSelectionScript>();
    registry.add<GameplayHandlerScript>();
    registry.add<UpgradeScript>();
    registry.add<PlayerHandlerScript>();
    registry.add<RivalRunner>();
    registry.add<EnemyScript>();
    registry.add<AnimalAttack>();
    registry.add<PlayerAttack>();
    registry.add<DailyQuestScript>();
    registry.add<QuestNotice>();
}

} // namespace yearling

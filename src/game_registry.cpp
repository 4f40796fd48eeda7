/*
 * Fills the type registry in one pass, the platform's types first and then the game's behaviours,
 * with one add call for each class. A call passes nothing but the class, as a template argument,
 * so the names of fields and operations come from the class's own static describe. That is why the
 * headers are included here: the template needs the complete class. Plain helpers such as the
 * camera glide, the drag geometry and the upgrade purchase are not behaviours and do not appear in
 * the list.
 */
#include "game_registry.hpp"

#include "campaign/animal_attack.hpp"
#include "campaign/complete_script.hpp"
#include "campaign/enemy_script.hpp"
#include "campaign/family_complete_script.hpp"
#include "campaign/gameplay_handler_script.hpp"
#include "campaign/level_hud.hpp"
#include "campaign/level_selection_script.hpp"
#include "campaign/player_attack.hpp"
#include "campaign/player_handler_script.hpp"
#include "campaign/race_countdown.hpp"
#include "campaign/rival_runner.hpp"
#include "campaign/run_button_label.hpp"
#include "campaign/tutorial_hints.hpp"
#include "campaign/upgrade_script.hpp"
#include "effects/demo_spinner.hpp"
#include "effects/destroy_script.hpp"
#include "effects/disabled_particals.hpp"
#include "effects/flying_number.hpp"
#include "effects/hit_flash.hpp"
#include "effects/hud_pulse.hpp"
#include "effects/pickup_cue.hpp"
#include "effects/pickup_pop.hpp"
#include "effects/stat_cue.hpp"
#include "effects/texture_offset.hpp"
#include "effects/water_handler_script.hpp"
#include "freerun/free_mode_player_script.hpp"
#include "freerun/free_mode_script.hpp"
#include "menu/again_active_script.hpp"
#include "menu/angry_horse_script.hpp"
#include "menu/camera_move.hpp"
#include "menu/check_trigger_script.hpp"
#include "menu/drag_script.hpp"
#include "menu/enter_name_and_flag_script.hpp"
#include "menu/foal_stroke_response.hpp"
#include "menu/gender_marking.hpp"
#include "menu/horse_cuddling.hpp"
#include "menu/main_menu_script.hpp"
#include "menu/settings_panel_script.hpp"
#include "menu/text_typer.hpp"
#include "menu/volume_slider.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/setup/platform_types.hpp"
#include "profile/loading_script.hpp"
#include "profile/scene_flow.hpp"
#include "quests/daily_quest_script.hpp"
#include "quests/quest_notice.hpp"
#include "stable/car_selection_script.hpp"
#include "stable/gameplay_customization.hpp"
#include "stable/horse_customization_script.hpp"
#include "stable/horse_hair_script.hpp"
#include "stable/ride_coin.hpp"
#include "stable/ride_wallet.hpp"
#include "stable/stage_switch.hpp"
#include "stable/texture_change_script.hpp"

namespace yearling {

void register_game_types(TypeRegistry& registry) {
    // Goes before the game's classes, so the platform's types are already in the registry when the
    // first behaviour is added.
    register_platform_types(registry);
    registry.add<DemoSpinner>();
    registry.add<WaterHandlerScript>();
    registry.add<DisabledParticals>();
    registry.add<DestroyScript>();
    registry.add<textureoffset>();
    registry.add<PickupPop>();
    registry.add<FlyingNumber>();
    registry.add<PickupCue>();
    registry.add<StatCue>();
    registry.add<HitFlash>();
    registry.add<HudPulse>();
    registry.add<LoadingScript>();
    registry.add<HomeControl>();
    registry.add<MainMenuScript>();
    registry.add<CheckTriggerScript>();
    // The describe of DragScript is empty: no field or operation is published, and its two depths
    // are compile-time constants. Only the type itself is added here.
    registry.add<DragScript>();
    registry.add<HorseCuddling>();
    // Besides its two speeds, CameraMove describes its private X and Y, so the accumulated angles
    // are published too.
    registry.add<CameraMove>();
    registry.add<FoalStrokeResponse>();
    registry.add<LevelSelectionScript>();
    registry.add<GameplayHandlerScript>();
    registry.add<UpgradeScript>();
    registry.add<PlayerHandlerScript>();
    registry.add<RivalRunner>();
    registry.add<RaceCountdown>();
    registry.add<LevelHud>();
    registry.add<RunButtonLabel>();
    registry.add<TutorialHints>();
    registry.add<EnemyScript>();
    registry.add<AnimalAttack>();
    registry.add<PlayerAttack>();
    registry.add<DailyQuestScript>();
    registry.add<QuestNotice>();
    registry.add<AngryHorseScript>();
    // AgainActiveScript schedules its operation by the string "Active", the same string its
    // describe registers, so the two must change together.
    registry.add<AgainActiveScript>();
    registry.add<GenderMarking>();
    registry.add<SettingsPanelScript>();
    registry.add<VolumeSlider>();
    registry.add<EnterNameAndFlagScript>();
    registry.add<TextTyper>();
    registry.add<familyCompleteScript>();
    registry.add<CompleteScript>();
    registry.add<FreeModeScript>();
    registry.add<FreeModePlayerScript>();
    registry.add<HorseCustomizationScript>();
    registry.add<GameplayCustomization>();
    registry.add<TextureChangeScript>();
    registry.add<HorseHairScript>();
    registry.add<CarSelectionScript>();
    registry.add<StageSwitch>();
    registry.add<RideCoin>();
    // A further behaviour needs both its header above and an add call in this list; the include
    // alone registers nothing.
    registry.add<RideWallet>();
}

} // namespace yearling

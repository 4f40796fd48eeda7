// MainMenuScript: the gift chest that opens once a period, and the rewarded video worth 100 coins.
#include <cstdint>

#include <fmt/format.h>

#include "menu/gift_chest_timer.hpp"
#include "menu/main_menu_script.hpp"
#include "platform/ads/ads_client.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/services/local_clock.hpp"
#include "platform/services/random_source.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/game_events.hpp"
#include "profile/held_total.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {
namespace {

constexpr int kGiftMin = 80;
constexpr int kGiftEnd = 100; // excluded: 80..99
constexpr int kVideoReward = 100;

void set_interactable(Node* node, bool interactable) {
    if (!node) return;
    if (Button* button = node->get_component<Button>()) button->interactable = interactable;
}

Node* child_of(const Handle<Node>& parent, std::size_t index) {
    Node* node = parent.get();
    return node ? node->child(index) : nullptr;
}

// Pays a watched video into the profile. It may run after the care scene is gone, so it reaches nothing
// of the scene: the texts are left to whichever controller hears the event.
void pay_video_reward(Engine& engine) {
    ProfileStore& store = engine.profile();
    const std::int32_t cash = add_held(read(store, keys::Cash), kVideoReward);
    write(store, keys::Cash, cash);
    GameEvents::of(engine).currency_changed.raise({cash, read(store, keys::Diamond), kCoinHud | kCoinShop});
    engine.log().write("Video");
}

} // namespace

void MainMenuScript::refresh_gift_chest() {
    if (isChestReady()) return;
    show_text(chestTimer, chest_countdown_text(chest_seconds_left(engine().clock().now_ticks(), lastChestOpen,
                                                                  TimeInMintues)));
}

bool MainMenuScript::isChestReady() {
    const bool ready =
        chest_ready(chest_seconds_left(engine().clock().now_ticks(), lastChestOpen, TimeInMintues));
    set_interactable(GifBtn.get(), ready);
    set_shown(child_of(GifBtn, 0), ready);
    set_interactable(child_of(GifBtn, 1), ready);
    if (ready) show_text(chestTimer, "Ready");
    return ready;
}

// Readiness is checked here as well as by the disabled button: a second click in the same frame, or a call
// from the console, finds the chest just opened and pays nothing.
void MainMenuScript::GiftBtnClicked() {
    if (!isChestReady()) {
        log().write("GiftBtnClicked: the gift chest is not ready");
        return;
    }
    Node* dialog = GiftDialog.get();
    if (dialog) set_shown(dialog->child(2), false);
    Node* opened = dialog ? dialog->child(3) : nullptr;
    set_shown(opened, true);

    const int gift = engine().random().range(kGiftMin, kGiftEnd);
    if (Node* amount = opened ? opened->child(0) : nullptr)
        if (Text* text = amount->get_component<Text>())
            text->text = fmt::format("+{}", gift); // fmt: clear of a false g++ 12 warning at -O3
    const std::int32_t cash = add_held(read(profile(), keys::Cash), gift);
    show_cash(cash);
    write(profile(), keys::Cash, cash);

    lastChestOpen = engine().clock().now_ticks();
    write(profile(), keys::LastChestOpen1, tick_text(lastChestOpen));
    isChestReady(); // the button closes in this frame, not the next
    play_coin_sound();
}

void MainMenuScript::VideoButtonClicked() {
    if (!engine().ads().rewarded_available()) return;
    // The video may end after the care scene is gone: the callback holds the engine, which outlives scenes,
    // and a handle that reads as gone with this controller.
    Engine& game = engine();
    const Handle<MainMenuScript> self(this);
    engine().ads().show_rewarded([&game, self](bool completed) {
        if (MainMenuScript* menu = self.get()) {
            menu->CompleteMethod(completed);
        } else if (completed) {
            pay_video_reward(game);
        }
    });
    log().write("Video first");
}

void MainMenuScript::CompleteMethod(bool completed) {
    if (!completed) return;
    pay_video_reward(engine());
    play_coin_sound();
}

} // namespace yearling

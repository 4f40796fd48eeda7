// MainMenuScript: the food shop and the care panel's food buttons. The shop turns coins into pieces of food;
// a press on a food button brings up a copy of that food under the pointer, which the foal eats at its mouth.
#include "menu/foods.hpp"
#include "menu/main_menu_script.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/held_total.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {

void MainMenuScript::foodBtn(std::string fruitBtn) {
    fruit = std::move(fruitBtn);
}

void MainMenuScript::foodtextBtn(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= FruitText.size()) {
        log().write("foodtextBtn: no shop label " + number_text(i));
        return;
    }
    foodTex = FruitText[static_cast<std::size_t>(i)];
}

void MainMenuScript::BuyFood() {
    // Only a food is for sale: a stray key must never cost coins or be written.
    const IntKey* food = food_key(fruit);
    if (!food) {
        log().write("BuyFood: \"" + fruit + "\" is no food");
        return;
    }
    ProfileStore& store = profile();
    const std::int32_t cash = read(store, keys::Cash);
    if (cash < kFoodPrice) {
        set_shown(shopDialogue, true);
        return;
    }
    log().write("BuyFood" + fruit);
    const std::int32_t left = cash - kFoodPrice;
    write(store, keys::Cash, left);
    show_cash(left);
    const std::int32_t count = add_held(food_count(store, *food), 1);
    write(store, *food, count);
    log().write(number_text(count));
    show_text(foodTex, number_text(count));
    log().write("food pref" + number_text(count));
    set_shown(BuyDialogue, false);
    play_coin_sound();
}

void MainMenuScript::AppleBtnClicked(Handle<Node> obj) {
    // One copy at a time: a second press (another finger, a missed release) takes the older one away.
    if (Node* older = TempItem.get()) engine().destroy(*older);
    TempItem.reset();

    Node* original = obj.get();
    Node* food_node = original ? original->child(0) : nullptr;
    if (!food_node) return;
    for (const IntKey* food : kFoods) {
        if (food_count(profile(), *food) < 1 || !food_node->compare_tag(food->text)) continue;
        Node& copy = engine().instantiate(*original);
        copy.set_position(original->position());
        copy.set_rotation(original->rotation());
        // The templates wait inactive, so that their own DragScript never moves them: each copy is shown.
        copy.set_active(true);
        TempItem = &copy;
        return;
    }
}

void MainMenuScript::ApplebtnUp() {
    Node* copy = TempItem.get();
    if (!copy) return;
    engine().destroy(*copy); // an eaten copy is only hidden: it goes here too
    TempItem.reset();
    log().write("heloo....aoun");
}

Handle<Text> MainMenuScript::count_text_of(std::string_view food) const {
    if (food == keys::Apple.text) return AppleCountText;
    if (food == keys::Banana.text) return BananaCountText;
    if (food == keys::Bread.text) return BreadCountText;
    if (food == keys::Orange.text) return OrangeCountText;
    if (food == keys::WaterMelon.text) return WatermelonCountText;
    return {};
}

} // namespace yearling

#include "profile/loading_script.hpp"

#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "profile/scene_flow.hpp"

namespace yearling {

void LoadingScript::describe(TypeBuilder<LoadingScript>& type) {
    type.field("LoadingText", &LoadingScript::LoadingText)
        .field("isloading", &LoadingScript::isloading)
        .operation("LT", &LoadingScript::LT);
}

void LoadingScript::start() {
    isloading = true;
}

void LoadingScript::update() {
    if (!isloading) return;
    // The bar is not reset here: showing the panel again keeps its fill, only backLoading empties it.
    if (Image* bar = loading_bar(node())) bar->set_fill_amount(bar->fill_amount() + kFillPerSecond * dt());
}

Sequence LoadingScript::LT() {
    isloading = true;
    node().set_active(true);
    show_message("Collecting Information...");
    co_await wait(1.0);
    show_message("Loading Assets...");
    co_await wait(1.0);
    show_message("Setting Envoirnment...");
    co_await wait(1.0);
    show_message("Finalizing Gameplay...");
    co_await wait(1.0);
    show_message("Load Game...");
    co_await wait(1.0);
    isloading = false;
    node().set_active(false); // last: leaving the active hierarchy ends this sequence
}

void LoadingScript::show_message(const char* message) {
    Node* holder = LoadingText.use("LoadingScript.LoadingText");
    if (Text* text = holder ? holder->get_component<Text>() : nullptr) text->text = message;
}

} // namespace yearling

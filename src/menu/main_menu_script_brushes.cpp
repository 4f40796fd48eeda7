// MainMenuScript: the brush buttons of the grooming activity.
#include "menu/main_menu_script.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace yearling {

void MainMenuScript::BrushBtnClicked(Handle<Node> obj) {
    const Node* original = obj.use("MainMenuScript.BrushBtnClicked");
    if (!original) return;
    // A press whose release was lost must not leave a second brush behind.
    if (Node* older = TempItem.get()) engine().destroy(*older);
    Node& copy = engine().instantiate(*original, original->parent());
    copy.set_position(original->position());
    copy.set_rotation(original->rotation());
    // The template stays hidden, so that nothing drags it away; the copy is what the player holds.
    copy.set_active(true);
    TempItem = copy;
}

} // namespace yearling

#include "menu/enter_name_and_flag_script.hpp"

#include <cstddef>

#include "platform/core/engine.hpp"

#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {

namespace {

template <class List> Node* entry(const List& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

} // namespace

void EnterNameAndFlagScript::describe(TypeBuilder<EnterNameAndFlagScript>& type) {
    using E = EnterNameAndFlagScript;
    type.field("Flags", &E::Flags)
        .field("InputField", &E::InputField)
        .field("OKBtn", &E::OKBtn)
        .field("flagno", &E::flagno)
        .field("Count", &E::Count)
        .field("Handler", &E::Handler);
    type.operation("EnterNamesFlags", &E::EnterNamesFlags).operation("OkBtnClicked", &E::OkBtnClicked);
}

MainMenuScript* EnterNameAndFlagScript::menu() const {
    // A panel kept in a prefab cannot name the scene's controller; the scene's one active instance serves.
    if (!Handler.is_set()) return engine().find_active<MainMenuScript>();
    return Handler.use("EnterNameAndFlagScript.Handler");
}

void EnterNameAndFlagScript::start() {
    flagno = read(profile(), keys::Flag);
    MainMenuScript* menu = this->menu();
    if (!menu) return;
    set_shown(entry(menu->Flag, flagno), true);
    show_text(menu->NameText, read(profile(), keys::Name));
}

void EnterNameAndFlagScript::update() {
    if (Node* holder = OKBtn.get())
        if (Button* ok = holder->get_component<Button>()) ok->interactable = ok_allowed();
}

std::string EnterNameAndFlagScript::typed_name() const {
    const Node* holder = InputField.get();
    const auto* field = holder ? holder->get_component<yearling::InputField>() : nullptr;
    return field ? field->text() : std::string();
}

bool EnterNameAndFlagScript::ok_allowed() const {
    return Count == 1 && !typed_name().empty();
}

void EnterNameAndFlagScript::HideFlags() {
    for (const Handle<Node>& mark : Flags)
        set_shown(mark, false);
}

void EnterNameAndFlagScript::EnterNamesFlags(int no) {
    // The HUD shows the stored flag from its own list: a number it has no picture for is never taken.
    const MainMenuScript* menu = this->menu();
    if (!entry(Flags, no) || (menu && !entry(menu->Flag, no))) {
        log().write("EnterNamesFlags: no flag " + std::to_string(no));
        return;
    }
    HideFlags();
    flagno = no;
    set_shown(entry(Flags, no), true);
    Count = 1;
}

void EnterNameAndFlagScript::OkBtnClicked() {
    // The button is not interactable then, but a bound call or the console could still reach here.
    if (!ok_allowed()) return;
    const std::string name = typed_name();
    write(profile(), keys::Flag, flagno);
    write(profile(), keys::Name, name);
    write(profile(), keys::Tutorial, 1);
    MainMenuScript* menu = this->menu();
    if (!menu) return;
    menu->HideFlags();
    set_shown(entry(menu->Flag, flagno), true);
    show_text(menu->NameText, name);
}

} // namespace yearling

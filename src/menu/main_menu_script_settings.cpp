// MainMenuScript: the settings panel (quality, sound, gender) and the flag pictures.
#include "menu/main_menu_script.hpp"

#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/services/quality.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {
namespace {

// The mark is found by position, as child 1, so reordering a button's children breaks the
// selection display.
Node* selection_mark(const Handle<Node>& button) {
    Node* target = button.get();
    return target ? target->child(1) : nullptr;
}

void set_mark(const Handle<Node>& button, bool shown) {
    if (Node* mark = selection_mark(button)) mark->set_active(shown);
}

} // namespace

void MainMenuScript::SelectQuality(int val) {
    // Within the range exactly one level matches, so showing one mark hides the other two. Outside
    // it the marks stay as they were.
    if (val >= kLowQuality && val <= kHighQuality) {
        set_shown(LowQ, val == kLowQuality);
        set_shown(MedQ, val == kMediumQuality);
        set_shown(HighQ, val == kHighQuality);
    }
    // Any other level is still passed on and stored: the quality service refuses it (and logs) itself.
    engine().quality().set_level(val);
    write(profile(), keys::Quality, val);
}

void MainMenuScript::SelectSound(int val) {
    // 0 means on, here and in the profile. Every other val counts as off and is stored as 1, so 5
    // becomes 1.
    const bool on = val == 0;
    set_shown(SoundOn, on);
    set_shown(SoundOff, !on);
    write(profile(), keys::Sound, on ? 0 : 1);
    if (AudioSource* music = MainenuSound.get()) {
        if (on) {
            music->Play();
        } else {
            music->Stop();
        }
    }
}

void MainMenuScript::GenderClick(int val) {
    // Only 1 selects the male mark; every other val marks female, while the profile receives val
    // unchanged.
    const bool male = val == 1;
    set_mark(MaleBtn, male);
    set_mark(FemaleBtn, !male);
    write(profile(), keys::Gender, val);
}

void MainMenuScript::HideFlags() {
    for (const Handle<Node>& flag : Flag)
        set_shown(flag, false);
}

void MainMenuScript::show_stored_flag() {
    flagno = read(profile(), keys::Flag);
    // Hiding all pictures first leaves at most one showing. With three pictures, 0 to 2 pick one;
    // 3 or -1 shows none and is logged.
    HideFlags();
    if (flagno >= 0 && static_cast<std::size_t>(flagno) < Flag.size()) {
        set_shown(Flag[static_cast<std::size_t>(flagno)], true);
    } else {
        log().write("no flag picture for flag " + std::to_string(flagno));
    }
}

} // namespace yearling

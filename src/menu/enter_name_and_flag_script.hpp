#pragma once
// EnterNameAndFlagScript: the profile panel. The player types a name and picks one of the flags; OK stores
// both and shows them at once on the main menu's HUD. OK is usable only once a flag was picked on the
// panel and while the name is not empty.
#include <vector>

#include "menu/main_menu_script.hpp"
#include "platform/core/reflection.hpp"

namespace yearling {

class EnterNameAndFlagScript final : public BehaviourOf<EnterNameAndFlagScript> {
public:
    static constexpr const char* type_name = "EnterNameAndFlagScript";
    static void describe(TypeBuilder<EnterNameAndFlagScript>& type);

    std::vector<Handle<Node>> Flags; // the panel's selection marks, entry f for flag f
    Handle<Node> InputField;         // holds the name input field
    Handle<Node> OKBtn;              // holds the OK button
    Handle<MainMenuScript> Handler;  // its Flag list and NameText are the HUD's; none: the scene's one

    void EnterNamesFlags(int no); // picks flag no; a number without a flag on both lists does nothing
    void OkBtnClicked();          // stores the flag and the name and shows them on the HUD

protected:
    void start() override;
    void update() override;

private:
    void HideFlags();
    MainMenuScript* menu() const;
    std::string typed_name() const;
    bool ok_allowed() const;

    int flagno = 0; // the flag in use on the panel
    int Count = 0;  // 1 once a flag was picked on the panel
};

} // namespace yearling

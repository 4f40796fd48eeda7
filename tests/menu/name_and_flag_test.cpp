// The profile panel: a name and a flag picked on it, stored and shown on the HUD.
#include "menu/enter_name_and_flag_script.hpp"
#include "mission_scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/input_field.hpp"

namespace yearling::testing {
namespace {

// Builds a panel with one mark per flag, a name field and an OK button, then checks what a pick, a
// typed name and an OK click leave in the store and on the HUD. Each test calls open_panel first,
// since the panel helpers look their nodes up under /Panel. Values put in the store before that
// call play the part of an earlier profile. Picks and clicks go straight to the script's methods,
// so a test can reach OkBtnClicked even while the button is not usable.
class NameAndFlag : public MissionTest {
protected:
    void open_panel(bool with_handler = true) {
        open([with_handler](Node& root) {
            Node& panel = root.create_child("Panel");
            EnterNameAndFlagScript& script = panel.add_component<EnterNameAndFlagScript>();
            Node& marks = panel.create_child("Marks");
            for (int f = 0; f < kFlags; ++f) {
                Node& mark = marks.create_child("Mark" + std::to_string(f));
                mark.set_active(f == 5); // left over: picking must clear it
                script.Flags.push_back(&mark);
            }
            Node& field = panel.create_child("NameField");
            field.add_component<InputField>().characterLimit = 16;
            script.InputField = &field;
            Node& ok = panel.create_child("OKBtn");
            ok.add_component<Button>();
            script.OKBtn = &ok;
            // With false the script's Handler stays unset, and the HUD must still follow the
            // panel.
            if (with_handler) script.Handler = root.find("Menu")->get_component<MainMenuScript>();
        });
    }
    EnterNameAndFlagScript& panel() { return *node("/Panel").get_component<EnterNameAndFlagScript>(); }
    // Runs one frame after the text changes, so the script has seen the new name before a test
    // reads the button.
    void type(const std::string& name) {
        node("/Panel/NameField").get_component<InputField>()->set_text(name);
        frames(1);
    }
    bool ok_usable() { return node("/Panel/OKBtn").get_component<Button>()->interactable; }
    // Collects the index of every active child, so comparing with a one-element vector proves both
    // that the right flag is on and that the others are off. The parent needs at least kFlags
    // children, in flag order.
    std::vector<int> shown_of(const char* parent) {
        std::vector<int> on;
        for (int f = 0; f < kFlags; ++f)
            if (node(parent).child(static_cast<std::size_t>(f))->active_self()) on.push_back(f);
        return on;
    }
};

TEST_F(NameAndFlag, AFreshProfileShowsFlagZeroAndTheDefaultName) {
    open_panel();
    EXPECT_EQ(shown_of("/Hud/Flags"), std::vector<int>{0});
    EXPECT_EQ(hud("NameText"), "abc");
    EXPECT_FALSE(ok_usable());
}

TEST_F(NameAndFlag, OkIsUsableOnlyWithAPickedFlagAndAName) {
    store.set_int("Flag", 2); // a stored flag alone does not unlock it
    open_panel();
    type("Star");
    EXPECT_FALSE(ok_usable()) << "no flag picked on the panel";
    panel().EnterNamesFlags(4);
    frames(1);
    EXPECT_TRUE(ok_usable());
    type("");
    EXPECT_FALSE(ok_usable()) << "empty name";
}

TEST_F(NameAndFlag, TheLastPickIsStoredWithTheNameAsTypedAndShownAtOnce) {
    open_panel();
    panel().EnterNamesFlags(3);
    // The second pick has to switch mark 3 off as well as mark 1 on, and only 1 may reach the
    // store.
    panel().EnterNamesFlags(1);
    EXPECT_EQ(shown_of("/Panel/Marks"), std::vector<int>{1});
    type("  Dusty Star ");
    panel().OkBtnClicked();
    EXPECT_EQ(store.get_int("Flag", -1), 1);
    EXPECT_EQ(store.get_text("Name", ""), "  Dusty Star ");
    EXPECT_EQ(store.get_int("Tutorial", -1), 1);
    EXPECT_EQ(hud("NameText"), "  Dusty Star ");
    EXPECT_EQ(shown_of("/Hud/Flags"), std::vector<int>{1});
}

TEST_F(NameAndFlag, WithoutAHandlerTheScenesControllerShowsThem) {
    open_panel(false);
    EXPECT_EQ(shown_of("/Hud/Flags"), std::vector<int>{0});
    panel().EnterNamesFlags(6);
    type("Moon");
    panel().OkBtnClicked();
    EXPECT_EQ(hud("NameText"), "Moon");
    EXPECT_EQ(shown_of("/Hud/Flags"), std::vector<int>{6});
}

TEST_F(NameAndFlag, AFlagNumberWithoutAFlagChangesNothing) {
    open_panel();
    // These are the nearest number below the range, the nearest above it and one far out. Mark 5,
    // left on by open_panel, must stay on, because a refused pick may not clear the marks either.
    for (int no : {-1, kFlags, 1000}) {
        panel().EnterNamesFlags(no);
        EXPECT_EQ(shown_of("/Panel/Marks"), std::vector<int>{5}) << no;
    }
    type("Star");
    EXPECT_FALSE(ok_usable()) << "nothing was picked";
    panel().OkBtnClicked();
    // -1 is the fallback handed to get_int, so getting it back shows that nothing was written
    // under the key.
    EXPECT_EQ(store.get_int("Flag", -1), -1);
}

TEST_F(NameAndFlag, AFlagTheHudHasNoPictureForIsRefused) {
    open_panel();
    menu().Flag.pop_back(); // the panel offers one more flag than the HUD shows
    panel().EnterNamesFlags(kFlags - 1);
    type("Star");
    EXPECT_FALSE(ok_usable());
    panel().EnterNamesFlags(kFlags - 2);
    frames(1);
    panel().OkBtnClicked();
    EXPECT_EQ(store.get_int("Flag", -1), kFlags - 2);
}

TEST_F(NameAndFlag, AnEmptyNameIsNeverStored) {
    store.set_text("Name", "Old");
    open_panel();
    panel().EnterNamesFlags(2);
    panel().OkBtnClicked(); // reached by a call while the button is not usable
    EXPECT_EQ(store.get_text("Name", ""), "Old");
    EXPECT_EQ(store.get_int("Flag", -1), -1);
    EXPECT_EQ(hud("NameText"), "Old");
}

TEST_F(NameAndFlag, TheNameFieldKeepsSixteenCharacters) {
    open_panel();
    // Twenty letters go in against a characterLimit of 16, so the last four, q to t, are dropped.
    type("Abcdefghijklmnopqrst");
    EXPECT_EQ(node("/Panel/NameField").get_component<InputField>()->text(), "Abcdefghijklmnop");
}

} // namespace
} // namespace yearling::testing

#pragma once
// SettingsPanelScript: the settings panel's text size choice and its keys panel. The text size buttons
// carry their selection mark as child 1, like the quality and gender buttons. The keys panel lists each
// game action with the key it is on; pressing an action's button waits for the next key the player
// presses (Escape keeps the old one), and a key another action had swaps over to it.
#include <string>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

class SettingsStore;

class SettingsPanelScript final : public BehaviourOf<SettingsPanelScript> {
public:
    static constexpr const char* type_name = "SettingsPanelScript";
    static void describe(TypeBuilder<SettingsPanelScript>& type);

    std::vector<Handle<Node>> textSizeBtns; // small, normal, large; child 1 of each: its mark
    Handle<Node> keysPanel;
    std::vector<Handle<Text>> keyLabels; // one per action, in the action order of the keys panel
    Handle<Text> keyNotice;

    void SelectTextSize(int val); // 0 small, 1 normal, 2 large; anything else is logged and ignored
    void OpenKeys();
    void CloseKeys();                           // ends a wait for a key
    void ChangeKey(int action);                 // waits for the next key for that action
    void BindKey(int action, std::string name); // gives that key to the action at once (the console's way)
    void ResetKeys();

    static std::string notice_for(const SettingsStore& store); // what the keys panel says under its list

protected:
    void on_enable() override;
    void update() override;
    void on_disable() override; // a wait for a key ends with the panel: no hidden panel takes a key

private:
    SettingsStore* store();
    void show();
};

} // namespace yearling

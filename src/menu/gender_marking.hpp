#pragma once
// GenderMarking: the foal wears the player's gender choice as a marking, a white star on a colt's forehead
// or a bow in a filly's forelock. It only picks which horse model the node's renderer draws; the coat and
// mane colours come from the renderer's material, which the stable's customisation sets, and stay its own.
#include <string_view>

#include "platform/core/reflection.hpp"

namespace yearling {

class GenderMarking final : public BehaviourOf<GenderMarking> {
public:
    static constexpr const char* type_name = "GenderMarking";
    static void describe(TypeBuilder<GenderMarking>& type);

    static constexpr std::string_view kColt = "horse_colt";
    static constexpr std::string_view kFilly = "horse_filly";
    static std::string_view model_for(int gender); // the stored "Gender": 1 male, anything else female

protected:
    void on_enable() override;
    void update() override; // the settings panel may change the choice while the foal is on screen

private:
    void show();
};

} // namespace yearling

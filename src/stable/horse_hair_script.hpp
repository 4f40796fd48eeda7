#pragma once
// HorseHairScript: on a mane or tail mesh. Each time its node becomes active the hair takes the material of
// the selected horse, or the stored "HorseTail" entry of newMat when "TailMaterial" is set. An index with no
// material in its list leaves the material as it is.
#include <string>
#include <vector>

#include "platform/core/reflection.hpp"

namespace yearling {

class HorseHairScript final : public BehaviourOf<HorseHairScript> {
public:
    static constexpr const char* type_name = "HorseHairScript";
    static void describe(TypeBuilder<HorseHairScript>& type);

    std::vector<std::string> mat;    // entry n-1 for horse n
    std::vector<std::string> newMat; // by the stored "HorseTail"

protected:
    void on_enable() override;
};

} // namespace yearling

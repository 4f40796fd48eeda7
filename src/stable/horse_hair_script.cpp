/*
 * Chooses a material list and an index from the profile on each activation and leaves the change
 * itself to apply_material, which the horse body uses too.
 */
#include "stable/horse_hair_script.hpp"

#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "profile/profile_keys.hpp"
#include "stable/texture_change_script.hpp"

namespace yearling {

void HorseHairScript::describe(TypeBuilder<HorseHairScript>& type) {
    type.field("mat", &HorseHairScript::mat)
        .field("newMat", &HorseHairScript::newMat)
        .property<std::string>("material", &worn_material, [](HorseHairScript&, const std::string&) {
            throw ValueError("material is read-only: set \"mat\", \"newMat\" and the stored choice");
        });
}

void HorseHairScript::on_enable() {
    const ProfileStore& store = profile();
    const bool own_tail = read(store, keys::TailMaterial) != 0;
    // HorseTail is an index into newMat as stored, while SelectedBus counts from 1: horse 3 wears
    // mat[2], and a stored 0 gives -1, which apply_material refuses.
    const long index = own_tail ? static_cast<long>(read(store, keys::HorseTail))
                                : static_cast<long>(read(store, keys::SelectedBus)) - 1;
    if (!apply_material(node(), own_tail ? newMat : mat, index))
        log().write("HorseHairScript: no hair material " + number_text(index));
}

} // namespace yearling

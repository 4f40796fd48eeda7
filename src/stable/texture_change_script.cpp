/*
 * Gives the node's mesh the list entry of the selected horse on each activation, and supplies the
 * reading and setting of a mesh's material that the hair script uses as well.
 */
#include "stable/texture_change_script.hpp"

#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/devices/mesh_renderer.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {

void TextureChangeScript::describe(TypeBuilder<TextureChangeScript>& type) {
    type.field("mat", &TextureChangeScript::mat)
        .property<std::string>("material", &worn_material, [](TextureChangeScript&, const std::string&) {
            throw ValueError("material is read-only: set \"mat\" and the selected horse");
        });
}

std::string worn_material(const Behaviour& behaviour) {
    const auto* mesh = behaviour.node().get_component<MeshRenderer>();
    return mesh ? mesh->material : std::string();
}

bool apply_material(Node& node, const std::vector<std::string>& materials, long index) {
    auto* mesh = node.get_component<MeshRenderer>();
    // A selection of 0 arrives here as -1 and is refused before the index is used as an unsigned
    // size.
    if (!mesh || index < 0 || static_cast<std::size_t>(index) >= materials.size()) return false;
    mesh->material = materials[static_cast<std::size_t>(index)];
    return true;
}

void TextureChangeScript::on_enable() {
    const std::int32_t horse = read(profile(), keys::SelectedBus);
    // Horse 1 takes mat[0]. The log line names the horse number, not the index.
    if (!apply_material(node(), mat, static_cast<long>(horse) - 1))
        log().write("TextureChangeScript: no coat for horse " + number_text(horse));
}

} // namespace yearling

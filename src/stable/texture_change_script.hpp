#pragma once
// TextureChangeScript: on a horse body. Each time its node becomes active the body takes the coat material
// of the selected horse ("SelectedBus"); a selection with no coat in the list leaves the material as it is.
#include <string>
#include <vector>

#include "platform/core/reflection.hpp"

namespace yearling {

class TextureChangeScript final : public BehaviourOf<TextureChangeScript> {
public:
    static constexpr const char* type_name = "TextureChangeScript";
    static void describe(TypeBuilder<TextureChangeScript>& type);

    std::vector<std::string> mat; // material names; entry n-1 is the coat of horse n

protected:
    void on_enable() override;
};

// The material the mesh on the behaviour's node has now; empty without a mesh.
std::string worn_material(const Behaviour& behaviour);

// Sets the material of the mesh on `node` to entry `index` of `materials`; false (nothing changed) when the
// index is outside the list or the node has no mesh.
bool apply_material(Node& node, const std::vector<std::string>& materials, long index);

} // namespace yearling

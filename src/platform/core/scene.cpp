/*
 * Builds a scene around its nameless, parentless root and hands over the log of moved nodes.
 */
#include "platform/core/scene.hpp"

#include "platform/core/engine.hpp"

namespace yearling {

Scene::Scene(Engine& engine, std::string name, int build_index)
    : engine_(engine), name_(std::move(name)), build_index_(build_index),
      root_(std::make_unique<Node>(*this, nullptr, "")) {}

Scene::~Scene() = default;

void Scene::take_moved(std::vector<Node*>& moved) {
    for (Node* node : moved_) {
        // A null is the gap of a node that took itself out.
        if (!node) continue;
        node->moved_slot_ = 0;
        moved.push_back(node);
    }
    moved_.clear();
}

} // namespace yearling

#pragma once
// Scene: one loaded scene file, a tree under a hidden, always active root.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/node.hpp"
#include "platform/core/render_settings.hpp"

namespace yearling {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int build_index);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }
    Node& root() { return *root_; }
    const Node& root() const { return *root_; }
    Engine& engine() const { return engine_; }
    bool live() const { return live_; } // hooks fire only once the scene is running
    RenderSettings& render_settings() { return render_settings_; }

    // The nodes of this scene whose local pose was handed out for writing or changed, or that changed
    // parents, since the last take, each once, in the order first moved (destroyed ones left out); the
    // world poses of their subtrees may have changed, the rest stand. Appended to moved; the log starts
    // afresh. One reader: the physics world of the engine running the scene.
    void take_moved(std::vector<Node*>& moved);

private:
    friend class Engine;
    friend class Lifecycle;
    friend class Node;
    Engine& engine_;
    std::string name_;
    int build_index_;
    bool live_ = false;
    RenderSettings render_settings_;
    std::vector<Node*> moved_; // before the root: nodes take themselves out of it as they go
    std::unique_ptr<Node> root_;
};

} // namespace yearling

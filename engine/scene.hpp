#pragma once

#include "engine/node.hpp"

namespace engine {

// The root of a screen's node tree; what the director runs. Covers the visible area and
// ignores its anchor for positioning.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string getTypeName() const override;
};

// A full-screen container for a screen's content. Covers the visible area and ignores its
// anchor for positioning.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string getTypeName() const override;
};

}  // namespace engine

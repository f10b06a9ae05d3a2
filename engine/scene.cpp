/*
 * Builds scenes and layers as nodes that cover the director's visible area; each init sets up the
 * Node base first and leaves the rest undone if that fails.
 */
#include "engine/scene.hpp"

#include "engine/director.hpp"

namespace engine {

namespace {

bool coverVisibleArea(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint(Vec2(0.5f, 0.5f));
    // The size is taken once, at init.
    node.setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace

Scene* Scene::create() {
    return make<Scene>();
}

bool Scene::init() {
    return Node::init() && coverVisibleArea(*this);
}

std::string Scene::getTypeName() const {
    return "Scene";
}

Layer* Layer::create() {
    return make<Layer>();
}

bool Layer::init() {
    return Node::init() && coverVisibleArea(*this);
}

std::string Layer::getTypeName() const {
    return "Layer";
}

}  // namespace engine

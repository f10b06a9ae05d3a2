#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace ui {

// Claims and swallows every touch that begins on the node (behind the widgets that take their
// own) and calls onTouch as it begins.
void onEveryTouch(engine::Node& node, std::function<void()> onTouch);

// Swallows every touch that begins while `blocking()` holds, so nothing below the node gets it.
void swallowTouchesWhile(engine::Node& node, std::function<bool()> blocking);

// The same while the node is visible: the dispatcher asks a hidden node's listener too, and a
// hidden dialog must not block the screen under it.
void swallowTouchesWhileVisible(engine::Node& node);

}  // namespace ui

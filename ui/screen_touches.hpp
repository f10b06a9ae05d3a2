#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace ui {

// Claims and swallows every touch that begins on the node (behind the widgets that take their
// own) and calls onTouch as it begins.
void onEveryTouch(engine::Node& node, std::function<void()> onTouch);

}  // namespace ui

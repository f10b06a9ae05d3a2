#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace engine::gallery {

// One widget on show: what the caption says and how to make it. The gallery centres the node
// in its cell. What should show there: nothing for inert widgets; for containers that clip,
// nothing outside the node's own content rectangle.
struct Exhibit {
    enum class Shows { Pixels, Nothing, OnlyInsideItsBox };

    std::string caption;
    std::function<Node*()> make;
    Shows shows = Shows::Pixels;
};

// The widgets of engine/widgets, one of each kind.
std::vector<Exhibit> widgetExhibits();
// The containers of engine/ui, each holding more than it shows.
std::vector<Exhibit> containerExhibits();

}  // namespace engine::gallery

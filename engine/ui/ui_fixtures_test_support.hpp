#pragma once

#include <algorithm>
#include <vector>

#include "engine/widgets/button.hpp"

namespace engine::test {

using Phases = std::vector<TouchPhase>;

// A button without pictures whose handler writes what it hears into `heard`; its action is
// the Ended phase.
inline Button* makeProbeButton(const Size& size, const Vec2& position, Phases& heard) {
    Button* button = Button::create();
    button->setContentSize(size);
    button->setPosition(position);
    button->setTouchHandler([&heard](Widget*, TouchPhase phase) { heard.push_back(phase); });
    return button;
}

inline long timesFired(const Phases& heard) {
    return std::count(heard.begin(), heard.end(), TouchPhase::Ended);
}

}  // namespace engine::test

#pragma once

#include <utility>

#include "engine/ref.hpp"

// What every screen's static create does: allocates without throwing, zero-fills and
// constructs the screen, runs its set-up (its init, with the create's arguments) and hands it
// to the engine's reference counting. Null when the allocation or the set-up fails.
template <class Screen, class... Args>
Screen* createScreen(Args&&... args) {
    return engine::makeWith<Screen>([&](Screen& screen) { return screen.init(std::forward<Args>(args)...); });
}

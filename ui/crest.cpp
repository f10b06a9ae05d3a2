/*
 * Shows one cell of the crest sheet. prev and next go through setCrest, which keeps the number and
 * the texture rectangle in step.
 */
#include "ui/crest.hpp"

Crest* Crest::create() {
    return engine::make<Crest>();
}

bool Crest::init() {
    crest = 1;
    if (!Sprite::init() || !setTexture("crests.png")) return false;
    setCrest(1);
    return true;
}

void Crest::setCrest(int n) {
    if (n < 1 || n > kCrestCount) return;
    // Crest 6 is entry 5, (1, 2), so its cell starts at x 260, y 130.
    const auto [row, column] = kValidCrests[static_cast<std::size_t>(n - 1)];
    setTextureRect({column * kCellSize, row * kCellSize, kCellSize, kCellSize});
    crest = n;
}

void Crest::prev() {
    setCrest(crest == 1 ? kCrestCount : crest - 1);
}

void Crest::next() {
    setCrest(crest < kCrestCount ? crest + 1 : 1);
}

#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/widgets/sprite.hpp"

// A team crest: one cell of the crest sheet, by crest number 1 to 9.
class Crest : public engine::Sprite {
public:
    static constexpr int kCrestCount = 9;
    static constexpr float kCellSize = 130;
    // (row, column) of crest n at entry n - 1; row 0 is the top of the sheet.
    static constexpr std::array<std::pair<std::uint16_t, std::uint16_t>, kCrestCount> kValidCrests{{
        {0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}};

    static Crest* create();
    bool init() override;

    // Numbers outside 1 to 9 change nothing.
    void setCrest(int n);
    int getCrest() const { return crest; }
    // Step through the crests, wrapping around.
    void prev();
    void next();

protected:
    ~Crest() override = default;

private:
    int crest = 1;
};

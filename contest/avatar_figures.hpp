#pragma once

#include <string>

// The skeletal figure that stands for a user on the auction floor.
struct AvatarFigure {
    std::string dataFile;
    std::string atlasFile;
    std::string skin;
};

inline constexpr int kAvatarCount = 30;

// The figure of an avatar number (1 to 30); any other number gets the figure of number 1.
const AvatarFigure& avatarFigure(int avatar);

/*
 * Maps an avatar number to a skeleton file, an atlas file and a skin through a constant table. Two
 * bodies hold the file names, and each entry is a copy of one body with its own skin put on.
 */
#include "contest/avatar_figures.hpp"

#include <array>

namespace {

const AvatarFigure kMale{"animations/user_avatar.json", "animations/user_avatar.atlas", ""};
const AvatarFigure kFemale{"animations/user_female.json", "animations/user_female.atlas", ""};

// Copies the file names out of the body, so both bodies must stay defined above the table that is
// initialized from them.
AvatarFigure dressed(const AvatarFigure& body, const char* skin) { return {body.dataFile, body.atlasFile, skin}; }

// Index 0 has no figure of its own.
const std::array<AvatarFigure, kAvatarCount + 1> kFigures{{
    {},
    dressed(kMale, "black"),   dressed(kFemale, "girl"),  dressed(kMale, "white"),   dressed(kMale, "black5"),
    dressed(kMale, "black2"),  dressed(kMale, "black3"),  dressed(kMale, "black4"),  dressed(kMale, "white2"),
    dressed(kMale, "white3"),  dressed(kMale, "white4"),  dressed(kMale, "asian"),   dressed(kMale, "asian2"),
    dressed(kMale, "asian3"),  dressed(kMale, "asian4"),  dressed(kMale, "white5"),  dressed(kFemale, "girl2"),
    dressed(kFemale, "girl3"), dressed(kFemale, "girl4"), dressed(kMale, "black"),   dressed(kFemale, "girl"),
    dressed(kMale, "white"),   dressed(kMale, "black5"),  dressed(kMale, "black2"),  dressed(kMale, "black3"),
    dressed(kMale, "black4"),  dressed(kMale, "white2"),  dressed(kMale, "white3"),  dressed(kMale, "white4"),
    dressed(kMale, "asian"),   dressed(kMale, "asian2"),
}};

}  // namespace

// Entry 0 is blank, so numbers outside the range take entry 1: both 0 and 31 give the male body in
// "black". The reference points into the static table.
const AvatarFigure& avatarFigure(int avatar) {
    if (avatar < 1 || avatar > kAvatarCount) return kFigures[1];
    return kFigures[static_cast<std::size_t>(avatar)];
}

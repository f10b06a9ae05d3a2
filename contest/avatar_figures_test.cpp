/*
 * Looks up sampled avatar numbers and compares file names and skin with the expected ones, then
 * asks for numbers outside 1 to 30.
 */
#include "contest/avatar_figures.hpp"

#include <gtest/gtest.h>

namespace {

TEST(AvatarFigures, EachIndexHasItsFilesAndSkin) {
    struct Case {
        int avatar;
        bool female;
        const char* skin;
    };
    // Entries 19 to 30 repeat 1 to 12, so 19 expects what 1 does and 25 what 7 does.
    for (const Case& c : {Case{1, false, "black"}, Case{2, true, "girl"}, Case{3, false, "white"},
                          Case{4, false, "black5"}, Case{7, false, "black4"}, Case{11, false, "asian"},
                          Case{15, false, "white5"}, Case{16, true, "girl2"}, Case{18, true, "girl4"},
                          Case{19, false, "black"}, Case{20, true, "girl"}, Case{21, false, "white"},
                          Case{25, false, "black4"}, Case{29, false, "asian"}, Case{30, false, "asian2"}}) {
        SCOPED_TRACE(c.avatar);
        const AvatarFigure& figure = avatarFigure(c.avatar);
        const std::string body = c.female ? "animations/user_female" : "animations/user_avatar";
        EXPECT_EQ(figure.dataFile, body + ".json");
        EXPECT_EQ(figure.atlasFile, body + ".atlas");
        EXPECT_EQ(figure.skin, c.skin);
    }
}

TEST(AvatarFigures, AnIndexWithoutAnEntryGetsTheFirstFigure) {
    // 0 and 31 lie just outside the range. Letting 0 through would return the blank entry with
    // empty file names.
    for (int avatar : {0, -1, 31, 1000}) {
        SCOPED_TRACE(avatar);
        EXPECT_EQ(avatarFigure(avatar).dataFile, "animations/user_avatar.json");
        EXPECT_EQ(avatarFigure(avatar).skin, "black");
    }
}

}  // namespace

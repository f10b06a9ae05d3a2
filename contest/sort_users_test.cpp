/*
 * Checks the display order by flattening it into one string, so a single comparison covers order,
 * names and ids.
 */
#include "contest/sort_users.hpp"

#include <string>

#include <gtest/gtest.h>

#include "client/global_test_support.hpp"

namespace {

class SortUsersTest : public SessionTest {};

std::string namesInOrder(const ById<Gamer>& gamers) {
    std::string names;
    for (const Gamer* gamer : sortUsers(gamers)) names += gamer->user.name + "/" + std::to_string(gamer->user.id) + " ";
    return names;
}

ById<Gamer> gamersNamed(std::initializer_list<std::pair<std::int32_t, const char*>> users) {
    ById<Gamer> gamers;
    for (const auto& [id, name] : users) {
        gamers[id].user.id = id;
        gamers[id].user.name = name;
    }
    return gamers;
}

TEST_F(SortUsersTest, TheSignedInUserLeadsAndTheOthersFollowByName) {
    User me;
    me.id = 7;
    me.name = "zed";
    Global::setUser(me);
    // Byte order puts the capital Z before the lower-case names, and al before alan as its prefix;
    // bob comes last although his id is the lowest.
    EXPECT_EQ(namesInOrder(gamersNamed({{3, "bob"}, {7, "zed"}, {5, "al"}, {9, "alan"}, {4, "Zoe"}})),
              "zed/7 Zoe/4 al/5 alan/9 bob/3 ");
    // Equal names keep one order by id; a game without the user is only sorted.
    EXPECT_EQ(namesInOrder(gamersNamed({{12, "x"}, {11, "x"}})), "x/11 x/12 ");
    // No gamers give an empty string.
    EXPECT_EQ(namesInOrder({}), "");
}

}  // namespace

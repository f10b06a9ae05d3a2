#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "foundation/rewards.hpp"

// What a caller tells a screen of another folder as it opens it: the arguments of the route
// entries, where both the opener and the screen see them.

// The error screen's one button, numbered as the error screen numbers its button styles.
enum class ErrorButton : std::uint8_t { QUIT = 0, RECONNECT = 1, UPDATE = 2 };

// Where the pack reveal goes after its last card.
enum class CardPackPage : std::uint8_t { SHOP = 0, HOME_SERVER_PACKS = 2, HOME = 3 };

enum class ChatPage : std::int32_t { TEAM = 0, GLOBAL = 1 };

// Where another user's profile goes back to.
enum class PlayerProfilePage : std::int32_t { GLOBAL_LEADERBOARD = 0, GLOBAL_CHAT = 1, TEAM_CHAT = 2, TEAM_OVERVIEW = 3 };

// How the shop starts: its list at the top or scrolled to the end, or playing a rewarded video.
enum class ShopOpening : std::uint8_t { AT_TOP, AT_END, WATCH_VIDEO };

struct HomeOpening {
    // Blinks the top bar's amounts of what was just paid out.
    std::optional<Rewards> collected;
    // Opens on the table of rank levels.
    bool showRankLevels = false;
};

// What the challenge-invite dialog shows and does. The dialog's left button runs onLeft (when
// set) and then hides the dialog; its right button runs onRight.
struct InvitePrompt {
    // False: the dialog is only found or made, nothing is shown.
    bool show = false;
    std::string line1;
    std::string line2;
    std::string leftCaption;
    std::string rightCaption;
    // The dialog box's modes: 1 one button, 2 two buttons.
    std::int32_t mode = 1;
    std::function<void()> onLeft;
    std::function<void()> onRight;
};

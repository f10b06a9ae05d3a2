#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "protocol/wire_records_contest.hpp"

class NetworkedLayer;

// The error screen's one button, numbered as the error screen numbers its button styles.
enum class ErrorButton : std::uint8_t { QUIT = 0, RECONNECT = 1, UPDATE = 2 };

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

// The screens the dispatch opens but cannot build, since they belong to the layers above the
// session. Start-up installs them; while one is missing the dispatch logs an error and the
// current screen stays.
struct DispatchHooks {
    // ErrorScreen::create with the text table of that title ("LOST CONNECTION", ...).
    std::function<NetworkedLayer*(std::string_view table, ErrorButton button)> errorScreen;
    // Preselection::create for an accepted challenge.
    std::function<NetworkedLayer*(const MatchmakeKey& key)> lineupScreen;
    // Finds the screen's child named "INVITE", or adds a new dialog box under that name at the
    // topmost z-order, then applies the prompt to it.
    std::function<void(NetworkedLayer& screen, const InvitePrompt& prompt)> inviteDialog;
};

#pragma once

#include <array>
#include <cstdint>

#include "shell/tab_bar.hpp"

enum class ChatPage : std::int32_t { TEAM = 0, GLOBAL = 1 };

// The chat screen's tabs: the team's chat and the chat of everyone.
class ChatMenuBar : public TabBarOf<ChatMenuBar, ChatPage> {
public:
    static const std::array<Tab, 2> kTabs;
};

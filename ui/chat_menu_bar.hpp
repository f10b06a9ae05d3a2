#pragma once

#include <array>
#include <cstdint>

#include "client/route_arguments.hpp"
#include "ui/tab_bar.hpp"

// The chat screen's tabs: the team's chat and the chat of everyone.
class ChatMenuBar : public TabBarOf<ChatMenuBar, ChatPage> {
public:
    static const std::array<Tab, 2> kTabs;
};

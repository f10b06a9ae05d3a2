#pragma once

#include <array>
#include <cstdint>

#include "ui/tab_bar.hpp"

namespace engine {
class Sprite;
}

enum class MenuBarPage : std::int32_t { STORE = 0, DECK = 1, HOME = 2, SQUAD = 3, CHAT = 4 };

// The bottom navigation of the lobby screens. While it exists it notes new chat messages in
// the stored "chat_notification" flag, which shows as a badge on the chat tab of the next
// bottom bar that is built.
class MenuBar : public TabBarOf<MenuBar, MenuBarPage> {
public:
    static const std::array<Tab, 5> kTabs;

    // Takes over the chat callback from any older bar.
    bool init() override;
    // Gives the chat callback back when it is still this bar's.
    virtual void deinit();
    void cleanup() override;

protected:
    ~MenuBar() override;

private:
    void onTabsAdded(engine::Menu& menu) override;
    void onLeaving(const Tab& tab) override;

    engine::Sprite* chatBadge = nullptr;
};

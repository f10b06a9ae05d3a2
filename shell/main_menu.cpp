#include "shell/main_menu.hpp"

#include <array>
#include <utility>

#include "client/global.hpp"
#include "foundation/util_text.hpp"
#include "protocol/serializer_messages_economy.hpp"

namespace {

constexpr std::array<std::pair<RewardType, const char*>, 3> kShownRewards{{
    {RewardType::COINS, "COINS"},
    {RewardType::STACKS, "STACKS"},
    {RewardType::TICKETS, "TICKETS"},
}};

}  // namespace

MainMenu* MainMenu::create() { return createScreen<MainMenu>(); }

bool MainMenu::init() {
    if (!setUpPlaceholder("MainMenu", Invites::Offered, BackButton::None)) return false;
    torvinet::packet request;
    Serializer::homeReq(true, request);
    Global::send(request);
    Global::sendUserDetails();
    return true;
}

void MainMenu::showRewards(Rewards reward) {
    std::string text;
    for (const auto& [type, name] : kShownRewards) {
        const auto it = reward.find(type);
        if (it == reward.end() || it->second == 0) continue;
        text += (text.empty() ? "+" : " +") + vtos(it->second) + " " + name;
    }
    showNote(text);
}

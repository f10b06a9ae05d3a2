#include "collection/player_profile.hpp"

#include "client/global.hpp"
#include "engine/widgets/button.hpp"
#include "foundation/util_sound.hpp"
#include "protocol/serializer_messages_economy.hpp"

namespace {

const engine::Vec2 kBackButtonAt{120, 1800};

}  // namespace

PlayerProfile* PlayerProfile::create(std::int32_t userId, PlayerProfilePage page) {
    return createScreen<PlayerProfile>(userId, page);
}

bool PlayerProfile::init(std::int32_t userId, PlayerProfilePage page) {
    if (!setUpPlaceholder("PlayerProfile", Invites::Offered, BackButton::None)) return false;
    profileUserId = userId;
    returnPage = page;
    addBackButton();
    torvinet::packet request;
    Serializer::userInfoReq(true, request, userId);
    Global::send(request);
    return true;
}

void PlayerProfile::addBackButton() {
    engine::Button* back = engine::Button::create("back_button.png");
    if (!back) return;
    back->setName("back");
    back->setPosition(kBackButtonAt);
    back->setTouchHandler([this](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) goBack();
    });
    addChild(back);
}

void PlayerProfile::goBack() const {
    Util::soundNavBack();
    switch (returnPage) {
        case PlayerProfilePage::GLOBAL_LEADERBOARD: return Global::routes.playerLeaderboard.open();
        case PlayerProfilePage::GLOBAL_CHAT: return Global::routes.chat.open(ChatPage::GLOBAL);
        case PlayerProfilePage::TEAM_CHAT: return Global::routes.chat.open(ChatPage::TEAM);
        case PlayerProfilePage::TEAM_OVERVIEW: return Global::routes.teamOverview.open();
    }
}

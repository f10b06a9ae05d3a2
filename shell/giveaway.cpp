/*
 * Runs the daily reward's exchange with the server: it asks for the calendar's state, hands the
 * reply to setGiveaways for drawing, sends the claim when today's tile is touched and routes the
 * prize that comes back. The date read in init goes into both requests and is stored after a
 * successful claim. The claimable index and the tile list, filled while drawing, tell the touch
 * handler which tile counts.
 */
#include "shell/giveaway.hpp"

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "engine/director.hpp"
#include "engine/event_dispatcher.hpp"
#include "engine/event_listener.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_time.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "shell/main_menu.hpp"
#include "ui/loading_spinner.hpp"

namespace {

constexpr float kTitleY = 1790;
const engine::Vec2 kBackButtonAt{120, 1670};

// Looks the entry up without adding one, so a currency missing from the wallet reads as 0 and the
// wallet stays unchanged.
std::int32_t amountOf(const Rewards& wallet, RewardType type) {
    const auto it = wallet.find(type);
    return it == wallet.end() ? 0 : it->second;
}

void goHome() { Global::replaceScene(MainMenu::create()); }

// The home screen, told to blink what was just paid out.
void goHomeWith(const Rewards& paid) {
    MainMenu* home = MainMenu::create();
    if (home) home->showRewards(paid);
    Global::replaceScene(home);
}

}  // namespace

Giveaway* Giveaway::create() { return createScreen<Giveaway>(); }

bool Giveaway::init() {
    if (!setUp()) return false;
    // Kept for the whole visit, so a claim made after midnight still names the day for which the
    // calendar was requested.
    date = Util::localDate();
    torvinet::packet request;
    Serializer::giveawayStateReq(true, request, date);
    Global::send(request);

    if (engine::Sprite* background = engine::Sprite::create("homescreen_background.png")) {
        background->setAnchorPoint({0, 0});
        background->setPosition(0, 0);
        addChild(background);
    }
    if (engine::Sprite* title = engine::Sprite::create("giveaway_title.png")) {
        title->setPosition(visibleSize.width / 2, kTitleY);
        addChild(title);
    }
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        // The tag lets setGiveaways remove the spinner once a reply has come.
        addChild(spinner, 0, kTagSpinner);
    }
    return true;
}

// Packets with other ids are ignored.
void Giveaway::processNetwork(torvinet::packet& packet) {
    if (packet.id == ID_GIVEAWAY_STATE)
        onState(packet);
    else if (packet.id == ID_GIVEAWAY_CLAIM)
        onClaim(packet);
}

void Giveaway::onState(torvinet::packet& packet) {
    std::vector<AnyPrize> prizes;
    std::uint8_t claimed = 0;
    bool canClaim = false;
    std::uint8_t left = 0;
    std::string replyDate;
    Serializer::giveawayStateResp(false, packet, prizes, claimed, canClaim, left, replyDate);

    // The date in the reply is stored first; when there is nothing to claim, the local date then
    // replaces it.
    if (!replyDate.empty()) Setting::set(Setting::kLastGiveaway, replyDate);
    if (!canClaim) {
        Setting::set(Setting::kLastGiveaway, Util::localDate());
        // With no tile to claim, no prize will lead away from this screen, so the user needs a
        // button to leave it.
        addBackButton();
    }
    if (prizes.empty()) {
        goHome();
        Setting::set(Setting::kLastGiveaway, Util::localDate());
    }
    setGiveaways(prizes, claimed, canClaim, left);
}

void Giveaway::onClaim(torvinet::packet& packet) {
    ErrorCode code = ERR_SUCCESS;
    AnyPrize prize;
    std::vector<CardPack> packs;
    Card card;
    Serializer::giveawayClaimResp(false, packet, code, prize, packs, card);
    // A refused or failed claim leaves today open, so that a passing fault does not cost the prize.
    if (code != ERR_SUCCESS) {
        goHome();
        return;
    }
    // Stores the date that was claimed, not the current one, which may differ if midnight has
    // passed since.
    Setting::set(Setting::kLastGiveaway, date);

    switch (anyPrizeType(prize)) {
        case AnyPrizeType::COINS:
        case AnyPrizeType::STACKS: {
            // Both currencies share this branch, and the resource field decides which of the two
            // the home screen shows.
            const RewardType type =
                prize.resource == static_cast<std::uint8_t>(RewardType::STACKS) ? RewardType::STACKS : RewardType::COINS;
            goHomeWith(Rewards{{type, prize.amount}});
            break;
        }
        case AnyPrizeType::PACKS: {
            // The rank comes from the trophies in the wallet, with 0 trophies when there is no
            // such entry.
            const UserRank rank = getTrophyProgressVal(amountOf(Global::rws, RewardType::TROPHIES));
            // The packs are moved out, so the local list must not be used after this call.
            Global::routes.packReveal.open(std::move(packs), static_cast<CardPackType>(prize.kind), CardPackPage::HOME,
                                           rank);
            break;
        }
        default:
            // A card or another currency has nowhere further to go: the calendar stays, with a way home.
            addBackButton();
            break;
    }
}

void Giveaway::addBackButton() {
    // Several paths can ask for the button in one visit, for example a reply with nothing to claim
    // followed by a table of the wrong size. The name check keeps it to one.
    if (getChildByName("back")) return;
    engine::Button* back = engine::Button::create("back_button.png");
    if (!back) return;
    back->setName("back");
    back->setPosition(kBackButtonAt);
    back->setTouchHandler([](engine::Widget*, engine::TouchPhase phase) {
        // A touch reports several phases; acting only on its end plays the sound and changes the
        // scene once.
        if (phase != engine::TouchPhase::Ended) return;
        Util::soundNavBack();
        goHome();
    });
    addChild(back);
}

// Called right after setGiveaways creates the calendar, because the listener is registered against
// that node. The claim happens when the touch begins, not when it is released.
void Giveaway::listenForTheClaim() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        claimIfOnTile(touch->getLocation());
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, calendar);
}

void Giveaway::claimIfOnTile(const engine::Vec2& location) {
    // The index is -1 when nothing is claimable or the claim has been sent, and such touches end
    // here.
    if (claimableIndex < 0 || static_cast<std::size_t>(claimableIndex) >= tiles.size()) return;
    const engine::Sprite* tile = tiles[static_cast<std::size_t>(claimableIndex)];
    // The tile's box is in the calendar's coordinates, so the touch is converted to them first. A
    // tile whose picture failed to load is null and cannot be claimed.
    if (!tile || !tile->getBoundingBox().containsPoint(calendar->convertToNodeSpace(location))) return;
    // Once sent, the tile cannot be claimed a second time.
    claimableIndex = -1;
    torvinet::packet request;
    Serializer::giveawayClaimReq(true, request, date);
    Global::send(request);
}

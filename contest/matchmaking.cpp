/*
 * Sends a matchmaking request and shows a waiting screen until an answer leads into a game, fills
 * in the waiting panel or sends the player home. The create overload with arguments builds the
 * screen, keeps the key and sends the request; processNetwork then handles the answers. The key's
 * style later picks the caption and decides where cancelling leads.
 */
#include "contest/matchmaking.hpp"

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "contest/contest_widgets.hpp"
#include "contest/game_screen.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/log.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/scaling_bm_label.hpp"

using namespace contest_widgets;

namespace {

constexpr float kSpinnerY = 832;
constexpr float kCancelY = 370;
constexpr float kTextScale = 80.0f / 108.0f;
constexpr float kCancelScale = 70.0f / 108.0f;
constexpr engine::Color3B kCancelTint{130, 130, 130};
const engine::Vec2 kTextAt{540, 1420};
const engine::Vec2 kSilhouetteAt{540, 1225};
// Only the first two seats are drawn, both on the same spot.
constexpr std::size_t kSeatsShown = 2;

void addCaption(engine::Node& parent, const std::string& text, const engine::Vec2& at, float scale) {
    ScalingBMLabel* label = ScalingBMLabel::createWithBMFont(kCaptionBitmapFont, text, engine::TextHAlignment::Center, 0);
    if (!label) return;
    label->setPosition(at);
    label->setScale(scale);
    parent.addChild(label);
}

}  // namespace

Matchmaking* Matchmaking::create(const MatchmakeKey& key, UserRank level, const IdSet& cards, IdSet freeAgents) {
    Matchmaking* screen = create();
    if (!screen) return nullptr;
    screen->key = key;
    torvinet::packet request;
    // The serializer gets its own modifiable copies, since key, cards and level are const here.
    // freeAgents was passed by value and can be handed on directly.
    MatchmakeKey sentKey = key;
    IdSet cardIds = cards;
    UserRank challengeLevel = level;
    Serializer::matchmakeReq(true, request, sentKey, cardIds, freeAgents, challengeLevel);
    Global::send(request);
    return screen;
}

Matchmaking* Matchmaking::create() { return createScreen<Matchmaking>(); }

bool Matchmaking::init() {
    if (!setUp()) return false;
    addSprite(*this, Tex::kHomescreenImg, {visibleSize.width / 2, visibleSize.height / 2});
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(visibleSize.width / 2, kSpinnerY);
        addChild(spinner);
    }
    waitingPanel = engine::Layer::create();
    // A missing spinner is tolerated but a missing panel is not, because updateMatchmakingInfo
    // uses the panel without a null test.
    if (!waitingPanel) return false;
    waitingPanel->setName("waitingPanel");
    addChild(waitingPanel);
    return true;
}

void Matchmaking::processNetwork(torvinet::packet& packet) {
    if (packet.id == ID_GAME_START) {
        Game game;
        Serializer::startGame(false, packet, game);
        Global::replaceScene(GameScreen::create(game));
    } else if (packet.id == ID_MATCHMAKE) {
        // Starts as a failure, so a reply that does not set the code takes the error branch.
        ErrorCode code = ERR_UNKNOWN;
        GameGroup group;
        Serializer::matchmakeResp(false, packet, code, group);
        if (code == ERR_SUCCESS) {
            updateMatchmakingInfo(group);
        } else {
            gameLog().error("Error entering matchmaking!");
            Global::routes.home.open({});
        }
    }
}

void Matchmaking::updateMatchmakingInfo(const GameGroup& group) {
    // Cleared first, so that a further successful reply replaces the captions and the button and
    // does not stack a second set on them.
    waitingPanel->removeAllChildren();
    const bool friendly = key.style == GAME_STYLE_FRIENDLY;
    addCaption(*waitingPanel, friendly ? "WAITING FOR CHALLENGER TO JOIN" : "FINDING YOU A CHALLENGER", kTextAt,
               kTextScale);
    const engine::Vec2 cancelAt{visibleSize.width / 2, kCancelY};
    if (engine::Button* cancelButton = addButton(*waitingPanel, {"button_blank.png", "", ""}, cancelAt, 0,
                                                 [this] { cancel(); })) {
        cancelButton->setName("cancel");
        cancelButton->setColor(kCancelTint);
    }
    // The button picture is blank; this caption is added after it at the same point, so the word
    // lies over the button.
    addCaption(*waitingPanel, "CANCEL", cancelAt, kCancelScale);
    const std::int32_t myId = Global::me()->id;
    // A silhouette stands for somebody else's seat. A group that holds only us draws none, and the
    // size test covers groups with fewer than two seats.
    for (std::size_t seat = 0; seat < group.size() && seat < kSeatsShown; ++seat)
        if (group[seat].user.id != myId)
            if (engine::Sprite* silhouette = addSprite(*waitingPanel, "silhoutte.png", kSilhouetteAt))
                silhouette->setName("silhouette");
}

void Matchmaking::leaveMatchmakingReq() {
    torvinet::packet request;
    Serializer::matchmakeLeave(true, request);
    Global::send(request);
}

// The leave request is sent before the screen changes and no reply is awaited. A friendly match
// goes back to the team chat, other styles to the home screen.
void Matchmaking::cancel() {
    leaveMatchmakingReq();
    Util::soundNavBack();
    if (key.style == GAME_STYLE_FRIENDLY)
        Global::routes.chat.open(ChatPage::TEAM);
    else
        Global::routes.home.open({});
}

/*
 * Asks the server for the prizes as the screen is created and turns the reply into a result with a
 * DONE button. A good reply fills the card and packs members, then draws rank and prizes while
 * adding up the currencies into a Collected record, which travels inside the button's callback. On
 * the tap, collect picks the way on: a card first, then packs, then home. The card reveal empties
 * the shared content layer and builds a second DONE that carries the totals home. A refusal skips
 * the drawing but still gets a DONE.
 */
#include "social/tournament_collect.hpp"

#include <string>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/colours.hpp"
#include "foundation/log.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/saturating.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "protocol/error_code.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/node_builders.hpp"
#include "ui/player_card.hpp"
#include "ui/user_details.hpp"
#include "social/team_widgets.hpp"
#include "social/tournament_prize_block.hpp"

namespace {

constexpr NavScreen kNavTournamentCollect = 20;
constexpr engine::Color3B kRed{kColourRed.r, kColourRed.g, kColourRed.b};
constexpr engine::Color3B kGrey{kColourGrey.r, kColourGrey.g, kColourGrey.b};
const std::string kCaptionFont = "fonts/AvenirNextLTPro-BoldItalic.fnt";
constexpr std::uint8_t kThreeStarTier = 5;
constexpr std::uint8_t kTwoStarTier = 4;

// The card of the last card prize and the packs of every pack prize, in prize order.
void takeCardAndPacks(const std::vector<CollectedPrize>& prizes, Card& card, std::vector<CardPack>& packs) {
    // Goes through the whole reply, while setRankAndPrizeDetails stops after kPrizesPerBracket
    // prizes. Stacks and coins are passed over here because that method totals them.
    for (const CollectedPrize& collected : prizes) {
        switch (anyPrizeType(collected.prize.prize)) {
            case AnyPrizeType::CARD: card = collected.card; break;
            // Appending keeps the packs of earlier prizes: a prize with one pack and another with
            // two leave three. A card, in contrast, replaces the one before it.
            case AnyPrizeType::PACKS: packs.insert(packs.end(), collected.packs.begin(), collected.packs.end()); break;
            default: break;
        }
    }
}

// Needs no screen, so the callback of the second DONE can do without a pointer to this one.
void openHome(const Rewards& totals) { Global::routes.home.open(HomeOpening{totals, false}); }

}  // namespace

TournamentCollect* TournamentCollect::create(int tournamentId) {
    TournamentCollect* screen = createScreen<TournamentCollect>(tournamentId);
    if (!screen) return nullptr;
    // The Serializer takes a variable it could also read into, so the id is passed as a named
    // value of the wire's type. The request goes out after the screen has been set up; a screen
    // that fails to build collects nothing.
    std::int32_t id = tournamentId;
    torvinet::packet request;
    Serializer::collectTournamentPrizeReq(true, request, id);
    Global::send(request);
    return screen;
}

bool TournamentCollect::init(std::int32_t id) {
    if (!setUp()) return false;
    tournamentId = id;
    const float x = visibleSize.width / 2;
    const float y = visibleSize.height / 2;
    ui::addSprite(*this, Tex::kHomescreenImg, {x, y});
    content = engine::Layer::create();
    // The later steps use content without testing it, so a missing layer fails the whole screen.
    // The top bar and the spinner are optional.
    if (!content) return false;
    addChild(content);
    ui::addSprite(*content, "tournament_results_block.png", {x, y});
    topBar = UserDetails::create(false, true, true, true, false);
    if (topBar) addChild(topBar);
    ui::addParticles(*this, "particles/tournament", {x, 960});
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(x, y);
        // Hung on the screen and not on content, and found again by its tag, which is why no
        // member holds it.
        addChild(spinner, 0, kTagSpinner);
    }
    Analytics::navigate(kNavTournamentCollect);
    return true;
}

void TournamentCollect::processNetwork(torvinet::packet& packet) {
    if (packet.id == ID_COLLECT_TOURNAMENT_PRIZE) collectReply(packet);
}

void TournamentCollect::collectReply(torvinet::packet& packet) {
    ErrorCode code = ERR_SUCCESS;
    std::vector<CollectedPrize> prizes;
    std::int32_t rank = 0;
    Serializer::collectTournamentPrizeResp(false, packet, code, prizes, rank);
    if (code == ERR_SUCCESS) {
        // Runs before the DONE button is made, so a tap finds the card and packs in place.
        takeCardAndPacks(prizes, card, packs);
        setRankAndPrizeDetails(prizes, rank);
        return;
    }
    gameLog().error("Error! Code {}", errorCodeName(code));
    // Nothing was collected; DONE still leads home.
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
    // The totals are an empty map here, unlike an empty prize list, which sends home explicit
    // zeros for stacks and coins. The rank label and the prize block stay null on this path.
    addDoneButton({AnyPrize::kKindCurrency, {}});
}

void TournamentCollect::setRankAndPrizeDetails(const std::vector<CollectedPrize>& prizes, std::int32_t rank) {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
    prizeBlock = ui::addSprite(*content, tournament_prizes::kBlockPicture, {visibleSize.width / 2, 560});
    rankLabel = ui::addLabel(*content, rank == 0 ? "N/A" : std::to_string(rank), "fonts/Agency_FB_Bold.ttf", 140,
                             {525, 1180});
    // Both currencies start with an entry of zero, so home receives the pair even when the prizes
    // hold neither.
    Collected collected{AnyPrize::kKindCurrency, {{RewardType::STACKS, 0}, {RewardType::COINS, 0}}};
    if (prizes.empty()) {
        if (prizeBlock) {
            engine::Label* none = ui::addLabel(*prizeBlock, "No rewards earned", tournament_prizes::kTextFont, 40,
                                               {prizeBlock->getContentSize().width / 2, 200});
            if (none) none->setColor(kGrey);
        }
        // Stands outside the test of the block: the user can leave the screen even if its picture
        // could not be made.
        addDoneButton(collected);
        return;
    }
    const auto addToTotal = [&collected](RewardType type, std::int32_t amount) {
        std::int32_t& total = collected.totals[type];
        // Several prizes of one currency add up, and the sum stops at the limit of the type: twice
        // 2147483647 stays 2147483647 instead of wrapping to a negative number.
        total = saturatingAdd(total, amount);
    };
    std::vector<tournament_prizes::ShownPrize> shown;
    for (std::size_t i = 0; i < prizes.size() && i < tournament_prizes::kPrizesPerBracket; ++i) {
        const AnyPrize& prize = prizes[i].prize.prize;
        shown.push_back({prizes[i].prize, prizes[i].card});
        switch (anyPrizeType(prize)) {
            // The last pack prize drawn decides the kind for the reveal: kinds 0 and then 1 leave
            // 1, although the packs of both are handed over.
            case AnyPrizeType::PACKS: collected.packKind = prize.kind; break;
            case AnyPrizeType::STACKS: addToTotal(RewardType::STACKS, prize.amount); break;
            case AnyPrizeType::COINS: addToTotal(RewardType::COINS, prize.amount); break;
            default: break;
        }
    }
    if (prizeBlock) tournament_prizes::fillPrizeBlock(*prizeBlock, shown, tournament_prizes::kReceivedCard);
    addDoneButton(collected);
}

void TournamentCollect::addDoneButton(const Collected& collected) {
    doneButton = TeamWidgets::addButton(*content, "training_collect.png", {visibleSize.width / 2, 160},
                                        [this, collected] { collect(collected); });
    if (doneButton) doneButton->setScale(1.3f);
}

void TournamentCollect::collect(const Collected& collected) {
    // A cardId of 0 stands for no card. The card comes first, so with both a card and packs the
    // packs go no further than the members.
    if (card.cardId != 0) {
        revealCard(collected.totals);
    } else if (!packs.empty() && collected.packKind != AnyPrize::kKindCurrency) {
        // The totals are not passed on this way; the reveal gets the packs, their kind, the page
        // to go to and the user's trophy rank.
        Global::routes.packReveal.open(packs, static_cast<CardPackType>(collected.packKind), CardPackPage::HOME,
                                       getTrophyProgressVal(amountOf(Global::rws, RewardType::TROPHIES)));
    } else {
        openHome(collected.totals);
    }
}

// A pack collected together with a card is not revealed.
void TournamentCollect::revealCard(const Rewards& totals) {
    content->removeAllChildren();
    // The label and the block were children of content and went with it, so the getters must
    // answer null from here on. The DONE pointer is replaced further down.
    rankLabel = nullptr;
    prizeBlock = nullptr;
    const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
    ui::addSprite(*content, "dialog_BG_overlay.png", centre);
    PlayerCard* shown = PlayerCard::create(card, 0, true, true);
    if (shown) {
        shown->setPosition(centre);
        content->addChild(shown);
    }
    const auto tier = static_cast<std::uint8_t>(card.athlete.tier);
    // Tier 5 has its stars on the content layer, so they show even without a card node. Those of
    // tier 4 hang on the card and need it. Other tiers get none.
    if (tier == kThreeStarTier) ui::addParticles(*content, "particles/3star_animation", centre);
    else if (tier == kTwoStarTier && shown) ui::addParticles(*shown, "particles/2star_animation", centre);
    doneButton = TeamWidgets::addButton(*content, "button_blank.png", {centre.x, 370}, [totals] { openHome(totals); });
    if (doneButton) doneButton->setColor(kRed);
    // The blank button has no caption of its own, so the text is laid over it at the same point.
    TeamWidgets::addBitmapText(*content, kCaptionFont, "DONE", 0.648f, {centre.x, 370});
}

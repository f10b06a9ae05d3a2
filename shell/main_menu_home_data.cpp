/*
 * Takes the server's replies, unpacks them into the screen's members and redraws what depends on
 * them. processNetwork picks a handler by packet id, and each reader is called with false to read
 * from the packet. The home reply does the most: it replaces events, slots, counts and training
 * data, may open another screen, and then starts the per-second clock. That clock works on the
 * same members, so a reply corrects whatever the local countdowns have reached.
 */
#include "shell/main_menu.hpp"

#include <algorithm>
#include <limits>

#include "client/global.hpp"
#include "engine/actions.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_text.hpp"
#include "foundation/util_time.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "shell/giveaway.hpp"
#include "ui/cust_dialog_box.hpp"

using namespace main_menu_widgets;

namespace {

// Shared by the timer's base and its bar, so that the bar lies exactly over the base.
const engine::Vec2 kTrainingCountdownAt{950, 65};

using PageReply = void (*)(bool, torvinet::packet&, EventSummary&, std::int32_t&, bool&);

// Ties a reply's id to its page and to the function that reads it. The three readers have the same
// signature, which lets onSummaryPage handle them with one loop.
struct SummaryReply {
    std::uint8_t id;
    SummaryPage page;
    PageReply read;
};

// These ids must match the cases in processNetwork that lead to onSummaryPage: an id listed there
// but not here would be dropped without a message.
const std::array<SummaryReply, 3> kSummaryReplies{{
    {ID_LINEUPS, SummaryPage::UPCOMING, &Serializer::lineupsResp},
    {ID_INPROGRESS, SummaryPage::IN_PROGRESS, &Serializer::inProgressResp},
    {ID_RESULTS, SummaryPage::RESULTS, &Serializer::resultsResp},
}};

}  // namespace

// Ids without a case are ignored.
void MainMenu::processNetwork(torvinet::packet& packet) {
    switch (packet.id) {
        case ID_LINKED_ACCOUNTS: {
            bool unused = false;
            bool facebook = false;
            // Only the Google state is kept; the other two results go to locals and are dropped.
            Serializer::linkedAccountsResp(false, packet, unused, facebook, googleLinked);
            break;
        }
        case ID_HOME_SUMMARY_DETAILS:
            Serializer::homeSummaryDetailsResp(false, packet, summaryDetails);
            break;
        case ID_LINEUPS:
        case ID_INPROGRESS:
        case ID_RESULTS:
            onSummaryPage(packet);
            break;
        case ID_HOME:
            onHome(packet);
            break;
        case ID_CARD_PACKS:
            onCardPacks(packet);
            break;
        case ID_GAME_BET:
            onGameBet(packet);
            break;
        case ID_USER_EVENT_GAMES: {
            std::int32_t eventId = 0;
            // Emptied before reading, so that counts from an earlier reply cannot mix with the new
            // ones.
            possibleGames.clear();
            Serializer::userEventGamesResp(false, packet, eventId, possibleGames);
            setPossible(possibleGames);
            possibleLoaded = true;
            break;
        }
        case ID_FREE_COINS_CLAIM:
            onFreeCoinsClaimed(packet);
            break;
        case ID_UNLOCK_CARD_PACK_SLOT:
            onUnlockSlot(packet);
            break;
        case ID_COLLECT_CARD_PACK_SLOT:
            onCollectSlot(packet);
            break;
        default:
            break;
    }
}

// The order matters: the data is stored first, then the widgets are refreshed, and only then may
// another screen be opened. Lists are read into fresh locals and moved over the members, so
// nothing of an earlier reply remains in them.
void MainMenu::onHome(torvinet::packet& packet) {
    Rewards wallet;
    EventSummaries finished;
    std::int32_t prizeTournamentId = 0;
    bool unused = false;
    std::vector<Event> newEvents;
    std::vector<CardPackSlot> newSlots;
    // Counts, free-coins base and training values are read straight into members. The finished
    // contests and the prize tournament stay local, as only handOver needs them.
    Serializer::homeResp(false, packet, wallet, summary, freeCoinsBase, newEvents, newSlots, trainingDuration,
                         trainingSecondsLeft, finished, prizeTournamentId, unused);
    events = std::move(newEvents);
    packSlots = std::move(newSlots);

    // The wallet is stored globally before the top bar is told to refresh.
    Global::updateRewards(wallet);
    updateUserBar(false);
    // Marks when freeCoinsBase was received, and is set before updateGiveaway runs so that the two
    // belong to the same reply.
    freeCoinsFetchTime = static_cast<std::int32_t>(nowSeconds());
    updateGiveaway();
    if (freeCoinsButton) freeCoinsButton->setEnabled(true);
    showCounts();
    handOver(finished, prizeTournamentId);
    // Should a screen have taken over, the rest still runs here, on the screen on its way out.
    if (playButton) playButton->setEnabled(true);
    createEventsMenu(events);
    showTrainingCountdown();
    scheduleSecondTicks();
    jumpToTutorial();
    // The pack buttons are rebuilt before the slots are redrawn. The zero passed next means no
    // time has gone by, so the countdowns are drawn at the values just received instead of waiting
    // for the first tick.
    addPackButtons();
    updateCardPackSlots(0);
}

// Pages 0, 1 and 2 are upcoming, in progress and results. A zero is printed for the first and
// last, but for games in progress the label is left blank and the button disabled.
void MainMenu::showCounts() {
    const std::int32_t inProgress = summary.pages[1].games;
    if (upcomingCountLabel) upcomingCountLabel->setString(vtos(summary.pages[0].games));
    if (inProgressCountLabel) inProgressCountLabel->setString(inProgress >= 1 ? vtos(inProgress) : "");
    if (resultsCountLabel) resultsCountLabel->setString(vtos(summary.pages[2].games));
    if (auto* button = dynamic_cast<engine::Button*>(getChildByTag(kTagInProgress))) button->setEnabled(inProgress > 0);
}

// A later reply without a card in training takes the old countdown away, so that the
// per-second update has nothing to count.
void MainMenu::showTrainingCountdown() {
    if (!trainingButton) return;
    trainingButton->removeAllChildren();
    if (trainingDuration == 0) return;
    // Anchoring at the middle of the right edge makes the position below the right end of the
    // base, bar and label, whatever their widths.
    const engine::Vec2 rightEdge{1, 0.5f};
    if (engine::Sprite* base = addSprite(*trainingButton, "home_training_timer_base.png", kTrainingCountdownAt))
        base->setAnchorPoint(rightEdge);
    if (engine::LoadingBar* bar = engine::LoadingBar::create("home_training_timer_level.png")) {
        bar->setAnchorPoint(rightEdge);
        bar->setPosition(kTrainingCountdownAt);
        // The tag is how updateTrainingCountdown finds the bar again; no member points to it.
        trainingButton->addChild(bar, 0, kTagTrainingBar);
    }
    if (engine::Label* label = addLabel(*trainingButton, "", kAgencyFont, 45, {950, 105})) {
        label->setAnchorPoint(rightEdge);
        label->setTextColor({0, 220, 8, 255});
        label->setTag(kTagTrainingLabel);
    }
    // Fills the new bar and label at once; otherwise the label would stay empty until the next
    // tick.
    updateTrainingCountdown();
}

// The training button must not be null here; both callers test it first. The bar and label may
// each be absent and are then skipped.
void MainMenu::updateTrainingCountdown() {
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(trainingButton->getChildByTag(kTagTrainingBar)))
        bar->setPercent(static_cast<float>(trainingPercent()));
    if (auto* label = dynamic_cast<engine::Label*>(trainingButton->getChildByTag(kTagTrainingLabel)))
        label->setString(trainingSecondsLeft > 0 ? Util::secs_to_str(trainingSecondsLeft) : "COMPLETE");
}

// The share of the training already done. With a duration of 7200 and 1800 seconds left, (7200 -
// 1800) * 100 / 7200 gives 75. The result is not held to 0..100: more seconds left than the
// duration gives a negative value, and a count below zero can pass 100.
std::int64_t MainMenu::trainingPercent() const {
    // Keeps the division below from dividing by zero when no card is in training.
    if (trainingDuration == 0) return 0;
    // Wide enough for any seconds left the server sends; the result saturates.
    const __int128 percent = (__int128{trainingDuration} - trainingSecondsLeft) * 100 / trainingDuration;
    return static_cast<std::int64_t>(std::clamp<__int128>(percent, std::numeric_limits<std::int64_t>::min(),
                                                          std::numeric_limits<std::int64_t>::max()));
}

// The first that applies takes over.
void MainMenu::handOver(const EventSummaries& finished, std::int32_t prizeTournamentId) {
    // Finished contests go before tournament prizes, then the daily giveaway, then the rating and
    // push pop-ups. Only one happens per home reply, so a user with both finished contests and a
    // prize sees the contests now.
    if (!finished.empty()) {
        Global::routes.eventCollection.open(finished);
    } else if (prizeTournamentId != 0) {
        Global::routes.tournamentPrizes.open(prizeTournamentId);
    } else if (Util::localDate() != Setting::getLastGiveaway()) {
        // Chosen when today's local date differs from the stored date of the last giveaway.
        Global::replaceScene(Giveaway::create());
    } else if (Global::eligibleForRatingPopup()) {
        showRatingPopup();
    } else if (Global::eligibleForPushPopup() && pushDialog) {
        // Shown after one second on this screen. If the dialog could not be built, the condition
        // fails and nothing happens.
        pushDialog->runAction(engine::sequence({engine::delayTime(1.0f), engine::show()}));
    }
}

// Over whichever screen the hand-over opened: that one was made, and has sent its requests,
// but the lineup replaces it before it is shown.
void MainMenu::jumpToTutorial() {
    // The empty test must come before front(). The event must also belong to the active period,
    // the same condition the play button checks.
    if (!Setting::get(Setting::kShowTutorial) || events.empty() || events.front().period != Global::activePeriod)
        return;
    Global::routes.lineup.open({events.front().id, GAME_STYLE_HEAD_TO_HEAD, 0});
}

void MainMenu::onCardPacks(torvinet::packet& packet) {
    std::vector<CardPack> packs;
    Serializer::cardPacksResp(false, packet, packs);
    // Gathered before the packs move on to the reveal.
    IdSet cardIds;
    // Receives one entry per card, in the order of the packs, so equal tiers are repeated.
    std::vector<PlayerTier> tiers;
    for (const CardPack& pack : packs)
        for (const Card& card : pack.cards) {
            cardIds.insert(static_cast<std::int32_t>(card.cardId));
            tiers.push_back(card.athlete.tier);
        }
    // Read before the packs are moved away. For an empty list a default type is used, but it is
    // never reported, because revealPacks then returns false.
    const CardPackType type = packs.empty() ? CardPackType{} : packs.front().type;
    if (revealPacks(std::move(packs), CardPackPage::HOME_SERVER_PACKS)) Analytics::buy_cardpack(type, cardIds, tiers);
}

// Finds the row for the packet's id and lets its reader fill a fresh summary. An ID_RESULTS
// packet, for example, matches the third row, is read by resultsResp and ends in setSummary for
// the results page. The reader also updates summaryGameIndex, before setSummary is called.
void MainMenu::onSummaryPage(torvinet::packet& packet) {
    for (const SummaryReply& reply : kSummaryReplies) {
        if (reply.id != packet.id) continue;
        EventSummary eventSummary;
        bool unused = false;
        reply.read(false, packet, eventSummary, summaryGameIndex, unused);
        setSummary(reply.page, eventSummary);
    }
}

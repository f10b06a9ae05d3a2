/*
 * Shows the tournament on offer and lets the user enter it, in two exchanges with the server.
 * Opening the screen asks for the available tournament; its reply stores the time of the next free
 * play, draws the info line and the play button and then asks for the user's prizes, since that
 * request needs the tournament's id. The second reply hides the spinner and draws rank, prizes and
 * the buttons to the leaderboard and the rewards. A tick each second compares the stored time with
 * the clock and sets freePlay, which play reads to choose between the lineup and the tickets
 * dialog. Either reply may come again, so drawn nodes are removed before they are redrawn.
 */
#include "social/tournament_details.hpp"

#include <climits>
#include <string>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "engine/actions.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/colours.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/rewards.hpp"
#include "foundation/rules_clock.hpp"
#include "foundation/saturating.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/time_conversion.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "foundation/util_time.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/node_builders.hpp"
#include "ui/user_details.hpp"
#include "social/team_widgets.hpp"
#include "social/tournament_leaderboard.hpp"
#include "social/tournament_prize_block.hpp"
#include "social/tournament_rewards.hpp"

using TeamWidgets::addButton;

namespace {

constexpr NavScreen kNavTournament = 21;
constexpr engine::Color3B kRed{kColourRed.r, kColourRed.g, kColourRed.b};
const std::string kAgencyFont = "fonts/Agency_FB_Bold.ttf";
const std::string kCondensedFont = "fonts/Helvetica-Condensed.otf";
const std::string kTickKey = "freePlayTick";
// Fewer participants than this make no line of their own.
constexpr std::int32_t kParticipantsShownFrom = 101;

// A later reply redraws what an earlier one drew: two info lines would share one index.
template <class Node>
void removeDrawn(Node*& node) {
    // The pointer is taken by reference so that the caller's member is cleared too and cannot be
    // used after the removal. On the first reply it is null and there is nothing to remove.
    if (node) node->removeFromParent();
    node = nullptr;
}

// cur_time counts in milliseconds; the rest is cut off, so 5999 gives 5.
std::int64_t nowSeconds() { return static_cast<std::int64_t>(cur_time() / 1000); }

// A date the server sends that cannot be read is shown as it came.
std::string dateLine(const std::string& date) { return Util::startsWithDate(date) ? Util::shortDate(date) : date; }

}  // namespace

TournamentDetails* TournamentDetails::create(const MatchmakeKey& key) { return createScreen<TournamentDetails>(key); }

bool TournamentDetails::init(const MatchmakeKey& tournament) {
    if (!setUp()) return false;
    key = tournament;
    const float x = visibleSize.width / 2;
    content = engine::Layer::create();
    // The replies draw into content without testing it, so the screen does not open without it.
    if (!content) return false;
    ui::addSprite(*this, Tex::kHomescreenImg, {x, visibleSize.height / 2});
    ui::addParticles(*this, "particles/tournament", {x, 960});
    ui::addSprite(*this, "tournament.png", {x, visibleSize.height / 2 + 110});
    addHelp();
    if (UserDetails* topBar = UserDetails::create(false, true, true, true, false)) addChild(topBar);
    addButton(*content, "back_button.png", {120, 1695}, [this] {
        Util::soundNavBack();
        // The key goes back along with the user, so the game modes open for the same tournament.
        Global::routes.gameModes.open(key);
    });
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(x, visibleSize.height / 2);
        addChild(spinner, 0, kTagSpinner);
    }
    addTicketsDialog();
    addChild(content);

    torvinet::packet request;
    // A named variable because the Serializer takes one it could also read into.
    bool fromDetails = true;
    Serializer::availableTournamentReq(true, request, fromDetails);
    Global::send(request);
    Analytics::navigate(kNavTournament);
    return true;
}

void TournamentDetails::addHelp() {
    helpDialog = CustDialogBox::create();
    // Without the dialog there is no information button either, as its callback uses the dialog
    // untested.
    if (!helpDialog) return;
    helpDialog->setDialogBox("", "", "OK", "", CustDialogBox::kModeOneButton);
    helpDialog->setFullScreenBackground("tournament_tutorial.jpg", false);
    helpDialog->setButtonPositionY(160, 1.1f);
    // The highest order there is keeps the dialog above content, which is added later.
    addChild(helpDialog, INT_MAX);
    if (engine::Button* help = addButton(*this, "information.png", {visibleSize.width / 2 - 50, 1565},
                                         [this] { helpDialog->setVisibleDialogBox(true); }))
        help->setScale(0.95f);
}

void TournamentDetails::addTicketsDialog() {
    ticketsDialog = CustDialogBox::create();
    if (!ticketsDialog) return;
    ticketsDialog->setDialogBox("SORRY, NOT ENOUGH TICKETS", "TICKETS AVAILABLE IN THE SHOP", "CANCEL", "SHOP",
                                CustDialogBox::kModeTwoButtons);
    // Belongs to the second caption, SHOP; CANCEL gets no callback here.
    ticketsDialog->secondCallback = [] { Global::routes.shop.open(ShopOpening::AT_END); };
    addChild(ticketsDialog, INT_MAX);
}

void TournamentDetails::processNetwork(torvinet::packet& packet) {
    if (packet.id == ID_AVAILABLE_TOURNAMENT) {
        tournamentReply(packet);
    } else if (packet.id == ID_USER_TOURNAMENT_PRIZES) {
        std::vector<TournamentPrize> prizes;
        std::int32_t rank = 0;
        Serializer::getUserTournamentPrizesResp(false, packet, prizes, rank);
        setRankAndPrizeDetails(prizes, rank);
    }
}

void TournamentDetails::tournamentReply(torvinet::packet& packet) {
    Tournament tournament;
    std::int64_t secondsToFreePlay = 0;
    Serializer::availableTournamentResp(false, packet, tournament, secondsToFreePlay);
    // A tournament without events ends the exchange: nothing is drawn, the stored free play time
    // stays and no prizes are asked for.
    if (tournament.events.empty()) return;
    // The server sends a remaining time, which is turned into a point in time so that tick can
    // measure against the clock: 90 seconds at 1000 are stored as 1090. It has to happen before
    // setTournamentDetails, whose first tick reads it. A huge value stops at the limit instead of
    // wrapping into the past.
    Setting::setNextFreePlay(saturatingAdd(nowSeconds(), secondsToFreePlay));
    setTournamentDetails(tournament);
    torvinet::packet request;
    // tournamentId was set by setTournamentDetails just above, so the two steps cannot be swapped.
    Serializer::getUserTournamentPrizesReq(true, request, tournamentId);
    Global::send(request);
}

void TournamentDetails::setTournamentDetails(const Tournament& tournament) {
    tournamentId = tournament.id;
    std::int32_t participants = 0;
    for (const TournamentTier& tier : tournament.tiers) {
        // Finds the tier the user plays in. If none matches, the count stays 0 and the line about
        // participants is left out.
        if (tier.id != tournament.userTierId) continue;
        participants = tier.participantCount;
        break;
    }
    Event current;
    std::size_t index = 0;
    getCurrentEvent(tournament, current, index);
    // The old label's cycle still indexes this list. It is removed in addInfoLine before another
    // frame can run, so the list may be rebuilt here.
    infoLines.clear();
    // An id of 0 means that no event is current; the time and the name are then left out together.
    if (current.id != 0) {
        infoLines.push_back(TimeConversion::relTimeStr(current.time, true));
        infoLines.push_back(dateLine(current.name));
    }
    // 100 participants give no line, 101 do.
    if (participants >= kParticipantsShownFrom)
        infoLines.push_back(Util::getFormattedAmtStr(participants) + " participants");
    addInfoLine();
    addPlayButton();
    schedule([this](float) { tick(); }, 1.0f, kTickKey);
    // The schedule first fires after a second; this call puts the right captions on the button at
    // once.
    tick();
}

void TournamentDetails::addInfoLine() {
    removeDrawn(infoLabel);
    // Without a line the label stays hidden: its cycle would have nothing to show.
    infoLabel = ui::addLabel(*content, infoLines.empty() ? std::string() : infoLines.front(), kAgencyFont, 60,
                             {visibleSize.width / 2, 1470});
    infoLineIndex = 0;
    if (!infoLabel) return;
    if (infoLines.empty()) {
        infoLabel->setVisible(false);
        return;
    }
    // The text is changed while the label is faded out, then fades in for a second, stays for two
    // and fades out for one. A line takes four seconds, so three lines come round every twelve.
    infoLabel->runAction(engine::repeatForever(engine::sequence({
        engine::callFunc([this] {
            infoLabel->setString(infoLines[infoLineIndex]);
            // Moves on after the line is shown: three lines give 0, 1, 2, 0. The division needs a
            // list that is not empty, which the return above ensures.
            infoLineIndex = static_cast<std::uint32_t>((infoLineIndex + 1) % infoLines.size());
        }),
        engine::fadeIn(1.0f),
        engine::delayTime(2.0f),
        engine::fadeOut(1.0f),
    })));
}

void TournamentDetails::addPlayButton() {
    removeDrawn(playButton);
    removeDrawn(nextFreePlayLabel);
    // They went with the button.
    playLabel = nullptr;
    ticketIcon = nullptr;
    ticketCostLabel = nullptr;
    playButton = addButton(*content, "tournament_ticketsblock.png", {visibleSize.width / 2, 260}, [this] { play(); });
    // The text stands for a moment only; tick replaces it with the time left or the offer of a
    // free play.
    nextFreePlayLabel = ui::addLabel(*content, "NEXT FREE PLAY", kCondensedFont, 45, {visibleSize.width / 2, 430});
    if (nextFreePlayLabel) nextFreePlayLabel->setColor(kRed);
    // The remaining nodes are children of the button, placed relative to its size. Without it they
    // stay null, which tick allows for.
    if (!playButton) return;
    const engine::Size& size = playButton->getContentSize();
    playLabel = ui::addLabel(*playButton, "PLAY", tournament_prizes::kTextFont, 85, {size.width / 2, size.height / 2 - 20});
    ticketIcon = ui::addSprite(*playButton, lookup(Tex::kRewardIcons, RewardType::TICKETS),
                               {size.width / 2 + 65, size.height / 2});
    if (ticketIcon) {
        // Anchored at the left edge, the icon starts 65 to the right of the centre and grows away
        // from the caption when scaled.
        ticketIcon->setAnchorPoint({0, 0.5f});
        ticketIcon->setScale(0.5f);
    }
    ticketCostLabel = ui::addLabel(*playButton, std::to_string(kTicketCost), tournament_prizes::kTextFont, 65,
                                   {size.width / 2 + 155, size.height / 2 - 15});
    if (ticketCostLabel) ticketCostLabel->setAnchorPoint({0, 0.5f});
}

void TournamentDetails::tick() {
    const std::int64_t left = saturatingSubtract<std::int64_t>(Setting::getNextFreePlay(), nowSeconds());
    // Free from the second the time is reached: 0 or less counts as free, 1 does not. The flag is
    // kept for play, which may thus act on a value up to a second old.
    freePlay = left < 1;
    // The ticket and its cost are hidden together while the play is free. Any of these nodes may
    // be missing.
    if (ticketIcon) ticketIcon->setVisible(!freePlay);
    if (ticketCostLabel) ticketCostLabel->setVisible(!freePlay);
    if (nextFreePlayLabel)
        nextFreePlayLabel->setString(freePlay ? "FREE PLAY AVAILABLE!" : "NEXT FREE PLAY: " + Util::secs_to_str(left));
    if (!playLabel || !playButton) return;
    playLabel->setString(freePlay ? "PLAY NOW!" : "PLAY!");
    // Without a free play the caption ends at the centre and the ticket and its cost follow it.
    playLabel->setAnchorPoint(freePlay ? engine::Vec2{0.5f, 0.5f} : engine::Vec2{1, 0.5f});
    playLabel->setPositionX(playButton->getContentSize().width / 2);
}

void TournamentDetails::play() {
    Util::soundNavFwd();
    // Tickets are compared with the cost here and not taken off. A free play passes whatever the
    // user holds.
    if (freePlay || amountOf(Global::rws, RewardType::TICKETS) >= kTicketCost) {
        Global::routes.lineup.open(key);
    } else if (ticketsDialog) {
        ticketsDialog->setVisibleDialogBox(true);
    }
}

void TournamentDetails::setRankAndPrizeDetails(const std::vector<TournamentPrize>& prizes, std::int32_t rank) {
    // The spinner has been up since the screen opened and covers both exchanges, so it goes with
    // the second reply.
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
    removeDrawn(prizeBlock);
    removeDrawn(leaderboardButton);
    removeDrawn(rewardsButton);
    removeDrawn(rankLabel);
    prizeBlock = ui::addSprite(*content, tournament_prizes::kBlockPicture, {visibleSize.width / 2, 820});
    leaderboardButton = addButton(*content, "tournament_leaderboardbutton.png", {850, 1150}, [this] {
        Util::soundNavFwd();
        // The id is read from the screen at the tap, not when the button is made.
        Global::replaceScene(TournamentLeaderboard::create(key, tournamentId));
    });
    // The rank is a parameter and no member keeps it, so the callback holds its own copy.
    rewardsButton = addButton(*content, "tournament_rewardsbutton.png", {850, 580}, [this, rank] {
        Util::soundNavFwd();
        Global::replaceScene(TournamentRewards::create(key, tournamentId, rank));
    });
    rankLabel = ui::addLabel(*content, rank == 0 ? "TBD" : std::to_string(rank), kAgencyFont, 100, {540, 1275});
    // Tested after the buttons and the rank are drawn: they do not depend on the block.
    if (!prizeBlock) return;
    if (prizes.empty()) {
        // With no prizes the block changes its picture instead of being filled with cells.
        prizeBlock->setTexture("tournament_rewards_block_first.png");
        prizeBlock->setScale(0.9f);
        return;
    }
    // These prizes bring no received card along, unlike those of the collect screen, so the cards
    // to show are made from the prizes themselves and the block is told which sort it gets.
    const auto shown = tournament_prizes::withNamedCards(prizes);
    tournament_prizes::fillPrizeBlock(*prizeBlock, shown, tournament_prizes::kNamedCard);
}

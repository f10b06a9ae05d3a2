/*
 * Gives the auction tests a screen with its protected parts opened up, a ready-made game, builders
 * for server packets and a fixture that ties them together. The fixture signs in the user that the
 * sample game expects, auction() builds the screen from that game, and receive() passes a built
 * packet through the same dispatch that Global uses for packets. Tests need skipIntro() before
 * they rely on the board being in place.
 */
#pragma once

#include <string>
#include <vector>

#include "contest/contest_test_support.hpp"
#include "contest/game_screen.hpp"
#include "engine/services/audio_engine.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/tex.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "ui/lot_icon.hpp"

// The auction screen with its pieces in reach of the tests.
class AuctionProbe : public GameScreen {
public:
    // The game is set once the screen exists, and a failed creation is passed on as null.
    static AuctionProbe* create(Game& game) {
        AuctionProbe* screen = createScreen<AuctionProbe>();
        if (screen) screen->setGame(game);
        return screen;
    }
    using GameScreen::board;
    using GameScreen::cardDockNames;
    using GameScreen::cardDocks;
    using GameScreen::dock;
    using GameScreen::draftComplete;
    using GameScreen::game;
    using GameScreen::greenFloor;
    using GameScreen::lotCard;
    using GameScreen::lotOverview;
    using GameScreen::lowTimeSprite;
    using GameScreen::mainLayer;
    using GameScreen::overviewRow;
    using GameScreen::panels;
    using GameScreen::redFloor;
    using GameScreen::resultTile;
    using GameScreen::warningOverlay;
};

namespace auction_test {

// Tests also spell these ids out in expected text, such as "User 10", "player 77" and the card
// name "101", so a change here has to be made there too.
inline constexpr std::int32_t kMe = 10;
inline constexpr std::int32_t kRival = 77;
inline constexpr std::int32_t kFirstLot = 101;
inline constexpr int kLots = 7;
// A start of 100 makes coins and bar percentages the same number: 75 coins left read as 75
// percent.
inline constexpr std::int32_t kStartCoins = 100;
inline constexpr std::int32_t kOpeningPrice = 10;

// The status and the high bidder stay at their defaults, so a lot starts with no leader and the
// opening price as its next bid.
inline Lot athlete(std::int32_t id, std::string first, std::string last) {
    Lot lot;
    lot.lotId = id;
    lot.firstName = std::move(first);
    lot.lastName = std::move(last);
    lot.tier = PlayerTier{3};
    lot.nextBidPrice = kOpeningPrice;
    lot.matchup = {"BOS", "@", "NYK", 1, 2};
    return lot;
}

inline Card lineupCard(std::int32_t lotId, std::string last) {
    Card card;
    // The offset keeps card ids apart from lot ids: lot 511 becomes card 1511.
    card.cardId = static_cast<std::uint32_t>(lotId) + 1000;
    card.athlete = athlete(lotId, "Lineup", std::move(last));
    return card;
}

// A seven-lot exhibition: the signed-in user "zed" (sorted first although named last) with two
// lineup cards and two open slots against "amy".
inline Game exhibition() {
    Game game;
    game.gameId = 42;
    game.style = GAME_STYLE_EXHIBITION;
    game.event.kind = static_cast<std::uint8_t>(Sport::NBA);
    const std::vector<std::string> names{"Avery", "Brooks", "Carter", "Dunn", "Ellis", "Fox", "Grant"};
    // The names are indexed by lot without a bounds check, so the list needs at least kLots
    // entries.
    for (int i = 0; i < kLots; ++i) game.lots[kFirstLot + i] = athlete(kFirstLot + i, "Sam", names[static_cast<std::size_t>(i)]);
    // The hand and the on-deck card below use four of these five types; PICKPOCKET is left in the
    // deck alone.
    const std::set<PowerupType> weapons{PowerupType::FREEZEOUT, PowerupType::PICKPOCKET, PowerupType::FIFTY_BUCKS,
                                        PowerupType::BUZZERBEATER, PowerupType::SHIELD};
    for (auto [id, name] : {std::pair{kMe, "zed"}, std::pair{kRival, "amy"}}) {
        Gamer gamer;
        gamer.user.id = id;
        gamer.user.name = name;
        gamer.coins = kStartCoins;
        gamer.openSlots = 2;
        gamer.deck = weapons;
        gamer.hand = {PowerupType::FIFTY_BUCKS, PowerupType::BUZZERBEATER, PowerupType::SHIELD};
        gamer.onDeck = PowerupType::FREEZEOUT;
        // Adding the user's id gives each gamer different lineup lots: 511 and 512 for kMe, 578
        // and 579 for kRival, all clear of 101 to 107.
        gamer.cards = {lineupCard(501 + id, "Ames"), lineupCard(502 + id, "Bond")};
        game.gamers[id] = gamer;
    }
    return game;
}

// The flag true makes the serializer write into the packet, here and in the builders below.
inline torvinet::packet lotChangesPacket(LotChanges changes) {
    torvinet::packet p;
    Serializer::lotChanges(true, p, changes);
    return p;
}
// The four lists of LotChanges are, in order, removed, activated, warned and completed.
inline torvinet::packet activated(std::int32_t lot) { return lotChangesPacket({{}, {lot}, {}, {}}); }
inline torvinet::packet completed(std::int32_t lot) { return lotChangesPacket({{}, {}, {}, {lot}}); }

// The code is a plain number so that tests can send refusals as easily as 0, the accepted bid. The
// amount is the bid itself and next is the price that the following bid has to pay.
inline torvinet::packet bidPacket(std::uint8_t code, std::int32_t bidder, std::int32_t lot, std::int32_t amount,
                                  std::int32_t next) {
    torvinet::packet p;
    auto result = static_cast<BidRespCode>(code);
    Serializer::bidResp(true, p, result, bidder, lot, amount, next);
    return p;
}

inline torvinet::packet energyPacket(std::int32_t user, std::uint8_t energy) {
    torvinet::packet p;
    EnergyChange change{user, energy};
    Serializer::energyChange(true, p, change);
    return p;
}

// The time is in milliseconds: 5000 is shown as "5.0 s".
inline torvinet::packet timePacket(std::int32_t lot, std::int64_t ms) {
    torvinet::packet p;
    Serializer::lotTimeRemaining(true, p, lot, ms);
    return p;
}

inline torvinet::packet playedPacket(std::int32_t user, PowerupResp resp, PowerupType played, std::int32_t value,
                                     PowerupType newOnDeck) {
    torvinet::packet p;
    Serializer::playPowerupResp(true, p, user, resp, played, value, newOnDeck);
    return p;
}

inline torvinet::packet expiredPacket(std::vector<UserPowerup> ended) {
    torvinet::packet p;
    Serializer::powerupChanges(true, p, ended);
    return p;
}

inline torvinet::packet gameOverPacket() {
    torvinet::packet p;
    Serializer::gameOver(true, p);
    return p;
}

}  // namespace auction_test

// The auction with the signed-in user of the exhibition above, fed packets straight through the
// dispatch.
class AuctionTest : public ContestScreenTest {
protected:
    // Runs before a test builds its screen, so the signed-in id already matches a gamer in
    // exhibition().
    AuctionTest() {
        User me;
        me.id = auction_test::kMe;
        me.name = "zed";
        Global::setUser(me);
        // The launch loads the athlete heads that the lot card's icon starts from.
        Tex::preloadSpritesheets(Sport::NBA);
    }

    // The default argument is evaluated on each call, so every screen built without an explicit
    // game starts from a fresh exhibition.
    AuctionProbe* auction(Game game = auction_test::exhibition()) { return start(AuctionProbe::create(game)); }

    // The frame after the packet lets the screen update before the test looks at it. It also uses
    // up a little time, which tests with tight timing have to allow for.
    void receive(torvinet::packet packet) {
        Global::processPackets({std::move(packet)});
        engine.stepFrames(1);
    }

    // Past the intro: the board and the dock are in place and the floor is shown. The server
    // is polled on the way, so a connection outlives the wait.
    void skipIntro() {
        // 27 steps of half a second make 13.5 s. One long advance would leave no chance to call
        // pump() in between.
        for (int step = 0; step < 27; ++step) {
            engine.advance(0.5);
            pump();
        }
    }

    static bool bidEnabled(AuctionProbe& screen) { return screen.dock.bidButton->isEnabled(); }
    static std::string text(const engine::Label* label) { return label ? label->getString() : "<none>"; }
    // The sound effects played since the last call, in order.
    static std::vector<std::string> effects() {
        std::vector<std::string> files;
        // Other audio calls, such as music, are left out of the list, but the reset below drops
        // them as well. The names are copied before that reset.
        for (const auto& call : engine::AudioEngine::instance().calls())
            if (call.op == engine::AudioEngine::Op::PlayEffect) files.push_back(call.file);
        engine::AudioEngine::instance().reset();
        return files;
    }
    // Counting clears nothing: after one bid and a tap that sends nothing, the total is still 1.
    std::size_t sent(const std::string& message) const {
        const std::vector<std::string> names = sentMessages();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), message));
    }
};

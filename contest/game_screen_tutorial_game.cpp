/*
 * Assembles the whole starting state of the practice auction from constants and the Global
 * settings and returns it by value. getGame picks one set of example athletes by sport, then fills
 * in the event, the user, the bot and the lot in turn. Both gamers come from startingGamer, so
 * they begin with equal coins, energy and slots, while athleteOf shapes the bot's cards and the
 * lot alike. Global's user must be set before the call, because its id keys the user's entry.
 */
#include "contest/game_screen_tutorial.hpp"

#include <array>
#include <ctime>
#include <string>

#include "client/global.hpp"

namespace {

constexpr std::int32_t kBotId = 1;
constexpr std::int32_t kStandInBotId = 2;
constexpr std::int32_t kBotAvatar = 6;
constexpr std::int32_t kStartCoins = 400;
constexpr std::uint8_t kStartEnergy = 5;
constexpr std::uint8_t kOpenSlots = 4;
constexpr std::int32_t kLotId = 1;
constexpr PlayerTier kBotCardTier{4};
constexpr PlayerTier kLotTier{5};

struct Athlete {
    const char* first;
    const char* last;
    PlayerPosition position;
    const char* team;
};

// The opponent is used for the lot's matchup alone; a bot card shows just its own team.
struct SportExamples {
    std::array<Athlete, 4> botCards;
    Athlete lot;
    const char* opponent;
};

const SportExamples kBasketball{{{{"Marcus", "Hale", PlayerPosition::GUARD, "BOS"},
                                  {"Dion", "Archer", PlayerPosition::GUARD, "CHI"},
                                  {"Tobias", "Renn", PlayerPosition::FORWARD, "DEN"},
                                  {"Elliot", "Stroud", PlayerPosition::CENTER, "MIA"}}},
                                {"Jalen", "Whitaker", PlayerPosition::FORWARD, "LAL"},
                                "NYK"};
const SportExamples kBaseball{{{{"Caleb", "Mercer", PlayerPosition::NONE, "SEA"},
                                {"Rafael", "Ortega", PlayerPosition::NONE, "TEX"},
                                {"Owen", "Pryce", PlayerPosition::NONE, "ATL"},
                                {"Wade", "Kessler", PlayerPosition::NONE, "MIN"}}},
                              {"Luis", "Navarro", PlayerPosition::NONE, "SDP"},
                              "COL"};

// The example's team is left to the caller: a card keeps it as an abbreviation, a lot as one side
// of its matchup.
LotBase athleteOf(const Athlete& example, std::int32_t lotId, PlayerTier tier) {
    LotBase athlete;
    athlete.lotId = lotId;
    athlete.firstName = example.first;
    athlete.lastName = example.last;
    athlete.tier = tier;
    athlete.position = example.position;
    return athlete;
}

// Today's local date as year-month-day, without leading zeros.
std::string todaysName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from zero, so stored values of 126, 2 and 5 become
    // 2026-3-5.
    return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_mday);
}

Gamer startingGamer(std::int32_t id, const std::string& name, std::int32_t avatar, std::uint8_t flag) {
    Gamer gamer;
    gamer.user.id = id;
    gamer.user.name = name;
    gamer.user.avatar = avatar;
    gamer.user.flag = flag;
    gamer.coins = kStartCoins;
    gamer.energy = kStartEnergy;
    gamer.openSlots = kOpenSlots;
    return gamer;
}

}  // namespace

Game GameScreenTutorial::getGame(const std::vector<Card>& cards) {
    // Any sport other than NBA gets the baseball examples.
    const SportExamples& examples = Global::activeSport == Sport::NBA ? kBasketball : kBaseball;
    Game game;
    game.event.id = 1;
    game.event.name = todaysName();
    game.event.kind = static_cast<std::uint8_t>(Global::activeSport);
    game.event.period = Global::activePeriod;
    game.style = GAME_STYLE_TUTORIAL;
    game.gameId = 1;

    const User& me = *Global::me();
    const std::int32_t myId = me.id;
    Gamer user = startingGamer(myId, "USER", me.avatar, 0);
    user.deck = {PowerupType::FREEZEOUT, PowerupType::FIFTY_BUCKS, PowerupType::SHIELD};
    // Hand and onDeck together make up the deck: two cards can be played at once and the third
    // waits to replace the first one used.
    user.hand = {PowerupType::FREEZEOUT, PowerupType::FIFTY_BUCKS};
    user.onDeck = PowerupType::SHIELD;
    user.cards = cards;
    game.gamers[myId] = user;

    // One key per gamer: a user whose own id is the bot's would otherwise play against nobody.
    const std::int32_t botId = myId == kBotId ? kStandInBotId : kBotId;
    Gamer bot = startingGamer(botId, "BOT", kBotAvatar, 1);
    for (std::size_t index = 0; index < examples.botCards.size(); ++index) {
        // Ids run from 1 to 4, and one number serves as card id, prototype id and athlete id.
        const auto id = static_cast<std::int32_t>(index) + 1;
        Card card;
        card.cardId = static_cast<std::uint32_t>(id);
        card.protoId = id;
        card.level = 1;
        card.athlete = athleteOf(examples.botCards[index], id, kBotCardTier);
        card.teamAbbreviation = examples.botCards[index].team;
        bot.cards.push_back(card);
    }
    game.gamers[botId] = bot;

    Lot lot;
    // Assigns the base part alone, so the auction fields that Lot adds keep their defaults until
    // they are set below.
    static_cast<LotBase&>(lot) = athleteOf(examples.lot, kLotId, kLotTier);
    lot.matchup = {examples.lot.team, "@", examples.opponent, 0, 0};
    // The screen's own price starts from the same constant; the two must agree for the first bid
    // to be 80.
    lot.nextBidPrice = kOpeningPrice;
    game.lots[kLotId] = lot;
    return game;
}

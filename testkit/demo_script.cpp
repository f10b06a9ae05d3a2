#include "testkit/demo_script.hpp"

#include "foundation/semver.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "testkit/demo_replies.hpp"
#include "testkit/scripted_server.hpp"

namespace testkit {

namespace {

using namespace demo;

constexpr std::int32_t kHouseId = 3003;



// A three-day tournament that starts tomorrow, so the chooser opens on the challenge page.
torvinet::packet availableTournamentReply() {
    Tournament tournament;
    tournament.id = 3;
    for (std::int32_t day = 0; day < 3; ++day)
        tournament.events.push_back({.id = 601 + day, .name = "2026-01-1" + std::to_string(6 + day), .kind = 2,
                                     .period = kEventPeriod, .time = (24 + 24 * day) * 3600, .flag = 0});
    tournament.tiers = {{1, "OPEN", 0, 0, 128}};
    tournament.userTierId = 1;
    std::int64_t secondsToFreePlay = 6 * 3600;
    torvinet::packet p;
    Serializer::availableTournamentResp(true, p, tournament, secondsToFreePlay);
    return p;
}

Card demoCard(std::uint32_t cardId, std::string first, std::string last, std::uint8_t tier, std::uint8_t level,
              std::int32_t xp) {
    Card card;
    card.protoId = static_cast<std::int32_t>(cardId) + 100;
    card.cardId = cardId;
    card.level = level;
    card.xp = xp;
    card.teamAbbreviation = "BOS";
    card.athlete.lotId = static_cast<std::int32_t>(cardId) + 500;
    card.athlete.firstName = std::move(first);
    card.athlete.lastName = std::move(last);
    card.athlete.tier = PlayerTier{tier};
    card.athlete.position = PlayerPosition::GUARD;
    return card;
}

// The timed slot opened at once: coins, a new card and a duplicate whose XP already holds its
// bonus (a three-star card at the rank of the demo's 120 trophies: 1500 + 500).
torvinet::packet openedPacksMessage() {
    std::vector<CardPack> packs{{UserRank::SEMI_PRO, CardPackType::RARE, Rewards{{RewardType::COINS, 150}},
                                 {demoCard(71, "Demo", "Rookie", 2, 1, 0), demoCard(72, "Demo", "Veteran", 3, 12, 17000)}}};
    torvinet::packet p;
    Serializer::cardPacksResp(true, p, packs);
    return p;
}

// A pick game dealt: the demo user's first fourteen cards against the house's fourteen.
torvinet::packet pickGameDeal(GameStyle style, std::int32_t gameId) {
    Game game;
    game.event = demoEvent();
    game.style = style;
    game.gameId = gameId;
    Gamer& me = game.gamers[demoUser().id];
    me.user = demoUser();
    std::vector<Card> cards = demoCards();
    cards.resize(14);
    me.cards = cards;
    Gamer& house = game.gamers[kHouseId];
    house.user = {.id = kHouseId, .name = "HOOPS_HOUSE", .avatar = 6, .team = {}, .flag = 0, .moderatorLevel = 0};
    for (Card& card : cards) {
        card.cardId += 500;
        card.athlete.lotId += 500;
        card.teamAbbreviation = "LAL";
        std::swap(card.athlete.firstName, card.athlete.lastName);
        house.cards.push_back(card);
    }
    std::vector<TimedMatchup> matchups;
    LotPerformances performances;
    torvinet::packet p;
    Serializer::offlineGameResp(true, p, game, matchups, performances);
    return p;
}

torvinet::packet savedGameReply() {
    ErrorCode code = ERR_SUCCESS;
    std::int32_t matchNumber = 8001;
    torvinet::packet p;
    Serializer::saveOfflineGameResp(true, p, code, matchNumber);
    return p;
}

// The user's games of the event, which the results screen waits for after a pick game.
torvinet::packet userEventGamesReply() {
    std::int32_t eventId = demoEvent().id;
    LevelGames games{{UserRank::ROOKIE, 1}};
    torvinet::packet p;
    Serializer::userEventGamesResp(true, p, eventId, games);
    return p;
}

}  // namespace

std::vector<ScriptLine> demoScriptLines() {
    const std::string who = whoNote();
    return {
        line(ID_PROTOCOL_VERSION, versionReply(kDefaultProtocolVersion),
             "7 ID_PROTOCOL_VERSION: " + kDefaultProtocolVersion.to_string()),
        line(ID_LOGIN, signedIn(Serializer::loginResp), "9 ID_LOGIN: signed in as " + who),
        line(ID_LOGIN_GOOGLE, signedIn(Serializer::loginResp), "11 ID_LOGIN_GOOGLE: answered by 9, the same user"),
        line(ID_LOGIN_FACEBOOK, signedIn(Serializer::loginResp),
             "12 ID_LOGIN_FACEBOOK: answered by 9, the same user"),
        line(ID_CREATE_ACCOUNT, signedIn(Serializer::createAccountResp),
             "13 ID_CREATE_ACCOUNT: guest account created, " + who),
        line(ID_HOME, homeReply(),
             "44 ID_HOME: 120 trophies, 2500 coins, 40 stacks, 2 tickets; one event of period 7; "
             "pack slots unlocking, ready, locked and empty; nothing to collect"),
        line(ID_GIVEAWAY_STATE, giveawayStateReply(),
             "45 ID_GIVEAWAY_STATE: 29 days, 3 claimed, day 4 claimable, 20 days left"),
        line(ID_GIVEAWAY_CLAIM, giveawayClaimReply(), "46 ID_GIVEAWAY_CLAIM: day 4, 400 coins"),
        line(ID_AVAILABLE_TOURNAMENT, availableTournamentReply(),
             "82 ID_AVAILABLE_TOURNAMENT: a three-day tournament starting tomorrow; next free play in six hours"),
        line(ID_PRESELECT, preselectReply(),
             "24 ID_PRESELECT: event 501, 15 cards: 6 guards, 6 forwards, 3 centers; 2 in started games, "
             "3 of teams that do not play, one cooling down, one in training"),
        line(ID_OFFLINE_GAME, pickGameDeal(GAME_STYLE_TUTORIAL, 8000),
             "94 ID_OFFLINE_GAME: the tutorial's pick game, 14 cards each against HOOPS_HOUSE"),
        line(ID_OFFLINE_GAME, pickGameDeal(GAME_STYLE_HEAD_TO_HEAD, 8001),
             "94 ID_OFFLINE_GAME, later turns: the challenge's pick game", 2),
        line(ID_SAVE_OFFLINE_GAME, savedGameReply(), "95 ID_SAVE_OFFLINE_GAME: saved as match 8001"),
        line(ID_USER_EVENT_GAMES, userEventGamesReply(), "97 ID_USER_EVENT_GAMES: one rookie game of event 501"),
        line(ID_EVENT_MATCHUPS, eventMatchupsReply(), "93 ID_EVENT_MATCHUPS: two games of event 501"),
        line(ID_OPEN_CARD_PACK_SLOT_NOW, openedPacksMessage(),
             "102 ID_OPEN_CARD_PACK_SLOT_NOW: answered by 53 ID_CARD_PACKS, a rare pack of 150 coins, a new card "
             "and a duplicate"),
    };
}

std::string demoScriptText() {
    return "# The demo's scripted server: start-up, sign-in, the home screen, the head-to-head tutorial,\n"
           "# the daily giveaway, a pack slot opened at once, the game-mode chooser and the lineup.\n"
           "# Written by vantry-demo-script; regenerate it rather than edit it:\n"
           "#     vantry-demo-script > testkit/scripts/demo.txt\n"
           "# Format (testkit/script_file.hpp): REQUEST_ID REPLY_ID PAYLOAD_HEX\n" +
           formatScriptLines(demoScriptLines());
}

}  // namespace testkit

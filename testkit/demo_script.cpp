/*
 * Builds the script for a new user's first run: each request the client may send is paired with a
 * packet that the Serializer writes from demo data. Most replies come ready from the shared demo
 * helpers; the pick game, its save confirmation and the user's event games are made here. The list
 * is turned into text under a header, and that text has to match the committed file. Only the pick
 * game has a second turn, so the tutorial and the later challenge get different games.
 */
#include "testkit/demo_script.hpp"

#include "foundation/semver.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "testkit/demo_replies.hpp"
#include "testkit/scripted_server.hpp"

namespace testkit {

namespace {

using namespace demo;

// Second key in the pick game's gamers, so it must differ from the demo user's id.
constexpr std::int32_t kHouseId = 3003;



// A pick game dealt: the demo user's first fourteen cards against the house's fourteen.
torvinet::packet pickGameDeal(GameStyle style, std::int32_t gameId) {
    // Both pick games deal the same cards and differ only in style and game id.
    Game game;
    game.event = demoEvent();
    game.style = style;
    game.gameId = gameId;
    Gamer& me = game.gamers[demoUser().id];
    me.user = demoUser();
    std::vector<Card> cards = demoCards();
    // Drops the last of the fifteen demo cards, so that each side holds fourteen.
    cards.resize(14);
    // The copy must be taken before the loop below, which edits the same vector in place to make
    // the house's cards.
    me.cards = cards;
    Gamer& house = game.gamers[kHouseId];
    house.user = {.id = kHouseId, .name = "HOOPS_HOUSE", .avatar = 6, .team = {}, .flag = 0, .moderatorLevel = 0};
    for (Card& card : cards) {
        // Shifting the card id and the lot id by 500 keeps a house card from sharing either with
        // the card it was copied from. Swapping first and last name below makes the two sides
        // distinguishable on screen as well.
        card.cardId += 500;
        card.athlete.lotId += 500;
        card.teamAbbreviation = "LAL";
        std::swap(card.athlete.firstName, card.athlete.lastName);
        house.cards.push_back(card);
    }
    // Left empty on purpose of the call's signature: the packet is written with no matchups and no
    // performances.
    std::vector<TimedMatchup> matchups;
    LotPerformances performances;
    torvinet::packet p;
    Serializer::offlineGameResp(true, p, game, matchups, performances);
    return p;
}

torvinet::packet savedGameReply() {
    ErrorCode code = ERR_SUCCESS;
    // The same number as the game id of the turn 2 pick game. The tutorial's game is 8000, yet a
    // save after it would get this reply too, since the request has a single answer.
    std::int32_t matchNumber = 8001;
    torvinet::packet p;
    Serializer::saveOfflineGameResp(true, p, code, matchNumber);
    return p;
}

// The user's games of the event, which the results screen waits for after a pick game.
torvinet::packet userEventGamesReply() {
    // Taken from the demo event rather than written out, so this reply stays tied to the event on
    // the home screen.
    std::int32_t eventId = demoEvent().id;
    LevelGames games{{UserRank::ROOKIE, 1}};
    torvinet::packet p;
    Serializer::userEventGamesResp(true, p, eventId, games);
    return p;
}

}  // namespace

std::vector<ScriptLine> demoScriptLines() {
    const std::string who = whoNote();
    // Google and Facebook sign-ins are answered with the plain login reply, while account creation
    // has a reply of its own. The signing-in helper takes the Serializer function as a parameter,
    // so all four carry the same user and token.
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
    // The adjacent literals join into one header before the lines are appended. A change to it has
    // to reach the committed file too, or the test that compares them fails.
    return "# The demo's scripted server: start-up, sign-in, the home screen, the head-to-head tutorial,\n"
           "# the daily giveaway, a pack slot opened at once, the game-mode chooser and the lineup.\n"
           "# Written by vantry-demo-script; regenerate it rather than edit it:\n"
           "#     vantry-demo-script > testkit/scripts/demo.txt\n"
           "# Format (testkit/script_file.hpp): REQUEST_ID REPLY_ID PAYLOAD_HEX\n" +
           formatScriptLines(demoScriptLines());
}

}  // namespace testkit

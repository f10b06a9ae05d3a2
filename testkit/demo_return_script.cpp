/*
 * Builds the script for a returning user by filling protocol structs, having the Serializer write
 * them into packets and wrapping each packet in a script line. One table of lots and a few
 * constants feed the started game, the bid answers and the finished game's summary, so ids, prices
 * and winners agree across packets. Packets of one answer share a request id and a turn, and the
 * turn separates the answers to a repeated request. The text form puts a header in front of the
 * lines and has to equal the committed script file.
 */
#include "testkit/demo_script.hpp"

#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "testkit/demo_replies.hpp"
#include "testkit/scripted_server.hpp"

namespace testkit {

namespace {

using namespace demo;

// Keys the rival beside the demo user in the maps of gamers and of summary users, so the two ids
// must differ or both sides would collapse into one entry.
constexpr std::int32_t kRivalId = 2002;
// Lot ids run on from here without gaps: table index i has id 701 + i, so the lots are 701 to 707.
// The bid answers rely on this when they activate lot + 1.
constexpr std::int32_t kFirstLot = 701;
constexpr std::int32_t kStartCoins = 100;
// Used both as the next bid price of a lot at the start and as the demo user's accepted bid; the
// test checks that the two agree.
constexpr std::int32_t kOpeningPrice = 10;
// Added to a bid to give the next price: after 10 the next is 15, which is what the rival bids,
// and after that 20.
constexpr std::int32_t kRaise = 5;
// A friend's challenge: a live auction, never the first-exhibition tutorial.
const MatchmakeKey kFriendly{kEventId, GAME_STYLE_FRIENDLY, 0};

// The names point to string literals, so the table can be constexpr and nothing has to own them.
struct DemoLot {
    const char* first;
    const char* last;
    PlayerPosition position;
    std::uint8_t tier;
    // The rival outbids the demo user on this lot.
    bool rivalWins;
};

// Seven athletes; the demo user bids first on every one and keeps four.
constexpr DemoLot kLots[] = {
    {"Rico", "Vance", PlayerPosition::GUARD, 5, false},      {"Marcus", "Idowu", PlayerPosition::FORWARD, 5, true},
    {"Viktor", "Lund", PlayerPosition::CENTER, 5, false},    {"Tyrell", "Okafor", PlayerPosition::GUARD, 4, true},
    {"Andre", "Castellano", PlayerPosition::FORWARD, 4, false}, {"Dario", "Bell", PlayerPosition::CENTER, 2, true},
    {"Cam", "Holloway", PlayerPosition::GUARD, 2, false},
};
// The lots, the bid answers and the summary follow the table's length through this count, but
// notes that say "seven lots" are plain text and do not.
constexpr int kLotCount = static_cast<int>(std::size(kLots));

// A Serializer function writes when its first argument is true and fills the same arguments when
// it is false. It therefore needs variables it can modify, which is why constants are copied into
// locals first.
torvinet::packet inviteMessage() {
    ErrorCode code = ERR_SUCCESS;
    std::int32_t inviterId = kRivalId;
    std::string inviterName = "COURTSIDE_KAI";
    std::int32_t value = 0;
    std::int32_t period = kEventPeriod;
    MatchmakeKey key = kFriendly;
    torvinet::packet p;
    Serializer::matchmakeInvite(true, p, code, inviterId, inviterName, value, period, key);
    return p;
}

// Both sides start equal. Four open slots is exactly what the demo user wins in the table, while
// the rival wins three; a fifth lot for either would exceed the slots and fail the test.
Gamer gamer(std::int32_t id, std::string name, std::int32_t avatar) {
    Gamer g;
    g.user.id = id;
    g.user.name = std::move(name);
    g.user.avatar = avatar;
    g.coins = kStartCoins;
    g.openSlots = 4;
    // The first entry is also the one on deck and the last three are the hand, so a change here
    // has to be carried into the two fields below.
    g.deck = {PowerupType::FREEZEOUT, PowerupType::PICKPOCKET, PowerupType::FIFTY_BUCKS, PowerupType::BUZZERBEATER,
              PowerupType::SHIELD};
    g.hand = {PowerupType::FIFTY_BUCKS, PowerupType::BUZZERBEATER, PowerupType::SHIELD};
    g.onDeck = PowerupType::FREEZEOUT;
    return g;
}

// Builds a fresh game from the table on each call, so the matchmaking answer and the finished
// summary take the same rival and lots without sharing an object.
Game friendlyGame() {
    Game game;
    game.gameId = 9001;
    game.style = GAME_STYLE_FRIENDLY;
    game.event = demoEvent();
    for (int i = 0; i < kLotCount; ++i) {
        Lot lot;
        lot.lotId = kFirstLot + i;
        lot.firstName = kLots[i].first;
        lot.lastName = kLots[i].last;
        lot.position = kLots[i].position;
        lot.tier = PlayerTier{kLots[i].tier};
        lot.nextBidPrice = kOpeningPrice;
        lot.matchup = {"BKN", "@", "MIL", 1, 2};
        game.lots[lot.lotId] = lot;
    }
    User me = demoUser();
    game.gamers[me.id] = gamer(me.id, me.name, me.avatar);
    game.gamers[kRivalId] = gamer(kRivalId, "COURTSIDE_KAI", 5);
    return game;
}

torvinet::packet lotChangesMessage(LotChanges changes) {
    torvinet::packet p;
    Serializer::lotChanges(true, p, changes);
    return p;
}

// The group found at once, then the game starts with its first lot up.
Answer matchmakeAnswer() {
    ErrorCode code = ERR_SUCCESS;
    GameGroup group(2);
    group[0].user = demoUser();
    group[1].user = friendlyGame().gamers.at(kRivalId).user;
    torvinet::packet found;
    Serializer::matchmakeResp(true, found, code, group);
    Game game = friendlyGame();
    torvinet::packet start;
    Serializer::startGame(true, start, game);
    LotChanges firstUp;
    firstUp.activated = {kFirstLot};
    // The order matters: the start packet brings the lots, and only then can a lot change refer to
    // one of them by id. The test reads the start at index 1 and the changes at index 2.
    return {found, start, lotChangesMessage(firstUp)};
}

torvinet::packet bidMessage(std::int32_t bidder, std::int32_t lot, std::int32_t amount) {
    BidRespCode accepted = BidRespCode::ACCEPTED;
    std::int32_t next = amount + kRaise;
    torvinet::packet p;
    Serializer::bidResp(true, p, accepted, bidder, lot, amount, next);
    return p;
}

// The demo user's opening bid on lot i accepted, the rival's raise where the rival takes it,
// then the lot sold and the next one up; the last lot ends the game.
Answer bidAnswer(int i) {
    // For i = 1 the lot is 702: the demo user's 10 is accepted, the rival's 15 follows, then 702
    // completes and 703 is activated. For i = 6 the lot is 707: one bid, a change that completes
    // 707 and activates nothing, then the game over packet.
    const std::int32_t lot = kFirstLot + i;
    Answer answer{bidMessage(demoUser().id, lot, kOpeningPrice)};
    if (kLots[i].rivalWins) answer.push_back(bidMessage(kRivalId, lot, kOpeningPrice + kRaise));
    const bool last = i + 1 == kLotCount;
    LotChanges changes;
    changes.completed = {lot};
    if (!last) changes.activated = {lot + 1};
    answer.push_back(lotChangesMessage(changes));
    if (last) {
        torvinet::packet over;
        Serializer::gameOver(true, over);
        answer.push_back(over);
    }
    return answer;
}

// The friendly just drafted, finished and scored: each side's lots as the draft gave them, the
// demo user first with boosted cards on two of his.
EventSummaries finishedFriendly() {
    GameSummary game;
    game.gameId = friendlyGame().gameId;
    game.style = GAME_STYLE_FRIENDLY;
    game.event = demoEvent();
    // Set before the event is copied into the result at the end, so the game and its enclosing
    // entry carry the same time.
    game.event.time = -3600;
    UserGameSummary& mine = game.users[demoUser().id];
    UserGameSummary& rival = game.users[kRivalId];
    mine.user = demoUser();
    rival.user = friendlyGame().gamers.at(kRivalId).user;
    for (int i = 0; i < kLotCount; ++i) {
        LotQuick lot;
        // Copies just the LotBase part of the drafted lot; the summary's own values are filled in
        // below.
        static_cast<LotBase&>(lot) = friendlyGame().lots.at(kFirstLot + i);
        lot.lotNumber = i;
        lot.points = static_cast<float>(8 + 3 * i);
        // Of the first three lots, index 1 went to the rival, so only indexes 0 and 2 get 1.5. The
        // demo user totals 12 + 21 + 20 + 26 = 79, the rival 11 + 17 + 23 = 51.
        lot.factor = kLots[i].rivalWins ? 1.0f : (i < 3 ? 1.5f : 1.0f);
        UserGameSummary& side = kLots[i].rivalWins ? rival : mine;
        side.lots.push_back(lot);
        side.points += lot.points * lot.factor;
    }
    // The places are fixed, not computed from the totals, so they must be checked by hand when
    // points, factors or winners change.
    mine.place = 0;
    rival.place = 1;
    mine.rewards = {{RewardType::TROPHIES, 30}};
    EventSummaries finished;
    finished[kEventId] = {game.event, {game}, {}};
    return finished;
}

// One script line per packet of an answer, all of the same request and turn.
void addAnswer(std::vector<ScriptLine>& lines, std::uint8_t requestId, Answer answer, const std::string& note,
               std::uint8_t turn = 1) {
    // Only the first packet's line carries the note. Line order is packet order, which the
    // client's sequence depends on.
    for (std::size_t i = 0; i < answer.size(); ++i)
        lines.push_back(line(requestId, std::move(answer[i]), i == 0 ? note : "", turn));
}

}  // namespace

std::vector<ScriptLine> demoReturnScriptLines() {
    std::vector<ScriptLine> lines{
        line(ID_PROTOCOL_VERSION, versionReply(kDefaultProtocolVersion),
             "7 ID_PROTOCOL_VERSION: " + kDefaultProtocolVersion.to_string()),
        line(ID_LOGIN, signedIn(Serializer::loginResp), "9 ID_LOGIN: the stored token signs in " + whoNote()),
    };
    // The home request has four answers, told apart by turn: home alone, home with the invite,
    // home with the finished friendly, home alone again. The invite must wait for turn 2 because
    // the giveaway opens on the first.
    lines.push_back(line(ID_HOME, homeReply(), "44 ID_HOME: the home data; the day's giveaway opens"));
    lines.push_back(line(ID_GIVEAWAY_STATE, giveawayStateReply(), "45 ID_GIVEAWAY_STATE: day 4 claimable"));
    lines.push_back(line(ID_GIVEAWAY_CLAIM, giveawayClaimReply(), "46 ID_GIVEAWAY_CLAIM: day 4, 400 coins"));
    addAnswer(lines, ID_HOME, {homeReply(), inviteMessage()},
              "44 ID_HOME, back from the giveaway: the home data, then 27 ID_MATCHMAKE_INVITE: COURTSIDE_KAI "
              "challenges to a friendly of event 501",
              2);
    lines.push_back(line(ID_HOME, homeReply(finishedFriendly()),
                         "44 ID_HOME, back from the team chat: the home data with the friendly finished and scored", 3));
    lines.push_back(line(ID_HOME, homeReply(), "44 ID_HOME, later turns: the home data alone", 4));
    lines.push_back(line(ID_PRESELECT, preselectReply(), "24 ID_PRESELECT: the lineup's cards for event 501"));
    addAnswer(lines, ID_MATCHMAKE, matchmakeAnswer(),
              "25 ID_MATCHMAKE: matched with COURTSIDE_KAI, then 28 ID_GAME_START (seven lots, 100 coins each) and "
              "31 ID_LOT_CHANGES putting the first lot up");
    // Bid n is answered by turn n, 1 to 7. The answer follows from how many bids came before, not
    // from the lot or amount in the request.
    for (int i = 0; i < kLotCount; ++i)
        addAnswer(lines, ID_BID, bidAnswer(i),
                  "34 ID_BID, bid " + std::to_string(i + 1) + ": accepted" +
                      (kLots[i].rivalWins ? ", outbid by the rival" : "") + ", lot sold" +
                      (i + 1 == kLotCount ? ", then ID_GAME_OVER" : ", the next lot up"),
                  static_cast<std::uint8_t>(i + 1));
    lines.push_back(line(ID_EVENT_MATCHUPS, eventMatchupsReply(), "93 ID_EVENT_MATCHUPS: two games of event 501"));
    lines.push_back(line(ID_AVAILABLE_TOURNAMENT, availableTournamentReply(),
                         "82 ID_AVAILABLE_TOURNAMENT: a three-day tournament starting tomorrow; next free play in six "
                         "hours"));
    lines.push_back(line(ID_OPEN_CARD_PACK_SLOT_NOW, openedPacksMessage(),
                         "102 ID_OPEN_CARD_PACK_SLOT_NOW: answered by 53 ID_CARD_PACKS, a rare pack of 150 coins, a "
                         "new card and a duplicate"));
    return lines;
}

// The test compares this text with the committed file as a whole, so a changed header or line
// means writing the file again.
std::string demoReturnScriptText() {
    return "# The demo's second run, the same user returning: the stored token signs in, the day's giveaway,\n"
           "# a friendly invite on the home data, the lineup, matchmaking and the live auction drafted by bids.\n"
           "# Written by vantry-demo-script; regenerate it rather than edit it:\n"
           "#     vantry-demo-script --return > testkit/scripts/demo_return.txt\n"
           "# Format (testkit/script_file.hpp): REQUEST_ID[:TURN] REPLY_ID PAYLOAD_HEX\n" +
           formatScriptLines(demoReturnScriptLines());
}

}  // namespace testkit

#include "testkit/demo_script.hpp"

#include "foundation/semver.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "testkit/scripted_server.hpp"

namespace testkit {

namespace {

// The client's default period (7): the new account is sent to the head-to-head tutorial first,
// and once that is played the home screen goes on to the daily giveaway and the contests.
constexpr std::int32_t kEventPeriod = 7;
constexpr std::int32_t kEventId = 501;
const std::string kEventDate = "2026-01-15";
constexpr std::int32_t kGiveawayDays = 29;
constexpr std::int32_t kClaimableDay = 4;

User demoUser() {
    User user;
    user.id = 1001;
    user.name = "demo_guest";
    user.avatar = 3;
    return user;
}

const std::string kDemoToken = "demo-token-1001";

ScriptLine line(std::uint8_t requestId, torvinet::packet reply, std::string note) {
    return {requestId, std::move(reply), std::move(note)};
}

torvinet::packet signedIn(void (*reply)(bool, torvinet::packet&, ErrorCode&, User&, std::string&)) {
    torvinet::packet p;
    ErrorCode code = ERR_SUCCESS;
    User user = demoUser();
    std::string token = kDemoToken;
    reply(true, p, code, user, token);
    return p;
}

// A slot holding a pack: locked until its unlock starts, then timed, and ready once the timer
// has no seconds left.
CardPackSlot packSlot(std::int32_t slotId, CardPackType type, bool timed, std::int64_t secondsLeft) {
    CardPackSlot slot;
    slot.slotId = slotId;
    slot.pack.type = type;
    slot.timed = timed ? 1 : 0;
    slot.time = secondsLeft;
    return slot;
}

CardPackSlot emptySlot(std::int32_t slotId) {
    CardPackSlot slot;
    slot.slotId = slotId;
    slot.empty = 1;
    return slot;
}

Event demoEvent() { return {.id = kEventId, .name = kEventDate, .kind = 1, .period = kEventPeriod, .time = 3 * 3600, .flag = 0}; }

torvinet::packet homeReply() {
    Rewards wallet{{RewardType::TROPHIES, 120}, {RewardType::COINS, 2500}, {RewardType::STACKS, 40},
                   {RewardType::TICKETS, 2}};
    HomeSummary summary;
    summary.pages = {{{1, 1}, {2, 0}, {3, 2}}};
    // An hour past the baseline: the free-coins collector is half full.
    std::int64_t freeCoinsBase = -3600;
    // The event's time counts down: it starts in three hours.
    std::vector<Event> events{demoEvent()};
    // One slot in each state.
    std::vector<CardPackSlot> slots{packSlot(1, CardPackType::RARE, true, 3600),
                                    packSlot(2, CardPackType::COMMON, true, 0),
                                    packSlot(3, CardPackType::UNCOMMON, false, 0), emptySlot(4)};
    std::uint16_t trainingDuration = 0;
    std::int64_t trainingSecondsLeft = 0;
    EventSummaries finished;
    std::int32_t prizeTournamentId = 0;
    bool flag = false;
    torvinet::packet p;
    Serializer::homeResp(true, p, wallet, summary, freeCoinsBase, events, slots, trainingDuration,
                         trainingSecondsLeft, finished, prizeTournamentId, flag);
    return p;
}

// Coins rising by the day, a pack every seventh day, stacks for the rest of the month.
AnyPrize giveawayPrize(std::int32_t day) {
    AnyPrize prize;
    prize.amount = 100 * day;
    prize.resource = static_cast<std::uint8_t>(RewardType::COINS);
    if (day == kGiveawayDays) {
        prize.amount = 10;
        prize.resource = static_cast<std::uint8_t>(RewardType::STACKS);
    } else if (day % 7 == 0) {
        prize.amount = 1;
        prize.kind = static_cast<std::uint8_t>(CardPackType::UNCOMMON);
    }
    return prize;
}

torvinet::packet giveawayStateReply() {
    std::vector<AnyPrize> prizes;
    for (std::int32_t day = 1; day <= kGiveawayDays; ++day) prizes.push_back(giveawayPrize(day));
    std::uint8_t daysClaimed = kClaimableDay - 1;
    bool canClaim = true;
    std::uint8_t daysLeft = 20;
    // No date: the client stores its own once the day's prize is claimed.
    std::string date;
    torvinet::packet p;
    Serializer::giveawayStateResp(true, p, prizes, daysClaimed, canClaim, daysLeft, date);
    return p;
}

torvinet::packet giveawayClaimReply() {
    ErrorCode code = ERR_SUCCESS;
    AnyPrize prize = giveawayPrize(kClaimableDay);
    std::vector<CardPack> packs;
    Card card;
    torvinet::packet p;
    Serializer::giveawayClaimResp(true, p, code, prize, packs, card);
    return p;
}

struct DemoCard {
    std::uint32_t id;
    PlayerPosition position;
    const char* first;
    const char* last;
    const char* team;
    std::uint8_t level;
    std::uint8_t tier;
    // 0 plays later today, 1 has started, 2 does not play.
    int game;
    std::int64_t coolDown;
    std::uint32_t training;
};

// Guards, forwards and centers of every kind: ready, cooling down, in training, in a game that
// has started, and of teams that do not play today.
constexpr DemoCard kDemoCards[] = {
    {1, PlayerPosition::GUARD, "Rico", "Vance", "BKN", 24, 5, 0, 0, 0},
    {2, PlayerPosition::GUARD, "Tyrell", "Okafor", "SAC", 17, 4, 0, 0, 0},
    {3, PlayerPosition::GUARD, "Devin", "Marsh", "ORL", 12, 3, 0, 1800, 0},
    {4, PlayerPosition::GUARD, "Jalen", "Pike", "DEN", 8, 3, 1, 0, 0},
    {5, PlayerPosition::GUARD, "Cam", "Holloway", "MEM", 3, 2, 0, 0, 0},
    {6, PlayerPosition::GUARD, "Nate", "Rourke", "UTA", 9, 2, 2, 0, 0},
    {7, PlayerPosition::FORWARD, "Marcus", "Idowu", "PHX", 27, 5, 0, 0, 0},
    {8, PlayerPosition::FORWARD, "Andre", "Castellano", "MIA", 14, 4, 0, 0, 0},
    {9, PlayerPosition::FORWARD, "Luka", "Brandt", "CHI", 11, 3, 0, 0, 7},
    {10, PlayerPosition::FORWARD, "Omar", "Sylla", "ATL", 6, 3, 0, 0, 0},
    {11, PlayerPosition::FORWARD, "Theo", "Garrity", "IND", 2, 1, 1, 0, 0},
    {12, PlayerPosition::FORWARD, "Kofi", "Mensah", "TOR", 19, 4, 2, 0, 0},
    {13, PlayerPosition::CENTER, "Viktor", "Lund", "MIL", 21, 5, 0, 0, 0},
    {14, PlayerPosition::CENTER, "Dario", "Bell", "HOU", 7, 2, 0, 0, 0},
    {15, PlayerPosition::CENTER, "Isaac", "Frye", "POR", 4, 2, 2, 0, 0},
};

torvinet::packet preselectReply() {
    Event event = demoEvent();
    LotMap upcoming;
    LotMap started;
    std::vector<Card> cards;
    for (const DemoCard& d : kDemoCards) {
        Card card;
        card.protoId = static_cast<std::int32_t>(d.id) + 100;
        card.teamAbbreviation = d.team;
        card.athlete.lotId = static_cast<std::int32_t>(d.id) + 900;
        card.athlete.firstName = d.first;
        card.athlete.lastName = d.last;
        card.athlete.tier = static_cast<PlayerTier>(d.tier);
        card.athlete.position = d.position;
        card.cardId = d.id;
        card.level = d.level;
        card.coolDown = d.coolDown;
        card.training = d.training;
        cards.push_back(card);
        Lot lot;
        static_cast<LotBase&>(lot) = card.athlete;
        if (d.game == 0) upcoming.emplace(lot.lotId, lot);
        if (d.game == 1) started.emplace(lot.lotId, lot);
    }
    bool bonusSlotFree = true;
    LevelWins levelWins{{UserRank::ROOKIE, 1}};
    torvinet::packet p;
    Serializer::preselectResp(true, p, event, upcoming, started, cards, bonusSlotFree, levelWins);
    return p;
}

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

}  // namespace

std::vector<ScriptLine> demoScriptLines() {
    const std::string who = "user " + std::to_string(demoUser().id) + " \"" + demoUser().name + "\", token \"" +
                            kDemoToken + "\"";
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
    };
}

std::string demoScriptText() {
    return "# The demo's scripted server: start-up, sign-in, the home screen, the head-to-head tutorial,\n"
           "# the daily giveaway, the game-mode chooser and the lineup.\n"
           "# Written by vantry-demo-script; regenerate it rather than edit it:\n"
           "#     vantry-demo-script > testkit/scripts/demo.txt\n"
           "# Format (testkit/script_file.hpp): REQUEST_ID REPLY_ID PAYLOAD_HEX\n" +
           formatScriptLines(demoScriptLines());
}

}  // namespace testkit

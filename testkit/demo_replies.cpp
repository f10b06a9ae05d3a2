/*
 * Builds the server's side of a demo: ready-made packets for signing in, the home screen, card
 * selection, the giveaway, matchups, opened packs and a tournament. Each function fills local
 * values and passes them to the client's own serializer in its writing direction, so the replies
 * keep the layout the client expects. The values are fixed, and some replies depend on one
 * another: the user, the event and the giveaway prizes each come from one helper, which keeps the
 * replies that mention them in step.
 */
#include "testkit/demo_replies.hpp"

#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "protocol/serializer_messages_social.hpp"

namespace testkit::demo {

namespace {

constexpr std::int32_t kGiveawayDays = 29;
// The next day to claim: the state reply reports the three days before it as claimed, and the
// claim reply pays this one.
constexpr std::int32_t kClaimableDay = 4;

// A slot holding a pack: locked until its unlock starts, then timed, and ready once the timer
// has no seconds left.
CardPackSlot packSlot(std::int32_t slotId, CardPackType type, bool timed, std::int64_t secondsLeft) {
    CardPackSlot slot;
    slot.slotId = slotId;
    slot.pack.type = type;
    // The two values together give the state: true with 3600 is running, true with 0 is ready,
    // false with 0 is still locked.
    slot.timed = timed ? 1 : 0;
    slot.time = secondsLeft;
    return slot;
}

// Only the id and the empty mark are set; the pack and the timer keep their defaults.
CardPackSlot emptySlot(std::int32_t slotId) {
    CardPackSlot slot;
    slot.slotId = slotId;
    slot.empty = 1;
    return slot;
}

// Plain values and string literals only, which lets the table be constexpr; demoCards() makes a
// full Card from each row.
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

// Coins rising by the day, a pack every seventh day, stacks for the rest of the month.
AnyPrize giveawayPrize(std::int32_t day) {
    // Day 4 pays 400 coins, days 7, 14, 21 and 28 one pack each, and day 29 ten stacks.
    AnyPrize prize;
    prize.amount = 100 * day;
    prize.resource = static_cast<std::uint8_t>(RewardType::COINS);
    // Tested before the weekly pack, so the last day keeps its stacks even if the month is given a
    // length that divides by seven.
    if (day == kGiveawayDays) {
        prize.amount = 10;
        prize.resource = static_cast<std::uint8_t>(RewardType::STACKS);
    } else if (day % 7 == 0) {
        // One pack, not a sum of coins: the amount is replaced, and the kind is set here and in no
        // other branch.
        prize.amount = 1;
        prize.kind = static_cast<std::uint8_t>(CardPackType::UNCOMMON);
    }
    return prize;
}

}  // namespace

// The one source of the demo identity, used by both the sign-in reply and whoNote(), so the note
// cannot differ from what is sent.
User demoUser() {
    User user;
    user.id = 1001;
    user.name = "demo_guest";
    user.avatar = 3;
    return user;
}

std::string whoNote() {
    return "user " + std::to_string(demoUser().id) + " \"" + demoUser().name + "\", token \"" + kDemoToken + "\"";
}

ScriptLine line(std::uint8_t requestId, torvinet::packet reply, std::string note, std::uint8_t turn) {
    return {requestId, std::move(reply), std::move(note), turn};
}

// Takes the serializer as an argument, so any sign-in reply with this signature can be filled with
// the same user and token. The values are locals because the signature wants references it could
// also write to.
torvinet::packet signedIn(void (*reply)(bool, torvinet::packet&, ErrorCode&, User&, std::string&)) {
    torvinet::packet p;
    ErrorCode code = ERR_SUCCESS;
    User user = demoUser();
    std::string token = kDemoToken;
    reply(true, p, code, user, token);
    return p;
}

// Three hours, 10800 seconds. The home and card selection replies both use this event, so they
// agree on its id and start.
Event demoEvent() { return {.id = kEventId, .name = kEventDate, .kind = 1, .period = kEventPeriod, .time = 3 * 3600, .flag = 0}; }

torvinet::packet homeReply(EventSummaries finished) {
    // The 120 trophies also set the rank behind the duplicate bonus in openedPacksMessage();
    // change them together.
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
    std::int32_t prizeTournamentId = 0;
    bool flag = false;
    torvinet::packet p;
    Serializer::homeResp(true, p, wallet, summary, freeCoinsBase, events, slots, trainingDuration,
                         trainingSecondsLeft, finished, prizeTournamentId, flag);
    return p;
}

std::vector<Card> demoCards() {
    std::vector<Card> cards;
    for (const DemoCard& d : kDemoCards) {
        Card card;
        // Fixed offsets keep the kinds of id apart: row 1 gets card 1, proto 101 and lot 901, so
        // an id used in the wrong place finds no match among these cards.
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
        // Added in table order, one card for each row; preselectReply() relies on that.
        cards.push_back(card);
    }
    return cards;
}

torvinet::packet preselectReply() {
    Event event = demoEvent();
    LotMap upcoming;
    LotMap started;
    std::vector<Card> cards = demoCards();
    // The same index is used for the cards and for the table, which holds because demoCards()
    // keeps the rows' order and number.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Lot lot;
        // Copies the part that a lot shares with the card's athlete; the other fields of the lot
        // keep their defaults.
        static_cast<LotBase&>(lot) = cards[i].athlete;
        // A card whose team does not play goes into neither map, as with cards 6, 12 and 15. A
        // card that is cooling down is still listed: card 3 is among the upcoming lots.
        if (kDemoCards[i].game == 0) upcoming.emplace(lot.lotId, lot);
        if (kDemoCards[i].game == 1) started.emplace(lot.lotId, lot);
    }
    bool bonusSlotFree = true;
    LevelWins levelWins{{UserRank::ROOKIE, 1}};
    torvinet::packet p;
    Serializer::preselectResp(true, p, event, upcoming, started, cards, bonusSlotFree, levelWins);
    return p;
}

torvinet::packet giveawayStateReply() {
    std::vector<AnyPrize> prizes;
    // Days count from 1 and include the last, so the prize of day n is at index n - 1.
    for (std::int32_t day = 1; day <= kGiveawayDays; ++day) prizes.push_back(giveawayPrize(day));
    // 4 - 1 = 3 days claimed, and with canClaim set, day 4 is the one on offer.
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
    // Made by the same helper as the list in the state reply, so the claim pays the 400 coins
    // shown for day 4.
    AnyPrize prize = giveawayPrize(kClaimableDay);
    // The packs and the card stay empty because this day pays coins. If the claimable day moves to
    // a pack day, they need contents.
    std::vector<CardPack> packs;
    Card card;
    torvinet::packet p;
    Serializer::giveawayClaimResp(true, p, code, prize, packs, card);
    return p;
}

torvinet::packet eventMatchupsReply() {
    // The id of the demo event, so the matchups belong to the event in the home reply.
    std::int32_t eventId = kEventId;
    std::vector<TimedMatchup> matchups{{"7:30 PM", {"BKN", "@", "MIL", 1, 2}}, {"8:00 PM", {"LAL", "@", "PHX", 3, 4}}};
    torvinet::packet p;
    Serializer::eventMatchupsResp(true, p, eventId, matchups);
    return p;
}

namespace {

// Cards from packs, with their own lot offset: card 71 gets proto 171 and lot 571, clear of the
// lots 901 to 915 of the demo cards. The team and position are the same for each.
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

}  // namespace

// The timed slot opened at once: coins, a new card and a duplicate whose XP already holds its
// bonus (a three-star card at the rank of the demo's 120 trophies: 1500 + 500).
torvinet::packet openedPacksMessage() {
    // The veteran's 17000 XP is the total after the bonus: 15000 before it, plus 2000.
    std::vector<CardPack> packs{{UserRank::SEMI_PRO, CardPackType::RARE, Rewards{{RewardType::COINS, 150}},
                                 {demoCard(71, "Demo", "Rookie", 2, 1, 0), demoCard(72, "Demo", "Veteran", 3, 12, 17000)}}};
    torvinet::packet p;
    Serializer::cardPacksResp(true, p, packs);
    return p;
}

// A three-day tournament that starts tomorrow, so the chooser opens on the challenge page.
torvinet::packet availableTournamentReply() {
    Tournament tournament;
    tournament.id = 3;
    // Gives ids 601 to 603, names ending in 16, 17 and 18, and starts 24, 48 and 72 hours ahead.
    // The day is built from one digit, so 6 + day must stay below 10: four days fit, a fifth would
    // spoil the name.
    for (std::int32_t day = 0; day < 3; ++day)
        tournament.events.push_back({.id = 601 + day, .name = "2026-01-1" + std::to_string(6 + day), .kind = 2,
                                     .period = kEventPeriod, .time = (24 + 24 * day) * 3600, .flag = 0});
    tournament.tiers = {{1, "OPEN", 0, 0, 128}};
    // Has to match the id of a tier in the list above, which holds only tier 1.
    tournament.userTierId = 1;
    std::int64_t secondsToFreePlay = 6 * 3600;
    torvinet::packet p;
    Serializer::availableTournamentResp(true, p, tournament, secondsToFreePlay);
    return p;
}

}  // namespace testkit::demo

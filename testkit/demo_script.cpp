#include "testkit/demo_script.hpp"

#include "foundation/semver.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "testkit/scripted_server.hpp"

namespace testkit {

namespace {

// The period after the client's default one (7): a new account's tutorial starts only with an
// event of the active period, so the demo goes on from the home screen to the daily giveaway.
constexpr std::int32_t kEventPeriod = 8;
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

torvinet::packet homeReply() {
    Rewards wallet{{RewardType::TROPHIES, 120}, {RewardType::COINS, 2500}, {RewardType::STACKS, 40},
                   {RewardType::TICKETS, 2}};
    HomeSummary summary;
    summary.pages = {{{1, 1}, {2, 0}, {3, 2}}};
    // An hour past the baseline: the free-coins collector is half full.
    std::int64_t freeCoinsBase = -3600;
    // The event's time counts down: it starts in three hours.
    std::vector<Event> events{{.id = 501, .name = "2026-01-15", .kind = 1, .period = kEventPeriod,
                               .time = 3 * 3600, .flag = 0}};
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
             "44 ID_HOME: 120 trophies, 2500 coins, 40 stacks, 2 tickets; one event of period 8; "
             "pack slots unlocking, ready, locked and empty; nothing to collect"),
        line(ID_GIVEAWAY_STATE, giveawayStateReply(),
             "45 ID_GIVEAWAY_STATE: 29 days, 3 claimed, day 4 claimable, 20 days left"),
        line(ID_GIVEAWAY_CLAIM, giveawayClaimReply(), "46 ID_GIVEAWAY_CLAIM: day 4, 400 coins"),
    };
}

std::string demoScriptText() {
    return "# The demo's scripted server: start-up, sign-in, the home screen and the daily giveaway.\n"
           "# Written by vantry-demo-script; regenerate it rather than edit it:\n"
           "#     vantry-demo-script > testkit/scripts/demo.txt\n"
           "# Format (testkit/script_file.hpp): REQUEST_ID REPLY_ID PAYLOAD_HEX\n" +
           formatScriptLines(demoScriptLines());
}

}  // namespace testkit

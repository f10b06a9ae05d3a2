#pragma once

#include <cstdint>
#include <string>

#include "protocol/error_code.hpp"
#include "protocol/wire_records_contest.hpp"
#include "testkit/script_file.hpp"

// The pieces both runs of the demo share: the demo user, its sign-in, the home data and the
// lineup's cards.
namespace testkit::demo {

// The client's default period (7): the new account is sent to the head-to-head tutorial first,
// and once that is played the home screen goes on to the daily giveaway and the contests.
inline constexpr std::int32_t kEventPeriod = 7;
inline constexpr std::int32_t kEventId = 501;
inline const std::string kEventDate = "2026-01-15";
inline const std::string kDemoToken = "demo-token-1001";

User demoUser();
// "user 1001 "demo_guest", token "..."" for the script's notes.
std::string whoNote();
ScriptLine line(std::uint8_t requestId, torvinet::packet reply, std::string note, std::uint8_t turn = 1);
torvinet::packet signedIn(void (*reply)(bool, torvinet::packet&, ErrorCode&, User&, std::string&));
Event demoEvent();
// The wallet, one event of the active period, a pack slot in each state, and these finished
// events to replay.
torvinet::packet homeReply(EventSummaries finished = {});
// The demo user's fifteen cards: guards, forwards and centers of every state.
std::vector<Card> demoCards();
// Those cards for the lineup of the demo's event.
torvinet::packet preselectReply();
// The daily giveaway: 29 days, 3 claimed, day 4 claimable; its claim pays day 4's 400 coins.
torvinet::packet giveawayStateReply();
torvinet::packet giveawayClaimReply();
// A three-day tournament that starts tomorrow, so the chooser opens on the challenge page.
torvinet::packet availableTournamentReply();
// The timed pack slot opened at once: a rare pack of coins, a new card and a duplicate.
torvinet::packet openedPacksMessage();
// Two games of the demo's event, for a first results screen.
torvinet::packet eventMatchupsReply();

}  // namespace testkit::demo

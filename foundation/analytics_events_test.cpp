/*
 * Checks events both as the request bodies a loopback listener catches and as payload objects
 * built directly. Posted events must match golden files byte for byte. The listener reports only
 * the first request, so silence is proved by posting a marker event after the calls that must stay
 * silent: if the marker arrives first, nothing went out before it. The fixture's user id, wallet
 * and sport are read while an event is built, so they have to be set before it is fired.
 */
#include <iterator>
#include <string>
#include <vector>

#include "foundation/analytics_payloads.hpp"
#include "foundation/analytics_test_support.hpp"

namespace {

const char* const kMarker = "marker";

// Goes straight to send, past the checks that navigate and ftue make, so no stored flag can hold
// it back.
void sendMarker() {
    Analytics::send(Analytics::prep(kMarker, 0));
}

// Unwraps the posted body, whose `events` array holds the event as its first element.
picojson::object parsed(const std::string& body) {
    picojson::value value;
    // picojson returns its error as text, empty on success; a request that never came gives an
    // empty body and fails here.
    std::string error = picojson::parse(value, body);
    EXPECT_EQ(error, "") << body;
    return value.get("events").get(0).get<picojson::object>();
}

struct PostedCase {
    const char* golden;
    // These three values are copied into the fixture before `fire` runs.
    std::int32_t userId;
    Rewards wallet;
    Sport sport;
    std::function<void()> fire;
};

TEST_F(AnalyticsTest, PostedEventsReachTheServiceExactlyAsTheGoldens) {
    const Rewards full{{RewardType::TROPHIES, 250}, {RewardType::COINS, 1200}, {RewardType::STACKS, 35}};
    // The wallets hold all reported currencies, none, or only coins beside tickets, which events
    // do not carry; the missing ones must still go out as 0. The team names put quotes and a UTF-8
    // letter through the JSON writer. Step 1 is posted because the fixture's fresh store counts as
    // first-time.
    const PostedCase cases[] = {
        {"nav_home.json", 12345, full, Sport::NBA, [] { Analytics::navigate(1); }},
        {"nav_shop_empty_wallet.json", 12345, {}, Sport::MLB, [] { Analytics::navigate(14); }},
        {"nav_global_chat_partial_wallet.json", 12345, {{RewardType::COINS, 80}, {RewardType::TICKETS, 3}},
         Sport::NFL, [] { Analytics::navigate(15); }},
        {"ftue_before_sign_in.json", 0, full, Sport::NBA, [] { Analytics::ftue(1); }},
        {"buy_cdpck.json", 12345, full, Sport::NBA,
         [] { Analytics::buy_cardpack(CardPackType::EPIC, {90001}, {PlayerTier{5}, PlayerTier{3}, PlayerTier{1}}); }},
        {"merge_cards.json", 12345, full, Sport::NBA, [] { Analytics::merge_cards(77, {1234}); }},
        {"team_change.json", 12345, full, Sport::NBA,
         [] { Analytics::team_change("The \"Hoops\"", 1500, "\xc3\x9cnited", 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        // The installed context reads these members through `this`, so assigning them is enough
        // and it need not be installed again.
        userId = c.userId;
        wallet = c.wallet;
        sport = c.sport;
        EXPECT_EQ(bodyOf(firstRequest(c.fire)), golden(c.golden));
    }
}

TEST_F(AnalyticsTest, DroppedEventsBuildTheGoldensWithoutPosting) {
    GameResultRecord result;
    result.player_id_opp = 99;
    result.match_id = 5555;
    result.card_id = {11, 12};
    result.card_lot_id = {301, 302};
    result.card_level = {3, 30};
    result.card_opp_id = {21};
    result.card_opp_lot_id = {401};
    result.card_opp_level = {7};
    result.lot_id = {301, 401};
    result.lot_prices = {120, 95};

    // Built through AnalyticsPayload, since the Analytics calls of the same events return nothing
    // and post nothing.
    const struct {
        const char* golden;
        picojson::object event;
    } cases[] = {
        {"currency_flow.json", AnalyticsPayload::currencyFlow(2, 0, -500, 11, 0, 0, 0, CardTier::FLAT)},
        {"watch_ad.json", AnalyticsPayload::watchAd(25)},
        {"train_assist_req.json", AnalyticsPayload::trainAssistReq()},
        {"train_assist_resp.json", AnalyticsPayload::trainAssistResp(4321)},
        {"match_end.json", AnalyticsPayload::matchEnd(result)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        EXPECT_EQ(Analytics::body(c.event), golden(c.golden));
    }

    std::string request = firstRequest([&] {
        // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would
        // never end.
        for (int screen = 0; screen <= 255; ++screen) {
            if (screen != 1 && screen != 14 && screen != 15) Analytics::navigate(NavScreen(screen));
        }
        Analytics::currency_flow(2, 0, -500, 11, 0, 0, 0, CardTier::FLAT);
        Analytics::watch_ad(25);
        Analytics::train_assist_req();
        Analytics::train_assist_resp(4321);
        Analytics::match_end(result);
        // Must stay last: any earlier call that posted would reach the listener before it and show
        // another event name.
        sendMarker();
    });
    EXPECT_EQ(parsed(bodyOf(request)).at("event_name").get<std::string>(), kMarker);
}

struct FtueStep {
    FTUE step;
    bool posted;
};

TEST_F(AnalyticsTest, FirstTimeStepsStopAfterTheStepsThatEndTheFirstTime) {
    // In the first flow step 0 is itself posted and then clears the flag, so 9, 12 and a second 0
    // are dropped, while 13 and 18 lie above the limit of 12 and go out regardless. Step 11 does
    // the same in the second flow. Step 12 is the last one checked against the flag but does not
    // clear it.
    const struct {
        const char* name;
        std::vector<FtueStep> steps;
        bool stillFirstTime;
    } flows[] = {
        {"a device that needs no tutorial",
         {{1, true}, {2, true}, {0, true}, {9, false}, {12, false}, {0, false}, {13, true}, {18, true}},
         false},
        {"the first game's results", {{3, true}, {10, true}, {11, true}, {4, false}, {11, false}, {21, true}}, false},
        {"steps that keep the first time going", {{7, true}, {9, true}, {12, true}, {20, true}, {9, true}}, true},
    };
    for (const auto& flow : flows) {
        SCOPED_TRACE(flow.name);
        // The flag outlives a flow in the store, so each flow has to switch it on again; within a
        // flow it carries over from step to step, which makes their order matter.
        engine::KeyValueStore::instance().setBool("isFTU", true);
        for (const auto& [step, posted] : flow.steps) {
            SCOPED_TRACE(int(step));
            picojson::object event = parsed(bodyOf(firstRequest([&] {
                Analytics::ftue(step);
                // A dropped step would leave the listener with nothing to catch, so the marker is
                // sent in its place.
                if (!posted) sendMarker();
            })));
            if (posted) {
                EXPECT_EQ(event.at("step_id").get<double>(), step);
            } else {
                EXPECT_EQ(event.at("event_name").get<std::string>(), kMarker);
            }
        }
        EXPECT_EQ(engine::KeyValueStore::instance().getBool("isFTU", true), flow.stillFirstTime);
    }
}

TEST_F(AnalyticsTest, IndexedFieldsFollowTheContainersOrder) {
    const IdSet cards{501, 502, 503};
    auto pack = AnalyticsPayload::buyCardpack(CardPackType::COMMON, cards, {PlayerTier{4}, PlayerTier{2}, PlayerTier{5}});
    std::size_t index = 0;
    // Walks the set itself to get the expected order, so the test holds whatever order IdSet
    // keeps.
    for (std::int32_t id : cards) {
        EXPECT_EQ(pack.at("card_id" + std::to_string(index++)).get<double>(), id);
    }
    // The tiers are given unsorted as 4, 2, 5 and must keep that order.
    EXPECT_EQ(pack.at("star_rating0").get<double>(), 4);
    EXPECT_EQ(pack.at("star_rating1").get<double>(), 2);
    EXPECT_EQ(pack.at("star_rating2").get<double>(), 5);
    EXPECT_EQ(pack.count("card_id3") + pack.count("star_rating3"), 0u);

    const IdSet merged{8, 9};
    auto merge = AnalyticsPayload::mergeCards(77, merged);
    EXPECT_EQ(merge.at("dst").get<double>(), 77);
    EXPECT_EQ(merge.at("src0").get<double>(), *merged.begin());
    EXPECT_EQ(merge.at("src1").get<double>(), *std::next(merged.begin()));

    // Empty containers must add no numbered field at all, not even one with index 0.
    auto empty = AnalyticsPayload::buyCardpack(CardPackType::RARE, {}, {});
    for (const auto& [field, value] : empty) {
        EXPECT_FALSE(field.starts_with("card_id") || field.starts_with("star_rating")) << field;
    }
}

}  // namespace

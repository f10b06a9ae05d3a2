/*
 * Turns finished events into replay groups and works out each group's step and trophies. A group
 * comes into being together with its first game, so the groups made here are never empty, which
 * the sort key relies on. The style order table is both filter and sort rank: styles missing from
 * it are dropped before grouping, so the later lookup always finds its entry.
 */
#include "collection/crate_collect_groups.hpp"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "foundation/saturating.hpp"

namespace {

// By GameStyle - 1.
constexpr std::array<CollectStep, 5> kCollectSteps{kCollectStepBattle, kCollectStepFriendly, kCollectStepNone,
                                                   kCollectStepTournament, kCollectStepHeadToHead};

// Needs a group with at least one game; getCollectStep checks for that first.
GameStyle styleOf(const EventSummary& group) { return group.games.front().style; }

}  // namespace

const std::map<GameStyle, int> kCollectStyleOrder{
    {GAME_STYLE_HEAD_TO_HEAD, 1},
    {GAME_STYLE_EXHIBITION, 2},
    {GAME_STYLE_TOURNAMENT, 3},
    {GAME_STYLE_FRIENDLY, 4},
};

const std::map<GameStyle, std::string> kCollectStyleTitles{
    {GAME_STYLE_HEAD_TO_HEAD, "CHALLENGE MODE: 5v5"},
    {GAME_STYLE_EXHIBITION, "CHALLENGE MODE: BATTLE"},
    {GAME_STYLE_TOURNAMENT, "TOURNAMENT MODE"},
    {GAME_STYLE_FRIENDLY, "FRIENDLY GAME"},
};

std::vector<EventSummary> splitEventSummaries(const EventSummaries& finished) {
    std::map<std::pair<std::int32_t, GameStyle>, EventSummary> byEventAndStyle;
    for (const auto& [eventKey, summary] : finished) {
        for (const GameSummary& game : summary.games) {
            if (!kCollectStyleOrder.contains(game.style)) continue;
            // The first game of an event and style creates the group, and later ones join it in
            // their original order. An event with 5v5 and battle games thus yields two groups,
            // both carrying its event and crate.
            EventSummary& group = byEventAndStyle[{eventKey, game.style}];
            group.event = summary.event;
            group.crate = summary.crate;
            group.games.push_back(game);
        }
    }
    std::vector<EventSummary> groups;
    groups.reserve(byEventAndStyle.size());
    for (auto& [key, group] : byEventAndStyle) groups.push_back(std::move(group));
    const auto replayKey = [](const EventSummary& group) {
        return std::make_tuple(group.event.time, group.event.id, kCollectStyleOrder.at(styleOf(group)));
    };
    // Groups that tie on time, id and style keep the map's key order.
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const EventSummary& a, const EventSummary& b) { return replayKey(a) < replayKey(b); });
    return groups;
}

CollectStep getCollectStep(const EventSummary& group) {
    if (group.games.empty()) return kCollectStepNone;
    const int style = styleOf(group);
    // The bounds check comes before the table lookup: style 5 reads index 4, the head-to-head
    // step, while 0 and 6 give no step.
    if (style < 1 || style > static_cast<int>(kCollectSteps.size())) return kCollectStepNone;
    return kCollectSteps[static_cast<std::size_t>(style - 1)];
}

bool countsTrophies(CollectStep step) { return step == kCollectStepHeadToHead || step == kCollectStepBattle; }

std::int32_t getTotalTrophies(const EventSummary& group, std::int32_t userId) {
    // Summed in 64 bits so that many games cannot overflow before the final narrowing.
    std::int64_t total = 0;
    for (const GameSummary& game : group.games)
        if (auto user = game.users.find(userId); user != game.users.end())
            total += amountOf(user->second.rewards, RewardType::TROPHIES);
    return saturate<std::int32_t>(total);
}

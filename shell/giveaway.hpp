#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/networked_layer.hpp"
#include "protocol/wire_records_prizes.hpp"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A calendar day's look: claimed, claimable now, coming this month, or coming after the
// monthly reset (faded).
enum class ClaimState : std::uint8_t { CLAIMED = 0, CLAIM_NOW = 1, UPCOMING = 2, AFTER_RESET = 3 };

// The daily login-reward calendar: 28 day tiles and a wide 29th for the rest of the month.
// Touching today's tile claims it; the prize then leads home or to the pack reveal.
class Giveaway : public NetworkedLayer {
public:
    static constexpr int kTagSpinner = 0;
    static constexpr int kDaysInGrid = 28;
    static constexpr int kLastDay = 28;

    static Giveaway* create();

    bool init() override;
    void processNetwork(torvinet::packet& packet) override;

    void setGiveaways(const std::vector<AnyPrize>& prizes, std::uint8_t daysClaimed, bool canClaim,
                      std::uint8_t daysLeft);
    // May make the day the claimable one.
    ClaimState getClaimState(int day, std::uint8_t daysClaimed, bool canClaim, std::uint8_t daysLeft);
    void addPrizeInfo(int day, const AnyPrize& prize, ClaimState state);

    std::string date;
    std::int32_t claimableIndex = -1;
    std::vector<engine::Sprite*> tiles;

protected:
    ~Giveaway() override = default;

private:
    void onState(torvinet::packet& packet);
    void onClaim(torvinet::packet& packet);
    void claimIfOnTile(const engine::Vec2& location);
    void addBackButton();
    void addTile(int day, ClaimState state, const engine::Vec2& at);
    void addDayLabel(int day, ClaimState state, const engine::Vec2& at);
    void addInfoLines(std::uint8_t daysLeft);
    void listenForTheClaim();

    // Holds everything setGiveaways draws, so that a later state reply replaces it.
    engine::Node* calendar = nullptr;
};

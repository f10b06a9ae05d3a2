#pragma once

#include <array>
#include <string>

#include "client/networked_layer.hpp"
#include "foundation/constants_enums.hpp"

namespace engine {
class Label;
class Layer;
class Sprite;
}  // namespace engine
class UserDetails;

// The pop-up that closes the post-event replay: the rank the user had, the trophies counting up
// to the wallet's, the rank reached and the one after it, or how many trophies are missing.
// It remembers the rank reached for the lineup and unlocks the achievement of ranks 1 to 5. The
// first tap after the count-up goes home. It sends nothing and ignores every packet.
class PostEventProgress : public NetworkedLayer {
public:
    // By rank; none for ROOKIE. Play Games ids of the build's own configuration.
    static const std::array<std::string, 6> kRankAchievementIds;

    static PostEventProgress* create();
    bool init() override;
    void processNetwork(torvinet::packet&) override {}

    // Builds and starts the content; called once, right after create.
    void setTrophies(UserRank previous, UserRank current);

    bool isReady() const { return ready; }
    float getCountStart() const { return countStart; }
    engine::Label* getRankLabel() const { return rankLabel; }
    engine::Label* getCountLabel() const { return countLabel; }
    engine::Label* getEarnLabel() const { return earnLabel; }
    engine::Layer* getNextRankLayer() const { return nextRankLayer; }
    engine::Sprite* getPopup() const { return popup; }
    engine::Sprite* getTrophyIcon() const { return trophyIcon; }

protected:
    ~PostEventProgress() override = default;

private:
    void onTouch();
    void addEarnLine(UserRank current, int trophies);
    void placeIcon();

    UserDetails* walletBar = nullptr;
    engine::Sprite* popup = nullptr;
    engine::Label* rankLabel = nullptr;
    engine::Label* countLabel = nullptr;
    engine::Label* earnLabel = nullptr;
    engine::Sprite* trophyIcon = nullptr;
    engine::Layer* nextRankLayer = nullptr;
    float countStart = 0;
    bool ready = false;
    // Home is asked for once: the replacement only takes effect on the next frame.
    bool leaving = false;
};

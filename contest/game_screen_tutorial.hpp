#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "contest/game_screen.hpp"
#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"
#include "foundation/records_games.hpp"
#include "protocol/wire_records_contest.hpp"

namespace engine {
class Button;
class Node;
class Sprite;
}  // namespace engine

// The scripted first auction: one lot against a built-in bot, played on the client alone. It
// teaches bidding, the weapon cards and a lot's warning, then sends the user into a live contest.
// Nothing reaches the server until the final NEXT.
class GameScreenTutorial : public GameScreen {
public:
    enum Lesson : int { BIDDING = 0, WEAPONS = 1, WARNING = 2, FINISHED = 3 };

    static constexpr std::int32_t kOpeningPrice = 80;
    static constexpr std::int32_t kPriceStep = 30;

    static GameScreenTutorial* create(const std::vector<Card>& cards, const MatchmakeKey& key);
    static GameScreenTutorial* create();

    bool init() override;

    // The one-lot game against the bot, the given cards as the user's lineup.
    static Game getGame(const std::vector<Card>& cards);
    using GameScreen::getGame;

    void bidReq() override;
    void reqPlayCard(Powerup& powerup) override;
    void updateEnergyV() override;

    void showWeaponsTutorials(PowerupType type);
    void showWarningTutorial();

    int getLesson() const { return lesson; }
    std::int32_t getPrice() const { return price; }
    int getBidCount() const { return bidCount; }
    std::int32_t getBotId() const { return botId; }
    std::int32_t getLotId() const { return lotId; }
    const std::set<PowerupType>& getWeaponsToTeach() const { return weaponsToTeach; }

    std::vector<Card> lineupCards;
    MatchmakeKey contestKey;

protected:
    ~GameScreenTutorial() override = default;

private:
    void buildHints();
    void tickEnergy();
    void showPlayerBidPanel();
    void closePlayerBidPanel();
    void botBids();
    void startWeaponLesson();
    void pointAtNextWeapon();
    void showFinalPanel();
    void leave();
    // A full-screen picture above everything that keeps the touches, with a NEXT button.
    engine::Node* addLessonPanel(const std::string& picture, float nextY, void (GameScreenTutorial::*onNext)());
    engine::Node* energyGroup() const;
    engine::Node* lotsBillboard() const;

    std::int32_t lotId = 0;
    std::int32_t botId = 0;
    std::int32_t highBidder = 0;
    std::int32_t price = kOpeningPrice;
    int bidCount = 0;
    int lesson = BIDDING;
    bool bidHintShown = false;
    bool warningShown = false;
    std::set<PowerupType> weaponsToTeach{PowerupType::FREEZEOUT, PowerupType::FIFTY_BUCKS, PowerupType::SHIELD};

    engine::Sprite* bidHint = nullptr;
    engine::Sprite* bidArrow = nullptr;
    engine::Sprite* deckHint = nullptr;
    engine::Sprite* weaponArrow = nullptr;
    engine::Node* playerBidPanel = nullptr;
};

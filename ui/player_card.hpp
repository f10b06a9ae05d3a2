#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/widgets/button.hpp"
#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"

namespace engine {
class LoadingBar;
class Sprite;
}  // namespace engine

// An owned athlete card wherever cards are shown: photo, star panel, level, position, names, an
// XP bar and an overlay for the card's condition with a live countdown. Main thread only.
class PlayerCard : public engine::Button {
public:
    enum class CardState : std::int32_t { NONE = 0, COOLDOWN = 1, TRAINING = 2, TRAINED = 3, OFF_DAY = 4, PLAYING = 5 };

    static PlayerCard* create();
    static PlayerCard* create(const Card& card, std::uint64_t fetchTime, bool levelBar, bool state);

    // Rebuilds the widget for the record; fetchedAt 0 means now. The record's cool-down counts
    // from fetchedAt.
    void setCard(const Card& record, std::uint64_t fetchedAt);
    const Card& getCard() const { return card; }

    void setState(CardState next);
    CardState getState() const { return state; }
    // Whole seconds, never negative.
    std::int64_t getCooldownRemaining() const;

    // Animates the XP bar by the gain over about a second.
    void addXP(int xp);
    void animateDuplicateCard(UserRank rank);
    // Marks a full bar.
    void cardXPIncreased();
    void showLevelBar(bool on);

    // "xp into the level/span of the level"; "MAX LEVEL!" from level 30, empty for level 0.
    static std::string getProgress(std::uint8_t level, int xp);
    // Bar percentages at the card's level, whole percents.
    int getAdjustedXP(int xp) const;
    int getAdjustedAdditionXP(int gain) const;

    // The countdown's once-a-second tick.
    using engine::Button::update;
    void update();
    // "cdid_<card id>": the XP in decimal and then one byte of the level.
    void storeCardData();

    std::function<void()> tapCallback;
    // A cooling card offers the speed-up; cleared by setCard.
    bool showSpeedUp = false;
    bool stateOn = false;

protected:
    ~PlayerCard() override = default;

private:
    void installTapDetection();
    void addStarPanelAndLabels();
    void addXPBar();
    void addNames();
    void greyOut();
    void applyInitialState();
    void loadPhotoOnNextStep();
    void showPhoto();
    void showOverlay();
    void showCountdown(engine::Node& overlay);
    void stopCountdown();
    void removeOverlayOf(CardState shown);
    void redrawStarPanel(bool byPlayerTier);
    engine::Vec2 worldPosition() const;

    engine::Vec2 touchStart;
    std::uint64_t fetchTime = 0;
    Card card;
    engine::Sprite* picture = nullptr;
    engine::Sprite* starPanel = nullptr;
    engine::LoadingBar* xpBar = nullptr;
    CardState state = CardState::NONE;
    bool levelBarOn = false;
};

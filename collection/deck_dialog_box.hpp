#pragma once

#include <functional>

#include "engine/scene.hpp"
#include "foundation/records_cards.hpp"
#include "protocol/messages_contests.hpp"

namespace engine {
class Button;
class Label;
class Node;
class Sprite;
}  // namespace engine
class CustDialogBox;
class DeckPlayerScreen;
class PlayerCard;

// The deck screen's card dialog: one of the user's cards with its boost, its place in its
// tier, its XP and the athlete's recent fantasy points, and the sell and level-up actions.
// Its replies reach the deck screen, which calls back into it. While shown it takes every
// touch its own widgets do not. It carries the shown card's id as its name.
class DeckDialogBox : public engine::Layer {
public:
    // Children of the dialog and of the card holder.
    static constexpr int kTagFlash = 3;
    static constexpr int kTagPreviewCard = 0;

    static DeckDialogBox* create();
    bool init() override;

    // Fills the dialog for the card; the caller names and shows it.
    void setDialogBox(DeckPlayerScreen* screen, const Card& card, bool fetchPerformances);
    void initializeCardAttributes();
    // Draws the chart of a reply for the shown card's athlete only.
    void setChart(const LotChart& chart);
    void completeUpgrade(DeckPlayerScreen* screen, const Card& card);

    const Card& shownCard() const;

    std::function<void()> closeCallback;
    std::function<void()> sellCallback;

    CustDialogBox* trainingRefusalDialog = nullptr;
    CustDialogBox* insufficientFundsDialog = nullptr;
    engine::Node* cardHolder = nullptr;
    engine::Node* chartHolder = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Sprite* sellCurrencyIcon = nullptr;
    engine::Label* sellValueLabel = nullptr;
    engine::Layer* levelUpBlock = nullptr;
    engine::Label* levelUpPriceLabel = nullptr;
    engine::Label* walletCoinsLabel = nullptr;
    engine::Sprite* tutorialArrow = nullptr;
    engine::Label* multiplierLabel = nullptr;
    engine::Label* xpLabel = nullptr;
    engine::Sprite* rankBlock = nullptr;
    engine::Sprite* rankPointer = nullptr;
    engine::Button* sellButton = nullptr;
    engine::Button* levelUpButton = nullptr;

protected:
    ~DeckDialogBox() override = default;

private:
    bool addAttributes(engine::Node& backdrop);
    bool addSellBlock(engine::Node& backdrop);
    bool addLevelUpBlock(engine::Node& backdrop);
    bool addCardHolder(engine::Node& backdrop);
    bool addDialogs(engine::Node& backdrop);

    void onSell();
    void onLevelUp();
    void showStatsBoostTutorial();
    PlayerCard* previewCard() const;

    DeckPlayerScreen* deckScreen = nullptr;
};

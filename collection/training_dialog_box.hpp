#pragma once

#include <functional>
#include <vector>

#include "engine/scene.hpp"
#include "foundation/records_cards.hpp"

namespace engine {
class Button;
class Label;
}  // namespace engine
class PlayerCard;
class Training;

// The full-screen picker of the card to train in one slot: the training screen's deck four
// cards a row, of which one idle card can be selected, and the begin button priced at the
// slot's coin cost. While shown it takes every touch its own widgets do not.
class TrainingDialogBox : public engine::Layer {
public:
    static constexpr int kCardsPerRow = 4;

    static TrainingDialogBox* create();
    bool init() override;

    // Fills the picker for the slot at that index of the screen's display order, with
    // nothing selected.
    void setDialogBox(Training* training, int slotIndex);

    const Card& getSelectedCard() const { return selectedCard; }
    // The height the cards are laid out in; the list itself is never shorter than its view.
    float getLayoutHeight() const { return layoutHeight; }
    const std::vector<PlayerCard*>& getCards() const { return cards; }

    // Run by the begin button; the training screen sends the request and hides the picker.
    std::function<void()> beginAction;
    engine::Button* backButton = nullptr;
    engine::Button* beginButton = nullptr;
    engine::Label* costLabel = nullptr;

protected:
    ~TrainingDialogBox() override = default;

private:
    bool addBeginButton();
    void select(PlayerCard& card);

    Training* training = nullptr;
    Card selectedCard;
    std::int32_t cost = 0;
    float layoutHeight = 0;
    engine::Layer* content = nullptr;
    engine::Node* selectors = nullptr;
    std::vector<PlayerCard*> cards;
};

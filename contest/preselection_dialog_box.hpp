#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "contest/preselection.hpp"
#include "engine/scene.hpp"
#include "foundation/records_cards.hpp"
#include "protocol/messages_contests.hpp"

namespace engine {
class Button;
class Label;
class Node;
class PageView;
class Sprite;
}  // namespace engine
struct CardInfoLines;
class CustDialogBox;
class PlayerCard;
class SpeedupDialogBox;

// The full-screen choice of the card for one starter slot: every card of the lineup in pages
// of eight, the chosen card at the top with its athlete's recent fantasy points, SELECT to
// hand it to the slot and CLEAR to empty the slot. A cooling card offers its own speed-up.
class PreselectionDialogBox : public engine::Layer {
public:
    static constexpr int kChartSpinnerTag = 1;
    static constexpr std::size_t kCardsPerPage = 8;

    static PreselectionDialogBox* create();
    bool build();

    // ids: the card id of each slot, -1 for an empty one.
    void setDialogBox(Preselection* lineup, const Preselection::SlotIds& ids, int dialogSlot);
    // Shows the card at the top and asks for its chart.
    void placeCardInSlot(const Card& card);
    void setChart(const LotChart& chart);

    // Set by the lineup: take selectedCard into the slot; empty the slot.
    std::function<void()> selectCallback;
    std::function<void()> clearCallback;

    const Card& getSelectedCard() const { return selectedCard; }
    const Card& getSpeedupCard() const { return speedupCard; }
    engine::Button* getSelectButton() const { return selectButton; }
    engine::Button* getClearButton() const { return clearButton; }
    engine::Sprite* getTopBox() const { return topBox; }
    engine::Sprite* getChart() const { return chart; }
    engine::PageView* getPages() const { return pages; }
    engine::Node* getHighlights() const { return highlights; }
    SpeedupDialogBox* getSpeedupDialog() const { return speedupDialog; }

protected:
    ~PreselectionDialogBox() override = default;

private:
    struct Listed {
        Card card;
        bool offDay;
        bool started;
        bool placedElsewhere;
    };
    void addButtonsAndDialogs();
    void addPages(const Preselection::SlotIds& ids);
    void addPageCard(std::size_t r, const Listed& listed);
    void onCardTouched(const PlayerCard& widget, const Listed& listed);
    void choose(const Card& card);
    void showInfo(const CardInfoLines& lines);
    void hideHighlights();
    void showHighlight(std::uint32_t cardId);
    void select();
    void clear();
    void pay();

    Preselection* owner = nullptr;
    int slot = 0;
    Card selectedCard;
    Card speedupCard;

    engine::Label* title = nullptr;
    engine::Label* dateLabel = nullptr;
    engine::Sprite* topBox = nullptr;
    engine::PageView* pages = nullptr;
    engine::Node* highlights = nullptr;
    engine::Button* selectButton = nullptr;
    engine::Button* clearButton = nullptr;
    engine::Sprite* chart = nullptr;
    SpeedupDialogBox* speedupDialog = nullptr;
    CustDialogBox* infoDialog = nullptr;
    CustDialogBox* insufficientFundsDialog = nullptr;
};

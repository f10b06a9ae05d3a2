#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/records_cards.hpp"
#include "protocol/wire_records_prizes.hpp"
#include "client/networked_layer.hpp"

namespace engine {
class Button;
class Label;
class Layer;
class Sprite;
}  // namespace engine
class CustDialogBox;
class TrainingDialogBox;
class UserDetails;

// The card-training slots: cards train in timed slots for coins and are collected for XP,
// locked slots are unlocked with stacks, and a teammate's assist shortens the training. The
// slots come from the server; the screen counts their time down once a second.
class Training : public NetworkedLayer {
public:
    // Children of a slot row.
    enum RowTag {
        kTagCard = 1,  // on the add-card button
        kTagAddCard = 2,
        kTagStatus = 5,
        kTagXP = 6,
        kTagTime = 7,
        kTagBarBase = 8,
        kTagBar = 9,
        kTagCollect = 10,
    };
    static constexpr int kTagSpinner = 11;
    static constexpr int kTagAssistLabel = 0;

    static Training* create();
    bool init() override;
    void processNetwork(torvinet::packet& packet) override;

    void createPlayersMenu();
    // False when no row shows that slot.
    bool placeCardInSlot(std::int32_t slotId, const Card& card);
    void removeCardInSlot(std::int32_t slotId);
    // Fills the picker for the slot at that index of the display order and shows it.
    void showTrainingDialog(int slotIndex);
    static void animateTextChange(engine::Label* label, float firstDuration, float firstScale, float secondDuration,
                                  float secondScale);

    const std::vector<Card>& getDeck() const { return deck; }
    const std::vector<TrainingSlot>& getOrderedSlots() const { return orderedSlots; }
    std::uint64_t getFetchTime() const { return fetchTime; }
    // The rows in display order, each named after its slot id.
    const std::vector<engine::Sprite*>& getRows() const { return rows; }
    engine::Sprite* rowOfSlot(std::int32_t slotId) const;

    UserDetails* topBar = nullptr;
    engine::Button* assistButton = nullptr;
    engine::Label* assistLabel = nullptr;
    engine::Sprite* pointer = nullptr;
    TrainingDialogBox* picker = nullptr;
    CustDialogBox* unlockConfirmDialog = nullptr;
    CustDialogBox* insufficientFundsDialog = nullptr;
    CustDialogBox* unlockResultDialog = nullptr;
    CustDialogBox* assistNoticeDialog = nullptr;
    CustDialogBox* infoDialog = nullptr;

private:
    static constexpr const char* kTickKey = "training_tick";

    bool addStaticContent();
    bool addAssistButton();
    bool addDialogs();
    void addPointer();
    void startTutorialIfDue();

    void onDeck(torvinet::packet& packet);
    void onSlots(torvinet::packet& packet);
    void onTrainCard(torvinet::packet& packet);
    void onCollectCard(torvinet::packet& packet);
    void onAssistGiven(torvinet::packet& packet);
    void onAssistsOutstanding(torvinet::packet& packet);
    void onUnlockSlot(torvinet::packet& packet);

    engine::Sprite* addRow(const TrainingSlot& slot, int index, float top);
    void addUnlockButton(engine::Sprite& row, const TrainingSlot& slot);
    void askToUnlock(const TrainingSlot& slot, std::int32_t price);
    void collect(const engine::Sprite& row);
    void beginTraining();
    void askForAssist();

    void tick(float dt);
    void tickRow(engine::Sprite& row);
    void tickAssistCountdown(float dt);
    void showAssistCountdown();
    void setAssistState(bool enabled, const std::string& text);

    const TrainingSlot* slotOfRow(const engine::Sprite& row) const;
    void chargeWallet(RewardType currency, std::int32_t amount);

    std::vector<engine::Sprite*> rows;
    std::vector<Card> deck;
    TrainingSlotMap slots;
    std::vector<TrainingSlot> orderedSlots;
    std::uint64_t fetchTime = 0;
    engine::Layer* rowsContainer = nullptr;
    int selectedSlotIndex = 0;
    std::optional<TrainingSlot> slotToUnlock;
    float assistCountdownMs = 0;
    std::string assistName;
};

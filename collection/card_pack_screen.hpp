#pragma once

#include <cstdint>
#include <vector>

#include "client/networked_layer.hpp"
#include "client/route_arguments.hpp"
#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"
#include "protocol/wire_records_prizes.hpp"

namespace engine {
class Button;
class Layer;
class Touch;
}  // namespace engine

// The full-screen opening of packs just received: the closed pack to tap open, then the packs'
// coins and stacks and every card, each first face down, then turned. After the last card it
// replaces itself with the shop or the home screen. It sends nothing and ignores every packet.
class CardPackScreen : public NetworkedLayer {
public:
    enum Stage : std::int32_t {
        kStageNone = 0,
        kStagePackShown = 1,
        kStageOpening = 2,
        kStageFaceDown = 3,
        kStageTurning = 4,
        kStageWaiting = 5,
    };
    // Children of the pack layer.
    static constexpr int kTagCaption = 0;
    static constexpr int kTagPack = 1;
    static constexpr int kTagFlash = 3;
    // Milliseconds a card waits in stage 5 before moving on by itself.
    static constexpr std::int64_t kAutoAdvanceMs = 2000;

    static CardPackScreen* create();
    // Takes the packs by value: a reply's packs move in rather than being copied.
    static CardPackScreen* create(std::vector<CardPack> packs, CardPackType type, CardPackPage page, UserRank rank);

    bool init() override;
    void processNetwork(torvinet::packet&) override {}
    void update(float dt) override;

    void displayPack(CardPackType type);
    void openPack();
    void displayCardFacedDown();
    void displayCardFacedUp();
    void executeNextStage();

    Stage getStage() const { return stage; }
    CardPackType getPackType() const { return packType; }
    CardPackPage getReturnPage() const { return returnPage; }
    UserRank getUserRank() const { return userRank; }
    const std::vector<CardPack>& getPacks() const { return packs; }
    const std::vector<Card>& getCards() const { return cards; }
    engine::Layer* getPackLayer() const { return packLayer; }
    engine::Layer* getCardLayer() const { return cardLayer; }
    engine::Button* getCardBack() const { return cardBack; }

protected:
    ~CardPackScreen() override = default;

private:
    void fill(std::vector<CardPack>&& given, CardPackType type, CardPackPage page, UserRank rank);
    void onTouch();
    void leave();
    // The steps of displayCardFacedUp.
    void showReward(RewardType type, std::int32_t amount);
    void showNextCard();
    void addDuplicateTexts(const Card& card, int bonus);

    engine::Layer* packLayer = nullptr;
    engine::Layer* cardLayer = nullptr;
    CardPackType packType = CardPackType::RARE;
    CardPackPage returnPage = CardPackPage::SHOP;
    Stage stage = kStageNone;
    UserRank userRank = UserRank::ROOKIE;
    std::vector<CardPack> packs;
    std::vector<Card> cards;
    int faceUpSteps = 0;
    std::size_t cardIndex = 0;
    engine::Button* cardBack = nullptr;
    std::int64_t autoAdvanceTimer = kAutoAdvanceMs;
    // The next screen is asked for once: the replacement only takes effect on the next frame.
    bool leaving = false;
};

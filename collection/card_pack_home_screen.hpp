#pragma once

#include <cstdint>
#include <vector>

#include "client/networked_layer.hpp"
#include "foundation/constants_enums.hpp"
#include "protocol/wire_records_prizes.hpp"

namespace engine {
class Button;
class Layer;
class Node;
class Sprite;
}  // namespace engine
class CustDialogBox;
class UserDetails;

// The card-pack store: three standing packs bought with coins or stacks, and the server's
// limited offers paid in stacks. It shows nothing to buy until the server has answered both
// the offers and the card count; a purchase the server grants opens the pack reveal.
class CardPackHomeScreen : public NetworkedLayer {
public:
    // Child of the screen.
    static constexpr int kTagSpinner = 0;
    static constexpr float kViewHeight = 1612;
    static constexpr float kRowPitch = 480;

    static CardPackHomeScreen* create();

    bool init() override;
    void processNetwork(torvinet::packet& packet) override;

    // Lays out the offers (unless the first-visit overlay is due) and the three packs. The
    // card count and the flag are not read.
    void setupPacks(int cardCount, bool flag);
    void sendAnalytics(CardPackType type, const std::vector<CardPack>& packs, std::int32_t price);

    engine::Layer* getPackContainer() const { return packContainer; }
    CustDialogBox* getInsufficientFundsDialog() const { return insufficientFundsDialog; }
    CustDialogBox* getDeckFullDialog() const { return deckFullDialog; }
    CustDialogBox* getPackConfirmDialog() const { return packConfirmDialog; }
    CustDialogBox* getOfferConfirmDialog() const { return offerConfirmDialog; }
    engine::Sprite* getOverlay() const { return overlay; }
    engine::Sprite* getPointer() const { return pointer; }
    const std::vector<CardPackOffer>& getOffers() const { return offers; }

protected:
    ~CardPackHomeScreen() override = default;

private:
    void addTitleAndBackButton();
    void addFirstVisitOverlay();
    void addDialogs();
    void onOffers(torvinet::packet& packet);
    void onCardCount(torvinet::packet& packet);
    void onPackBought(torvinet::packet& packet);
    void onOfferClaimed(torvinet::packet& packet);
    void payAndReveal(const Rewards& price, CardPackType type, const std::vector<CardPack>& packs);

    // Layout.
    engine::Node* addOfferRow(engine::Node& parent, const CardPackOffer& offer, float y);
    engine::Node* addPackButton(engine::Node& parent, CardPackType type, float y);
    void onPackTapped(CardPackType type);
    void onOfferTapped(const CardPackOffer& offer);

    engine::Layer* packContainer = nullptr;
    UserDetails* topBar = nullptr;
    CustDialogBox* insufficientFundsDialog = nullptr;
    CustDialogBox* deckFullDialog = nullptr;
    CustDialogBox* packConfirmDialog = nullptr;
    CustDialogBox* offerConfirmDialog = nullptr;
    engine::Sprite* overlay = nullptr;
    engine::Sprite* pointer = nullptr;
    std::vector<CardPackOffer> offers;
    CardPackOffer selectedOffer;
    CardPackType selectedPackType = CardPackType::RARE;
};

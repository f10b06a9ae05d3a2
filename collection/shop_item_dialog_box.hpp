#pragma once

#include <functional>

#include "engine/scene.hpp"
#include "foundation/constants_enums.hpp"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine
class CustDialogBox;

// The shop's card-pack offer: the pack's picture, the rank its duplicates count at, their XP
// bonus and a buy button with the price in stacks. Built hidden; while shown it takes every
// touch that its own buttons do not.
class ShopItemDialogBox : public engine::Layer {
public:
    static ShopItemDialogBox* create();
    bool init() override;

    // Rewrites the dialog for the pack type from the wallet as it is now.
    void setDialogBox(CardPackType type);
    // Off while a purchase waits for its reply.
    void setBuyEnabled(bool enabled);

    bool isAffordable() const { return affordable; }
    engine::Button* getBuyButton() const { return buyButton; }
    engine::Button* getCloseButton() const { return closeButton; }
    engine::Label* getLine1() const { return line1; }
    engine::Label* getLine2() const { return line2; }
    engine::Label* getPriceLabel() const { return priceLabel; }
    engine::Sprite* getPanel() const { return panel; }
    CustDialogBox* getInsufficientFundsDialog() const { return insufficientFunds; }

    // Hides the dialog unless replaced.
    std::function<void()> closeAction;
    // Runs when buy is touched and the wallet can pay; set by the shop.
    std::function<void()> buyAction;

protected:
    ~ShopItemDialogBox() override = default;

private:
    bool addButtons();
    void onBuy();

    engine::Sprite* backdrop = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Label* line1 = nullptr;
    engine::Label* line2 = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Label* priceLabel = nullptr;
    CustDialogBox* insufficientFunds = nullptr;
    bool affordable = false;
};

// The texts of the shop's insufficient-funds dialogs, with its one OK button.
void setInsufficientFunds(CustDialogBox& dialog);

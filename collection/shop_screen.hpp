#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "client/networked_layer.hpp"
#include "foundation/constants_enums.hpp"
#include "platform/plugins/rewarded_video.hpp"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine
class CustDialogBox;
class ShopItemDialogBox;
struct ConversionRow;
class UserDetails;

// The store tab: premium card packs for stacks, stacks converted into coins or tournament
// tickets, and rewarded videos for coins. It listens to the rewarded-video service from set-up
// to deinit. The sections are laid out on the first frame; a spinner shows until then.
class ShopScreen : public NetworkedLayer, public RewardedVideoListener {
public:
    static constexpr int kTagSpinner = 0;
    static constexpr const char* kAdPlacement = "KWOP_ANDROID_20170724";

    static ShopScreen* create();
    bool init() override;
    void deinit() override;
    void processNetwork(torvinet::packet& packet) override;
    bool acceptGlobalMessages() override { return true; }

    void setupPacks();
    // Every price the wallet's stacks do not cover in red, the others white.
    void updateCostLabels();

    // Shows the spinner and plays a rewarded video; its reward arrives through the listener.
    void startWatchAds();
    void completeWatchAds(bool success, std::int32_t coins);
    void onAdAction(const std::string& adName, const std::string& placement, AdAction action) override;
    void onRewardAction(const std::string& adName, const std::string& placement, float amount,
                        bool success) override;

    // Set by the opener right after create: the list opens scrolled to its end.
    bool openAtEnd = false;

    // For the tests.
    engine::ScrollView* getScrollView() const { return scrollView; }
    ShopItemDialogBox* getPackDialog() const { return packDialog; }
    CustDialogBox* getInsufficientFundsDialog() const { return insufficientFunds; }
    CustDialogBox* getCoinDialog() const { return coinDialog; }
    CustDialogBox* getTicketDialog() const { return ticketDialog; }
    CustDialogBox* getVideoUnavailableDialog() const { return videoUnavailable; }
    CustDialogBox* getVideoResultDialog() const { return videoResult; }
    UserDetails* getTopBar() const { return topBar; }

protected:
    // Stops the video callbacks should the shop go without its deinit.
    ~ShopScreen() override;

private:
    static constexpr std::size_t kTiles = 3;
    using PriceLabels = std::array<engine::Label*, kTiles>;

    void addBackdrop();
    bool addDialogs();
    float addSectionTitle(const std::string& title, float y);
    void addPackTiles(float top);
    void addConversionTiles(const ConversionRow& row, CustDialogBox& confirmation, PriceLabels& prices, float top);
    void onPackTile(std::size_t index);
    void onConversionTile(const ConversionRow& row, CustDialogBox& confirmation, std::size_t index);
    void sendConversion(const ConversionRow& row);
    void buySelectedPack();
    void onPackBought(torvinet::packet& packet);
    void onResourceBought(torvinet::packet& packet);
    void stopListening();

    UserDetails* topBar = nullptr;
    engine::ScrollView* scrollView = nullptr;
    PriceLabels coinPrices{};
    PriceLabels ticketPrices{};
    PriceLabels packPrices{};
    std::size_t selectedIndex = 0;
    bool laidOut = false;
    // The pack whose purchase waits for its reply.
    std::optional<CardPackType> pendingPack;

    CustDialogBox* insufficientFunds = nullptr;
    CustDialogBox* coinDialog = nullptr;
    CustDialogBox* ticketDialog = nullptr;
    CustDialogBox* videoUnavailable = nullptr;
    CustDialogBox* videoResult = nullptr;
    ShopItemDialogBox* packDialog = nullptr;
};

#pragma once

#include "ui/placeholder_screen.hpp"

// The shop, for now a placeholder.
class ShopScreen : public SimplePlaceholder<ShopScreen> {
public:
    static constexpr std::string_view kName = "ShopScreen";
    static constexpr Invites kInvites = Invites::Offered;

    // Set by a caller right after create: the shop opens scrolled to the end of its list.
    bool openAtBottom = false;

    // Without a shop to credit it, a rewarded video would be watched for nothing, so none is
    // played yet; the screen only shows that one was asked for.
    void startWatchAds();
};

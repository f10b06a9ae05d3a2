#pragma once

#include "client/networked_layer.hpp"
#include "ui/menu_bar.hpp"

// A "COMING SOON" page on the home background, for a tab whose screen does not exist.
class ComingSoon : public NetworkedLayer {
public:
    static ComingSoon* create();

    bool init() override;
    void processNetwork(torvinet::packet&) override {}

    // Adds a bottom bar on that page.
    void setPage(MenuBarPage page);
};

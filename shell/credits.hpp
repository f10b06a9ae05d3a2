#pragma once

#include "client/networked_layer.hpp"

namespace engine {
class ScrollView;
}

// The makers' thanks, rolling up by themselves like film credits. Opened from the user's own
// profile, which its back button returns to. Sends nothing and ignores every message.
class Credits : public NetworkedLayer {
public:
    static Credits* create();

    bool init() override;
    void processNetwork(torvinet::packet&) override {}

    engine::ScrollView* scrollView = nullptr;

protected:
    ~Credits() override = default;

private:
    void addBackButton();
    bool addScrollingText();
};

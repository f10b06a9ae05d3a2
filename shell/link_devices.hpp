#pragma once

#include <cstdint>

#include "client/networked_layer.hpp"
#include "protocol/error_code.hpp"

namespace engine {
class Label;
}

// Links the signed-in account to a Google account, so that another device can reach it by
// signing in with Google. The Facebook row is built but kept hidden. Main thread only.
class LinkDevices : public NetworkedLayer {
public:
    enum Tag { kTagSpinner = 0 };
    enum Mode : std::int32_t { kModeNone = 0, kModeGoogle = 2, kModeFacebook = 3 };

    static LinkDevices* create();

    bool init() override;
    // The first flag, the platform game-centre account, is not shown.
    void setConnectedStatus(bool gameCenter, bool facebook, bool google);
    void update(float dt) override;
    void processNetwork(torvinet::packet& packet) override;

protected:
    ~LinkDevices() override = default;

private:
    void onGoogle(bool linked);
    void onFacebook(bool linked);
    void onLinkReply(ErrorCode code);
    void showStatus(const char* text);
    void showFailure(const char* text);

    bool pollingDone = false;
    std::int32_t linkMode = kModeNone;
    engine::Label* statusLabel = nullptr;
};

#pragma once

#include "client/networked_layer.hpp"

// The first screen: a splash picture and a wait spinner until the transport connects; then it
// sends the client's protocol version and moves on to sign-in once the server's version fits.
class Startup : public NetworkedLayer {
public:
    static constexpr int kTagSpinner = 0;
    static constexpr const char* kSplashPicture = "intro_screen.jpg";

    static Startup* create();
    bool init() override;
    void processNetwork(torvinet::packet& packet) override;

protected:
    ~Startup() override = default;
};

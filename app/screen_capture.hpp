#pragma once

#include <filesystem>

class NetworkedLayer;

// One PNG per screen shown, "NN_Screen.png" in order, taken on the screen's last frame: once
// another screen has been made current, or when the host stops.
class ScreenCapture {
public:
    explicit ScreenCapture(std::filesystem::path folder);

    // Takes the screen on show once another one has been made current.
    void captureOutgoing();
    void atExit();

private:
    void capture(const NetworkedLayer& screen);

    std::filesystem::path folder_;
    int taken_ = 0;
    // Only compared, never followed: the screen may be gone.
    const NetworkedLayer* lastTaken_ = nullptr;
};

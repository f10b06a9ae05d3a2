#pragma once

#include <cstddef>
#include <string>

#include "engine/geometry.hpp"
#include "engine/services/application.hpp"

// The application delegate: sets up the display and the assets, starts the session and the
// first screen, and keeps the connection alive across background periods. Main thread only.
class GameApp : public engine::Application {
public:
    static constexpr engine::Size kDesignSize{1080, 1920};
    static constexpr double kFrameInterval = 1.0 / 60.0;
    static constexpr const char* kViewName = "zunderapp";

    // The asset folder and its content scale for a device frame.
    struct AssetSet {
        std::string folder;
        float contentScale = 1.0f;
    };
    static AssetSet assetsFor(const engine::Size& frame);
    static std::size_t textureLimitMB(int physicalMemoryMB);

    ~GameApp() override;

    void configureGLContext() override;
    bool launch() override;
    void enterBackground() override;
    // Also the end of every launch: counts a run and restarts the connection when it is gone.
    void enterForeground() override;
};

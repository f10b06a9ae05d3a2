#pragma once

#include <string>
#include <vector>

namespace engine {

// Bits per channel and buffer depths the game asks of its drawing surface.
struct GLContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    bool operator==(const GLContextAttributes&) const = default;
};

// The application: the game derives its delegate from it and the host calls the life-cycle
// operations. Without a platform, the outside effects (opening a URL, keeping the screen
// on) are recorded. The most recently built application is the current one; before any is
// built a plain one answers.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& instance();

    virtual void configureGLContext() {}
    virtual bool launch() { return true; }
    virtual void enterBackground() {}
    virtual void enterForeground() {}

    static void setGLContextAttributes(const GLContextAttributes& attributes);
    static GLContextAttributes glContextAttributes();

    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    void setKeepScreenOn(bool on) { keepScreenOn_ = on; }
    bool isKeepScreenOn() const { return keepScreenOn_; }

private:
    std::vector<std::string> openedURLs_;
    bool keepScreenOn_ = false;
};

}  // namespace engine

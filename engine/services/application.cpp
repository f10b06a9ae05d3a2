/*
 * Tracks which application is current and holds the drawing surface attributes shared by all of
 * them. Constructing an application makes it current, and instance() falls back to a plain one
 * when none is.
 */
#include "engine/services/application.hpp"

namespace engine {

namespace {

Application* current = nullptr;
GLContextAttributes contextAttributes;

}  // namespace

Application::Application() { current = this; }

Application::~Application() {
    // An older application being destroyed must not unregister a newer one.
    if (current == this) current = nullptr;
}

Application& Application::instance() {
    if (current) return *current;
    // Its constructor makes the fallback current too, until another application is built.
    static Application fallback;
    return fallback;
}

void Application::setGLContextAttributes(const GLContextAttributes& attributes) { contextAttributes = attributes; }

GLContextAttributes Application::glContextAttributes() { return contextAttributes; }

bool Application::openURL(const std::string& url) {
    openedURLs_.push_back(url);
    return true;
}

}  // namespace engine

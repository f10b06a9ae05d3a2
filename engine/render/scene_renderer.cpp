/*
 * Turns a node tree into pixels and, on request, into a file. The image takes its size from the
 * director's design size and the output scale, and the nodes draw into it through a render context
 * as the tree is visited. A screenshot is the same render applied to the running scene and then
 * saved.
 */
#include "engine/render/scene_renderer.hpp"

#include <cmath>
#include <system_error>

#include <spdlog/spdlog.h>

#include "engine/director.hpp"
#include "engine/node.hpp"
#include "engine/render/render_context.hpp"
#include "engine/scene.hpp"

namespace engine {

Image renderScene(Node& root, const RenderOptions& options) {
    Director* director = Director::getInstance();
    const Size design = director->getWinSize();
    const int width = static_cast<int>(std::lround(design.width * options.outputScale));
    const int height = static_cast<int>(std::lround(design.height * options.outputScale));
    // Written as a negated comparison so that a NaN scale is turned away too. A tiny scale can
    // also round a side to 0: 1080 * 0.0004 is 0.432.
    if (!(options.outputScale > 0.0f) || width <= 0 || height <= 0) {
        spdlog::error("renderScene: nothing to draw on ({}x{} at scale {})", design.width, design.height,
                      options.outputScale);
        return {};
    }
    Image image(width, height, options.background);
    RenderContext context(image, options.outputScale, director->getContentScaleFactor());
    root.visit(context, Transform{});
    return image;
}

bool saveScreenshot(const std::filesystem::path& path, const RenderOptions& options) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        spdlog::error("saveScreenshot: no scene runs");
        return false;
    }
    const Image image = renderScene(*scene, options);
    if (image.empty()) return false;
    std::error_code error;
    // A bare file name has no folder to make. Filesystem failures land in `error` instead of being
    // thrown, so they end as a log line and false.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error || !image.save(path)) {
        spdlog::error("saveScreenshot: cannot write {}", path.string());
        return false;
    }
    return true;
}

}  // namespace engine

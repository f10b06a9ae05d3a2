/*
 * Brings the application up and carries it through background periods. The launch fixes the view,
 * asset folder and texture budget before anything is loaded, wires the routes before the first
 * screen runs, and ends with the same foreground step a resume takes. That step asks the network
 * how it came back, and the answer decides whether the current screen stays, startup runs again or
 * an error screen replaces it.
 */
#include "game/game_app.hpp"

#include <algorithm>

#include "client/global.hpp"
#include "client/network.hpp"
#include "contest/pick_draws.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "engine/services/audio_engine.hpp"
#include "engine/services/file_utils.hpp"
#include "engine/services/texture_cache.hpp"
#include "engine/view.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "game/app_wiring.hpp"
#include "platform/platform_helper.hpp"
#include "platform/plugins/rewarded_video.hpp"
#include "shell/error_screen.hpp"
#include "shell/startup.hpp"

namespace {

constexpr float kLargestQHDSide = 1280;
constexpr std::size_t kDefaultTextureLimitMB = 256;

engine::View* viewOf(engine::Director& director) {
    // A view already set on the director is kept, so one is created only when there is none.
    if (!director.getView()) director.setView(engine::View::create(GameApp::kViewName));
    return director.getView();
}

void runFirstScreen(engine::Director& director) {
    Startup* startup = Startup::create();
    Global::setNetworkedLayer(startup);
    engine::Scene* scene = engine::Scene::create();
    // If the startup screen could not be created, the director still gets a scene to run, only an
    // empty one.
    if (startup) scene->addChild(startup);
    director.runWithScene(scene);
}

}  // namespace

GameApp::AssetSet GameApp::assetsFor(const engine::Size& frame) {
    // The longer side decides, so orientation does not matter. The limit itself still counts as
    // small: 1280x720 takes qHD at 0.5, 1281x720 takes HD at 1.0.
    if (std::max(frame.width, frame.height) > kLargestQHDSide) return {"res/HD", 1.0f};
    return {"res/qHD", 0.5f};
}

// A quarter of the physical memory: 4096 MB gives 1024, while 0 or -1 gives the default 256.
std::size_t GameApp::textureLimitMB(int physicalMemoryMB) {
    // Anything not positive means the platform could not tell.
    return physicalMemoryMB > 0 ? static_cast<std::size_t>(physicalMemoryMB / 4) : kDefaultTextureLimitMB;
}

GameApp::~GameApp() { engine::AudioEngine::instance().end(); }

void GameApp::configureGLContext() { setGLContextAttributes({8, 8, 8, 8, 24, 8}); }

bool GameApp::launch() {
    pick_draws::seedFromSystem();
    RewardedVideo::init();
    setKeepScreenOn(true);

    engine::Director& director = *engine::Director::getInstance();
    engine::View* view = viewOf(director);
    director.setAnimationInterval(kFrameInterval);
    view->setDesignResolutionSize(kDesignSize.width, kDesignSize.height, engine::ResolutionPolicy::ShowAll);

    engine::FileUtils& files = engine::FileUtils::instance();
    files.setPopupNotify(false);
    // Folder and content scale come from one choice and must be applied together. The view must
    // already exist, since its frame size decides.
    const AssetSet assets = assetsFor(view->getFrameSize());
    files.setSearchPaths({assets.folder});
    director.setContentScaleFactor(assets.contentScale);
    engine::TextureCache::instance().setMemoryLimitMB(textureLimitMB(PlatformHelper::getPhysicalMemoryMB()));

    wireApplication();
    Global::getInstance();
    Global::getCache();
    // Comes after the search path is set, so that the sheets are looked up in the chosen asset
    // folder.
    Tex::preloadSpritesheets(Global::activeSport);

    runFirstScreen(director);
    // Must follow the first screen, because it may replace the running scene.
    enterForeground();
    return true;
}

void GameApp::enterBackground() {
    engine::Director::getInstance()->stopAnimation();
    Global::setCache();
    Global::net->toBackground();
}

void GameApp::enterForeground() {
    engine::Director::getInstance()->startAnimation();
    Global::getCache();
    Setting::setTimesThisVersionRun(Setting::getTimesThisVersionRun() + 1);

    bool restarted = false;
    // A false result wins over the restarted flag and leaves only the quit screen. On success,
    // restarted sends the user through startup again; otherwise the current screen stays.
    if (!Global::net->fromBackground(restarted))
        Global::replaceScene(ErrorScreen::create(ErrorTexts::kConnectionFailed, ErrorScreen::ButtonStyle::QUIT));
    else if (restarted)
        Global::replaceScene(Startup::create());
}

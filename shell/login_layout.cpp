// How the sign-in screen is laid out and how its intro plays.
#include <climits>

#include "engine/actions.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/particle_system.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "shell/login.hpp"
#include "shell/login_widgets.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/scaling_bm_label.hpp"

using namespace SignInWidgets;

namespace {

// Dialogs are added at this z order, so they stay above the layers and the error lines, which are
// added later at order 0.
constexpr int kTopZ = INT_MAX;
// Shows an error line at size 50 in a font drawn at 108, a scale of about 0.46.
constexpr float kErrorLineScale = 50.0f / 108.0f;

// The file name doubles as the node name by which playIntro finds the picture again, and popAfter
// counts seconds from the moment playIntro runs.
struct IntroPicture {
    const char* file;
    float y;
    float popAfter;
};
constexpr IntroPicture kIntroPictures[] = {
    {"intro_1collect.png", 1550, 0.5f},
    {"intro_2compete.png", 1250, 1.0f},
    {"intro_3WIN.png", 950, 1.5f},
    {"intro_4butfun.png", 650, 2.5f},
};
// The last picture pops at 2.5 s and has settled by 2.7 s, so START begins to show only once the
// pictures are at rest.
constexpr float kStartShowsAfter = 3.0f;
constexpr float kStartFadeIn = 1.0f;
constexpr float kPopScale = 1.2f;
constexpr float kPopSettle = 0.2f;

engine::Layer* addHiddenLayer(engine::Node& parent, const std::string& name) {
    engine::Layer* layer = engine::Layer::create();
    layer->setName(name);
    layer->setVisible(false);
    parent.addChild(layer);
    return layer;
}

CustDialogBox* addDialog(engine::Node& parent, const std::string& name) {
    CustDialogBox* dialog = CustDialogBox::create();
    if (!dialog) return nullptr;
    dialog->setName(name);
    parent.addChild(dialog, kTopZ);
    return dialog;
}

}  // namespace

// The handler reads choicesLayer when OK is tapped, not when the button is built, so this layer
// can be added before the choices exist.
void Login::addManualSignInLayer() {
    const float x = visibleSize.width / 2, y = visibleSize.height / 4;
    manualSignInLayer = addHiddenLayer(*this, "manualSignIn");
    addText(*manualSignInLayer, "OOPS, PLEASE TRY MANUALLY SIGNING IN", 60, {x, y + 120});
    addRedButton(*manualSignInLayer, "OK", 70, {x, y}, [this] {
        manualSignInLayer->setVisible(false);
        choicesLayer->setVisible(true);
    });
}

void Login::addChoicesLayer() {
    const float x = visibleSize.width / 2;
    const engine::Vec2 centre{x, visibleSize.height / 2};
    choicesLayer = addHiddenLayer(*this, "choices");
    addPicture(*choicesLayer, Tex::kHomescreenImg, centre);
    addPicture(*choicesLayer, "dialog_BG_overlay.png", centre);
    addPicture(*choicesLayer, "login_title.png", {x, 1620});
    addButton(*choicesLayer, "loginwithfacebook.png", {x, 1200}, [this] { onFacebook(); });
    addButton(*choicesLayer, "login_google_text.png", {x, 985}, [this] { onGoogle(); });
    if (engine::Label* orLabel = addText(*choicesLayer, "OR LOG IN AS:", 40, {x, 640}))
        orLabel->setTextColor(engine::kColor4Black);
    // A tap here only raises the warning; the guest path goes on from onGuestConfirmed, once the
    // player accepts it.
    addButton(*choicesLayer, "login_guest.png", {x, 558}, [this] { guestDialog->setVisibleDialogBox(true); });
}

void Login::addDialogs() {
    facebookDialog = addDialog(*this, "facebookDialog");
    googleDialog = addDialog(*this, "googleDialog");
    guestDialog = addDialog(*this, "guestDialog");
    // The state is global and outlives a screen, so a new screen puts it back to 0 instead of
    // inheriting a 2 or 3 from an earlier attempt.
    facebookState = 0;
    guestDialog->setDialogBox("WARNING: GUEST ACCOUNT DATA", "IS LOST IF APP IS DELETED", "CANCEL", "OK",
                              CustDialogBox::kModeTwoButtons);
    // The second callback belongs to OK, the right-hand button; CANCEL gets no callback here.
    guestDialog->secondCallback = [this] { onGuestConfirmed(); };
}

// Both lines start empty and are found later by their tags. One whose font fails to load is left
// out, which is why pollGoogle checks for null before it writes.
void Login::addErrorLines() {
    const struct {
        ErrorLine tag;
        float y;
    } lines[] = {{kErrorLineTop, 200}, {kErrorLineBottom, 160}};
    for (const auto& line : lines) {
        ScalingBMLabel* label = ScalingBMLabel::createWithBMFont(kCaptionFont, "", engine::TextHAlignment::Center, 0);
        if (!label) continue;
        label->setAnchorPoint({0.5f, 0});
        label->setScale(kErrorLineScale);
        label->setPosition(540, line.y);
        addChild(label, 0, line.tag);
    }
}

void Login::addIntroLayer() {
    const float x = visibleSize.width / 2;
    introLayer = addHiddenLayer(*this, "intro");
    addPicture(*introLayer, Tex::kHomescreenImg, {x, visibleSize.height / 2});
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create("particles/background.plist")) {
        particles->setTexture(engine::TextureCache::instance().addImage("particles/background.png"));
        particles->setPosition(x, 0);
        introLayer->addChild(particles);
    }
    for (const IntroPicture& intro : kIntroPictures)
        if (engine::Sprite* picture = addPicture(*introLayer, intro.file, {x, intro.y})) {
            picture->setName(intro.file);
            picture->setVisible(false);
        }

    // START has a layer of its own with cascading opacity, so fading that one layer fades the
    // button and its caption together.
    engine::Layer* startLayer = addHiddenLayer(*introLayer, "start");
    startLayer->setCascadeOpacityEnabled(true);
    // The caption is a sibling of the button, not its child, so this vertical stretch leaves the
    // lettering undistorted.
    if (engine::Button* start = addRedButton(*startLayer, "START", 80, {x, 270}, [this] { onStart(); }))
        start->setScale(1.0f, 1.5f);
}

// Needs addIntroLayer to have run. All sequences start together and differ only in their first
// delay: the second picture waits 1.0 s, appears at once at scale 1.2 with a sound, and is back at
// 1.0 by 1.2 s.
void Login::playIntro() {
    introLayer->setVisible(true);
    for (const IntroPicture& intro : kIntroPictures) {
        engine::Node* picture = introLayer->getChildByName(intro.file);
        if (!picture) continue;
        picture->runAction(engine::sequence({
            engine::delayTime(intro.popAfter),
            engine::show(),
            engine::callFunc([] { Util::soundEffect(kSoundLoginEnter); }),
            engine::scaleTo(0, kPopScale),
            engine::scaleTo(kPopSettle, 1.0f),
        }));
    }
    engine::Node* startLayer = introLayer->getChildByName("start");
    // Opacity must be 0 before the layer is shown, or START would flash at full strength before
    // its fade. It appears at 3.0 s and is fully opaque at 4.0 s.
    startLayer->setOpacity(0);
    startLayer->runAction(
        engine::sequence({engine::delayTime(kStartShowsAfter), engine::show(), engine::fadeIn(kStartFadeIn)}));
}

/*
 * Builds the settings panel, slides it in and out, and carries out what its controls ask for.
 * addTo makes the panel; build hangs it on the given screen, next to the button that opens it, and
 * then fills the background picture with switches, buttons, rules and links. open and close move
 * the whole layer between y = -height and y = 0 and switch settingsButton and settingsOverlay
 * along with it. The two sound switches keep their state in Setting and derive their picture from
 * it. build has to set screen and background before the later steps, which use them unchecked.
 */
#include "social/settings_panel.hpp"

#include <climits>
#include <functional>

#include "client/global.hpp"
#include "engine/actions.hpp"
#include "engine/services/application.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/menu_item.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/log.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_log_file.hpp"
#include "foundation/util_sound.hpp"
#include "platform/platform_helper.hpp"
#include "social/team_widgets.hpp"
#include "ui/node_builders.hpp"

using TeamWidgets::addButton;
using TeamWidgets::addText;
using TeamWidgets::kLeftMiddle;

namespace {

// Settings of the build: where feedback goes and the one page both legal links open.
const std::string kSupportAddress = VANTRY_SUPPORT_EMAIL;
const std::string kPrivacyAddress = VANTRY_PRIVACY_URL;

using Rules = std::array<std::string, SettingsPanel::kRuleLines>;
// Six written lines and an empty one make up kRuleLines; addRules places the empty one like the
// others.
const Rules kBasketballRules{"POINT = 1 FP", "REBOUND = 1.2 FP", "ASSIST = 1.5 FP", "STEAL = 3 FP",
                             "BLOCK = 3 FP", "TURNOVER = -1 FP", ""};
const Rules kBaseballRules{"SINGLE = 5 FP",   "DOUBLE = 10 FP",        "TRIPLE = 15 FP", "HOMERUN = 20 FP",
                           "RBI / RUN / SB = 5 FP", "BB / HBP = 5 FP", ""};
const Rules kFootballRules{"QB:  25 YDs = 1  /  TD = 4  /  INT = -1", "RB:  10 YDs = 1  /  TD = 6  /  RUSH = 0.5",
                           "WR:  10 YDs = 1  /  TD = 6  /  REC = 0.5", "TE:  10 YDs = 1  /  TD = 6  /  REC = 0.5",
                           "", "", ""};

// Line n stands at 650 - 60 * n on the background, so the first is at 650 and the seventh at 290.
constexpr float kRulesTopY = 650;
constexpr float kRuleSpacing = 60;
constexpr float kRulesX = 150;

// A switch shows "<base>_on.png" or "<base>_off.png" by its stored setting.
std::string switchPicture(const std::string& base, bool on) { return base + (on ? "_on.png" : "_off.png"); }

// The one picture goes into all three slots of the button, so none of them keeps the picture of
// the previous setting.
void showPicture(engine::Button& button, const std::string& picture) { button.loadPictures(picture, picture, picture); }

}  // namespace

// build runs only after init has succeeded, because && stops at the first false.
SettingsPanel* SettingsPanel::addTo(engine::Node& screen) {
    auto* panel = engine::makeWith<SettingsPanel>([&](SettingsPanel& p) { return p.init() && p.build(screen); });
    return panel;
}

// The reference is to a constant table that lives as long as the program, so a caller may keep it.
const std::array<std::string, SettingsPanel::kRuleLines>& SettingsPanel::fantasyPointRules(Sport sport) {
    switch (sport) {
        case Sport::NBA: return kBasketballRules;
        case Sport::MLB: return kBaseballRules;
        default: return kFootballRules;
    }
}

bool SettingsPanel::build(engine::Node& onScreen) {
    screen = &onScreen;
    const engine::Size& size = getContentSize();
    // One panel height down, the top edge just touches the bottom of the screen. close slides back
    // to this same place.
    setPosition(0, -size.height);
    setName("settingsPanel");
    // No z-order is higher than INT_MAX, so no sibling can rank above the panel; the mail note
    // uses the same value.
    onScreen.addChild(this, INT_MAX);

    // Its handler is empty, so a tap on it does nothing. It stays hidden until the opening slide
    // has ended.
    settingsOverlay = addButton(*this, "dialog_BG_overlay.png", {0, 0}, [] {});
    if (settingsOverlay) {
        // With the corner as anchor, position {0, 0} puts the overlay's lower left corner on the
        // panel's.
        settingsOverlay->setAnchorPoint({0, 0});
        settingsOverlay->setName("settingsOverlay");
        settingsOverlay->setVisible(false);
    }
    // A child of the screen and not of the panel, so it stays where it is while the panel slides.
    settingsButton = addButton(onScreen, "settings_button.png", {size.width - 120, 1800}, [this] { open(); });
    if (settingsButton) settingsButton->setName("settingsButton");

    auto* bg = engine::Sprite::create("settings_bg.png");
    // Without its picture the panel is kept but has no controls: the three methods below place
    // everything on background, so they are skipped and getBackground returns null.
    if (!bg) return true;
    bg->setAnchorPoint({0.5f, 0});
    bg->setPosition(size.width / 2, 0);
    addChild(bg);
    background = bg;
    addSwitchesAndButtons();
    addRules();
    addLinksAndVersion();
    return true;
}

void SettingsPanel::addSwitchesAndButtons() {
    const float middle = background->getContentSize().width / 2;
    addText(*background, "SETTINGS", 50, {middle, 1403});
    if (engine::Button* closeButton =
            addButton(*background, "rs_results_base_CLOSEBUTTON.png", {950, 1414}, [this] { close(); })) {
        closeButton->setAnchorPoint(kLeftMiddle);
        closeButton->setName("close");
    }
    addText(*background, "SOUND CONTROL", 35, {middle, 1300});
    // A row ties a setting to the method that flips it. The picture base must be the one that
    // method uses, or the first tap would change the switch to another set of pictures.
    const struct {
        const char* name;
        const char* pictureBase;
        const SettingKey<bool>& setting;
        float x;
        void (SettingsPanel::*toggle)(engine::Button&);
    } switches[] = {
        {"music", "settings_audio_sound", Setting::kSound, 320, &SettingsPanel::toggleMusic},
        {"effects", "settings_audio_sound_fx", Setting::kSoundFX, 760, &SettingsPanel::toggleEffects},
    };
    for (const auto& s : switches) {
        // The first picture comes from the stored setting. No action is given here because the
        // toggle methods need the button itself, which the touch handler below receives as its
        // sender.
        engine::Button* button =
            addButton(*background, switchPicture(s.pictureBase, Setting::get(s.setting)), {s.x, 1230}, {});
        if (!button) continue;
        button->setName(s.name);
        // toggle is copied into the handler because the table is gone by the time of a tap. Only
        // the Ended phase acts, so beginning or moving a touch flips nothing.
        button->setTouchHandler([this, toggle = s.toggle](engine::Widget* sender, engine::TouchPhase phase) {
            if (phase == engine::TouchPhase::Ended) (this->*toggle)(static_cast<engine::Button&>(*sender));
        });
    }
    addText(*background, "OTHER", 35, {middle, 1120});
    // std::function lets one table hold lambdas that capture the panel and lambdas that capture
    // nothing.
    const struct {
        const char* name;
        const char* picture;
        engine::Vec2 at;
        std::function<void()> action;
    } buttons[] = {
        {"tutorial", "home_tutorial.png", {320, 1050}, [] {}},
        {"feedback", "home_feedback.png", {760, 1050}, [this] { sendFeedback(); }},
        {"linkDevice", "settings_linkdevice.png", {320, 900}, [] { Global::routes.linkDevices.open(); }},
        {"credits", "home_credits.png", {760, 900}, [] { Global::routes.credits.open(); }},
    };
    for (const auto& b : buttons)
        if (engine::Button* button = addButton(*background, b.picture, b.at, b.action)) button->setName(b.name);
}

// The active sport is read once, while the panel is built. A later change of sport shows only in a
// newly built panel.
void SettingsPanel::addRules() {
    if (engine::Label* title = addText(*background, "FANTASY POINT RULES", 55, {kRulesX, 715}, kLeftMiddle))
        title->setName("rulesTitle");
    const Rules& rules = fantasyPointRules(Global::activeSport);
    for (std::size_t line = 0; line < rules.size(); ++line) {
        const float y = kRulesTopY - kRuleSpacing * static_cast<float>(line);
        if (engine::Label* label = addText(*background, rules[line], 45, {kRulesX, y}, kLeftMiddle))
            label->setName("rule" + std::to_string(line));
    }
}

void SettingsPanel::addLinksAndVersion() {
    std::vector<engine::MenuItem*> items;
    for (const char* caption : {"PRIVACY", "TERMS OF USE"}) {
        engine::Label* label = engine::Label::createWithTTF(caption, TeamWidgets::kTextFont, 35);
        engine::MenuItemLabel* item = engine::MenuItemLabel::create(
            label, [](engine::MenuItem*) { engine::Application::instance().openURL(kPrivacyAddress); });
        // A caption whose item could not be made is left out, and the menu is built from the rest.
        if (!item) continue;
        item->setName(caption);
        items.push_back(item);
    }
    if (engine::Menu* links = engine::Menu::createWithItems(items)) {
        links->alignItemsHorizontallyWithPadding(60);
        links->setPosition(background->getContentSize().width / 2, 50);
        links->setName("links");
        background->addChild(links);
    }
    addText(*background, "Version: " + PlatformHelper::getBundleVersion(), 25, {925, 75});
    addText(*background, "Build: " + PlatformHelper::getBuildVersion(), 25, {925, 40});
}

// Disabling the button keeps a second tap from restarting the slide. stopAllActions ends a closing
// slide that is still running, so two moves never pull at the position together.
void SettingsPanel::open() {
    if (settingsButton) settingsButton->setEnabled(false);
    stopAllActions();
    // The overlay is shown by the second step of the sequence, after the move. As the callback
    // belongs to the same action, the stopAllActions in close cancels it too, and the overlay
    // cannot appear on a panel that is already closing.
    runAction(engine::sequence({engine::easeSineOut(engine::moveTo(kSlideSeconds, {0, 0})), engine::callFunc([this] {
                                    if (settingsOverlay) settingsOverlay->setVisible(true);
                                })}));
    Util::soundNavFwd();
}

// Overlay and button switch back at once, before the slide down has ended. The panel can therefore
// be reopened on its way down, and open then stops this move.
void SettingsPanel::close() {
    if (settingsOverlay) settingsOverlay->setVisible(false);
    stopAllActions();
    runAction(engine::moveTo(kSlideSeconds, {0, -getContentSize().height}));
    if (settingsButton) settingsButton->setEnabled(true);
    Util::soundNavBack();
}

void SettingsPanel::toggleMusic(engine::Button& musicSwitch) {
    const bool on = !Setting::get(Setting::kSound);
    Setting::set(Setting::kSound, on);
    if (on) {
        // With true the music starts even if it has already played today.
        Util::soundPlayBackgroundMusic(true);
    } else {
        Util::soundStopBackgroundMusic();
    }
    showPicture(musicSwitch, switchPicture("settings_audio_sound", on));
}

void SettingsPanel::toggleEffects(engine::Button& effectsSwitch) {
    const bool on = !Setting::get(Setting::kSoundFX);
    // Stored before the click below is requested, so effects are already on when it is due.
    // Switching off requests no sound.
    Setting::set(Setting::kSoundFX, on);
    showPicture(effectsSwitch, switchPicture("settings_audio_sound_fx", on));
    if (on) Util::soundNavFwd();
}

void SettingsPanel::sendFeedback() {
    const std::string subject = "Vantry: Fantasy Basketball (" + Global::me()->name + ")";
    // The log file goes along as the attachment. The result tells whether a mail form opened; the
    // click sounds either way.
    const bool opened = PlatformHelper::startEmail(kSupportAddress, subject, Util::getLogFilename());
    Util::soundNavFwd();
    if (opened) return;
    gameLog().info("Email helper did not open");
    showNoMailNote();
}

void SettingsPanel::showNoMailNote() {
    const float x = getContentSize().width / 2;
    // Over the panel, which covers the screen while it is open.
    engine::Label* note = ui::addLabel(*screen, kNoMailNote, TeamWidgets::kTextFont, 40, {x, 290}, INT_MAX);
    if (!note) return;
    note->setName("noMailNote");
    // The note removes itself once the fade has ended, so no field has to remember it.
    note->runAction(engine::sequence({engine::fadeOut(kNoteFadeSeconds), engine::removeSelf()}));
}

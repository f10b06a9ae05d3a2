/*
 * Tests the settings panel as part of an opened user profile. Taps go to the real buttons and time
 * moves only by engine.advance, so a slide or fade can be inspected halfway. Results are read from
 * the nodes, the stored settings, the audio engine and the recorded mails and URLs. Nodes are
 * found by the names the panel gives them, so renaming one there means renaming it here.
 */
#include "social/settings_panel.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/services/application.hpp"
#include "engine/widgets/menu_item.hpp"
#include "foundation/util_log_file.hpp"
#include "platform/platform_helper.hpp"
#include "social/user_profile_test_support.hpp"

namespace {

class SettingsPanelTest : public UserProfileTest {
protected:
    // Advancing by the whole slide matters: only then is the panel at {0, 0}, with its controls
    // where a tap can reach them.
    SettingsPanel& openPanel() {
        UserProfile* profile = openProfile();
        SettingsPanel& panel = *profile->getSettingsPanel();
        tapOn(*panel.getSettingsButton());
        engine.advance(SettingsPanel::kSlideSeconds);
        return panel;
    }
    // The name must be that of a button placed on the background, as the result of the cast is
    // used unchecked.
    engine::Button& panelButton(const SettingsPanel& panel, const std::string& name) {
        return *dynamic_cast<engine::Button*>(panel.getBackground()->getChildByName(name));
    }
    // The normal picture is enough to check, since the panel loads the same one into all three
    // slots.
    static std::string picture(const engine::Button& button) {
        return button.getPictureName(engine::ButtonPicture::Normal);
    }
    // Collects all seven texts in the order of their index, the empty ones included.
    static std::vector<std::string> ruleLines(const SettingsPanel& panel) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < SettingsPanel::kRuleLines; ++i)
            lines.push_back(labelNamed(panel.getBackground(), "rule" + std::to_string(i)));
        return lines;
    }
};

// Goes through one opening and one closing, checking position, overlay, button and sound at the
// stages between.
TEST_F(SettingsPanelTest, ItSlidesUpInAThirdOfASecondAndOnlyThenCoversTheScreen) {
    UserProfile* profile = openProfile();
    SettingsPanel& panel = *profile->getSettingsPanel();
    const float height = profile->getVisibleSize().height;
    EXPECT_EQ(panel.getPosition(), (engine::Vec2{0, -height}));
    EXPECT_FALSE(panel.getOverlay()->isVisible());
    EXPECT_TRUE(panel.getSettingsButton()->isEnabled());

    // Forgets the sounds played so far, so that the list below holds only what this tap caused.
    engine::AudioEngine::instance().reset();
    tapOn(*panel.getSettingsButton());
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{kSoundClick});
    EXPECT_FALSE(panel.getSettingsButton()->isEnabled());
    // At half the time a sine ease-out has covered sin(45°), about 0.71 of the way, so y is near
    // -0.29 * height: above the halfway mark but still below 0.
    engine.advance(SettingsPanel::kSlideSeconds / 2);
    EXPECT_GT(panel.getPosition().y, -height / 2) << "the sine ease-out covers more than half in half the time";
    EXPECT_LT(panel.getPosition().y, 0);
    EXPECT_FALSE(panel.getOverlay()->isVisible());
    // The two halves add up to the full slide, so the move ends here and the callback after it
    // shows the overlay.
    engine.advance(SettingsPanel::kSlideSeconds / 2);
    EXPECT_EQ(panel.getPosition(), (engine::Vec2{0, 0}));
    EXPECT_TRUE(panel.getOverlay()->isVisible());

    // Taps the bare coordinates of the settings button instead of the button object, so the touch
    // goes to whatever accepts it there. The extra slide time would let a wrongly started move
    // show itself.
    engine.tap({profile->getVisibleSize().width - 120, 1800});
    engine.advance(SettingsPanel::kSlideSeconds);
    EXPECT_EQ(panel.getPosition(), (engine::Vec2{0, 0})) << "the settings button cannot reopen or move it";

    engine::AudioEngine::instance().reset();
    // Overlay and button are checked before time advances, because close switches them at once;
    // only the position has to wait for the slide.
    tapOn(panelButton(panel, "close"));
    EXPECT_FALSE(panel.getOverlay()->isVisible());
    EXPECT_TRUE(panel.getSettingsButton()->isEnabled());
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{kSoundStaple});
    engine.advance(SettingsPanel::kSlideSeconds);
    EXPECT_EQ(panel.getPosition(), (engine::Vec2{0, -height}));
}

TEST_F(SettingsPanelTest, MusicOffThenOnStartsItAtOnceEvenIfItPlayedToday) {
    // Marks the music as played just now. That it still starts below shows that the switch
    // overrides the once-a-day rule.
    Setting::setMusicLastPlayed(static_cast<long>(std::time(nullptr)));
    SettingsPanel& panel = openPanel();
    engine::Button& music = panelButton(panel, "music");
    EXPECT_EQ(picture(music), "settings_audio_sound_on.png");
    // Gives the first tap music to stop.
    engine::AudioEngine::instance().playBackgroundMusic(kSoundMusic);

    tapOn(music);
    EXPECT_FALSE(Setting::get(Setting::kSound));
    EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_EQ(picture(music), "settings_audio_sound_off.png");

    tapOn(music);
    EXPECT_TRUE(Setting::get(Setting::kSound));
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_EQ(engine::AudioEngine::instance().backgroundMusicFile(), kSoundMusic);
    EXPECT_EQ(picture(music), "settings_audio_sound_on.png");
}

TEST_F(SettingsPanelTest, EffectsClickWhenSwitchedOnAndStaySilentWhenSwitchedOff) {
    SettingsPanel& panel = openPanel();
    engine::Button& effects = panelButton(panel, "effects");
    // The order of the rows counts: the first expects effects to be on beforehand and switches
    // them off, the second goes on from there.
    const struct {
        bool after;
        const char* picture;
        std::vector<std::string> played;
    } steps[] = {{false, "settings_audio_sound_fx_off.png", {}},
                 {true, "settings_audio_sound_fx_on.png", {kSoundClick}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.picture);
        // Cleared for each step, so a sound from an earlier tap is not counted.
        engine::AudioEngine::instance().reset();
        tapOn(effects);
        EXPECT_EQ(Setting::get(Setting::kSoundFX), step.after);
        EXPECT_EQ(picture(effects), step.picture);
        EXPECT_EQ(effectsPlayed(), step.played);
    }
}

TEST_F(SettingsPanelTest, TheRulesAreTheActiveSportsSevenLinesStartingAt650) {
    const struct {
        Sport sport;
        std::size_t written;
        const char* first;
        const char* last;
    } cases[] = {
        {Sport::NBA, 6, "POINT = 1 FP", "TURNOVER = -1 FP"},
        {Sport::MLB, 6, "SINGLE = 5 FP", "BB / HBP = 5 FP"},
        {Sport::NFL, 4, "QB:  25 YDs = 1  /  TD = 4  /  INT = -1", "TE:  10 YDs = 1  /  TD = 6  /  REC = 0.5"},
        {static_cast<Sport>(9), 4, "QB:  25 YDs = 1  /  TD = 4  /  INT = -1",
         "TE:  10 YDs = 1  /  TD = 6  /  REC = 0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sport));
        // Has to be set before the profile is opened, because the labels get their text while the
        // panel is built. The panel need not be slid up for this.
        Global::activeSport = c.sport;
        SettingsPanel& panel = *openProfile()->getSettingsPanel();
        const std::vector<std::string> lines = ruleLines(panel);
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].empty(), i >= c.written) << i;
        EXPECT_EQ(lines.front(), c.first);
        EXPECT_EQ(lines[c.written - 1], c.last);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            engine::Node* line = panel.getBackground()->getChildByName("rule" + std::to_string(i));
            EXPECT_EQ(line->getPosition(), (engine::Vec2{150, 650 - 60.0f * static_cast<float>(i)}));
        }
    }
}

TEST_F(SettingsPanelTest, FeedbackAddressesTheSupportWithTheUsersNameAndTheLog) {
    SettingsPanel& panel = openPanel();
    tapOn(panelButton(panel, "feedback"));
    // Stops the test here if no mail was recorded, since front() needs at least one.
    ASSERT_EQ(platform::desktop::calls().emails.size(), 1u);
    const platform::desktop::Email& mail = platform::desktop::calls().emails.front();
    EXPECT_EQ(mail.recipient, VANTRY_SUPPORT_EMAIL);
    EXPECT_EQ(mail.subject, "Vantry: Fantasy Basketball (old_name)");
    EXPECT_EQ(mail.attachmentPath, Util::getLogFilename());
    // When the mail form opens, sendFeedback returns before it makes a note.
    EXPECT_EQ(Global::getNetworkedLayer()->getChildByName("noMailNote"), nullptr);
}

TEST_F(SettingsPanelTest, WithoutAMailClientANoteFadesOutOverTwoSecondsAboveThePanel) {
    // Makes the mail helper report failure, which leads sendFeedback to the log line and the note.
    platform::desktop::script().emailOpens = false;
    SettingsPanel& panel = openPanel();
    tapOn(panelButton(panel, "feedback"));
    EXPECT_NE(log.text().find("info Email helper did not open"), std::string::npos);
    NetworkedLayer& screen = *Global::getNetworkedLayer();
    auto* note = dynamic_cast<engine::Label*>(screen.getChildByName("noMailNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getString(), SettingsPanel::kNoMailNote);
    EXPECT_EQ(note->getPosition(), (engine::Vec2{screen.getVisibleSize().width / 2, 290}));
    // Panel and note are both added with INT_MAX, so equal values must pass as well.
    EXPECT_GE(note->getLocalZOrder(), panel.getLocalZOrder());
    engine.advance(SettingsPanel::kNoteFadeSeconds / 2);
    // Halfway through the fade from 255 to 0 the opacity is about 127.5; the tolerance allows for
    // rounding.
    EXPECT_NEAR(note->getOpacity(), 128, 2);
    engine.advance(SettingsPanel::kNoteFadeSeconds / 2);
    // Looked up again by name, because the note has removed itself and the old pointer must not be
    // used any more.
    EXPECT_EQ(screen.getChildByName("noMailNote"), nullptr);
}

TEST_F(SettingsPanelTest, PrivacyAndTermsOpenTheConfiguredPageAndTheVersionAndBuildShow) {
    SettingsPanel& panel = openPanel();
    // Counting from here keeps the check independent of pages opened earlier in the same
    // application object.
    const std::size_t before = engine::Application::instance().openedURLs().size();
    engine::Node* links = panel.getBackground()->getChildByName("links");
    ASSERT_NE(links, nullptr);
    for (const char* item : {"PRIVACY", "TERMS OF USE"}) tapOn(*links->getChildByName(item));
    const std::vector<std::string>& opened = engine::Application::instance().openedURLs();
    ASSERT_EQ(opened.size(), before + 2);
    EXPECT_EQ(opened[before], VANTRY_PRIVACY_URL);
    EXPECT_EQ(opened[before + 1], VANTRY_PRIVACY_URL);

    // The version and build labels have no names, so the texts of all labels directly on the
    // background are gathered and searched.
    std::vector<std::string> texts;
    for (engine::Node* child : panel.getBackground()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Version: " + PlatformHelper::getBundleVersion()), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Build: " + PlatformHelper::getBuildVersion()), texts.end());
}

TEST_F(SettingsPanelTest, LinkDeviceAndCreditsReplaceTheProfileAndTheTutorialButtonDoesNothing) {
    const struct {
        const char* button;
        const char* opens;
    } cases[] = {{"linkDevice", "LinkDevices"}, {"credits", "Credits"}, {"tutorial", "UserProfile"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Opened anew for each row, since the row before may have replaced the profile with
        // another screen.
        SettingsPanel& panel = openPanel();
        tapOn(panelButton(panel, c.button));
        // The new screen is looked for only after a frame has run, which gives the scene change
        // time to happen.
        engine.stepFrames(1);
        EXPECT_EQ(currentScreenName(), c.opens);
    }
}

}  // namespace

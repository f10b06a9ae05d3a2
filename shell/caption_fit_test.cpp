// The bitmap captions fit where the screens draw them, and a caption takes the same share of
// the screen on the HD and the qHD assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/director.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/widgets/button.hpp"
#include "shell/create_account.hpp"
#include "ui/cust_dialog_box.hpp"
#include "shell/error_screen.hpp"
#include "shell/login.hpp"
#include "ui/scaling_bm_label.hpp"
#include "shell/sign_in_test_support.hpp"

namespace {

// In scene units, which are the same for both asset sets; the content scale turns them into
// pixels, so 1080 units are 540 pixels at 0.5.
constexpr float kScreenWidth = 1080;

struct AssetSet {
    const char* folder;
    float contentScale;
};
constexpr AssetSet kHd{"res/HD", 1.0f};
constexpr AssetSet kQhd{"res/qHD", 0.5f};
constexpr AssetSet kAssetSets[] = {kHd, kQhd};

// Addresses can be taken before the texts themselves are constructed, which copies made during
// static initialization could not rely on. A text is checked only if it is listed here.
const ErrorText* const kErrorTexts[] = {&ErrorTexts::kLostConnection,    &ErrorTexts::kNewVersionReady,
                                        &ErrorTexts::kConnectionFailed,  &ErrorTexts::kBadConnection,
                                        &ErrorTexts::kClientVersionError, &ErrorTexts::kGameCenterIssue};

class CaptionFitTest : public SignInSession {
protected:
    // Call this before creating a screen or dialog, so that it is built from the chosen folder and
    // at the matching scale.
    void use(const AssetSet& set) {
        engine::FileUtils::instance().setSearchPaths({set.folder});
        engine.director().setContentScaleFactor(set.contentScale);
    }

    // Every bitmap caption under the node, depth first.
    static std::vector<ScalingBMLabel*> captions(engine::Node& node) {
        std::vector<ScalingBMLabel*> found;
        for (engine::Node* child : node.getChildren()) {
            // A label is recorded before its own descendants, and the starting node is never
            // included. The fixed order lets the HD and qHD results be compared index by index.
            if (auto* label = dynamic_cast<ScalingBMLabel*>(child)) found.push_back(label);
            for (ScalingBMLabel* deeper : captions(*child)) found.push_back(deeper);
        }
        return found;
    }

    static float widthOf(const engine::Node& node) { return node.getBoundingBox().size.width; }

    // Checks each caption of the screen against the button it sits on, or else the screen.
    static void expectCaptionsFit(engine::Node& screen, const char* assets) {
        for (ScalingBMLabel* caption : captions(screen)) {
            // A caption counts as a button's only when a sibling button has exactly the same
            // position; moving one without the other makes the check fall back to the whole
            // screen. A caption as wide as its box still passes.
            float box = kScreenWidth;
            for (engine::Node* sibling : caption->getParent()->getChildren())
                if (dynamic_cast<engine::Button*>(sibling) && sibling->getPosition() == caption->getPosition())
                    box = widthOf(*sibling);
            EXPECT_LE(widthOf(*caption), box) << '"' << caption->getString() << "\" on " << assets;
        }
    }
};

TEST_F(CaptionFitTest, NoErrorScreenLineIsWiderThanTheScreen) {
    for (const AssetSet& set : kAssetSets) {
        use(set);
        for (const ErrorText* text : kErrorTexts) {
            auto* screen = ErrorScreen::create(*text, ErrorScreen::ButtonStyle::RECONNECT);
            ASSERT_NE(screen, nullptr);
            // Without this a screen that built no captions would pass, as there would be nothing
            // to measure.
            ASSERT_FALSE(captions(*screen).empty());
            expectCaptionsFit(*screen, set.folder);
            engine.stepFrames(1);
        }
    }
}

// The columns of near-white ink (the captions; no placeholder's colour comes close) in the
// rows of the caption's box, as shares of the picture's width.
std::optional<float> inkWidthShare(const engine::Image& picture, const engine::Rect& box, float pixelsPerUnit) {
    // Picture rows count down from the top while scene y counts up from the bottom. With a height
    // of 960, a box from y 100 to 140 and 0.5 pixels per unit, the rows are 890 up to but not
    // including 910. The clamps keep a box that leaves the picture from reading outside it.
    const int top = std::max(0, picture.height - static_cast<int>(box.getMaxY() * pixelsPerUnit));
    const int bottom = std::min(picture.height, picture.height - static_cast<int>(box.getMinY() * pixelsPerUnit));
    // Starting values beyond both ends let the first ink pixel set both. If there is none, right
    // stays below left and the result is empty.
    int left = picture.width, right = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.pixel(x, y);
            // The darkest channel decides: 255, 230, 240 counts as ink, while 255, 255, 200 is too
            // yellow.
            if (std::min({p[0], p[1], p[2]}) < 230) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    if (right < left) return std::nullopt;
    // Both end columns hold ink, hence the added one: columns 270 to 809 of 1080 are 540 columns,
    // a share of 0.5.
    return static_cast<float>(right - left + 1) / static_cast<float>(picture.width);
}

// Draws the same error screen from each asset set and compares the ink of matching captions.
// Shares of the width are used because the two pictures differ in pixel size.
TEST_F(CaptionFitTest, ErrorScreenCaptionsTakeTheSameShareOfTheScreenOnHdAndQhd) {
    // The two vectors run in parallel: shares[i] belongs to texts[i].
    struct Rendering {
        std::vector<std::string> texts;
        std::vector<float> shares;
    };
    auto render = [&](const AssetSet& set, const char* picture) {
        use(set);
        start(ErrorScreen::create(ErrorTexts::kConnectionFailed, ErrorScreen::ButtonStyle::QUIT));
        engine.stepFrames(1);
        const engine::RenderOptions options{set.contentScale};
        EXPECT_TRUE(engine::saveScreenshot(std::string(VANTRY_GALLERY_DIR "/") + picture, options));
        const engine::Image image = engine::renderScene(*engine.director().getRunningScene(), options);
        Rendering rendering;
        for (ScalingBMLabel* caption : captions(*Global::getNetworkedLayer())) {
            const auto share = inkWidthShare(image, caption->getBoundingBox(), set.contentScale);
            EXPECT_TRUE(share) << '"' << caption->getString() << "\" drew nothing on " << set.folder;
            rendering.texts.push_back(caption->getString());
            // A caption without ink has already failed the check above; the 0 keeps the vectors
            // the same length.
            rendering.shares.push_back(share.value_or(0));
        }
        return rendering;
    };
    const Rendering hd = render(kHd, "error_screen_hd.png");
    const Rendering qhd = render(kQhd, "error_screen_qhd.png");
    // Has to stop the test on a mismatch, since the loop below indexes both renderings by the HD
    // count.
    ASSERT_EQ(hd.texts, qhd.texts);
    ASSERT_EQ(hd.texts.size(), 7u);  // six lines and the button's caption
    for (std::size_t i = 0; i < hd.texts.size(); ++i) {
        // The tolerance is two percent of the HD share, so a share of 0.5 allows about 0.49 to
        // 0.51.
        EXPECT_NEAR(qhd.shares[i], hd.shares[i], 0.02f * hd.shares[i]) << '"' << hd.texts[i] << '"';
        // Ink cut off at the picture's edges can never measure more than 1, so a share of exactly
        // 1 is the sign of a caption that fills or overruns the screen.
        EXPECT_LT(hd.shares[i], 1.0f) << '"' << hd.texts[i] << '"';
    }
}

// What the sign-in screens, account creation and the back key put in a dialog box (lines,
// then captions), and the home screen's notification pop-up.
struct DialogUse {
    std::string line1, line2, left, right;
    int mode;
    // Rows that leave this out get the ordinary text box; the notification pop-up names its own
    // picture.
    const char* textBox = "dialog_box_text.png";
};
// The texts are written out here rather than read from the screens, so a changed dialog text has
// to be changed in this table as well. In these rows the mode equals the number of captions: 0, 1
// or 2.
const DialogUse kDialogUses[] = {
    {"FACEBOOK - WAITING", "FOR LOGIN RESPONSE", "", "", 0},
    {"FACEBOOK - SUCCESS", "LOGGING IN ...", "", "", 0},
    {"FACEBOOK - LOGIN FAILED", "PLEASE TRY AGAIN", "OK", "", 1},
    {"GOOGLE - WAITING", "FOR LOGIN RESPONSE", "", "", 0},
    {"GOOGLE SIGN-IN ERROR", "TRY UPDATING GOOGLE PLAY SERVICES", "OK", "", 1},
    {"GOOGLE - SUCCESS", "LOGGING IN ...", "", "", 0},
    {"GOOGLE - LOGIN FAILED", "TRY LOGIN VIA DEVICE SETTINGS", "OK", "", 1},
    {"WARNING: GUEST ACCOUNT DATA", "IS LOST IF APP IS DELETED", "CANCEL", "OK", 2},
    {"Sorry. An error occurred.", "Please try again.", "OK", "", 1},
    {"Quit Vantry?", "", "CANCEL", "OK", 2},
    {"GET NOTIFIED", "WHEN RESULTS ARE TALLIED?", "NO", "YES!", 2, "notification_popup.png"},
};

TEST_F(CaptionFitTest, NoDialogLineIsWiderThanItsTextBoxNorACaptionThanItsButton) {
    using Tag = CustDialogBox::Tag;
    for (const AssetSet& set : kAssetSets) {
        use(set);
        for (const DialogUse& texts : kDialogUses) {
            SCOPED_TRACE(texts.line1 + " on " + set.folder);
            CustDialogBox* dialog = CustDialogBox::create();
            ASSERT_NE(dialog, nullptr);
            // The picture is set before measuring because its width is the limit for both lines.
            dialog->setTextBox(texts.textBox);
            dialog->setDialogBox(texts.line1, texts.line2, texts.left, texts.right, texts.mode);
            // The lines, captions, buttons and text box are all children of the backdrop, so their
            // widths are in the same units.
            engine::Node& backdrop = *dialog->getChildByTag(Tag::kTagBackdrop);
            auto width = [&](Tag tag) { return widthOf(*backdrop.getChildByTag(tag)); };
            EXPECT_LE(width(Tag::kTagLine1), width(Tag::kTagTextBox));
            EXPECT_LE(width(Tag::kTagLine2), width(Tag::kTagTextBox));
            // Both captions are checked in each mode; an unused one is empty and must still be no
            // wider than its button.
            EXPECT_LE(width(Tag::kTagLeftCaption), width(Tag::kTagLeftButton));
            EXPECT_LE(width(Tag::kTagRightCaption), width(Tag::kTagRightButton));
            engine.stepFrames(1);
        }
    }
}

TEST_F(CaptionFitTest, SignInCaptionsFitTheirButtonsAndTheScreen) {
    for (const AssetSet& set : kAssetSets) {
        use(set);
        Login* login = start(Login::create());
        ASSERT_NE(login, nullptr);
        for (ErrorCode code : {ERR_ALREADY, ERR_INVALID, ERR_ERROR, ERR_UNKNOWN}) {
            // One login screen takes all the codes in turn, and the captions are measured after
            // each, before the next code can replace the message.
            login->loginError(code);
            expectCaptionsFit(*login, set.folder);
        }
        CreateAccount* picker = start(CreateAccount::create());
        ASSERT_NE(picker, nullptr);
        picker->setCreateType(CreateAccountType::Guest, {}, "", "");
        expectCaptionsFit(*picker, set.folder);
    }
}

}  // namespace

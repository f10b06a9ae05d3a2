/*
 * Shows the credits as a tall column of labels inside a shorter scroll view and rolls it once from
 * top to bottom. init lays down the pictures, the title and the back button first, then
 * addScrollingText fills the view and starts the roll. Pictures and labels that cannot be made are
 * left out, but without a scroll view the screen fails to open.
 */
#include "shell/credits.hpp"

#include <string>
#include <vector>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/tex.hpp"

namespace {

// One inner list per section and one string per line, with no wrapping done here. More text makes
// the column longer, so kContentHeight and kFirstLineY have to leave room for it.
const std::vector<std::vector<std::string>> kCreditSections = {
    {"Thanks to everyone that made", "the creation of this game possible."},
    {"Thanks to our FAMILY and FRIENDS", "for putting up with us and testing", "the crappy early versions",
     "and an EXTRA SPECIAL thank you to our WIVES", "who had to deal with us grinding at this for a year <3"},
    {"Shoutout to all the programmers and platforms", "that also made this possible",
     "our 2D engine and our push, stats and video partners"},
    {"Last but not least, thanks to all of our users", "you make this possible and",
     "we've always just wanted to do right by you"},
    {"Special shoutout to our earliest users", "you kept us inspired in the hard times -",
     "hoopdreamer, benchmob_44, fadeaway_kid,", "zonebuster, lobcity_lou, airballer, dimeking,",
     "tipoff_tina, courtvision and others!"},
    {"- the Qelp crew: Dana, Theo and Mara"},
};

const std::string kTitleFont = "fonts/Agency_FB_Bold.ttf";
const std::string kTextFont = "fonts/HelveticaNeueLTStd-BdCn.otf";
constexpr float kTitleFontSize = 80;
constexpr float kTextFontSize = 40;
constexpr float kTitleY = 1800;
const engine::Vec2 kBackButtonAt{120, 1800};
constexpr float kViewHeight = 1720;
// The roll covers the content height less the view height: 3600 - 1720 = 1880 units in 20 seconds,
// or 94 units a second. Changing any of the three changes the reading speed.
constexpr float kContentHeight = 3600;
constexpr float kFirstLineY = 3100;
constexpr float kLineStep = 70;
constexpr float kSectionGap = 120;
constexpr float kScrollSeconds = 20;

}  // namespace

Credits* Credits::create() { return createScreen<Credits>(); }

bool Credits::init() {
    if (!setUp()) return false;
    const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
    // Added in this order so that the overlay lies over the home picture, and both lie under the
    // title and the text.
    for (const std::string& picture : {Tex::kHomescreenImg, std::string("dialog_BG_overlay.png")}) {
        if (engine::Sprite* sprite = engine::Sprite::create(picture)) {
            sprite->setPosition(centre);
            addChild(sprite);
        }
    }
    if (engine::Label* title = engine::Label::createWithTTF("CREDITS", kTitleFont, kTitleFontSize)) {
        title->setPosition(visibleSize.width / 2, kTitleY);
        addChild(title);
    }
    addBackButton();
    return addScrollingText();
}

void Credits::addBackButton() {
    engine::Button* back = engine::Button::create("back_button.png", "back_button.png", "back_button.png");
    if (!back) return;
    back->setName("back");
    back->setPosition(kBackButtonAt);
    back->setTouchHandler([](engine::Widget*, engine::TouchPhase phase) {
        // Acts on the end of the touch only; the handler is also called for the other phases,
        // which would open the profile more than once.
        if (phase == engine::TouchPhase::Ended) Global::routes.userProfile.open();
    });
    addChild(back);
}

bool Credits::addScrollingText() {
    scrollView = engine::ScrollView::create();
    if (!scrollView) return false;
    scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    // The text moves only by the timed scroll below, so a drag cannot stop or shift it.
    scrollView->setTouchEnabled(false);
    scrollView->setBounceEnabled(true);
    scrollView->setContentSize({visibleSize.width, kViewHeight});
    // Anchored by its top left corner at height 1720, the view fills the screen from the bottom
    // edge up to there, which leaves the title and back button at 1800 uncovered.
    scrollView->setAnchorPoint({0, 1});
    scrollView->setPosition(0, kViewHeight);
    scrollView->setInnerContainerSize({visibleSize.width, kContentHeight});
    addChild(scrollView);

    // Positions count upwards from the bottom of the content, so y falls from line to line. A new
    // section starts 70 + 120 = 190 below the last line before it: the first section sits at 3100
    // and 3030, the second begins at 2840.
    float y = kFirstLineY;
    for (const auto& section : kCreditSections) {
        for (const std::string& line : section) {
            if (engine::Label* label = engine::Label::createWithSystemFont(line, kTextFont, kTextFontSize)) {
                label->setPosition(visibleSize.width / 2, y);
                scrollView->addChild(label);
            }
            // Lowered even when a label could not be made, so the lines after it keep their
            // places.
            y -= kLineStep;
        }
        y -= kSectionGap;
    }
    // The last argument turns off easing, which gives an even pace.
    scrollView->scrollToPercentVertical(100, kScrollSeconds, false);
    return true;
}

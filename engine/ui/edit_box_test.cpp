/*
 * Drives edit boxes on a running scene through taps and the typing helpers, then compares the
 * text, the delegate's calls, the dump detail or the rendered pixels. The delegate records each
 * callback as a string in the order it arrives, so comparing one list checks which calls came, in
 * what order and with what text. Boxes made by addBox share the fixture's delegate, so tests that
 * loop over cases and compare events clear the list first.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/testing/text_input.hpp"
#include "engine/ui/edit_box.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace engine {
namespace {

using Events = std::vector<std::string>;

class RecordingDelegate : public EditBoxDelegate {
public:
    void editBoxEditingBegan(EditBox&) override { events.push_back("began"); }
    void editBoxTextChanged(EditBox&, const std::string& text) override { events.push_back("changed " + text); }
    // This callback carries no text, so the entry takes it from the box, which shows what a screen
    // would read at that moment.
    void editBoxReturn(EditBox& box) override { events.push_back("return " + box.getText()); }

    Events events;
};

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Boxes of 400 x 100 centred at (540, 960) on a running scene.
class EditBoxTest : public test::EngineTest {
protected:
    void SetUp() override {
        scene = engine.runScene();
        // A missing picture is left out of the box, and its name would then be absent from the
        // dump details compared below.
        test::solidTexture(kBackgroundPicture, 30, 30, test::kWhite);
    }

    EditBox* addBox() {
        EditBox* box = EditBox::create(Size(400, 100), kBackgroundPicture);
        box->setPosition(540, 960);
        // The box keeps a plain pointer; the delegate belongs to the fixture.
        box->setDelegate(&delegate);
        scene->addChild(box);
        return box;
    }

    static constexpr const char* kBackgroundPicture = "ui-test-edit-background";
    Scene* scene = nullptr;
    RecordingDelegate delegate;
};

TEST_F(EditBoxTest, TypingStopsAtTheMaximumInUtf8CharactersWhileSetTextTakesAnyLength) {
    struct Case {
        std::string name;
        int maxLength;
        std::string preset;
        std::string typed;
        std::string expected;
    };
    // The expected texts count characters: three of "é" are six bytes, and a hundred are two
    // hundred. A preset of "ab" under a limit of 5 leaves room for "cde", while "abcdef" under a
    // limit of 3 leaves none and is not shortened.
    const std::vector<Case> cases{
        {"plain letters", 12, "", "abcdefghijklmnop", "abcdefghijkl"},
        {"two-byte letters", 3, "", "ééééé", "ééé"},
        {"letters of one to four bytes", 4, "", "a€😀bé", "a€😀b"},
        {"a hundred two-byte letters fill a hundred", 100, "", repeated("é", 120), repeated("é", 100)},
        {"typing fills what a set text left", 5, "ab", "cdefg", "abcde"},
        {"a set text past the maximum stays whole", 3, "abcdef", "x", "abcdef"},
        {"no maximum", 0, "", repeated("é", 300), repeated("é", 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox* box = addBox();
        box->setMaxLength(c.maxLength);
        box->setText(c.preset);
        // Checked before typing, so a preset cut by setText would not be mistaken for the work of
        // the typing limit.
        EXPECT_EQ(box->getText(), c.preset);
        test::typeText(*box, c.typed);
        EXPECT_EQ(box->getText(), c.expected);
    }
}

TEST_F(EditBoxTest, TypedTextAndTheReturnKeyReachTheDelegate) {
    using Mode = EditBox::InputMode;
    using Flag = EditBox::InputFlag;
    struct Case {
        std::string name;
        Mode mode;
        Flag flag;
        std::string typed;
        // False where the typed line break has already ended editing: pressReturn reports a
        // failure on a box whose keyboard is closed.
        bool thenReturn;
        Events expected;
    };
    // Text arrives one character at a time, so each accepted character has its own "changed" entry
    // holding the whole text so far. On a single line the break gives no such entry, only the
    // return, and "cd" after it leaves no trace.
    const std::vector<Case> cases{
        {"typing, then return", Mode::Any, Flag::Default, "hi", true,
         {"began", "changed h", "changed hi", "return hi"}},
        {"a line break is the return key on a single line", Mode::SingleLine, Flag::Default, "ab\ncd", false,
         {"began", "changed a", "changed ab", "return ab"}},
        {"a line break is text otherwise", Mode::Any, Flag::Default, "a\nb", true,
         {"began", "changed a", "changed a\n", "changed a\nb", "return a\nb"}},
        {"forced lower case changes A to Z only", Mode::SingleLine, Flag::LowercaseAllCharacters, "AbÉ", true,
         {"began", "changed a", "changed ab", "changed abÉ", "return abÉ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.events.clear();
        EditBox* box = addBox();
        box->setInputMode(c.mode);
        box->setInputFlag(c.flag);
        test::typeText(*box, c.typed);
        if (c.thenReturn) test::pressReturn(*box);
        EXPECT_EQ(delegate.events, c.expected);
        // Holds for both ways of ending, the return key and the typed line break.
        EXPECT_FALSE(box->isEditing());
    }
}

TEST_F(EditBoxTest, ATapOpensTheKeyboardOnlyOnABoxThatCanTakeIt) {
    const std::vector<std::pair<std::string, std::function<void(EditBox&)>>> cases{
        {"an ordinary box", [](EditBox&) {}},
        {"a disabled box", [](EditBox& box) { box.setEnabled(false); }},
        {"a hidden box", [](EditBox& box) { box.setVisible(false); }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        delegate.events.clear();
        EditBox* box = addBox();
        cases[i].second(*box);
        engine.tap(Vec2(540, 960));
        // Only the first case can open, so a further refusing case has to go after it.
        const bool opens = i == 0;
        EXPECT_EQ(box->isEditing(), opens);
        EXPECT_EQ(delegate.events, opens ? Events{"began"} : Events{});
        // The boxes share one spot, so an ordinary box left behind could take the tap meant for
        // the next case.
        box->removeFromParent();
    }
}

TEST_F(EditBoxTest, TheTypingHelperFailsOnABoxWhoseKeyboardCannotOpen) {
    EditBox* box = addBox();
    box->setEnabled(false);
    // The macro passes only if the helper reports exactly one non-fatal failure containing this
    // text, so a test that types into a closed box can't pass unnoticed.
    EXPECT_NONFATAL_FAILURE(test::typeText(*box, "x"), "does not open its keyboard");
    EXPECT_NONFATAL_FAILURE(test::pressReturn(*box), "keyboard is not open");
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(delegate.events, Events{});
}

TEST_F(EditBoxTest, ShowsThePlaceholderUntilThereIsText) {
    EditBox* box = addBox();
    box->setPlaceHolder("Enter team name!");
    EXPECT_EQ(box->getDumpDetail(), std::string(kBackgroundPicture) + " placeholder \"Enter team name!\"");
    // The helper opens the keyboard and leaves it open, so "editing" stays in the detail until
    // return is pressed.
    test::typeText(*box, "abc");
    EXPECT_EQ(box->getDumpDetail(), std::string(kBackgroundPicture) + " \"abc\" editing");
    test::pressReturn(*box);
    EXPECT_EQ(box->getDumpDetail(), std::string(kBackgroundPicture) + " \"abc\"");
}

TEST_F(EditBoxTest, DrawsItsTextCutOffAtItsEdges) {
    // Without a background, each pixel that differs from the scene's is text. The box spans x
    // 200..400 and y 270..330, and twenty wide letters at size 40 overrun it.
    EditBox* box = EditBox::create(Size(200, 60));
    box->setPosition(300, 300);
    box->setFontSize(40);
    box->setText(repeated("W", 20));
    scene->addChild(box);
    const Image image = test::renderTree(*scene);
    // Counts painted pixels between two columns over the box's full height.
    auto painted = [&image](float x0, float x1) {
        int count = 0;
        for (float y = 270; y < 330; ++y)
            for (float x = x0; x < x1; ++x) count += test::colourAt(image, x, y) != test::kBackground;
        return count;
    };
    EXPECT_GT(painted(200, 400), 0);
    // Starts one column clear of the right edge at 400.
    EXPECT_EQ(painted(401, 700), 0);
}

}  // namespace
}  // namespace engine

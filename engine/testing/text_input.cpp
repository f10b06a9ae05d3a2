/*
 * Feeds an edit box as a keyboard would, and reports a closed keyboard as a test failure without
 * stopping the test.
 */
#include "engine/testing/text_input.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/services/utf8.hpp"
#include "engine/ui/edit_box.hpp"

namespace engine::test {

void typeText(EditBox& box, const std::string& text) {
    if (!box.beginEditing()) {
        ADD_FAILURE() << "typeText: the edit box does not open its keyboard (disabled, hidden or not running)";
        return;
    }
    const std::string_view rest(text);
    // Editing is checked again before each character, since an insertion may end it; the rest is
    // then not typed.
    for (std::size_t pos = 0; pos < rest.size() && box.isEditing();) {
        const std::size_t start = pos;
        nextCodepoint(rest, pos);
        // The decoder serves only to find the character's end; the original bytes are passed on.
        box.insertText(rest.substr(start, pos - start));
    }
}

void pressReturn(EditBox& box) {
    if (!box.isEditing()) {
        ADD_FAILURE() << "pressReturn: the edit box's keyboard is not open";
        return;
    }
    box.endEditing();
}

}  // namespace engine::test

#pragma once

#include <string>

namespace engine {
class EditBox;
}

namespace engine::test {

// Types as the on-screen keyboard does, one UTF-8 character at a time, after opening the
// keyboard on the box as a tap would; a box that refuses to open (disabled, hidden, not on the
// running scene) fails the test.
void typeText(EditBox& box, const std::string& text);

// The keyboard's return key: ends the editing, which calls the delegate's return callback. A
// box whose keyboard is not open fails the test.
void pressReturn(EditBox& box);

}  // namespace engine::test

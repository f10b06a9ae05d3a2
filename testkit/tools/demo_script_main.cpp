// vantry-demo-script: writes the demo's script file to stdout.
#include <cstdio>

#include "testkit/demo_script.hpp"

int main() {
    const std::string text = testkit::demoScriptText();
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}

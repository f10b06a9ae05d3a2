// vantry-demo-script: writes the demo's script file to stdout, with --return the second run's.
#include <cstdio>
#include <string_view>

#include "testkit/demo_script.hpp"

int main(int argc, char** argv) {
    const bool returning = argc > 1 && std::string_view(argv[1]) == "--return";
    if (argc > 2 || (argc == 2 && !returning)) {
        std::fputs("usage: vantry-demo-script [--return]\n", stderr);
        return 2;
    }
    const std::string text = returning ? testkit::demoReturnScriptText() : testkit::demoScriptText();
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}

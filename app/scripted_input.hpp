#pragma once

#include <cstddef>
#include <vector>

#include "app/host_options.hpp"

// Delivers the command line's taps and key presses to the engine once their time has come.
class ScriptedInputs {
public:
    explicit ScriptedInputs(std::vector<ScriptedInput> inputs);

    void deliverDue(double secondsSinceStart);

private:
    std::vector<ScriptedInput> inputs_;
    std::size_t next_ = 0;
};

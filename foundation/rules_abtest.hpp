#pragma once

#include "foundation/constants_enums.hpp"

// Tests 1 to 3 are on for everyone; the user id does not change the answer.
bool getABTestStatus(abTestTypes test, int userId);

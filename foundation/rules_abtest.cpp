/*
 * Decides by the test's number alone; no lookup or stored state is involved.
 */
#include "foundation/rules_abtest.hpp"

bool getABTestStatus(abTestTypes test, int /*userId*/) {
    const auto number = static_cast<int>(test);
    return number >= 1 && number <= 3;
}

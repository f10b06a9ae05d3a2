/*
 * Cuts cur_time() down to whole seconds: 1999 gives 1.
 */
#include "shell/main_menu.hpp"

#include "foundation/rules_clock.hpp"

namespace main_menu_widgets {

std::int64_t nowSeconds() { return static_cast<std::int64_t>(cur_time() / 1000); }

}  // namespace main_menu_widgets

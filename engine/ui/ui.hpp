#pragma once

// Every container a screen builds on.
#include "engine/ui/clipping_node.hpp"
#include "engine/ui/edit_box.hpp"
#include "engine/ui/list_view.hpp"
#include "engine/ui/page_view.hpp"
#include "engine/ui/scroll_view.hpp"

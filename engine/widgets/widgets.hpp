#pragma once

// Every basic widget a screen builds on.
#include "engine/widgets/button.hpp"
#include "engine/widgets/clip_region.hpp"
#include "engine/widgets/color4b.hpp"
#include "engine/widgets/draw_node.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/menu_item.hpp"
#include "engine/widgets/nine_slice_sprite.hpp"
#include "engine/widgets/particle_system.hpp"
#include "engine/widgets/picture.hpp"
#include "engine/widgets/progress_timer.hpp"
#include "engine/widgets/skeleton_animation.hpp"
#include "engine/widgets/sprite.hpp"
#include "engine/widgets/touch_interceptor.hpp"
#include "engine/widgets/widget.hpp"

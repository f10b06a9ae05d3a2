#pragma once

// Everything a screen needs from the engine core.
#include "engine/action.hpp"
#include "engine/actions.hpp"
#include "engine/clock.hpp"
#include "engine/director.hpp"
#include "engine/event.hpp"
#include "engine/event_dispatcher.hpp"
#include "engine/event_listener.hpp"
#include "engine/geometry.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "engine/view.hpp"

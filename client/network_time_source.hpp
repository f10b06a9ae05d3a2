#pragma once

#include <memory>

#include "torvinet/time_source.hpp"

// The transport's "now", read from the engine's installed clock, so that one clock drives
// the silence time-out, heartbeats and the background limit alike.
std::shared_ptr<const torvinet::time_source> engineTimeSource();

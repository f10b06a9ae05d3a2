#pragma once

#include <functional>
#include <string>

namespace torvinet {

enum class log_level { info, warning, error };

// The owner connects this to its own logger; with no hook set, events are dropped.
using log_hook = std::function<void(log_level, const std::string&)>;

void set_log_hook(log_hook hook);
void log_event(log_level level, const std::string& text);

}  // namespace torvinet

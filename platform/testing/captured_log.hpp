#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::testing {

class LineSink;

// Collects what the game logger writes while this object lives, one "<level> <message>"
// line per entry (levels as "info", "warning", "error").
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> lines() const;
    // Every line so far, each ended by '\n'; empties the collection.
    std::string take();
    bool contains(const std::string& text) const;

private:
    std::shared_ptr<LineSink> sink_;
};

}  // namespace platform::testing

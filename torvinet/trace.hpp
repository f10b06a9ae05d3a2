#pragma once

#include <string>

namespace torvinet {

// The library's one trace file: while it is open, connection events are written to it, one
// line each, prefixed with the wall-clock time in milliseconds.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Opens the trace file for its lifetime when given a path; an empty path traces nothing.
class trace_session {
public:
    explicit trace_session(const std::string& path);
    ~trace_session();
    trace_session(const trace_session&) = delete;
    trace_session& operator=(const trace_session&) = delete;

private:
    bool opened_ = false;
};

}  // namespace torvinet

#pragma once

#include <functional>
#include <sstream>
#include <string>

namespace platform {

// The log: one plain line per call, values separated by single blanks,
// written to stderr (or to the sink a test or the playtest driver installs).
void traceLine(const std::string& line);

// Replaces where trace lines go; an empty sink restores stderr.
void setTraceSink(std::function<void(const std::string&)> sink);

namespace detail {
inline void appendTraceValue(std::ostringstream& out, const std::string& value) { out << value; }
inline void appendTraceValue(std::ostringstream& out, const char* value) { out << value; }
inline void appendTraceValue(std::ostringstream& out, bool value) { out << (value ? "true" : "false"); }
template <class T>
void appendTraceValue(std::ostringstream& out, const T& value) { out << value; }
}  // namespace detail

template <class... Values>
void trace(const Values&... values) {
    std::ostringstream out;
    bool first = true;
    ((out << (first ? "" : " "), detail::appendTraceValue(out, values), first = false), ...);
    traceLine(out.str());
}

}  // namespace platform

#include "platform/Trace.h"

#include <iostream>
#include <mutex>
#include <utility>

namespace platform {

namespace {

// Recursive, so that a sink may trace or replace itself.
std::recursive_mutex traceMutex;
std::function<void(const std::string&)> traceSink;

}  // namespace

void traceLine(const std::string& line) {
    std::lock_guard<std::recursive_mutex> lock(traceMutex);
    if (!traceSink) {
        std::cerr << line << '\n';
        return;
    }
    // A copy, so that the sink may replace itself.
    std::function<void(const std::string&)> sink = traceSink;
    sink(line);
}

void setTraceSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::recursive_mutex> lock(traceMutex);
    traceSink = std::move(sink);
}

}  // namespace platform

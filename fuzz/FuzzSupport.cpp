/*
 * Installs a sink that drops every trace line, before the first input runs.
 */
#include <string>

#include "platform/Trace.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setTraceSink([](const std::string&) {});
    return 0;
}

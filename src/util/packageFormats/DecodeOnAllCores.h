#pragma once

#include <cstddef>
#include <functional>

// Runs decodeOne(0) ... decodeOne(count - 1) on as many threads as the
// machine has cores (never more threads than items), each thread taking
// the next undone index, and returns when all have run. decodeOne must be
// safe to run on several threads at once for different indices.
void decodeOnAllCores(size_t count, const std::function<void(size_t)>& decodeOne);

#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// Runs decodeOne(0) ... decodeOne(count - 1) on as many threads as the
// machine has cores (never more threads than items), each thread taking
// the next undone index, and returns when all have run. decodeOne must be
// safe to run on several threads at once for different indices. An index
// whose decoding ran out of memory (std::bad_alloc) is answered, in
// increasing order; the other indices run on.
std::vector<size_t> decodeOnAllCores(size_t count, const std::function<void(size_t)>& decodeOne);

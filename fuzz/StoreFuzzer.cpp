// The store file format: damaged input is refused whole, and whatever is
// accepted encodes back to the very same bytes.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::StoreBytes bytes = fuzz::bytesOf(data, size);
    platform::StoreMap map;
    if (platform::LocalStore::decode(bytes, map)) {
        fuzz::require(platform::LocalStore::encode(map) == bytes, "an accepted store encodes to other bytes");
    } else {
        fuzz::require(map.empty(), "a refused store left entries behind");
    }
    return 0;
}

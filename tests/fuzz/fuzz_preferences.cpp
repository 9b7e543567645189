// libFuzzer entry: see loaders.h.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static's initialiser runs once, so the first input silences the log and later ones skip
    // it.
    static const bool quiet = (fuzz::quietLog(true), true);
    (void)quiet;
    fuzz::preferencesFile({reinterpret_cast<const char*>(data), size});
    return 0;
}

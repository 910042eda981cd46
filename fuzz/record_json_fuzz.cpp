// libFuzzer target: see fuzz_entries.h.
#include <cstdlib>
#include <iostream>

#include "fuzz/fuzz_entries.h"

// A finding becomes an abort, which libFuzzer reports as a crash and saves the input for; an
// exception escaping RecordJson also stops the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const motoway::fuzz::Finding broken = motoway::fuzz::RecordJson(text)) {
        std::cerr << "record_json: " << *broken << "\n";
        std::abort();
    }
    return 0;
}

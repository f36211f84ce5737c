// The libFuzzer program: the body of the target named by $TALLYRIX6_FUZZ_TARGET
// (see fuzz_targets.cpp, or tools/fuzz.sh, which sets it).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/fuzz/fuzz_targets.h"

namespace {

tallyrix::fuzz::Body g_body = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("TALLYRIX6_FUZZ_TARGET");
    for (const auto& target : tallyrix::fuzz::targets()) {
        if (name != nullptr && std::strcmp(target.name, name) == 0) {
            g_body = target.body;
        }
    }
    if (g_body == nullptr) {
        std::fprintf(stderr, "set TALLYRIX6_FUZZ_TARGET to one of:");
        for (const auto& target : tallyrix::fuzz::targets()) {
            std::fprintf(stderr, " %s", target.name);
        }
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    tallyrix::fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_body(data, size);
    return 0;
}

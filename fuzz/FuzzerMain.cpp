// libFuzzer's hooks for one target; the build names it in KELVO_FUZZ_TARGET.
#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

Kelvo::Fuzz::FuzzEntry g_Entry = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    for (const Kelvo::Fuzz::SFuzzTarget& target : Kelvo::Fuzz::FuzzTargets())
        if (std::strcmp(target.name, KELVO_FUZZ_TARGET) == 0)
            g_Entry = target.entry;
    if (!g_Entry) {
        std::fprintf(stderr, "no fuzz target named %s\n", KELVO_FUZZ_TARGET);
        std::abort();
    }
    Kelvo::Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return g_Entry(data, size);
}

// Memory as the benchmark programs measure it. By default large blocks stay in
// the process, as the engine keeps them; with --fresh_memory every block of
// 128 KB or more comes fresh from the system and goes back when freed, the
// worst history glibc can give. Each benchmark prints its minor page faults
// per iteration ("faults") beside its time, so that a figure says whether it
// measured fresh memory.
#pragma once

#include "platform/sys/os/Memory.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace Kelvo::Bench {

// Takes --fresh_memory out of the arguments and sets the heap's thresholds.
inline void ChooseMemory(int& argc, char** argv)
{
    bool fresh = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fresh_memory") == 0)
            fresh = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (fresh) {
        constexpr int kFreshFrom = 128 << 10;
        mallopt(M_MMAP_THRESHOLD, kFreshFrom);
        mallopt(M_TRIM_THRESHOLD, kFreshFrom);
        std::printf("Memory: blocks of 128 KB or more fresh from the system each time\n");
    } else {
        std::printf("Memory: large blocks kept in the process%s\n",
            os::KeepLargeBlocks() ? "" : " (refused by the C library)");
    }
}

inline long MinorPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Made just before a benchmark's loop: at the end of the benchmark function
// it sets the counter "faults" to the process's minor page faults (every
// thread's) per iteration since.
class CPageFaults
{
public:
    explicit CPageFaults(benchmark::State& state) : m_State(state), m_Start(MinorPageFaults()) {}
    ~CPageFaults()
    {
        m_State.counters["faults"] =
            benchmark::Counter(double(MinorPageFaults() - m_Start), benchmark::Counter::kAvgIterations);
    }
    CPageFaults(const CPageFaults&) = delete;
    CPageFaults& operator=(const CPageFaults&) = delete;

private:
    benchmark::State& m_State;
    long m_Start;
};

} // namespace Kelvo::Bench

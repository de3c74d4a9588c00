// A full disk without a small file system: work whose files may not grow past
// a size limit, so a write past it fails as it does when the disk is full.
//
// The limit holds for a whole process, so the test runs in a fresh process of
// the test program, filtered to that test, where no thread of an earlier test
// exists; the test program's own process only starts it and reports what it
// found. A test that limits file sizes begins with KELVO_FULL_DISK_TEST().
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Kelvo::Test {

struct SLimitedRun
{
    bool finished = false; // the work ran under the limit and returned
    bool answer = false;   // what the work answered
    std::vector<std::string> log; // the engine's log lines while the work ran
};

// In the test program's own process: runs the current test in a fresh
// process, adds its failures to the test's and answers true (the test has
// nothing more to do). In the fresh process: false, so the test goes on.
bool RanInFreshProcess();
// As above, starting the program at the path given (a link to the test
// program in a folder of its own, say) rather than the running one.
bool RanInFreshProcess(const std::string& program);
// True in the fresh process a test was started again in.
bool IsInFreshProcess();
// The running test program's path; empty, with a failure added, when unknown.
std::string TestProgramPath();

// Only in the fresh process: a write that would make a file larger than
// 'limit' bytes fails with the system's "File too large" while the work runs
// (SIGXFSZ is ignored); the limit is lifted again afterwards.
SLimitedRun RunWithFileSizeLimit(uint64_t limit, const std::function<bool()>& work);

// True when a line names the file (any part of its path) and gives the reason.
bool LogNames(const std::vector<std::string>& log, const std::string& file, const std::string& reason);

} // namespace Kelvo::Test

#define KELVO_FULL_DISK_TEST()                 \
    if (::Kelvo::Test::RanInFreshProcess()) \
        return

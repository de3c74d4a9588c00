// A full disk without a small file system: work run in a forked child whose
// files may not grow past a size limit, so a write past it fails as it does
// when the disk is full. The test process keeps its own limits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Kelvo::Test {

struct SLimitedRun
{
    bool finished = false; // the child returned from the work and exited
    bool answer = false;   // what the work answered
    std::vector<std::string> log; // the engine's log lines of the child
};

// A write that would make a file larger than 'limit' bytes fails with the
// system's "File too large" (SIGXFSZ is ignored in the child).
SLimitedRun RunWithFileSizeLimit(uint64_t limit, const std::function<bool()>& work);

// True when a line names the file (any part of its path) and gives the reason.
bool LogNames(const std::vector<std::string>& log, const std::string& file, const std::string& reason);

} // namespace Kelvo::Test

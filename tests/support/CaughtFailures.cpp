#include "tests/support/CaughtFailures.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace Kelvo::Test {

std::string CatchTestFailures(const std::function<void()>& body)
{
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        body();
    }
    std::string messages;
    for (int index = 0; index < failures.size(); ++index) {
        const ::testing::TestPartResult& failure = failures.GetTestPartResult(index);
        if (failure.failed())
            messages += std::string(failure.file_name() ? failure.file_name() : "?") + ":" +
                        std::to_string(failure.line_number()) + ": " + failure.message() + "\n";
    }
    return messages;
}

} // namespace Kelvo::Test

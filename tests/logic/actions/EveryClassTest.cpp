// Every class of this program, engine classes and the action tests' own, is
// made by name and survives its stored forms (tests/support/ClassRoundTrip.h).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/logic/actions/ActionTestSupport.h"
#include "tests/support/ClassRoundTrip.h"

namespace Kelvo::Test {
namespace {

TEST(EveryClassTest, EveryClassSurvivesItsStoredForms)
{
    EnsureNamedClasses();
    EXPECT_EQ(CheckEveryClass(), (std::map<std::string, std::string>{}));
}

} // namespace
} // namespace Kelvo::Test

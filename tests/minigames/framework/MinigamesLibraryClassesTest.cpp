// The minigames library lists every class of the minigame collections by
// name; the collections register the classes themselves.
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"

#include "tests/support/ListedClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvo {
namespace {

TEST(MinigamesLibraryClasses, EveryListedClassIsBuilt)
{
    const std::vector<std::string>& listed = KelvoMinigamesObjectsLibrary::GetClassNames();
    EXPECT_EQ(listed.size(), 228u);
    EXPECT_EQ(listed.front(), "CBookCaseMinigame");
    EXPECT_EQ(listed.back(), "CRotatingFieldsMinigame");
    Kelvo::Test::ExpectListedClassesBuiltOrPending(listed, {});
}

} // namespace
} // namespace Kelvo

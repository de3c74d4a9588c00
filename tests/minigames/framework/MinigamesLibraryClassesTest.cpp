// The minigames library lists every class of the minigame collections by
// name; the collections register the classes themselves.
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"

#include "tests/support/ListedClasses.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Kelvo {
namespace {

// Listed classes whose collections are not built yet.
const std::set<std::string> kPendingMinigameClasses = {
    // The other collections, in the list's order.
    "CDoorLockMinigame", "CDigitMask",
    // "CCipherSlideField" is the basement safe tests' digit stand-in until
    // its own collection builds it.
    "CCipherSlideField2", "CCipherRotateField", "CSafeLock", "CNewSafeLockMinigame",
    "CCipherSlideRoot",
    "CAutomatMinigame", "CAutomatJoystick", "CCirclesMinigameElement",
    "CIntersectingCirclesMinigame",
    "CBDControllButton", "CBDBall", "CBDBlocksRow", "CBallDropMinigame",
};

TEST(MinigamesLibraryClasses, EveryListedClassIsBuiltOrPending)
{
    const std::vector<std::string>& listed = KelvoMinigamesObjectsLibrary::GetClassNames();
    EXPECT_EQ(listed.size(), 228u);
    EXPECT_EQ(listed.front(), "CBookCaseMinigame");
    EXPECT_EQ(listed.back(), "CRotatingFieldsMinigame");
    Kelvo::Test::ExpectListedClassesBuiltOrPending(listed, kPendingMinigameClasses);
}

} // namespace
} // namespace Kelvo

#include "scenario/OverlaysInstall.h"

#include "tests/support/StartUpClasses.h"

#include <gtest/gtest.h>

#include <utility>

namespace Kelvo::Test {
namespace {

TEST(OverlaysInstall, TheClassesJoinTheStartUpClassListOnce)
{
    InstallOverlays();
    InstallOverlays();
    for (const auto& [name, base] :
         {std::pair{"CSplashScreen", "CWidget"}, std::pair{"CTextOverlay", "CHierarchyObject2D"},
          std::pair{"CTextureOverlay", "CHierarchyObject2D"}, std::pair{"CTapIndicator", "CHierarchyObject2D"},
          std::pair{"CDockObject2D", "CHierarchyObject2D"}, std::pair{"CLink", "CHierarchyObject"},
          std::pair{"CGroup", "CHierarchyObject"}}) {
        EXPECT_EQ(CountInStartUpList(name), 1) << name;
        EXPECT_EQ(BaseClassName(name), base) << name;
    }
}

} // namespace
} // namespace Kelvo::Test

#include "scenario/OverlaysInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace Kelvo {
namespace {

TEST(OverlaysInstall, TheClassesJoinTheStartUpClassListOnce)
{
    InstallOverlays();
    InstallOverlays();
    const std::vector<TypeRecordAccessor>& list = GetEngineClassList();
    for (const auto& [name, base] :
         {std::pair{"CSplashScreen", "CWidget"}, std::pair{"CTextOverlay", "CHierarchyObject2D"},
          std::pair{"CTextureOverlay", "CHierarchyObject2D"}, std::pair{"CTapIndicator", "CHierarchyObject2D"},
          std::pair{"CDockObject2D", "CHierarchyObject2D"}, std::pair{"CLink", "CHierarchyObject"},
          std::pair{"CGroup", "CHierarchyObject"}}) {
        EXPECT_EQ(std::count_if(list.begin(), list.end(),
                                [&](TypeRecordAccessor accessor) { return accessor()->GetName() == name; }),
                  1)
            << name;
        std::shared_ptr<CClassTypeInfo> type = FindClassByName(name);
        ASSERT_TRUE(type && type->GetBaseType()) << name;
        EXPECT_EQ(type->GetBaseType()->GetName(), base);
    }
}

} // namespace
} // namespace Kelvo

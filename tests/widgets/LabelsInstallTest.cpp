#include "widgets/LabelsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {
namespace {

TEST(LabelsInstall, TheLabelClassesJoinTheStartUpListOnceInItsOrder)
{
    ASSERT_TRUE(CollectTypes());
    InstallLabels();
    InstallLabels();
    const std::vector<TypeRecordAccessor>& list = GetEngineClassList();
    std::vector<std::string> names;
    for (TypeRecordAccessor accessor : list)
        names.push_back(accessor()->GetName());
    const std::pair<const char*, const char*> classes[] = {
        {"CCommentLabel", "CLabel"},   {"CBaseLabel", "CWidget"},  {"CContextLabel", "CBaseLabel"},
        {"CDebugLabel", "CBaseLabel"}, {"CLabel", "CBaseLabel"},   {"CLabelWithBackground", "CLabel"},
        {"CDynamicLabel", "CBaseLabel"}, {"CVersionLabel", "CBaseLabel"}, {"CLoadingLabel", "CBaseLabel"},
        {"CText", "CLabel"},
    };
    std::vector<ptrdiff_t> places;
    for (const auto& [name, base] : classes) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1);
        places.push_back(std::find(names.begin(), names.end(), name) - names.begin());
        std::shared_ptr<CClassTypeInfo> type = FindClassByName(name);
        ASSERT_TRUE(type && type->GetBaseType());
        EXPECT_EQ(type->GetBaseType()->GetName(), base);
    }
    // Listed in the fixed order of the start-up list.
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
    EXPECT_TRUE(FindClassByName("CBaseLabel")->IsAbstract());
}

} // namespace
} // namespace Kelvo

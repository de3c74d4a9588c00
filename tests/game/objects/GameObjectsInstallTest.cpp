#include "game/objects/GameObjectsInstall.h"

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

TEST(GameObjectsInstall, TheClassesJoinTheStartUpListOnceInItsOrder)
{
    ASSERT_TRUE(CollectTypes());
    InstallGameObjects();
    InstallGameObjects();
    std::vector<std::string> names;
    for (TypeRecordAccessor accessor : GetEngineClassList())
        names.push_back(accessor()->GetName());
    const std::pair<const char*, const char*> classes[] = {
        {"CGameObject", "CLogicObject"},
        {"CImageButton", "CWidget"},
        {"CComment", "CGameObject"},
        {"CHUD", "CPanel"},
        {"CObjectFlightAction", "CHierarchyObject"},
        {"CLogicObject", "CPanel"},
        {"CLocation", "CLogicObject"},
        {"CAmbientSound", "CHierarchyObject"},
        {"CKeyTrigger", "CWidget"},
        {"CCurrentLocationNotifier", "CButton"},
        {"CObjectHighlightSettings", "CHierarchyObject"},
        {"CPassiveElement", "CGameObject"},
        {"CActiveElementState", "CHierarchyObject"},
        {"CActiveElement", "CGameObject"},
        {"CProject_MechanicsSounds", "CHierarchyObject"},
        {"CMechanicsSound", "CHierarchyObject"},
        {"CContentFilter", "CHierarchyObject2D"},
        {"CExternalLinksFilter", "CHierarchyObject2D"},
        {"CVarFilter", "CHierarchyObject2D"},
        {"CDebugFilter", "CHierarchyObject2D"},
        {"CCheatProfileFilter", "CVisibleObject"},
        {"CGameContentFilter", "CWidget"},
        {"CFlickListener", "CWidget"},
        {"CHierarchySwitcher", "CGameObject"},
        {"CProject_CommentPresets", "CHierarchyObject"},
        {"CCommentPreset", "CHierarchyObject"},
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
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
}

} // namespace
} // namespace Kelvo

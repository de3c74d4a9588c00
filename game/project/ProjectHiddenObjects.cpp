#include "game/project/Project.h"

#include "core/hierarchy/IHierarchy.h"
#include "game/project/CustomMapNodes.h"
#include "game/items/HeldItemViews.h"
#include "game/project/SettingsNodes.h"

namespace Kelvo {

bool CProject::IsCurrentHOGame()
{
    const std::shared_ptr<CProject_Hierarchy> node = GetCurrentNode();
    return node && node->IsKindOfType(CProject_HOGame::GetStaticTypeInfo());
}

bool CProject::GetHOTapSettings(SHOTapSettings& settings)
{
    std::shared_ptr<CProject_TapSettings> tap = GetTapSettings();
    if (!tap)
        return false;
    settings.m_TapInGame = tap->IsTapInGame();
    settings.m_MissTapInHO = tap->IsMissTapInHO();
    settings.m_MinimalItemSize = tap->GetMinimalHOItemSize();
    return true;
}

void CProject::ShowTapIndicator(const std::string& name, const vec2& position)
{
    if (std::shared_ptr<IMissTapIndicator> indicator = GetMissTapIndicator())
        indicator->ShowTapIndicator(name, position);
}

bool CProject::RequestCustomMapLoad(const std::shared_ptr<CHierarchyObject>& customMap,
                                    const std::shared_ptr<CHierarchyObject>& target)
{
    auto node = std::dynamic_pointer_cast<CProject_CustomMap>(customMap);
    return node && target && node->Load(target, target->GetHierarchy());
}

} // namespace Kelvo

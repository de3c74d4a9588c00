#include "game/project/Project.h"

#include "core/hierarchy/IHierarchy.h"
#include "game/project/CustomMapNodes.h"
#include "game/project/SettingsNodes.h"

namespace Kelvo {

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

bool CProject::RequestCustomMapLoad(const std::shared_ptr<CHierarchyObject>& customMap,
                                    const std::shared_ptr<CHierarchyObject>& target)
{
    auto node = std::dynamic_pointer_cast<CProject_CustomMap>(customMap);
    return node && target && node->Load(target, target->GetHierarchy());
}

} // namespace Kelvo

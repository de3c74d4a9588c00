#include "game/project/Project.h"

#include "core/hierarchy/IHierarchy.h"
#include "game/project/CustomMapNodes.h"
#include "game/project/GameContent.h"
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

std::string CProject::GetMapName(const std::shared_ptr<IHierarchy>& map)
{
    if (!map)
        return {};
    const auto nodeOf = [&map](const CMapTable& table) -> std::string {
        for (const auto& [node, record] : table.GetRecords())
            if (record.m_Map == map)
                if (std::shared_ptr<CProject_Hierarchy> held = node.lock())
                    return held->GetName();
        return {};
    };
    if (std::string name = nodeOf(m_LoadedMaps); !name.empty())
        return name;
    for (const std::weak_ptr<CProject_GameContent>& slot : m_GameContents)
        if (std::shared_ptr<CProject_GameContent> content = slot.lock())
            if (std::string name = nodeOf(content->GetMapTable()); !name.empty())
                return name;
    return {};
}

} // namespace Kelvo

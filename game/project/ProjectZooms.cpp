// The zoom scene around a switch: found from the node, the project or the
// HUD, closed and hidden when the player leaves, restored on entry.
#include "game/project/Project.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/GameContent.h"
#include "game/project/interface/IZoomSceneHook.h"

namespace Kelvo {
namespace {

constexpr const char* kHUDSceneObject = "HUDScene";

// The first zoom scene below the object, the object itself not counted.
std::shared_ptr<CHierarchyObject> FirstZoomSceneBelow(const std::shared_ptr<CHierarchyObject>& object)
{
    std::shared_ptr<CClassTypeInfo> type = FindClassByName("CZoomScene");
    std::shared_ptr<IHierarchyObjectCollection> found = object && type ? object->CollectObjects(type) : nullptr;
    for (int i = 0; found && i < found->GetCount(); ++i) {
        auto scene = std::dynamic_pointer_cast<CHierarchyObject>(found->GetAt(i));
        if (scene && scene != object)
            return scene;
    }
    return {};
}

} // namespace

std::shared_ptr<CHierarchyObject> CProject::GetZoomSceneFor(const std::shared_ptr<CProject_Hierarchy>& node)
{
    if (node) {
        if (std::shared_ptr<CHierarchyObject> custom = node->GetCustomZoomScene())
            return custom;
    }
    if (std::shared_ptr<CHierarchyObject> common = GetCommonZoomScene())
        return common;
    if (!node)
        return {};
    std::shared_ptr<IHierarchy> map = m_CurrentMap;
    return FirstZoomSceneBelow(map ? map->FindObjectByPath(kHUDSceneObject) : nullptr);
}

void CProject::PrepareZoomSceneForLeave(const std::shared_ptr<CProject_Hierarchy>& target)
{
    const bool targetHasOwn = target && target->GetCustomZoomScene();
    std::shared_ptr<CHierarchyObject> scene = GetZoomSceneFor(m_CurrentNode);
    if (auto* hook = dynamic_cast<IZoomSceneHook*>(scene.get()))
        hook->CloseOnLeave(targetHasOwn);
}

std::shared_ptr<CHierarchyObject> CProject::PrepareZoomSceneForSwitch(bool returnContents)
{
    std::shared_ptr<IHierarchy> map = m_CurrentMap;
    std::shared_ptr<CHierarchyObject> hud = map ? map->FindObjectByPath(kHUDSceneObject) : nullptr;
    std::shared_ptr<CHierarchyObject> scene = GetZoomSceneFor(m_CurrentNode);
    if (!scene)
        return hud;
    if (std::shared_ptr<IProperty> visible = scene->FindProperty("Visible", ""))
        visible->SetBool(false);
    if (returnContents && hud)
        if (auto* hook = dynamic_cast<IZoomSceneHook*>(scene.get()))
            hook->DetachContent();
    return hud;
}

void CProject::RestoreCurrentZoomGroups()
{
    std::shared_ptr<CProject_GameContent> content = m_CurrentGameContent;
    if (!content || FindGameContent(m_CurrentNode) != content)
        return;
    content->RestoreZoomGroups(m_CurrentNode);
}

} // namespace Kelvo

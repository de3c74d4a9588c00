#include "game/project/CustomMapNodes.h"

#include "core/base/Log.h"
#include "core/engine/interface/IIOManager.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/project/Project.h"

#include <string>
#include <vector>

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_CustomMap, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_Dialogs, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_InGameMenu, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_HUD, CLASS_FLAG_PROJECT_NODE)

bool CProject_CustomMap::DeclareClass(CClassDeclaration<CProject_CustomMap>& c)
{
    c.Trigger("OnLoad");
    return true;
}

CProject_CustomMap::CProject_CustomMap() = default;

CProject_CustomMap::~CProject_CustomMap() = default;

bool CProject_CustomMap::Load(const std::shared_ptr<CHierarchyObject>& parent, const std::shared_ptr<IHierarchy>& owner)
{
    if (!parent && !owner)
        return false;
    m_OwnerMap = owner ? owner : parent->GetHierarchy();
    m_TargetParent = parent;
    m_State = STATE_REQUESTED;
    return true;
}

void CProject_CustomMap::Update(float seconds)
{
    CProject_Hierarchy::Update(seconds);
    if (m_State == STATE_IDLE)
        return;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IIOManager> io = core ? core->GetIOManager() : nullptr;
    // The loader's map is touched only while the loader rests.
    if (!io || io->IsBusy())
        return;
    if (m_State == STATE_LOADING) {
        FinishLoad();
        return;
    }
    std::shared_ptr<IHierarchy> map = core->CreateHierarchy(false);
    if (!map) {
        Log("CProject_CustomMap: no map could be made for %s", GetFileName().c_str());
        m_State = STATE_IDLE;
        return;
    }
    map->SetProject(GetContextObject());
    // A replaced request's read is let go.
    if (m_TempMap)
        m_TempMap->Clear();
    m_TempMap = map;
    m_State = STATE_LOADING;
    if (!io->LoadHierarchyFromFile(map, GetFileName(), true))
        Log("CProject_CustomMap: the background load of %s did not start", GetFileName().c_str());
}

void CProject_CustomMap::FinishLoad()
{
    m_State = STATE_IDLE;
    std::shared_ptr<IHierarchy> map = std::move(m_TempMap);
    m_TempMap.reset();
    std::shared_ptr<CHierarchyObject> parent = m_TargetParent.lock();
    const bool ownerLives = !m_OwnerMap.expired();
    // Every top object is poured in, one whose name the target holds already
    // under a free name of its own; whatever was not moved goes with the map
    // and nothing of it stays loaded.
    if (map && parent) {
        std::vector<std::shared_ptr<CHierarchyObject>> top;
        if (std::shared_ptr<CHierarchyObject> root = map->GetRoot())
            for (int i = 0; i < root->GetChildCount(); ++i)
                top.push_back(root->GetChild(i));
        for (const std::shared_ptr<CHierarchyObject>& object : top) {
            const std::string name = object->GetName();
            if (MoveUnderFreeName(object, parent, false) && object->GetName() != name)
                Log("CProject_CustomMap: \"%s\" of %s is poured in as \"%s\": \"%s\" holds an object of that name",
                    name.c_str(), GetFileName().c_str(), object->GetName().c_str(), parent->GetFullName().c_str());
        }
    }
    if (map)
        map->Clear();
    if (parent || ownerLives)
        FireTrigger("OnLoad");
}

bool CProject_Dialogs::DeclareClass(CClassDeclaration<CProject_Dialogs>& c)
{
    c.Field<&CProject_Dialogs::m_ContentType>("Content Type").Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

bool CProject_InGameMenu::DeclareClass(CClassDeclaration<CProject_InGameMenu>&)
{
    return true;
}

bool CProject_HUD::DeclareClass(CClassDeclaration<CProject_HUD>&)
{
    return true;
}

} // namespace Kelvo

// The map object: construction, map state and the lookups.
#include "core/hierarchy/Hierarchy.h"

#include "core/hierarchy/MapDamage.h"

#include "core/reflection/GuidUtils.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/base/TextConversions.h"
#include "core/hierarchy/HierarchyLocks.h"
#include "core/hierarchy/TreeWalker.h"
#include "core/hierarchy/UpperClassHooks.h"

namespace Kelvo {

CHierarchy::CHierarchy(bool forEditor) : m_Editor(forEditor), m_Id(NewGuid()) {}

CHierarchy::~CHierarchy()
{
    if (m_Open)
        Clear();
    ForgetMapLoadDamage(*this);
}

std::shared_ptr<CHierarchy> CHierarchy::Create(bool forEditor)
{
    auto hierarchy = std::make_shared<CHierarchy>(forEditor);
    hierarchy->SetSelfReference(hierarchy);
    return hierarchy;
}

void CHierarchy::SetSelfReference(const std::shared_ptr<IHierarchy>& self)
{
    m_Self = self;
    m_Open = true;
}

bool CHierarchy::IsOwnObject(const CHierarchyObject& object) const
{
    return object.GetHierarchy().get() == static_cast<const IHierarchy*>(this);
}

std::vector<std::shared_ptr<CHierarchyObject>> CHierarchy::CollectAll()
{
    std::vector<std::shared_ptr<CHierarchyObject>> all;
    for (CTreeWalker walker(GetRoot()); auto object = walker.GetCurrent(); walker.Next())
        all.push_back(std::move(object));
    return all;
}

void CHierarchy::CollectObjects(std::vector<std::shared_ptr<CHierarchyObject>>& out)
{
    out = CollectAll();
}

std::shared_ptr<CHierarchyObject> CHierarchy::GetRoot()
{
    EnsureRoot();
    return m_Root;
}

std::shared_ptr<CHierarchyObject> CHierarchy::FindByPath(const std::string& path, bool ignoreRootCase)
{
    std::vector<std::string> names;
    SplitByChar(path, '.', names);
    if (names.empty())
        return {};
    std::shared_ptr<CHierarchyObject> root = GetRoot();
    if (!root)
        return {};
    const std::string& first = names.front();
    const bool isRoot = ignoreRootCase ? StringIEquals(root->GetName(), first) : root->GetName() == first;
    std::shared_ptr<CHierarchyObject> current = isRoot ? root : root->FindChild(first);
    for (size_t i = 1; current && i < names.size(); ++i)
        current = current->FindChild(names[i]);
    return current;
}

std::shared_ptr<CHierarchyObject> CHierarchy::FindObjectByPath(const std::string& path)
{
    return FindByPath(path, false);
}

std::shared_ptr<CHierarchyObject> CHierarchy::FindObjectByPathIgnoreRootCase(const std::string& path)
{
    return FindByPath(path, true);
}

std::shared_ptr<CHierarchyObject> CHierarchy::FindObjectById(const MESK_GUID& id)
{
    auto object = std::dynamic_pointer_cast<CHierarchyObject>(FindRegisteredObject(id));
    return object && IsOwnObject(*object) ? object : nullptr;
}

std::shared_ptr<IHierarchyObjectCollection> CHierarchy::CollectOfType(const std::shared_ptr<CClassTypeInfo>& type,
                                                                      bool liveOnly)
{
    auto collection = std::make_shared<CHierarchyObjectCollection>();
    if (!type)
        return collection;
    ScopedLock lock(GetHierarchyLock());
    for (CTreeWalker walker(GetRoot()); auto object = walker.GetCurrent(); walker.Next())
        if ((!liveOnly || object->GetSelf()) && object->IsKindOfType(type))
            collection->Append(object);
    return collection;
}

std::shared_ptr<IHierarchyObjectCollection> CHierarchy::FindObjectsByType(const std::shared_ptr<CClassTypeInfo>& type)
{
    return CollectOfType(type, false);
}

std::shared_ptr<IHierarchyObjectCollection> CHierarchy::FindObjectsByClass(
    const std::shared_ptr<CHierarchyObject>& sample)
{
    return CollectOfType(sample ? sample->GetTypeInfo() : nullptr, true);
}

void CHierarchy::RegisterName(const std::string& name)
{
    if (!name.empty())
        m_RegisteredNames.try_emplace(name, true, true);
}

std::shared_ptr<std::vector<std::string>> CHierarchy::GetRegisteredNames() const
{
    auto names = std::make_shared<std::vector<std::string>>();
    for (const auto& entry : m_RegisteredNames)
        names->push_back(entry.first);
    return names;
}

void CHierarchy::ForwardToProject(const std::shared_ptr<CHierarchyObject>& object)
{
    if (auto project = std::dynamic_pointer_cast<IProjectHook>(GetProject()))
        project->AddPendingObject(object);
}

void CHierarchy::RefreshRoot()
{
    if (std::shared_ptr<CHierarchyObject> root = GetRoot())
        root->ReservedHook();
}

} // namespace Kelvo

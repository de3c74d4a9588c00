#include "core/hierarchy/HierarchyObject.h"

#include "core/engine/interface/IMesk.h"
#include "core/base/TextConversions.h"
#include "core/engine/EditorModeDispatcher.h"
#include "core/hierarchy/ChildNameIndex.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyLocks.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/base/Clock.h"
#include "sound/interface/ISoundManager.h"

#include <atomic>

namespace Kelvo {

KELVO_REGISTER_CLASS(CHierarchyObject, 0)

bool CHierarchyObject::DeclareClass(CClassDeclaration<CHierarchyObject>&)
{
    return true;
}

namespace {

// The class's field of that name, whatever its group; empty when none.
std::shared_ptr<CClassField> FindFieldByName(const CRttiClass& object, const std::string& name)
{
    std::shared_ptr<CClassTypeInfo> type = object.GetTypeInfo();
    for (int i = 0; i < type->GetFieldCount(); ++i) {
        std::shared_ptr<CClassField> field = type->GetFieldAt(i);
        if (field && field->GetName() == name)
            return field;
    }
    return {};
}

const char* const kFontNameField = "Font Name";

// Numbers the update walks of child lists, process-wide, so that no two walks share one.
std::atomic<uint64_t> g_UpdateWalks{0};

// Shorter child lists are looked through; their names are not indexed.
constexpr size_t kIndexedChildCount = 32;

} // namespace

CHierarchyObject::CHierarchyObject() = default;

CHierarchyObject::~CHierarchyObject() = default;

const std::string& CHierarchyObject::GetName() const
{
    return m_Name;
}

void CHierarchyObject::SetNameRaw(const std::string& name)
{
    StoreName(name);
}

bool CHierarchyObject::SetName(const std::string& name)
{
    if (name == m_Name)
        return true;
    if (m_Parent) {
        if (m_Parent->HasChildNamed(name))
            return false;
    } else if (m_Hierarchy && m_Hierarchy->FindObjectByPath(name)) {
        return false;
    }
    {
        ScopedLock lock(GetHierarchyLock());
        StoreName(name);
    }
    if (IEditorModeListner* listener = GetEditorModeListener())
        listener->OnObjectRenamed(GetSelf());
    return true;
}

void CHierarchyObject::StoreName(const std::string& name)
{
    // Objects being made have no parent yet and take no lock.
    if (!m_Parent) {
        m_Name = name;
        return;
    }
    ScopedLock lock(GetHierarchyLock());
    const std::string before = GetName();
    m_Name = name;
    m_Parent->ChildRenamed(before, GetName());
}

void CHierarchyObject::ChildRenamed(const std::string& from, const std::string& to)
{
    if (!m_ChildNames)
        return;
    if (m_ChildNames->Remove(from))
        m_ChildNames->Add(to);
    else
        m_ChildNames.reset();
}

std::string CHierarchyObject::GetFullName() const
{
    if (m_Parent)
        return m_Parent->GetFullName() + "." + GetName();
    return GetName();
}

bool CHierarchyObject::IsOfSchemaClass(const std::shared_ptr<CRttiClass>& other) const
{
    // Whether this object is of the other's class (or a class derived from it).
    return other && IsKindOfType(other->GetTypeInfo());
}

std::shared_ptr<IHierarchy> CHierarchyObject::GetHierarchy() const
{
    return m_Hierarchy;
}

std::shared_ptr<CHierarchyObject> CHierarchyObject::GetSelf() const
{
    return SelfAs<CHierarchyObject>();
}

std::shared_ptr<CHierarchyObject> CHierarchyObject::GetParent() const
{
    return m_Parent;
}

int CHierarchyObject::GetChildCount() const
{
    return static_cast<int>(m_Children.size());
}

std::shared_ptr<CHierarchyObject> CHierarchyObject::FindChild(const std::string& name) const
{
    for (const auto& child : m_Children)
        if (child->GetName() == name)
            return child;
    return {};
}

bool CHierarchyObject::HasChildNamed(const std::string& name) const
{
    ScopedLock lock(GetHierarchyLock());
    if (!m_ChildNames && m_Children.size() >= kIndexedChildCount)
        m_ChildNames = std::make_unique<CChildNameIndex>(m_Children);
    if (m_ChildNames)
        return m_ChildNames->Contains(name);
    return FindChild(name) != nullptr;
}

std::string CHierarchyObject::MakeUniqueChildName(const std::string& wanted) const
{
    ScopedLock lock(GetHierarchyLock());
    if (!m_ChildNames && m_Children.size() >= kIndexedChildCount)
        m_ChildNames = std::make_unique<CChildNameIndex>(m_Children);
    if (!m_ChildNames)
        return CHierarchy::MakeUniqueName([this](const std::string& name) { return FindChild(name) != nullptr; },
                                          wanted);
    std::string base;
    int64_t counter = 0;
    CHierarchy::SplitNameCounter(wanted, base, counter);
    return m_ChildNames->FirstFreeName(base, counter);
}

std::shared_ptr<CHierarchyObject> CHierarchyObject::GetChild(int index) const
{
    // Indices often come from data (slot numbers, looks); out of range answers nothing.
    if (index < 0 || static_cast<size_t>(index) >= m_Children.size())
        return nullptr;
    return m_Children[static_cast<size_t>(index)];
}

int CHierarchyObject::GetChildIndex(const std::shared_ptr<CHierarchyObject>& child) const
{
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (m_Children[i] == child)
            return static_cast<int>(i);
    return -1;
}

bool CHierarchyObject::IsParent(const std::shared_ptr<CHierarchyObject>& object) const
{
    return object && object == m_Parent;
}

bool CHierarchyObject::IsDescendantOf(const std::shared_ptr<CHierarchyObject>& object) const
{
    if (!object)
        return false;
    for (auto ancestor = m_Parent; ancestor; ancestor = ancestor->GetParent())
        if (ancestor == object)
            return true;
    return false;
}

std::shared_ptr<IHierarchyObjectCollection> CHierarchyObject::CollectObjects(
    const std::shared_ptr<CClassTypeInfo>& type)
{
    if (!type)
        return {};
    auto collection = std::make_shared<CHierarchyObjectCollection>();
    CollectObjectsOfType(*collection, type);
    return collection;
}

void CHierarchyObject::CollectObjectsOfType(CHierarchyObjectCollection& collection,
                                            const std::shared_ptr<CClassTypeInfo>& type)
{
    if (IsKindOfType(type))
        collection.Append(GetSelf());
    for (int i = 0; i < GetChildCount(); ++i)
        GetChild(i)->CollectObjectsOfType(collection, type);
}

void CHierarchyObject::CollectSubtree(std::vector<std::shared_ptr<CHierarchyObject>>& out)
{
    out.push_back(GetSelf());
    for (int i = 0; i < GetChildCount(); ++i)
        GetChild(i)->CollectSubtree(out);
}

bool CHierarchyObject::MoveUpInParent()
{
    if (!m_Parent || !m_Parent->MoveChildEarlier(GetSelf()))
        return false;
    if (IEditorModeListner* listener = GetEditorModeListener())
        listener->OnObjectMovedUp(GetSelf());
    return true;
}

bool CHierarchyObject::MoveDownInParent()
{
    if (!m_Parent || !m_Parent->MoveChildLater(GetSelf()))
        return false;
    if (IEditorModeListner* listener = GetEditorModeListener())
        listener->OnObjectMovedDown(GetSelf());
    return true;
}

std::shared_ptr<CHierarchyObject> CHierarchyObject::CreateChild(const std::string& className, const std::string& name)
{
    if (!m_Hierarchy)
        return {};
    return m_Hierarchy->CreateObjectEx(name, className, GetSelf());
}

bool CHierarchyObject::SetParent(const std::shared_ptr<CHierarchyObject>& parent, bool keepPlacement)
{
    if (parent == m_Parent)
        return true;
    if (!m_Hierarchy)
        return false;
    return m_Hierarchy->MoveObject(GetSelf(), parent, keepPlacement);
}

void CHierarchyObject::RemoveChildAt(int index)
{
    ScopedLock lock(GetHierarchyLock());
    auto child = m_Children.begin() + index;
    if (m_ChildNames && !m_ChildNames->Remove((*child)->GetName()))
        m_ChildNames.reset();
    m_Children.erase(child);
}

void CHierarchyObject::RemoveChild(const std::shared_ptr<CHierarchyObject>& child)
{
    ScopedLock lock(GetHierarchyLock());
    int index = GetChildIndex(child);
    if (index >= 0)
        RemoveChildAt(index);
}

std::shared_ptr<CHierarchyObjectCollection> CHierarchyObject::CollectNamedList(const std::string& listName) const
{
    return FindObjectsByNamePrefix(GetSelf(), FindFieldByName(*this, listName));
}

bool CHierarchyObject::FireActionList(const std::string& listName)
{
    auto list = CollectNamedList(listName);
    bool anySucceeded = false;
    for (const auto& member : list->GetObjects())
        if (auto* action = dynamic_cast<IActionLogicHook*>(member.get()))
            anySucceeded = action->Fire() || anySucceeded;
    return anySucceeded;
}

bool CHierarchyObject::CheckConditionList(const std::string& listName, bool all)
{
    auto list = CollectNamedList(listName);
    for (const auto& member : list->GetObjects()) {
        auto* condition = dynamic_cast<IConditionHook*>(member.get());
        if (!condition)
            continue;
        bool holds = condition->Check();
        if (all && !holds)
            return false;
        if (!all && holds)
            return true;
    }
    // No member decided: all held, or (for any) none held; an empty list is true either way.
    return all || list->GetCount() == 0;
}

bool CHierarchyObject::IsBusy(float&)
{
    return false;
}

bool CHierarchyObject::ContainsPoint(const vec2&)
{
    return true;
}

void CHierarchyObject::RequestMechanicsSound(const std::string& soundName)
{
    if (auto sounds = GetMechanicsSounds())
        sounds->EnsureSound(soundName);
}

bool CHierarchyObject::PlayMechanicsSound(const std::string& soundName)
{
    auto project = std::dynamic_pointer_cast<IProjectHook>(GetOwnerProject());
    if (project && project->IsGamePaused())
        return true;
    auto sounds = GetMechanicsSounds();
    return sounds && sounds->PlaySound(soundName);
}

std::shared_ptr<CHierarchyObject> CHierarchyObject::GetOwnerProject() const
{
    return m_Hierarchy ? m_Hierarchy->GetProject() : nullptr;
}

std::shared_ptr<CHierarchyObject> CHierarchyObject::GetZoomContent() const
{
    for (auto object = GetSelf(); object; object = object->GetParent())
        if (dynamic_cast<IZoomContentHook*>(object.get()))
            return object;
    return {};
}

bool CHierarchyObject::HasPropertyState() const
{
    // No property of this system keeps a state of its own.
    return false;
}

void CHierarchyObject::Update(float seconds)
{
    // A child's update may remove, add or reorder children. Each walk has its
    // own number, which marks the children it has updated: every child present
    // at the start (and still there) and every child appended meanwhile is
    // updated once. After an edit the walk looks again from the first child
    // for one it has not updated. Each child is held while it runs.
    const uint64_t walk = g_UpdateWalks.fetch_add(1, std::memory_order_relaxed) + 1;
    for (int i = 0; i < GetChildCount();) {
        std::shared_ptr<CHierarchyObject> child = GetChild(i);
        if (child->m_UpdateWalk == walk) {
            ++i;
            continue;
        }
        child->m_UpdateWalk = walk;
        child->Update(seconds);
        i = i < GetChildCount() && GetChild(i) == child ? i + 1 : 0;
    }
}

void CHierarchyObject::PrepareRender()
{
    for (int i = 0; i < GetChildCount(); ++i)
        GetChild(i)->PrepareRender();
}

void CHierarchyObject::OnParentChanged(const std::shared_ptr<CHierarchyObject>&, int) {}

bool CHierarchyObject::CollectFontName(std::vector<std::string>& names)
{
    std::shared_ptr<CClassField> font = FindFieldByName(*this, kFontNameField);
    if (!font)
        return false;
    std::string text;
    font->GetValueText(this, text);
    names.push_back(text);
    return true;
}

bool CHierarchyObject::CollectTextKeys(const std::string& /*fieldName*/, int /*edition*/,
                                       std::vector<std::string>& keys)
{
    return CollectFontName(keys);
}

void CHierarchyObject::CollectFontTexts(FontTextList& texts)
{
    std::shared_ptr<CClassField> font = FindFieldByName(*this, kFontNameField);
    if (!font)
        return;
    std::string fontName;
    font->GetValueText(this, fontName);
    std::shared_ptr<CClassTypeInfo> type = GetTypeInfo();
    for (int i = 0; i < type->GetFieldCount(); ++i) {
        std::shared_ptr<CClassField> field = type->GetFieldAt(i);
        if (!field || field->GetValueTypeId() != TYPE_ID_STRING || !(field->GetFlags() & FIELD_FLAG_STRING_14))
            continue;
        std::string text;
        field->GetValueText(this, text);
        texts.emplace_back(fontName, text);
    }
}

std::shared_ptr<CHierarchyObject> CHierarchyObject::GetParentScene() const
{
    for (auto ancestor = m_Parent; ancestor; ancestor = ancestor->GetParent())
        if (dynamic_cast<IScene2DHook*>(ancestor.get()))
            return ancestor;
    return {};
}

const matrix4& CHierarchyObject::GetWorldMatrix()
{
    static const matrix4 s_Identity;
    return s_Identity;
}

void CHierarchyObject::VisitProperties()
{
    std::shared_ptr<CClassTypeInfo> type = GetTypeInfo();
    for (int i = 0; i < type->GetFieldCount(); ++i)
        type->GetFieldAt(i);
}

void CHierarchyObject::VisitPropertiesFromRoot()
{
    std::vector<std::shared_ptr<CHierarchyObject>> chain;
    for (auto object = GetSelf(); object; object = object->GetParent())
        chain.push_back(object);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->VisitProperties();
}

void CHierarchyObject::SetOwnerScene(const std::shared_ptr<IGfxScene2D>& scene, bool recursive)
{
    if (!recursive)
        return;
    for (int i = 0; i < GetChildCount(); ++i)
        GetChild(i)->SetOwnerScene(scene, true);
}

void CHierarchyObject::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    m_Hierarchy = hierarchy;
    SetStateFlags(STATE_FLAG_ATTACHED, GetMeskInstance() && m_Hierarchy);
}

void CHierarchyObject::Destroy()
{
    m_Hierarchy.reset();
    ClearStateFlags(STATE_FLAG_ATTACHED);
    m_Parent.reset();
    std::vector<std::shared_ptr<CHierarchyObject>> released;
    {
        ScopedLock lock(GetHierarchyLock());
        released.swap(m_Children);
        m_ChildNames.reset();
    }
}

void CHierarchyObject::SetParent(const std::shared_ptr<CHierarchyObject>& parent)
{
    m_Parent = parent;
    if (IEditorModeListner* listener = GetEditorModeListener())
        listener->OnObjectParentChanged(GetSelf(), parent, parent ? parent->GetHierarchy() : nullptr);
}

void CHierarchyObject::AppendChild(const std::shared_ptr<CHierarchyObject>& child)
{
    ScopedLock lock(GetHierarchyLock());
    m_Children.push_back(child);
    if (m_ChildNames)
        m_ChildNames->Add(child->GetName());
}

void CHierarchyObject::OnPropertyChanged(const std::shared_ptr<CClassField>&) {}

int CHierarchyObject::GetSiblingIndex(const std::shared_ptr<CHierarchyObject>& object) const
{
    if (m_Parent) {
        for (int i = 0; i < m_Parent->GetChildCount(); ++i)
            if (m_Parent->GetChild(i) == object)
                return i;
        return -1;
    }
    if (m_Hierarchy && m_Hierarchy->HasRoot() && m_Hierarchy->GetRoot() == object)
        return 0;
    return -1;
}

bool CHierarchyObject::MoveChildEarlier(const std::shared_ptr<CHierarchyObject>& child)
{
    ScopedLock lock(GetHierarchyLock());
    for (size_t i = 1; i < m_Children.size(); ++i) {
        if (m_Children[i] == child) {
            std::swap(m_Children[i], m_Children[i - 1]);
            return true;
        }
    }
    return false;
}

bool CHierarchyObject::MoveChildLater(const std::shared_ptr<CHierarchyObject>& child)
{
    ScopedLock lock(GetHierarchyLock());
    for (size_t i = 0; i + 1 < m_Children.size(); ++i) {
        if (m_Children[i] == child) {
            std::swap(m_Children[i], m_Children[i + 1]);
            return true;
        }
    }
    return false;
}

bool CHierarchyObject::IsVisibleInTree()
{
    return true;
}

bool CHierarchyObject::IsInputEnabled()
{
    return true;
}

void CHierarchyObject::InvalidateTransform()
{
    for (int i = 0; i < GetChildCount(); ++i)
        GetChild(i)->InvalidateTransform();
}

void CHierarchyObject::NotifyPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    PropertyChanged(field, true);
}

void CHierarchyObject::PropertyChanged(const std::shared_ptr<CClassField>& field, bool notify)
{
    if (field && field->GetValueTypeId() > TYPE_ID_VOID && notify)
        OnPropertyChanged(field);
}

void CHierarchyObject::PostProjectMessage(int32_t action, int32_t objectKind,
                                          const std::shared_ptr<CHierarchyObject>& subject, float time)
{
    PostProjectMessageEx(action, GAME_EVENT_OUTCOME_NONE, objectKind, subject, time);
}

void CHierarchyObject::PostProjectMessageEx(int32_t action, int32_t outcome, int32_t objectKind,
                                            const std::shared_ptr<CHierarchyObject>& subject, float time)
{
    std::shared_ptr<IProjectMessageQueue> queue = GetProjectMessageQueue();
    if (!queue)
        return;
    SGameEvent event;
    event.ObjectKind = objectKind;
    event.Subject = subject;
    event.Action = action;
    event.Outcome = outcome;
    if (time >= 0.0f) {
        event.Time = time;
        event.TimeGiven = true;
    }
    queue->PostEvent(event);
}

void CHierarchyObject::PostProjectMessageNoSubject(int32_t action, int32_t objectKind, float time)
{
    PostProjectMessageEx(action, GAME_EVENT_OUTCOME_NONE, objectKind, nullptr, time);
}

std::shared_ptr<IProjectMessageQueue> CHierarchyObject::GetProjectMessageQueue() const
{
    auto project = std::dynamic_pointer_cast<IProjectHook>(GetOwnerProject());
    return project ? project->GetMessageQueue() : nullptr;
}

bool CHierarchyObject::IsFirstEnter() const
{
    if (!m_Hierarchy || !m_Hierarchy->HasRoot())
        return false;
    auto root = std::dynamic_pointer_cast<CHierarchyRoot>(m_Hierarchy->GetRoot());
    return root && root->IsFirstEnterSet();
}

const std::string& GetEditionSuffix(int edition)
{
    static const std::string s_Suffixes[] = {"_SE", "_CE", "_Extras", ""};
    return s_Suffixes[(edition >= 0 && edition < 3) ? edition : 3];
}

float Sign(float value)
{
    return value < 0.0f ? -1.0f : (value > 0.0f ? 1.0f : 0.0f);
}

color MultiplyColor(const color& a, const color& b)
{
    return a * b;
}

void StopwatchToMilliseconds(int64_t& slot)
{
    const int64_t frequency = GetPerformanceFrequency();
    slot = frequency > 0 ? (GetPerformanceCounter() - slot) * 1000 / frequency : 0;
}

bool Vec2TextAdapter(std::string& out, const vec2& value)
{
    out = Vec2ToString(value);
    return true;
}

bool Vec4TextAdapter(std::string& out, const color& value)
{
    out = Vec4ToString(value);
    return true;
}

bool IsDetached(const CHierarchyObject& object)
{
    return !object.IsFlag0Set();
}

std::shared_ptr<ISoundInstance> PlaySoundByName(const std::string& soundName)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ISoundManager> sounds = core ? core->GetSoundManager() : nullptr;
    if (!sounds || soundName.empty())
        return {};
    return sounds->PlaySound(soundName);
}

std::shared_ptr<CHierarchyObjectCollection> FindObjectsByNamePrefixOfType(
    const std::shared_ptr<CHierarchyObject>& container, const std::shared_ptr<CClassField>& field,
    const std::shared_ptr<CClassTypeInfo>& type)
{
    auto collection = std::make_shared<CHierarchyObjectCollection>();
    if (!container || !field)
        return collection;
    const std::shared_ptr<CClassTypeInfo> kind = type ? type : CRttiClass::GetStaticTypeInfo();
    auto add = [&](const std::shared_ptr<CHierarchyObject>& object) {
        if (object->IsKindOfType(kind))
            collection->Append(object);
    };
    const std::string& name = field->GetName();
    if (auto group = container->FindChild(name))
        for (int i = 0; i < group->GetChildCount(); ++i)
            add(group->GetChild(i));
    const std::string prefix = name + "_";
    for (int i = 0; i < container->GetChildCount(); ++i) {
        std::shared_ptr<CHierarchyObject> child = container->GetChild(i);
        if (child->GetName().compare(0, prefix.size(), prefix) == 0)
            add(child);
    }
    return collection;
}

std::shared_ptr<CHierarchyObjectCollection> FindObjectsByNamePrefix(const std::shared_ptr<CHierarchyObject>& container,
                                                                    const std::shared_ptr<CClassField>& field)
{
    return FindObjectsByNamePrefixOfType(container, field, nullptr);
}

uint32_t CHierarchyObject::GetLayerValue() const
{
    const std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map ? map->GetLayerFlag() : 0;
}

} // namespace Kelvo

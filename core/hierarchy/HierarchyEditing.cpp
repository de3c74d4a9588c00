// Creating objects by class, editing the tree, listeners and the modal stack.
#include "core/hierarchy/Hierarchy.h"

#include "core/reflection/GuidUtils.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/base/TextConversions.h"
#include "core/engine/EditorModeDispatcher.h"
#include "core/hierarchy/HierarchyLocks.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/RTTISystem.h"

#include <algorithm>

namespace Kelvo {

// --- Creation ---

std::shared_ptr<CHierarchyObject> CHierarchy::CreateObject(const std::string& name,
                                                           const std::shared_ptr<CClassTypeInfo>& type,
                                                           const std::shared_ptr<CHierarchyObject>& parent)
{
    if (!type)
        return {};
    MESK_GUID id = NewGuid();
    id.Qualifier = m_Layer;
    return CreateObjectOfClass(id, name, type, parent, false);
}

std::shared_ptr<CHierarchyObject> CHierarchy::CreateObjectEx(const std::string& name, const std::string& className,
                                                             const std::shared_ptr<CHierarchyObject>& parent)
{
    MESK_GUID id = NewGuid();
    id.Qualifier = m_Layer;
    return CreateObjectByClassName(id, name, className, parent, false);
}

std::shared_ptr<CHierarchyObject> CHierarchy::CreateObjectByClassName(const MESK_GUID& id, const std::string& name,
                                                                      const std::string& className,
                                                                      const std::shared_ptr<CHierarchyObject>& parent,
                                                                      bool fromFile)
{
    ScopedLock lock(GetHierarchyLock());
    if (std::shared_ptr<CClassTypeInfo> type = FindClassByName(className))
        return CreateObjectOfClass(id, name, type, parent, fromFile);
    if (IEditorModeListner* listener = GetEditorModeListener())
        listener->OnEditorMessage(1, "Missing class",
                                  "Class: " + className + "doesn't exist." + "Object: " + name +
                                      " would be deleted from map.\n" + "Probably you have old program build.");
    return {};
}

std::shared_ptr<CHierarchyObject> CHierarchy::CreateObjectOfClass(const MESK_GUID& id, const std::string& name,
                                                                  const std::shared_ptr<CClassTypeInfo>& type,
                                                                  const std::shared_ptr<CHierarchyObject>& parent,
                                                                  bool fromFile, const CIdReservation* reservation)
{
    ScopedLock lock(GetHierarchyLock());
    // Without a parent an object goes under the root, whose children must keep distinct names too.
    std::shared_ptr<CHierarchyObject> siblingsOf = parent;
    if (!siblingsOf && !type->IsDerivedFrom(CHierarchyRoot::GetStaticTypeInfo().get()))
        siblingsOf = m_Root;
    const std::string usedName = HasChildNamed(siblingsOf, name) ? MakeUniqueName(siblingsOf, name) : name;
    return MakeObject(id, usedName, type, parent, fromFile, reservation);
}

std::shared_ptr<CHierarchyObject> CHierarchy::MakeObject(const MESK_GUID& id, const std::string& name,
                                                         const std::shared_ptr<CClassTypeInfo>& type,
                                                         const std::shared_ptr<CHierarchyObject>& parent,
                                                         bool fromFile, const CIdReservation* reservation)
{
    ScopedLock lock(GetHierarchyLock());
    auto object = std::dynamic_pointer_cast<CHierarchyObject>(type->CreateInstance(&id, &name));
    if (!object)
        return {};
    if (reservation)
        GetObjectRegistry().Register(*reservation, object);
    else
        GetObjectRegistry().Register(object);
    object->SetHierarchy(SelfPtr());
    object->PreloadResources(fromFile);
    if (m_ObjectsStarted) {
        object->ShowGraphicObjects();
        object->Refresh();
    }
    AttachCreatedObject(parent, object);
    if (IEditorModeListner* listener = GetEditorModeListener())
        listener->OnObjectAdded(object);
    m_CollectedListValid = false;
    return object;
}

void CHierarchy::AttachCreatedObject(const std::shared_ptr<CHierarchyObject>& parent,
                                     const std::shared_ptr<CHierarchyObject>& object)
{
    if (parent) {
        parent->AppendChild(object);
        object->SetParent(parent);
    } else if (std::dynamic_pointer_cast<CHierarchyRoot>(object)) {
        m_Root = object;
    } else {
        EnsureRoot();
        m_Root->AppendChild(object);
        object->SetParent(m_Root);
    }
}

void CHierarchy::EnsureRoot()
{
    if (m_Root && std::dynamic_pointer_cast<CHierarchyRoot>(m_Root))
        return;
    CreateObjectEx(m_Name.empty() ? "root" : m_Name, "CHierarchyRoot", nullptr);
}

std::string CHierarchy::MakeUniqueName(const std::shared_ptr<CHierarchyObject>& parent,
                                       const std::string& wanted) const
{
    if (parent)
        return parent->MakeUniqueChildName(wanted);
    return MakeUniqueName([](const std::string&) { return false; }, wanted);
}

void CHierarchy::SplitNameCounter(const std::string& wanted, std::string& base, int64_t& counter)
{
    std::vector<std::string> pieces;
    SplitByChar(wanted, '_', pieces);
    // The text after the last "_" is always taken as the counter and dropped.
    counter = pieces.empty() ? 0 : CStringToInt(pieces.back().c_str());
    base = wanted;
    if (pieces.size() > 1) {
        base.clear();
        for (size_t i = 0; i + 1 < pieces.size(); ++i)
            base += (i ? "_" : "") + pieces[i];
    }
}

std::string CHierarchy::MakeUniqueName(const std::function<bool(const std::string&)>& taken, const std::string& wanted)
{
    std::string base;
    int64_t counter = 0;
    SplitNameCounter(wanted, base, counter);
    std::string candidate;
    do {
        ++counter;
        candidate = base + "_" + std::to_string(counter);
    } while (taken(candidate));
    return candidate;
}

bool CHierarchy::HasChildNamed(const std::shared_ptr<CHierarchyObject>& parent, const std::string& name) const
{
    return parent && parent->HasChildNamed(name);
}

// --- Editing ---

std::shared_ptr<CHierarchyObject> CHierarchy::InsertObject(const std::string& newName, const std::string& templateName,
                                                           const std::shared_ptr<CHierarchyObject>& parent,
                                                           int32_t contentKind)
{
    auto project = std::dynamic_pointer_cast<IProjectHook>(GetProject());
    if (!parent || !project)
        return {};
    // Kind 5 stands for the project's current content.
    std::shared_ptr<CHierarchyObject> source = contentKind == 5
                                                   ? project->FindTemplate(templateName)
                                                   : project->FindTemplateForContent(templateName, contentKind);
    if (!source)
        return {};
    std::shared_ptr<CHierarchyObject> copy = CloneObjectArgs(source, parent);
    if (copy)
        copy->SetName(newName);
    return copy;
}

std::shared_ptr<CHierarchyObject> CHierarchy::InsertObjectDefault(const std::string& newName,
                                                                  const std::string& templateName,
                                                                  const std::shared_ptr<CHierarchyObject>& parent)
{
    return InsertObject(newName, templateName, parent, 5);
}

void CHierarchy::RemoveObjectById(const MESK_GUID& id)
{
    RemoveObject(FindObjectById(id));
}

void CHierarchy::RemoveObject(const std::shared_ptr<CHierarchyObject>& object)
{
    if (!object || !IsOwnObject(*object))
        return;
    ScopedLock lock(GetHierarchyLock());
    RemoveObjectTree(object, true);
}

void CHierarchy::RemoveObjectTree(const std::shared_ptr<CHierarchyObject>& object, bool unregister)
{
    if (!object || !object->GetSelf())
        return;
    if (auto input = GetHierarchyInputHook())
        input->ForgetObject(object);
    if (IEditorModeListner* listener = GetEditorModeListener())
        listener->OnObjectRemoved(object);
    while (object->GetChildCount() > 0) {
        std::shared_ptr<CHierarchyObject> child = object->GetChild(0);
        RemoveObjectTree(child, true);
        // A child that could not be removed must not stall the loop.
        if (object->GetChildCount() > 0 && object->GetChild(0) == child)
            object->RemoveChildAt(0);
    }
    DetachObject(object->GetParent(), object);
    object->Destroy();
    if (unregister)
        GetObjectRegistry().Unregister(*object);
}

void CHierarchy::DetachObject(const std::shared_ptr<CHierarchyObject>& parent,
                              const std::shared_ptr<CHierarchyObject>& object)
{
    if (parent)
        parent->RemoveChild(object);
    else if (object && object == m_Root)
        m_Root.reset();
}

void CHierarchy::CollectSubtree(const std::shared_ptr<CHierarchyObject>& object,
                                std::vector<std::shared_ptr<CHierarchyObject>>& out) const
{
    if (object)
        object->CollectSubtree(out);
}

void CHierarchy::NotifyParentChanged(const std::shared_ptr<CHierarchyObject>& moved,
                                     const std::shared_ptr<CHierarchyObject>& node, int depth)
{
    for (int i = 0; i < node->GetChildCount(); ++i) {
        std::shared_ptr<CHierarchyObject> child = node->GetChild(i);
        child->OnParentChanged(moved, depth);
        NotifyParentChanged(moved, child, depth + 1);
    }
}

namespace {

// An object cannot go below itself: the cycle would hang every walk.
bool WouldMakeCycle(const std::shared_ptr<CHierarchyObject>& object, const std::shared_ptr<CHierarchyObject>& parent)
{
    return parent && (parent == object || parent->IsDescendantOf(object));
}

} // namespace

bool CHierarchy::MoveObject(const std::shared_ptr<CHierarchyObject>& object,
                            const std::shared_ptr<CHierarchyObject>& newParent, bool keepGlobalPosition)
{
    if (!object || !newParent)
        return false;
    auto object2D = keepGlobalPosition ? std::dynamic_pointer_cast<CHierarchyObject2D>(object) : nullptr;
    const vec2 globalPosition = object2D ? object2D->GetGlobalPosition() : vec2();
    const bool moved = object->GetHierarchy() == newParent->GetHierarchy() ? AttachObject(object, newParent)
                                                                           : AttachObjectUnder(object, newParent);
    if (moved && object2D)
        object2D->SetGlobalPosition(globalPosition);
    return moved;
}

bool CHierarchy::AttachObject(const std::shared_ptr<CHierarchyObject>& object,
                              const std::shared_ptr<CHierarchyObject>& newParent)
{
    ScopedLock lock(GetHierarchyLock());
    if (!object || HasChildNamed(newParent, object->GetName()) || WouldMakeCycle(object, newParent))
        return false;
    DetachObject(object->GetParent(), object);
    AttachCreatedObject(newParent, object);
    NotifyParentChanged(object, object, 1);
    m_CollectedListValid = false;
    return true;
}

bool CHierarchy::AttachObjectUnder(const std::shared_ptr<CHierarchyObject>& object,
                                   const std::shared_ptr<CHierarchyObject>& newParent)
{
    if (!object || !newParent)
        return false;
    std::shared_ptr<IHierarchy> targetLink = newParent->GetHierarchy();
    auto* target = dynamic_cast<CHierarchy*>(targetLink.get());
    // A parent outside every map has no map to take the subtree.
    if (!target || HasChildNamed(newParent, object->GetName()) || WouldMakeCycle(object, newParent))
        return false;
    std::vector<std::shared_ptr<CHierarchyObject>> subtree;
    CollectSubtree(object, subtree);
    DetachObject(object->GetParent(), object);
    for (const auto& member : subtree)
        member->ReplaceHierarchyLink(targetLink);
    target->AttachCreatedObject(newParent, object);
    target->NotifyParentChanged(object, object, 1);
    if (m_ObjectsStarted != target->m_ObjectsStarted) {
        if (m_ObjectsStarted) {
            for (const auto& member : subtree)
                member->HideGraphicObjects();
        } else {
            for (const auto& member : subtree) {
                member->ShowGraphicObjects();
                member->Refresh();
            }
        }
    }
    m_CollectedListValid = false;
    return true;
}

// --- Listeners ---

void CHierarchy::AddListener(const std::shared_ptr<IHierarchyListener>& listener)
{
    RemoveListener(listener);
    m_Listeners.push_back(listener);
}

void CHierarchy::RemoveListener(const std::shared_ptr<IHierarchyListener>& listener)
{
    auto it = std::find_if(m_Listeners.begin(), m_Listeners.end(),
                           [&](const std::weak_ptr<IHierarchyListener>& entry) { return entry.lock() == listener; });
    if (it != m_Listeners.end() && listener)
        m_Listeners.erase(it);
}

uint32_t CHierarchy::PurgeListeners()
{
    std::erase_if(m_Listeners, [](const std::weak_ptr<IHierarchyListener>& entry) { return entry.expired(); });
    return static_cast<uint32_t>(m_Listeners.size());
}

std::shared_ptr<IHierarchyListener> CHierarchy::GetListener(uint32_t index) const
{
    return index < m_Listeners.size() ? m_Listeners[index].lock() : nullptr;
}

// --- Modal stack ---

void CHierarchy::PushModal(const std::shared_ptr<CHierarchyObject>& object, float fadeInTime)
{
    if (!object)
        return;
    for (const auto& entry : m_ModalStack)
        if (entry.lock() == object)
            return;
    const bool wasEmpty = m_ModalStack.empty();
    m_ModalStack.push_back(object);
    if (fadeInTime == 0.0f) {
        if (auto object2D = std::dynamic_pointer_cast<CHierarchyObject2D>(object))
            object2D->SetAlpha(1.0f);
        if (auto visible = std::dynamic_pointer_cast<CVisibleObject>(object))
            visible->ShowDirect();
    } else if (auto* widget = dynamic_cast<IWidgetHook*>(object.get())) {
        widget->FadeIn(fadeInTime);
    }
    object->FireActionList("OnOpen");
    if (auto project = std::dynamic_pointer_cast<IProjectHook>(GetProject()))
        project->OnModalPushed(wasEmpty);
}

void CHierarchy::RemoveModal(const std::shared_ptr<CHierarchyObject>& object)
{
    for (auto it = m_ModalStack.rbegin(); it != m_ModalStack.rend(); ++it) {
        if (object && it->lock() == object) {
            m_ModalStack.erase(std::next(it).base());
            if (auto project = std::dynamic_pointer_cast<IProjectHook>(GetProject()))
                project->OnModalStackChanged(m_ModalStack.empty());
            return;
        }
    }
}

std::shared_ptr<CHierarchyObject> CHierarchy::GetTopModal() const
{
    return m_ModalStack.empty() ? nullptr : m_ModalStack.back().lock();
}

void CHierarchy::CollectModalsFrom(const std::string& className, bool exact,
                                   std::vector<std::shared_ptr<CHierarchyObject>>& out) const
{
    std::shared_ptr<CClassTypeInfo> type = FindClassByName(className);
    if (!type)
        return;
    bool matched = false;
    for (const auto& entry : m_ModalStack) {
        std::shared_ptr<CHierarchyObject> object = entry.lock();
        if (!object)
            continue;
        if (!matched)
            matched = exact ? object->IsExactType(type) : object->IsKindOfType(type);
        if (matched)
            out.push_back(std::move(object));
    }
}

void CHierarchy::CloseModals(const std::shared_ptr<CHierarchyObject>& target, bool cancel, float fadeOutTime)
{
    // Dialogs may take themselves off the stack while they close, so each
    // position is checked against the current size. The time serves only a
    // target met first: once anything above it was passed, all go at once.
    for (size_t position = m_ModalStack.size(); position > 0; --position) {
        if (position > m_ModalStack.size())
            continue;
        std::shared_ptr<CHierarchyObject> object = m_ModalStack[position - 1].lock();
        auto* widget = dynamic_cast<IWidgetHook*>(object.get());
        if (object && !(widget && widget->IsFading())) {
            if (widget)
                widget->FadeOut(object == target ? fadeOutTime : 0.0f);
            auto* dialog = dynamic_cast<IDialogHook*>(object.get());
            if (cancel) {
                object->FireTrigger("OnCancel");
                if (dialog)
                    dialog->HandleCancel();
                object->FireActionList("OnCancel");
            } else {
                object->FireTrigger("OnAccept");
                if (dialog)
                    dialog->HandleAccept();
                object->FireActionList("OnAccept");
            }
        }
        if (target && object == target)
            return;
        fadeOutTime = 0.0f;
    }
}

} // namespace Kelvo

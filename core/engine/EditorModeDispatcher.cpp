#include "core/engine/EditorModeDispatcher.h"

#include "core/engine/interface/IMesk.h"

#include <algorithm>

namespace Kelvo {

void CEditorModeDispatcher::PurgeDead()
{
    std::erase_if(m_Listeners, [](const std::weak_ptr<IEditorModeListner>& entry) { return entry.expired(); });
}

void CEditorModeDispatcher::Add(const std::shared_ptr<IEditorModeListner>& listener)
{
    PurgeDead();
    if (!listener)
        return;
    const bool known = std::any_of(m_Listeners.begin(), m_Listeners.end(), [&](const auto& entry) {
        return entry.lock() == listener;
    });
    if (!known)
        m_Listeners.push_back(listener);
}

void CEditorModeDispatcher::Remove(const std::shared_ptr<IEditorModeListner>& listener)
{
    PurgeDead();
    std::erase_if(m_Listeners, [&](const std::weak_ptr<IEditorModeListner>& entry) {
        return entry.lock() == listener;
    });
}

template <typename Call>
void CEditorModeDispatcher::Dispatch(bool droppedWhileMuted, const Call& call)
{
    if (droppedWhileMuted && m_Muted)
        return;
    // By index with the size read again each step: listeners added during the
    // walk are reached, and a list that shrank ends it early. Dead entries
    // wait for the next Add or Remove.
    for (size_t i = 0; i < m_Listeners.size(); ++i)
        if (std::shared_ptr<IEditorModeListner> listener = m_Listeners[i].lock())
            call(*listener);
}

// Each notification holds its own copies of the pointers for the whole walk,
// so a listener that drops the sender's pointer cannot pull an argument away
// from the listeners after it.

void CEditorModeDispatcher::OnObjectAdded(const std::shared_ptr<CHierarchyObject>& object)
{
    Dispatch(true, [object](IEditorModeListner& listener) { listener.OnObjectAdded(object); });
}

void CEditorModeDispatcher::OnObjectRemoved(const std::shared_ptr<CHierarchyObject>& object)
{
    Dispatch(true, [object](IEditorModeListner& listener) { listener.OnObjectRemoved(object); });
}

void CEditorModeDispatcher::RefreshProperty(const std::shared_ptr<CHierarchyObject>& object,
                                            const std::shared_ptr<IProperty>& property)
{
    Dispatch(true, [object, property](IEditorModeListner& listener) { listener.RefreshProperty(object, property); });
}

void CEditorModeDispatcher::OnObjectParentChanged(const std::shared_ptr<CHierarchyObject>& object,
                                                  const std::shared_ptr<CHierarchyObject>& newParent,
                                                  const std::shared_ptr<IHierarchy>& newHierarchy)
{
    Dispatch(true, [object, newParent, newHierarchy](IEditorModeListner& listener) {
        listener.OnObjectParentChanged(object, newParent, newHierarchy);
    });
}

void CEditorModeDispatcher::OnObjectMovedUp(const std::shared_ptr<CHierarchyObject>& object)
{
    Dispatch(true, [object](IEditorModeListner& listener) { listener.OnObjectMovedUp(object); });
}

void CEditorModeDispatcher::OnObjectMovedDown(const std::shared_ptr<CHierarchyObject>& object)
{
    Dispatch(true, [object](IEditorModeListner& listener) { listener.OnObjectMovedDown(object); });
}

void CEditorModeDispatcher::OnObjectRenamed(const std::shared_ptr<CHierarchyObject>& object)
{
    Dispatch(true, [object](IEditorModeListner& listener) { listener.OnObjectRenamed(object); });
}

void CEditorModeDispatcher::OnEditorMessage(int32_t kind, const std::string& title, const std::string& text)
{
    Dispatch(false, [kind, title, text](IEditorModeListner& listener) { listener.OnEditorMessage(kind, title, text); });
}

IEditorModeListner* GetEditorModeListener()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetEditorModeListener() : nullptr;
}

} // namespace Kelvo

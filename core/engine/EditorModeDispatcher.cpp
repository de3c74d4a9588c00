#include "core/engine/EditorModeDispatcher.h"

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

void CEditorModeDispatcher::OnObjectAdded(std::shared_ptr<CHierarchyObject> object)
{
    Dispatch(true, [&](IEditorModeListner& listener) { listener.OnObjectAdded(object); });
}

void CEditorModeDispatcher::OnObjectRemoved(std::shared_ptr<CHierarchyObject> object)
{
    Dispatch(true, [&](IEditorModeListner& listener) { listener.OnObjectRemoved(object); });
}

void CEditorModeDispatcher::RefreshProperty(std::shared_ptr<CHierarchyObject> object,
                                            std::shared_ptr<IProperty> property)
{
    Dispatch(true, [&](IEditorModeListner& listener) { listener.RefreshProperty(object, property); });
}

void CEditorModeDispatcher::OnObjectParentChanged(std::shared_ptr<CHierarchyObject> object,
                                                  std::shared_ptr<CHierarchyObject> newParent,
                                                  std::shared_ptr<IHierarchy> newHierarchy)
{
    Dispatch(true, [&](IEditorModeListner& listener) {
        listener.OnObjectParentChanged(object, newParent, newHierarchy);
    });
}

void CEditorModeDispatcher::OnObjectMovedUp(std::shared_ptr<CHierarchyObject> object)
{
    Dispatch(true, [&](IEditorModeListner& listener) { listener.OnObjectMovedUp(object); });
}

void CEditorModeDispatcher::OnObjectMovedDown(std::shared_ptr<CHierarchyObject> object)
{
    Dispatch(true, [&](IEditorModeListner& listener) { listener.OnObjectMovedDown(object); });
}

void CEditorModeDispatcher::OnObjectRenamed(std::shared_ptr<CHierarchyObject> object)
{
    Dispatch(true, [&](IEditorModeListner& listener) { listener.OnObjectRenamed(object); });
}

void CEditorModeDispatcher::ShowMessage(int32_t kind, const std::string& title, const std::string& text)
{
    Dispatch(false, [&](IEditorModeListner& listener) { listener.ShowMessage(kind, title, text); });
}

} // namespace Kelvo

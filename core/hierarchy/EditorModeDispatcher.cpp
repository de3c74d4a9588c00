#include "core/hierarchy/EditorModeDispatcher.h"

#include "core/engine/IMesk.h"

#include <algorithm>

namespace Kelvo {

void CEditorModeDispatcher::AddListener(const std::shared_ptr<IEditorModeListner>& listener)
{
    if (listener)
        m_Listeners.push_back(listener);
}

void CEditorModeDispatcher::RemoveListener(const std::shared_ptr<IEditorModeListner>& listener)
{
    std::erase_if(m_Listeners, [&](const std::weak_ptr<IEditorModeListner>& entry) {
        auto live = entry.lock();
        return !live || live == listener;
    });
}

std::vector<std::shared_ptr<IEditorModeListner>> CEditorModeDispatcher::Receivers() const
{
    std::vector<std::shared_ptr<IEditorModeListner>> live;
    IMesk* core = GetMeskInstance();
    if (core && core->AreEditorNotificationsMuted())
        return live;
    for (const auto& entry : m_Listeners)
        if (auto listener = entry.lock())
            live.push_back(std::move(listener));
    return live;
}

void CEditorModeDispatcher::OnObjectParentChanged(const std::shared_ptr<CHierarchyObject>& object,
                                                  const std::shared_ptr<CHierarchyObject>& newParent,
                                                  const std::shared_ptr<IHierarchy>& newHierarchy)
{
    for (const auto& listener : Receivers())
        listener->OnObjectParentChanged(object, newParent, newHierarchy);
}

void CEditorModeDispatcher::OnObjectMovedUp(const std::shared_ptr<CHierarchyObject>& object)
{
    for (const auto& listener : Receivers())
        listener->OnObjectMovedUp(object);
}

void CEditorModeDispatcher::OnObjectMovedDown(const std::shared_ptr<CHierarchyObject>& object)
{
    for (const auto& listener : Receivers())
        listener->OnObjectMovedDown(object);
}

void CEditorModeDispatcher::OnObjectRenamed(const std::shared_ptr<CHierarchyObject>& object)
{
    for (const auto& listener : Receivers())
        listener->OnObjectRenamed(object);
}

void CEditorModeDispatcher::OnObjectRemoved(const std::shared_ptr<CHierarchyObject>& object)
{
    for (const auto& listener : Receivers())
        listener->OnObjectRemoved(object);
}

void CEditorModeDispatcher::OnObjectAdded(const std::shared_ptr<CHierarchyObject>& object)
{
    for (const auto& listener : Receivers())
        listener->OnObjectAdded(object);
}

void CEditorModeDispatcher::OnEditorMessage(int32_t kind, const std::string& title, const std::string& text)
{
    for (const auto& listener : Receivers())
        listener->OnEditorMessage(kind, title, text);
}

CEditorModeDispatcher& GetEditorModeDispatcher()
{
    static CEditorModeDispatcher* s_Dispatcher = new CEditorModeDispatcher;
    return *s_Dispatcher;
}

IEditorModeListner* GetEditorModeListener()
{
    return GetMeskInstance() ? &GetEditorModeDispatcher() : nullptr;
}

} // namespace Kelvo

// Editor-mode notifications: tree edits and tool messages reported to the
// listeners a tool registers. The game registers none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CHierarchyObject;
class IHierarchy;

class IEditorModeListner
{
public:
    virtual ~IEditorModeListner() = default;
    virtual void OnObjectParentChanged(const std::shared_ptr<CHierarchyObject>& object,
                                       const std::shared_ptr<CHierarchyObject>& newParent,
                                       const std::shared_ptr<IHierarchy>& newHierarchy) = 0;
    virtual void OnObjectMovedUp(const std::shared_ptr<CHierarchyObject>& object) = 0;
    virtual void OnObjectMovedDown(const std::shared_ptr<CHierarchyObject>& object) = 0;
    virtual void OnObjectRenamed(const std::shared_ptr<CHierarchyObject>& object) = 0;
    virtual void OnObjectRemoved(const std::shared_ptr<CHierarchyObject>& object) = 0;
    virtual void OnObjectAdded(const std::shared_ptr<CHierarchyObject>& object) = 0;
    virtual void OnEditorMessage(int32_t kind, const std::string& title, const std::string& text) = 0;
};

// Forwards every notification to the registered listeners that still live,
// in registration order, unless the core mutes editor notifications.
class CEditorModeDispatcher : public IEditorModeListner
{
public:
    void AddListener(const std::shared_ptr<IEditorModeListner>& listener);
    void RemoveListener(const std::shared_ptr<IEditorModeListner>& listener);

    void OnObjectParentChanged(const std::shared_ptr<CHierarchyObject>& object,
                               const std::shared_ptr<CHierarchyObject>& newParent,
                               const std::shared_ptr<IHierarchy>& newHierarchy) override;
    void OnObjectMovedUp(const std::shared_ptr<CHierarchyObject>& object) override;
    void OnObjectMovedDown(const std::shared_ptr<CHierarchyObject>& object) override;
    void OnObjectRenamed(const std::shared_ptr<CHierarchyObject>& object) override;
    void OnObjectRemoved(const std::shared_ptr<CHierarchyObject>& object) override;
    void OnObjectAdded(const std::shared_ptr<CHierarchyObject>& object) override;
    void OnEditorMessage(int32_t kind, const std::string& title, const std::string& text) override;

private:
    // Live listeners in order; empty while notifications are muted.
    std::vector<std::shared_ptr<IEditorModeListner>> Receivers() const;

    std::vector<std::weak_ptr<IEditorModeListner>> m_Listeners;
};

// The dispatcher while the engine core exists, else null.
IEditorModeListner* GetEditorModeListener();
// The process-wide dispatcher itself, for registering listeners.
CEditorModeDispatcher& GetEditorModeDispatcher();

} // namespace Kelvo

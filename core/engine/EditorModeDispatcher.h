// Editor-mode notifications: scene objects report structural edits, and an
// editor attached to the engine follows the tree through its listeners. The
// engine core owns one dispatcher that fans every notification out; the game
// registers no listener.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CHierarchyObject;
class IHierarchy;
class IProperty;

// Spelled so throughout the engine.
class IEditorModeListner
{
public:
    virtual ~IEditorModeListner() = default;

    virtual void OnObjectAdded(const std::shared_ptr<CHierarchyObject>& object) = 0;
    virtual void OnObjectRemoved(const std::shared_ptr<CHierarchyObject>& object) = 0;
    // The property's presentation (its list of choices) changed.
    virtual void RefreshProperty(const std::shared_ptr<CHierarchyObject>& object,
                                 const std::shared_ptr<IProperty>& property) = 0;
    // The new parent and its map may be empty.
    virtual void OnObjectParentChanged(const std::shared_ptr<CHierarchyObject>& object,
                                       const std::shared_ptr<CHierarchyObject>& newParent,
                                       const std::shared_ptr<IHierarchy>& newHierarchy) = 0;
    virtual void OnObjectMovedUp(const std::shared_ptr<CHierarchyObject>& object) = 0;
    virtual void OnObjectMovedDown(const std::shared_ptr<CHierarchyObject>& object) = 0;
    virtual void OnObjectRenamed(const std::shared_ptr<CHierarchyObject>& object) = 0;
    // A message for the tool's user; the only notification muting never drops.
    virtual void OnEditorMessage(int32_t kind, const std::string& title, const std::string& text) = 0;
};

// Hands each notification to the registered listeners that are still alive,
// in registration order. Listeners are held weakly and never kept alive.
// Main thread only; listeners may add or remove listeners while notified.
class CEditorModeDispatcher : public IEditorModeListner
{
public:
    // Purges dead entries; a listener is registered once.
    void Add(const std::shared_ptr<IEditorModeListner>& listener);
    // Purges dead entries and every entry of the listener.
    void Remove(const std::shared_ptr<IEditorModeListner>& listener);
    // Live and dead entries alike.
    size_t GetEntryCount() const { return m_Listeners.size(); }

    void SetMuted(bool muted) { m_Muted = muted; }
    bool IsMuted() const { return m_Muted; }

    void OnObjectAdded(const std::shared_ptr<CHierarchyObject>& object) override;
    void OnObjectRemoved(const std::shared_ptr<CHierarchyObject>& object) override;
    void RefreshProperty(const std::shared_ptr<CHierarchyObject>& object,
                         const std::shared_ptr<IProperty>& property) override;
    void OnObjectParentChanged(const std::shared_ptr<CHierarchyObject>& object,
                               const std::shared_ptr<CHierarchyObject>& newParent,
                               const std::shared_ptr<IHierarchy>& newHierarchy) override;
    void OnObjectMovedUp(const std::shared_ptr<CHierarchyObject>& object) override;
    void OnObjectMovedDown(const std::shared_ptr<CHierarchyObject>& object) override;
    void OnObjectRenamed(const std::shared_ptr<CHierarchyObject>& object) override;
    void OnEditorMessage(int32_t kind, const std::string& title, const std::string& text) override;

private:
    template <typename Call>
    void Dispatch(bool droppedWhileMuted, const Call& call);
    void PurgeDead();

    std::vector<std::weak_ptr<IEditorModeListner>> m_Listeners;
    bool m_Muted = false;
};

// The engine core's dispatcher while a core exists, else null: what senders
// in the scene tree report to.
IEditorModeListner* GetEditorModeListener();

} // namespace Kelvo

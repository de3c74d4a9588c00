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

    virtual void OnObjectAdded(std::shared_ptr<CHierarchyObject> object) = 0;
    virtual void OnObjectRemoved(std::shared_ptr<CHierarchyObject> object) = 0;
    // The property's presentation (its list of choices) changed.
    virtual void RefreshProperty(std::shared_ptr<CHierarchyObject> object, std::shared_ptr<IProperty> property) = 0;
    // The new parent and its map may be empty.
    virtual void OnObjectParentChanged(std::shared_ptr<CHierarchyObject> object,
                                       std::shared_ptr<CHierarchyObject> newParent,
                                       std::shared_ptr<IHierarchy> newHierarchy) = 0;
    virtual void OnObjectMovedUp(std::shared_ptr<CHierarchyObject> object) = 0;
    virtual void OnObjectMovedDown(std::shared_ptr<CHierarchyObject> object) = 0;
    virtual void OnObjectRenamed(std::shared_ptr<CHierarchyObject> object) = 0;
    // A message for the editor's user; the only notification muting never drops.
    virtual void ShowMessage(int32_t kind, const std::string& title, const std::string& text) = 0;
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

    void OnObjectAdded(std::shared_ptr<CHierarchyObject> object) override;
    void OnObjectRemoved(std::shared_ptr<CHierarchyObject> object) override;
    void RefreshProperty(std::shared_ptr<CHierarchyObject> object, std::shared_ptr<IProperty> property) override;
    void OnObjectParentChanged(std::shared_ptr<CHierarchyObject> object, std::shared_ptr<CHierarchyObject> newParent,
                               std::shared_ptr<IHierarchy> newHierarchy) override;
    void OnObjectMovedUp(std::shared_ptr<CHierarchyObject> object) override;
    void OnObjectMovedDown(std::shared_ptr<CHierarchyObject> object) override;
    void OnObjectRenamed(std::shared_ptr<CHierarchyObject> object) override;
    void ShowMessage(int32_t kind, const std::string& title, const std::string& text) override;

private:
    template <typename Call>
    void Dispatch(bool droppedWhileMuted, const Call& call);
    void PurgeDead();

    std::vector<std::weak_ptr<IEditorModeListner>> m_Listeners;
    bool m_Muted = false;
};

} // namespace Kelvo

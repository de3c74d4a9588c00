// The hidden-object list's strategies: the size mechanics say whether the
// list's scene runs in its presentation (full screen in its own map, or mini
// inside an open close-up) and carry out the presentation's steps when the
// list enters, finds an item, leaves and finishes; the type mechanics bring
// the list up to date when a found item arrives. Plain objects owned by the
// list, each holding it weakly.
#pragma once

#include <memory>

namespace Kelvo {

class CHierarchyObject;
class CHOInstance;
class CHOInventory;
class CHOItemBase;

class CHOSizeMechanics
{
public:
    explicit CHOSizeMechanics(const std::shared_ptr<CHOInventory>& owner) : m_Owner(owner) {}
    virtual ~CHOSizeMechanics() = default;

    virtual bool IsActive() = 0;
    virtual void OnEnter() = 0;
    // An item was found and counted as pending.
    virtual void OnItemFound() = 0;
    virtual void OnLeave() = 0;
    virtual void OnFinish() = 0;

    std::shared_ptr<CHOInventory> GetOwner() const { return m_Owner.lock(); }
    std::shared_ptr<CHOInstance> GetHOInstance() const;

private:
    std::weak_ptr<CHOInventory> m_Owner;
};

// A scene that fills the screen in a map of its own: the inventory bar hides
// while it runs, the HUD closes on the last find, and a finished scene leaves
// through the first back switcher below the list.
class CHOFullscreenMechanics : public CHOSizeMechanics
{
public:
    using CHOSizeMechanics::CHOSizeMechanics;

    bool IsActive() override;
    void OnEnter() override;
    void OnItemFound() override;
    void OnLeave() override;
    void OnFinish() override;
    // The first "CBackSwitcher" below the list, kept once found.
    std::shared_ptr<CHierarchyObject> GetBackSwitcher();

private:
    std::weak_ptr<CHierarchyObject> m_BackSwitcher;
};

// A small scene inside a close-up content: it runs while that content is
// shown, and finishing it closes the content.
class CHOMiniMechanics : public CHOSizeMechanics
{
public:
    using CHOSizeMechanics::CHOSizeMechanics;

    bool IsActive() override;
    void OnEnter() override {}
    void OnItemFound() override {}
    void OnLeave() override {}
    void OnFinish() override;
};

class CHOTypeMechanics
{
public:
    explicit CHOTypeMechanics(const std::shared_ptr<CHOInventory>& owner) : m_Owner(owner) {}
    virtual ~CHOTypeMechanics() = default;

    // The found item's effects are over.
    virtual void OnItemFound(const std::shared_ptr<CHOItemBase>& item) = 0;
    virtual void OnLeave() = 0;

    std::shared_ptr<CHOInventory> GetOwner() const { return m_Owner.lock(); }

private:
    std::weak_ptr<CHOInventory> m_Owner;
};

// A list of names: the labels are refreshed and the item is counted at once.
class CHOStandardMechanics : public CHOTypeMechanics
{
public:
    using CHOTypeMechanics::CHOTypeMechanics;

    void OnItemFound(const std::shared_ptr<CHOItemBase>& item) override;
    void OnLeave() override {}
};

// A list of frog elements: the item is counted when its effect ends, and
// leaving the scene puts the elements back where the map had them.
class CHOFrogMechanics : public CHOTypeMechanics
{
public:
    using CHOTypeMechanics::CHOTypeMechanics;

    void OnItemFound(const std::shared_ptr<CHOItemBase>& item) override;
    void OnLeave() override;
};

} // namespace Kelvo

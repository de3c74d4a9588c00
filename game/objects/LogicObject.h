// The panel that takes part in game logic: it runs the enter and leave lists
// of its map with a lasting first-enter state, marks its map visited, and
// answers the questions the inventory, close-ups, hints and minigames ask of
// any logic object.
#pragma once

#include "logic/conditions/ConditionTargets.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

enum : uint32_t
{
    // "FirstEnterLeave": set until the object's map is left the first time.
    OBJECT_FLAG_FIRST_ENTER_LEAVE = 0x400,
};

// The close-up content that holds the object is the open one and is an
// active logic object; objects outside the logic objects ask it too.
bool IsInActiveOpenZoom(const CHierarchyObject& object);

class CLogicObject : public CPanel, public ILogicObjectActivity
{
    KELVO_DECLARE_CLASS(CLogicObject, CPanel)

public:
    CLogicObject();
    ~CLogicObject() override;

    bool IsActive() override;
    // The owner object is the open close-up's content and that content is active.
    virtual bool IsInOpenZoom();
    // The player clicked the object without an item.
    virtual void UseObject(bool /*flag*/) {}
    // The player used an item on the object.
    virtual void UseOnObject(const std::shared_ptr<CHierarchyObject>& /*item*/) {}
    virtual void OnContentShown() {}
    virtual void OnContentHidden() {}
    virtual bool IsHighlightShown() { return false; }

    void OnLoad() override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;

    void FireFirstEnter();
    void FireFirstLeave();
    bool IsFirstEnterLeave() const { return (m_ObjectFlags & OBJECT_FLAG_FIRST_ENTER_LEAVE) != 0; }

private:
    void MarkMapVisited();
};

} // namespace Kelvo

// The base of every script action: a scene object that is never drawn nor
// picked, fired from the action lists of events. Firing checks the action's
// "Conditions" list, then runs the action, or in probe mode asks whether it
// would do something without changing the game.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/Reference.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CClassField;

enum EActionObjectFlags : uint32_t
{
    // Set: every condition must hold; clear: one holding condition is enough.
    ACTION_FLAG_ALL_CONDITIONS = 0x20000000,
};

class CActionLogic : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CActionLogic, CHierarchyObject)

public:
    CActionLogic();
    ~CActionLogic() override;

    // Every caller fires actions through this one rule; true when the action
    // did something (or, probing, would do something).
    bool Fire() final;

    // Probe mode: true when a condition alone makes the action a hit.
    virtual bool ProbeConditions();
    // The action's own work; the base does nothing.
    virtual bool Execute();
    // Stands in for Execute in probe mode and changes nothing; the base
    // counts as a hit.
    virtual bool ExecuteProbe();
    // The "Conditions" list, all or any by ACTION_FLAG_ALL_CONDITIONS; an
    // empty list holds.
    virtual bool CheckConditions();
    // The nearest enclosing logic object; a plain widget on the way up ends
    // the search with nothing.
    virtual std::shared_ptr<CHierarchyObject> GetOwnerLogicObject();

    // A target left empty (the null id) means the owner logic object; a set
    // one is only itself, empty when it does not resolve.
    template <class T>
    std::shared_ptr<T> ResolveTargetOrOwner(const reference_ptr<T>& target)
    {
        if (target.IsNull())
            return std::dynamic_pointer_cast<T>(GetOwnerLogicObject());
        return target.Get();
    }
    // The minigame form: a reference that does not resolve to a minigame in a
    // map falls back to the owner like an empty one; the answer is always a
    // minigame or empty.
    std::shared_ptr<CHierarchyObject> ResolveMinigameTargetOrOwner(const reference_ptr<CHierarchyObject>& target);

    // Actions are not drawn, and neither they nor anything under them can be picked.
    void PrepareRender() override {}
    std::shared_ptr<CHierarchyObject> FindObjectAt(const vec2& point, bool ignore, bool& found) override;

protected:
    // The objects listed under the class's list field; empty when the class
    // declares no such field.
    std::vector<std::shared_ptr<CHierarchyObject>> ListedObjects(const std::string& name,
                                                                 const std::string& group = {}) const;
};

// A list field, of the default group unless one is given (event lists use
// EventField): the objects named under it are found in the object's subtree
// when used.
std::shared_ptr<CClassField> DeclareListField(const std::shared_ptr<CClassTypeInfo>& type, const std::string& name,
                                              uintptr_t editorTag, const std::string& group = "");
// The editor hook of condition lists: the condition classes.
uintptr_t ConditionListTag();
// Whether the object's class is the registered class of that name or derives
// from it; never for a name no class is registered under.
bool IsOfClassNamed(const CHierarchyObject& object, const std::string& className);
// A target of a later subsystem's class: the object when its class is the
// named one (or derives from it) and it offers the interface the action
// calls; empty otherwise.
template <class I>
std::shared_ptr<I> TargetAs(const std::shared_ptr<CHierarchyObject>& object, const std::string& className)
{
    if (!object || !IsOfClassNamed(*object, className))
        return {};
    return std::dynamic_pointer_cast<I>(object);
}
// The reference's object when it is of the named class; empty otherwise, as
// a reference typed by that class would answer.
std::shared_ptr<CHierarchyObject> ResolveOfClass(const reference_ptr<CHierarchyObject>& target,
                                                 const std::string& className);
// The objects of the named class (derived classes included) in the map, in
// tree order; none without a map or a class of that name.
std::vector<std::shared_ptr<CHierarchyObject>> ObjectsOfClassInMap(const std::shared_ptr<IHierarchy>& map,
                                                                   const std::string& className);

} // namespace Kelvo

// Base of every object that lives in a map: a name, links to its map and its
// parent, an owned ordered list of children, and the tree operations and
// hooks that every scene object shares.
//
// Ownership: a parent holds its children, each child holds its parent and its
// map, all through shared pointers. The map breaks these cycles by calling
// Destroy on every object it removes or tears down.
#pragma once

#include "core/base/MathTypes.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/reflection/RttiClass.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {

class CChildNameIndex;
class CClassField;
class CClassTypeInfo;
class IGfxObject;
class IGfxObject2D;
class IGfxScene2D;
class IHierarchy;
class IProjectMessageQueue;
class ISoundInstance;
struct SGestureEventInfo;

using FontTextList = std::vector<std::pair<std::string, std::string>>;

class CHierarchyObject : public CRttiClass
{
    KELVO_DECLARE_CLASS(CHierarchyObject, CRttiClass)

public:
    CHierarchyObject();
    ~CHierarchyObject() override;

    // Names and links.
    const std::string& GetName() const override;
    void SetNameRaw(const std::string& name) override;
    // False when a sibling (or, for a top object, the map's path) already has the name.
    virtual bool SetName(const std::string& name);
    std::string GetFullName() const override;
    virtual bool IsOfSchemaClass(const std::shared_ptr<CRttiClass>& other) const;
    virtual std::shared_ptr<IHierarchy> GetHierarchy() const;
    std::shared_ptr<CHierarchyObject> GetSelf() const;
    virtual std::shared_ptr<CHierarchyObject> GetParent() const;

    // Children; GetChild answers null for an index out of range.
    virtual int GetChildCount() const;
    virtual std::shared_ptr<CHierarchyObject> FindChild(const std::string& name) const;
    // Whether a child bears the name; a long child list answers through an
    // index of its names instead of a look at each child.
    bool HasChildNamed(const std::string& name) const;
    // The map's unique-sibling name for a new child wanting the name (see
    // CHierarchy::MakeUniqueName); a long child list keeps what each search
    // learnt, so many children asking for one name cost no search per child.
    std::string MakeUniqueChildName(const std::string& wanted) const;
    virtual std::shared_ptr<CHierarchyObject> GetChild(int index) const;
    virtual int GetChildIndex(const std::shared_ptr<CHierarchyObject>& child) const;
    virtual bool IsParent(const std::shared_ptr<CHierarchyObject>& object) const;
    virtual bool IsDescendantOf(const std::shared_ptr<CHierarchyObject>& object) const;
    // Empty for an empty class record; else this object and its descendants of that kind, pre-order.
    virtual std::shared_ptr<IHierarchyObjectCollection> CollectObjects(const std::shared_ptr<CClassTypeInfo>& type);
    virtual bool MoveUpInParent();
    virtual bool MoveDownInParent();
    virtual std::shared_ptr<CHierarchyObject> CreateChild(const std::string& className, const std::string& name);
    // The moving form: asks the map to move the object under the new parent.
    virtual bool SetParent(const std::shared_ptr<CHierarchyObject>& parent, bool keepPlacement);
    virtual void RemoveChildAt(int index);
    virtual void RemoveChild(const std::shared_ptr<CHierarchyObject>& child);

    // Named lists.
    virtual bool FireActionList(const std::string& listName);
    bool CheckConditionList(const std::string& listName, bool all);

    // Run-time hooks shared with every reflected scene object.
    virtual bool GetCustomState() const { return false; }
    // The key orders busy objects when a map finishes its animations.
    virtual bool IsBusy(float& key);
    virtual void FinishAnimations() {}
    virtual bool ContainsPoint(const vec2& point);
    virtual void RequestMechanicsSound(const std::string& soundName);
    virtual bool PlayMechanicsSound(const std::string& soundName);
    virtual std::shared_ptr<CHierarchyObject> GetOwnerProject() const;
    virtual std::shared_ptr<CHierarchyObject> GetZoomContent() const;
    virtual bool HasPropertyState() const;
    virtual void Refresh() {}
    virtual void ShowGraphicObjects() {}
    virtual void HideGraphicObjects() {}
    virtual void Update(float seconds);
    virtual void PrepareRender();
    // Told to each descendant of a moved object, with its depth below it.
    virtual void OnParentChanged(const std::shared_ptr<CHierarchyObject>& moved, int depth);
    virtual bool CollectFontName(std::vector<std::string>& names);
    // The font query of one text field for one edition: appends the names the
    // field's text is drawn with. The base appends the object's "Font Name",
    // whatever the field; false when the object has none.
    virtual bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys);
    virtual void CollectFontTexts(FontTextList& texts);
    // Resource files the object uses beyond those its fields name; the build
    // tools gather them. Most classes add none.
    virtual void CollectResourceNames(std::vector<std::string>& /*names*/) {}
    virtual void OnProjectEvent(int32_t) {}
    virtual std::shared_ptr<CHierarchyObject> GetParentScene() const;
    virtual void ReservedHook() {}
    virtual const matrix4& GetWorldMatrix();
    virtual std::shared_ptr<IGfxObject> GetGraphicObject(int, int) { return {}; }
    virtual std::shared_ptr<IGfxObject2D> CreateGraphicObject(int) { return {}; }
    virtual void DetachGraphicObject(const std::shared_ptr<IGfxObject>&) {}
    virtual void PruneGraphicObjects() {}
    // Called by the map's render passes for the targets of its listeners.
    virtual void RenderHook() {}

    // The operations this class adds.
    virtual void VisitProperties();
    virtual void VisitPropertiesFromRoot();
    virtual void EmptyHook(int) {}
    virtual void UpdateVisibilityState() {}
    virtual void SetOwnerScene(const std::shared_ptr<IGfxScene2D>& scene, bool recursive);
    virtual void OnHierarchyActivated() {}
    virtual void OnHierarchyDeactivated() {}
    virtual void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy);
    virtual void Destroy();
    virtual void PreloadResources(bool /*fromFile*/) {}
    virtual void OnLoad() {}
    // The link-storing form, used by the map when it moves objects between lists.
    virtual void SetParent(const std::shared_ptr<CHierarchyObject>& parent);
    virtual void AppendChild(const std::shared_ptr<CHierarchyObject>& child);
    // Told to every object of a tree about to be saved in a binary form,
    // before the tree's ids are listed: an object that changes its children
    // when it is saved (a track packing its keys) does so here, so that the
    // list names exactly the objects saved.
    virtual void PrepareSave() {}
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    // References set through properties carry the layer of the object's map.
    uint32_t GetLayerValue() const override;
    virtual int GetSiblingIndex(const std::shared_ptr<CHierarchyObject>& object) const;
    virtual bool MoveChildEarlier(const std::shared_ptr<CHierarchyObject>& child);
    virtual bool MoveChildLater(const std::shared_ptr<CHierarchyObject>& child);
    virtual bool IsVisibleInTree();
    virtual bool IsInputEnabled();
    // The topmost input-taking widget under a global point; found tells the caller to stop.
    virtual std::shared_ptr<CHierarchyObject> FindObjectAt(const vec2& point, bool ignore, bool& found);
    // Notifications of input listeners registered with the widget input
    // manager: key codes 1 left, 2 right, 3 middle for the pointer buttons,
    // modifier words 1 Alt, 2 Shift, 4 Ctrl; the target may be empty.
    virtual void OnKeyDown(int32_t /*keyCode*/, int32_t /*modifiers*/) {}
    virtual void OnKeyUp(int32_t /*keyCode*/, int32_t /*modifiers*/) {}
    virtual void OnCharacter(int32_t) {}
    virtual void OnInputPress(const std::shared_ptr<CHierarchyObject>& /*target*/, const vec2& /*position*/,
                              int32_t /*keyCode*/, int32_t /*modifiers*/)
    {
    }
    virtual void OnInputRelease(const std::shared_ptr<CHierarchyObject>& /*target*/, const vec2& /*position*/,
                                int32_t /*keyCode*/, int32_t /*modifiers*/)
    {
    }
    virtual void OnMouseMove(const std::shared_ptr<CHierarchyObject>& /*target*/, const vec2& /*position*/,
                             int32_t /*modifiers*/)
    {
    }
    virtual void OnMouseWheel(const std::shared_ptr<CHierarchyObject>& /*target*/, float /*amount*/,
                              int32_t /*modifiers*/)
    {
    }
    virtual void OnClickAnywhere(const std::shared_ptr<CHierarchyObject>& /*clicked*/, const vec2& /*position*/,
                                 int32_t /*keyCode*/, int32_t /*modifiers*/)
    {
    }
    virtual void OnTap(const std::shared_ptr<CHierarchyObject>& /*target*/, const vec2& /*position*/) {}
    // Gesture records of any kind, chosen by their state.
    virtual void OnDragStart(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo*) {}
    virtual void OnDragUpdate(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo*) {}
    virtual void OnDragEnd(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo*) {}
    virtual void OnDragCancel(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo*) {}
    virtual void OnGesture(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo*) {}
    virtual void InvalidateTransform();

    // Field changes: reported to OnPropertyChanged when notify is set and the
    // field carries a value.
    void NotifyPropertyChanged(const std::shared_ptr<CClassField>& field);
    void PropertyChanged(const std::shared_ptr<CClassField>& field, bool notify);

    // Game events to the project's achievements node, found through the
    // object's map; nothing without one. A negative time leaves the event
    // for the node to stamp with the play time.
    void PostProjectMessage(int32_t action, int32_t objectKind, const std::shared_ptr<CHierarchyObject>& subject,
                            float time);
    void PostProjectMessageEx(int32_t action, int32_t outcome, int32_t objectKind,
                              const std::shared_ptr<CHierarchyObject>& subject, float time);
    void PostProjectMessageNoSubject(int32_t action, int32_t objectKind, float time);
    std::shared_ptr<IProjectMessageQueue> GetProjectMessageQueue() const;
    // While the map is visited for the first time.
    bool IsFirstEnter() const;

    void CollectSubtree(std::vector<std::shared_ptr<CHierarchyObject>>& out);
    // Appends the objects of the subtree that are of class T (by class
    // record), pre-order, this object first; out is never cleared.
    template <class T>
    void CollectDescendants(std::vector<std::shared_ptr<T>>& out)
    {
        if (IsKindOfType(T::GetStaticTypeInfo()))
            if (std::shared_ptr<CHierarchyObject> self = GetSelf())
                out.push_back(std::static_pointer_cast<T>(self));
        for (int i = 0; i < GetChildCount(); ++i)
            if (std::shared_ptr<CHierarchyObject> child = GetChild(i))
                child->CollectDescendants(out);
    }
    // Only the link, without the effects of SetHierarchy: a subtree moving to another map.
    void ReplaceHierarchyLink(const std::shared_ptr<IHierarchy>& hierarchy) { m_Hierarchy = hierarchy; }
    void CollectObjectsOfType(CHierarchyObjectCollection& collection, const std::shared_ptr<CClassTypeInfo>& type);

protected:
    // The object as a shared pointer of its own class; empty when no shared pointer owns it.
    template <class T>
    std::shared_ptr<T> SelfAs() const
    {
        return std::static_pointer_cast<T>(const_cast<CHierarchyObject*>(this)->LockSelf());
    }

    // Change names through SetNameRaw or SetName and child lists through
    // AppendChild, RemoveChildAt and Destroy: they keep the parent's index of
    // child names true.
    std::string m_Name;
    std::shared_ptr<IHierarchy> m_Hierarchy;
    std::shared_ptr<CHierarchyObject> m_Parent;
    std::vector<std::shared_ptr<CHierarchyObject>> m_Children;

private:
    std::shared_ptr<CHierarchyObjectCollection> CollectNamedList(const std::string& listName) const;
    // Stores the name and tells the parent's index of child names.
    void StoreName(const std::string& name);
    void ChildRenamed(const std::string& from, const std::string& to);

    // Made on the first name check of a long child list, then kept up to date.
    mutable std::unique_ptr<CChildNameIndex> m_ChildNames;

    // The number of the parent's update walk that last updated the object.
    uint64_t m_UpdateWalk = 0;
};

// Small helpers shared by the scene objects and their neighbours.
// "_SE", "_CE", "_Extras" for 0, 1, 2; empty for other indices.
const std::string& GetEditionSuffix(int edition);
float Sign(float value);
color MultiplyColor(const color& a, const color& b);
// Turns the counter value taken at the start into the elapsed whole milliseconds.
void StopwatchToMilliseconds(int64_t& slot);
bool Vec2TextAdapter(std::string& out, const vec2& value);
bool Vec4TextAdapter(std::string& out, const color& value);
bool IsDetached(const CHierarchyObject& object);
// A new playing copy of a sound script; empty when nothing was started.
std::shared_ptr<ISoundInstance> PlaySoundByName(const std::string& soundName);

// Pre-order named-list members: the children of the container's child named
// after the field, then the container's children named field + "_...".
std::shared_ptr<CHierarchyObjectCollection> FindObjectsByNamePrefix(const std::shared_ptr<CHierarchyObject>& container,
                                                                    const std::shared_ptr<CClassField>& field);
// The same, keeping objects of the class (every object for an empty record).
std::shared_ptr<CHierarchyObjectCollection> FindObjectsByNamePrefixOfType(
    const std::shared_ptr<CHierarchyObject>& container, const std::shared_ptr<CClassField>& field,
    const std::shared_ptr<CClassTypeInfo>& type);

} // namespace Kelvo

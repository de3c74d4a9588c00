// The map clean-up: leftover event groups and empty timeline actions go,
// event groups fold into their owners, empty tracks go, lip-sync comments
// prepare their data; a short HTML summary goes to the report.
#include "core/hierarchy/Hierarchy.h"

#include "core/base/TextConversions.h"
#include "core/filesystem/Stream.h"
#include "core/hierarchy/MaintenanceHooks.h"
#include "core/hierarchy/TreeWalker.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"

namespace Kelvo {
namespace {

// Every call of any map adds to these; nothing resets them.
int32_t g_RemovedTotal = 0;
int32_t g_ObjectsTotal = 0;

bool IsExactly(const CHierarchyObject& object, const std::shared_ptr<CClassTypeInfo>& type)
{
    return type && object.IsExactType(type);
}

bool IsKindOf(const CHierarchyObject& object, const std::shared_ptr<CClassTypeInfo>& type)
{
    return type && object.IsKindOfType(type);
}

// An event field of the object (edit type 1) has that name.
bool HasEventNamed(const std::shared_ptr<CHierarchyObject>& object, const std::string& name)
{
    for (int i = 0; i < object->GetPropertyCount(); ++i) {
        if (object->GetPropertyEditType(i) != EDIT_TYPE_EVENT)
            continue;
        std::shared_ptr<IProperty> property = object->GetProperty(i);
        if (property && property->GetName() == name)
            return true;
    }
    return false;
}

struct SCleanUpClasses
{
    std::shared_ptr<CClassTypeInfo> Group;
    std::shared_ptr<CClassTypeInfo> DelayAction;
    std::shared_ptr<CClassTypeInfo> GroupAction;
    std::shared_ptr<CClassTypeInfo> Track;
    std::shared_ptr<CClassTypeInfo> MajorComment;
    std::shared_ptr<CClassTypeInfo> Comment;
    std::shared_ptr<CClassTypeInfo> Panel;
    std::shared_ptr<CClassTypeInfo> Action;
    std::shared_ptr<CClassTypeInfo> Condition;
    std::shared_ptr<CClassTypeInfo> Key;
};

} // namespace

std::shared_ptr<CClassTypeInfo> CHierarchy::FindMaintenanceClass(const std::string& name) const
{
    return FindClassByName(name);
}

std::string CHierarchy::PanelTextureName(const std::shared_ptr<CHierarchyObject>& object)
{
    std::shared_ptr<IProperty> texture = object ? object->FindProperty("Texture Name", "Graphics") : nullptr;
    return texture ? texture->GetText() : std::string();
}

void CHierarchy::ReportRemovedObjects(const std::shared_ptr<IStreamWriter>& writer)
{
    const SCleanUpClasses classes{FindMaintenanceClass("CGroup"),
                                  FindMaintenanceClass("CDelayAction"),
                                  FindMaintenanceClass("CGroupAction"),
                                  FindMaintenanceClass("CTrack"),
                                  FindMaintenanceClass("CInvokeLipsyncMajorCommentAction"),
                                  FindMaintenanceClass("CInvokeLipsyncCommentAction"),
                                  FindMaintenanceClass("CPanel"),
                                  FindMaintenanceClass("CActionLogic"),
                                  FindMaintenanceClass("CCondition"),
                                  FindMaintenanceClass("CKey")};
    // Objects removed by one pass are skipped by the later ones and count as
    // removed, also while something outside the map still holds them.
    std::vector<std::weak_ptr<CHierarchyObject>> all;
    for (CTreeWalker walker(GetRoot()); auto object = walker.GetCurrent(); walker.Next())
        all.push_back(object);
    auto eachLive = [this, &all](auto visit) {
        for (const auto& entry : all) {
            std::shared_ptr<CHierarchyObject> object = entry.lock();
            if (object && IsOwnObject(*object))
                visit(object);
        }
    };
    auto isEventGroup = [&classes](const CHierarchyObject& object) {
        return object.IsDynamic() && IsExactly(object, classes.Group);
    };

    // Empty event groups, and groups whose owner has no event of their name.
    eachLive([&](const std::shared_ptr<CHierarchyObject>& object) {
        if (!isEventGroup(*object))
            return;
        std::shared_ptr<CHierarchyObject> parent = object->GetParent();
        if (object->GetChildCount() == 0 || (parent && !HasEventNamed(parent, object->GetName())))
            RemoveObjectById(object->GetGUID());
    });
    // Empty timeline actions.
    eachLive([&](const std::shared_ptr<CHierarchyObject>& object) {
        if (object->GetChildCount() == 0 &&
            (IsExactly(*object, classes.DelayAction) || IsExactly(*object, classes.GroupAction)))
            RemoveObjectById(object->GetGUID());
    });
    // Event groups fold into their owners: "Event_" + member name.
    eachLive([&](const std::shared_ptr<CHierarchyObject>& group) {
        std::shared_ptr<CHierarchyObject> owner = group->GetParent();
        if (!isEventGroup(*group) || !owner || !HasEventNamed(owner, group->GetName()))
            return;
        const std::string prefix = group->GetName() + "_";
        while (group->GetChildCount() > 0) {
            std::shared_ptr<CHierarchyObject> member = group->GetChild(0);
            member->SetName(prefix + member->GetName());
            MoveOrRemoveChild(member, owner);
        }
        RemoveObjectById(group->GetGUID());
    });
    // Tracks that hold nothing.
    eachLive([&](const std::shared_ptr<CHierarchyObject>& object) {
        auto* track = dynamic_cast<ITrackHook*>(object.get());
        if (track && IsKindOf(*object, classes.Track) && track->CompactKeys())
            RemoveObjectById(object->GetGUID());
    });
    // Lip-sync comments.
    eachLive([&](const std::shared_ptr<CHierarchyObject>& object) {
        auto* comment = dynamic_cast<ILipsyncCommentHook*>(object.get());
        if (comment && (IsKindOf(*object, classes.MajorComment) || IsKindOf(*object, classes.Comment)))
            comment->PrepareLipsync();
    });

    const int32_t collected = static_cast<int32_t>(all.size());
    int32_t left = 0;
    eachLive([&](const std::shared_ptr<CHierarchyObject>&) { ++left; });
    const int32_t removed = collected - left;
    g_RemovedTotal += removed;
    g_ObjectsTotal += collected;
    const int32_t percent = g_ObjectsTotal > 0 ? g_RemovedTotal * 100 / g_ObjectsTotal : 0;
    const std::string summary = FormatString(" Removed objects: %d form %d, [TOTAL: %d from %d, %d%%]", removed, left,
                                             g_RemovedTotal, g_ObjectsTotal, percent);
    if (!writer)
        return;

    int32_t panels = 0;
    int32_t emptyPanels = 0;
    int32_t allPanels = 0;
    int32_t actions = 0;
    int32_t conditions = 0;
    int32_t keys = 0;
    eachLive([&](const std::shared_ptr<CHierarchyObject>& object) {
        if (IsExactly(*object, classes.Panel)) {
            ++panels;
            if (PanelTextureName(object).empty())
                ++emptyPanels;
        } else if (IsKindOf(*object, classes.Action)) {
            ++actions;
        } else if (IsKindOf(*object, classes.Condition)) {
            ++conditions;
        } else if (IsKindOf(*object, classes.Key)) {
            ++keys;
        }
        if (IsKindOf(*object, classes.Panel))
            ++allPanels;
    });
    writer->WriteStringData("<font size=\"4\">Objects: " + IntToString(left) + summary + "</font>");
    writer->WriteStringData("<ul><li>Panels: " + IntToString(panels) + "( empty: " + IntToString(emptyPanels) + ")</li>");
    writer->WriteStringData("<li>Derived from panel: " + IntToString(allPanels - panels) + "</li>");
    writer->WriteStringData("<li>Actions: " + IntToString(actions) + "</li>");
    writer->WriteStringData("<li>Conditions: " + IntToString(conditions) + "</li>");
    writer->WriteStringData("<li>Keys: " + IntToString(keys) + "</li></ul></br>");
}

} // namespace Kelvo

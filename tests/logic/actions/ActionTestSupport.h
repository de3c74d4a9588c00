// Test classes and a fixture with an engine core and one map, shared by the
// action tests.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Property.h"
#include "game/objects/LogicObject.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/MinigameTargets.h"
#include "logic/conditions/Condition.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Kelvo::Test {

// What the test objects were asked, in order: "Name:what".
std::vector<std::string>& Journal();
// The journal's entries joined by blanks.
std::string JournalText();

// The tests' own condition; its test journals as "check".
class CProbeCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CProbeCondition, CCondition)

public:
    bool MatchesProbe() override;

    bool m_Holds = true;
    bool m_MatchesProbe = false;

protected:
    bool Evaluate() override;
};

// An action that journals its runs and answers as told.
class CRecordingAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CRecordingAction, CActionLogic)

public:
    bool Execute() override;
    bool ExecuteProbe() override;

    bool m_Result = true;
    bool m_ProbeResult = false;
    // Run inside Execute and ExecuteProbe, after the journal entry.
    std::function<void()> m_OnExecute;
    std::function<void()> m_OnProbe;
};

// An object with an event list and functions that other objects call by name.
class CActionHolder : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CActionHolder, CHierarchyObject)

public:
    void Ping(const SEventCallInfo& call);
    // Journals "Name:solve" and keeps the sender like Ping.
    void Solve(const SEventCallInfo& call);
    bool Ready();
    void Take(bool value);
    void ReceiveCustomValue(const SEventCallInfo& call, const std::string& value);

    std::vector<std::shared_ptr<CRttiClass>> m_Senders;
    std::vector<std::string> m_Received;
};

// A logic object of the tests' own.
class CLogicObjectStandIn : public CLogicObject
{
    KELVO_DECLARE_CLASS(CLogicObjectStandIn, CLogicObject)
};

// A minigame of the tests' own: journals "Name:start" when it starts,
// "Name:reset" and "Name:finish" whenever asked.
class CJournalMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CJournalMinigame, CBaseMinigame)

public:
    void OnMinigameStart() override;
    void ResetMinigame() override;
    void FinishMinigame() override;
    // "Active" and "Finished" as a loaded game sets them.
    void SetState(bool active, bool finished);
};

void EnsureNamedClasses();

// The parent of an entry "Group/Inner/Name" below the owner: each name before
// a '/' is a child found or made (a plain object) on the way down. The entry
// keeps its last name.
std::shared_ptr<CHierarchyObject> PlaceOfEntry(CHierarchy& map, const std::shared_ptr<CHierarchyObject>& owner,
                                               std::string& entry);

class ActionTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new object of class T under the parent (the map's root when empty).
    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        return std::dynamic_pointer_cast<T>(m_Map->CreateObject(name, T::GetStaticTypeInfo(), parent));
    }
    // The same by class name, as a map file names it.
    std::shared_ptr<CHierarchyObject> MakeNamed(const std::string& className, const std::string& name,
                                                const std::shared_ptr<CHierarchyObject>& parent = nullptr);
    template <class T>
    std::shared_ptr<T> MakeNamed(const std::string& className, const std::string& name,
                                 const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        return std::dynamic_pointer_cast<T>(MakeNamed(className, name, parent));
    }
    // A recording action in the object's list: under its child named after
    // the list (made on first use).
    std::shared_ptr<CRecordingAction> Listed(const std::shared_ptr<CHierarchyObject>& owner,
                                             const std::string& list, const std::string& name,
                                             bool result = true);
    // The property as the editor sets it.
    static std::shared_ptr<IProperty> Property(const std::shared_ptr<CHierarchyObject>& object,
                                               const std::string& name, const std::string& group = {});

    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

} // namespace Kelvo::Test

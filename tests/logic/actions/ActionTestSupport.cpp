#include "tests/logic/actions/ActionTestSupport.h"

#include "core/base/Random.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "logic/actions/ActionProbe.h"
#include "tests/logic/actions/GameTargetFakes.h"
#include "tests/support/StandInClass.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CProbeCondition, 0)
KELVO_REGISTER_CLASS(CRecordingAction, 0)
KELVO_REGISTER_CLASS(CActionHolder, 0)

KELVO_PLAIN_STAND_IN(CLogicObjectStandIn, "CLogicObjectStandIn")
KELVO_REGISTER_CLASS(CJournalMinigame, 0)

bool CJournalMinigame::DeclareClass(CClassDeclaration<CJournalMinigame>&)
{
    return true;
}

void CJournalMinigame::OnMinigameStart()
{
    Journal().push_back(GetName() + ":start");
}

void CJournalMinigame::ResetMinigame()
{
    Journal().push_back(GetName() + ":reset");
}

void CJournalMinigame::FinishMinigame()
{
    Journal().push_back(GetName() + ":finish");
    CBaseMinigame::FinishMinigame();
}

void CJournalMinigame::SetState(bool active, bool finished)
{
    FindProperty("Active", "")->SetBool(active);
    FindProperty("Finished", "")->SetBool(finished);
}

void EnsureNamedClasses()
{
    CLogicObjectStandIn::GetStaticTypeInfo();
    EnsureGameTargetClasses();
    CollectTypes();
}

std::shared_ptr<CHierarchyObject> PlaceOfEntry(CHierarchy& map, const std::shared_ptr<CHierarchyObject>& owner,
                                               std::string& entry)
{
    std::shared_ptr<CHierarchyObject> parent = owner;
    for (size_t slash; (slash = entry.find('/')) != std::string::npos;) {
        const std::string name = entry.substr(0, slash);
        std::shared_ptr<CHierarchyObject> next = parent->FindChild(name);
        if (!next)
            next = map.CreateObject(name, CHierarchyObject::GetStaticTypeInfo(), parent);
        parent = next;
        entry = entry.substr(slash + 1);
    }
    return parent;
}

std::vector<std::string>& Journal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

std::string JournalText()
{
    std::string text;
    for (const std::string& entry : Journal())
        text += (text.empty() ? "" : " ") + entry;
    return text;
}

bool CProbeCondition::DeclareClass(CClassDeclaration<CProbeCondition>&)
{
    return true;
}

bool CProbeCondition::Evaluate()
{
    Journal().push_back(GetName() + ":check");
    return m_Holds;
}

bool CProbeCondition::MatchesProbe()
{
    Journal().push_back(GetName() + ":match");
    return m_MatchesProbe;
}

bool CRecordingAction::DeclareClass(CClassDeclaration<CRecordingAction>&)
{
    return true;
}

bool CRecordingAction::Execute()
{
    Journal().push_back(GetName() + ":execute");
    if (m_OnExecute)
        m_OnExecute();
    return m_Result;
}

bool CRecordingAction::ExecuteProbe()
{
    Journal().push_back(GetName() + ":probe");
    if (m_OnProbe)
        m_OnProbe();
    return m_ProbeResult;
}

bool CActionHolder::DeclareClass(CClassDeclaration<CActionHolder>& c)
{
    using C = CActionHolder;
    c.EventField("OnUse");
    c.Function("Ping", &C::Ping);
    c.Function("Ready", &C::Ready);
    c.Function("Solve", &C::Solve);
    c.Function("Take", &C::Take);
    c.Function("ReceiveCustomValue", &C::ReceiveCustomValue);
    return true;
}

void CActionHolder::Ping(const SEventCallInfo& call)
{
    Journal().push_back(GetName() + ":ping");
    m_Senders.push_back(call.m_Sender);
}

void CActionHolder::Solve(const SEventCallInfo& call)
{
    Journal().push_back(GetName() + ":solve");
    m_Senders.push_back(call.m_Sender);
}

bool CActionHolder::Ready()
{
    Journal().push_back(GetName() + ":ready");
    return true;
}

void CActionHolder::Take(bool)
{
    Journal().push_back(GetName() + ":take");
}

void CActionHolder::ReceiveCustomValue(const SEventCallInfo& call, const std::string& value)
{
    m_Senders.push_back(call.m_Sender);
    m_Received.push_back(value);
}

void ActionTest::SetUp()
{
    ASSERT_TRUE(CollectTypes());
    EnsureNamedClasses();
    SetMeskInstance(&m_Core);
    Journal().clear();
    SetActionProbeMode(false);
    ResetActionProbe();
    SeedRandom(1);
}

void ActionTest::TearDown()
{
    SetActionProbeMode(false);
    ResetActionProbe();
    m_Map->Clear();
    SetMeskInstance(nullptr);
}

std::shared_ptr<CHierarchyObject> ActionTest::MakeNamed(const std::string& className, const std::string& name,
                                                        const std::shared_ptr<CHierarchyObject>& parent)
{
    return m_Map->CreateObjectEx(name, className, parent);
}

std::shared_ptr<CRecordingAction> ActionTest::Listed(const std::shared_ptr<CHierarchyObject>& owner,
                                                     const std::string& list, const std::string& name, bool result)
{
    std::shared_ptr<CHierarchyObject> holder = owner->FindChild(list);
    if (!holder)
        holder = Make<CHierarchyObject>(list, owner);
    auto action = Make<CRecordingAction>(name, holder);
    if (action)
        action->m_Result = result;
    return action;
}

std::shared_ptr<IProperty> ActionTest::Property(const std::shared_ptr<CHierarchyObject>& object,
                                                const std::string& name, const std::string& group)
{
    std::shared_ptr<IProperty> property = object->FindProperty(name, group);
    EXPECT_TRUE(property) << name;
    return property;
}

} // namespace Kelvo::Test

// Raised events reach the object that holds the connection's target id at
// the moment of the raise, in maps, whatever happened to the object the
// connection reached before.
#include "tests/core/hierarchy/HierarchyTestSupport.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/reflection/Trigger.h"

namespace Kelvo::Test {

class CListener : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CListener, CHierarchyObject)

public:
    void Hear() { ++m_Heard; }
    int m_Heard = 0;
};

// Takes a listener's place through a class change.
class CLoudListener : public CListener
{
    KELVO_DECLARE_CLASS(CLoudListener, CListener)
};

KELVO_REGISTER_CLASS(CListener, 0)
KELVO_REGISTER_CLASS(CLoudListener, 0)

bool CListener::DeclareClass(CClassDeclaration<CListener>& c)
{
    c.Function("Hear", &CListener::Hear);
    c.Trigger("OnCall");
    return true;
}

bool CLoudListener::DeclareClass(CClassDeclaration<CLoudListener>&)
{
    return true;
}

namespace {

class EventTargetTest : public HierarchyTest
{
protected:
    void SetUp() override
    {
        HierarchyTest::SetUp();
        m_Map = NewMap("Room");
        m_Caller = Make<CListener>(m_Map, "Caller");
        m_Target = Make<CListener>(m_Map, "Target");
        ASSERT_TRUE(m_Caller->ConnectTrigger("OnCall", m_Target, "Hear"));
        // The first raise finds the target; later ones may start from it.
        ASSERT_EQ(Raise(), CTrigger::kCalled);
        ASSERT_EQ(m_Target->m_Heard, 1);
    }

    int Raise() { return m_Caller->FireTrigger("OnCall"); }

    // Another listener under the id, outside the map.
    static std::shared_ptr<CListener> Impostor(MESK_GUID id)
    {
        return std::static_pointer_cast<CListener>(CListener::GetStaticTypeInfo()->CreateInstance(&id, nullptr));
    }

    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<CListener> m_Caller;
    std::shared_ptr<CListener> m_Target;
};

TEST_F(EventTargetTest, ARaiseAfterTheTargetDiedReachesNothing)
{
    std::weak_ptr<CListener> watch = m_Target;
    m_Map->RemoveObject(m_Target);
    m_Target.reset();
    ASSERT_TRUE(watch.expired());
    EXPECT_EQ(Raise(), CTrigger::kNoneCalled);
}

TEST_F(EventTargetTest, ARemovedTargetThatStillLivesIsNotCalled)
{
    m_Map->RemoveObject(m_Target);
    EXPECT_EQ(Raise(), CTrigger::kNoneCalled);
    EXPECT_EQ(m_Target->m_Heard, 1);
}

TEST_F(EventTargetTest, AnObjectThatTakesTheIdAfterTheTargetDiedIsCalled)
{
    const MESK_GUID id = m_Target->GetGUID();
    m_Map->RemoveObject(m_Target);
    m_Target.reset();
    std::shared_ptr<CListener> successor = Impostor(id);
    GetObjectRegistry().Register(successor);
    EXPECT_EQ(Raise(), CTrigger::kCalled);
    EXPECT_EQ(successor->m_Heard, 1);
    GetObjectRegistry().Unregister(*successor);
    EXPECT_EQ(Raise(), CTrigger::kNoneCalled);
    EXPECT_EQ(successor->m_Heard, 1);
    EXPECT_FALSE(FindRegisteredObject(id));
}

TEST_F(EventTargetTest, TheRegistryEntryDecidesWhileTheOldTargetStaysInTheMap)
{
    // Registered over the target, which stays alive and in the map.
    std::shared_ptr<CListener> impostor = Impostor(m_Target->GetGUID());
    GetObjectRegistry().Register(impostor);
    EXPECT_EQ(Raise(), CTrigger::kCalled);
    EXPECT_EQ(impostor->m_Heard, 1);
    EXPECT_EQ(m_Target->m_Heard, 1);

    // No entry at all: nobody, not even the object still in the map.
    GetObjectRegistry().Unregister(*impostor);
    EXPECT_EQ(Raise(), CTrigger::kNoneCalled);
    GetObjectRegistry().Register(m_Target);
    EXPECT_EQ(Raise(), CTrigger::kCalled);
    EXPECT_EQ(m_Target->m_Heard, 2);
    EXPECT_EQ(impostor->m_Heard, 1);
}

TEST_F(EventTargetTest, TheObjectThatTakesTheTargetsPlaceInAClassChangeIsCalled)
{
    std::shared_ptr<CHierarchyObject> replacement = m_Map->ChangeObjectClass(m_Target, "CLoudListener");
    auto loud = std::dynamic_pointer_cast<CLoudListener>(replacement);
    ASSERT_TRUE(loud);
    EXPECT_EQ(Raise(), CTrigger::kCalled);
    EXPECT_EQ(loud->m_Heard, 1);
    EXPECT_EQ(m_Target->m_Heard, 1) << "the old object lives on in the test only";
}

TEST_F(EventTargetTest, TheRegistryAnswersForTheIdEvenWhenTheObjectFoundLastChangedItsOwn)
{
    const MESK_GUID id = m_Target->GetGUID();
    MESK_GUID other = id;
    other.Data1 ^= 0x5A5A5A5Au;
    m_Target->SetGUID(other);
    // The registry still holds the object under the id it was registered with.
    EXPECT_EQ(Raise(), CTrigger::kCalled);
    EXPECT_EQ(m_Target->m_Heard, 2);

    std::shared_ptr<CTrigger> trigger = m_Caller->FindTrigger("OnCall");
    trigger->GetConnection(0)->GetCaller(false)->SetTargetId(other);
    EXPECT_EQ(Raise(), CTrigger::kNoneCalled) << "nothing is registered under the new id";
    m_Target->SetGUID(id);
}

TEST_F(EventTargetTest, EveryConnectionReachesItsOwnTarget)
{
    std::vector<std::shared_ptr<CListener>> targets;
    for (int i = 0; i < 5; ++i) {
        targets.push_back(Make<CListener>(m_Map, "Extra" + std::to_string(i)));
        ASSERT_TRUE(m_Caller->ConnectTrigger("OnCall", targets.back(), "Hear"));
    }
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(Raise(), CTrigger::kCalled);
    m_Map->RemoveObject(targets[2]);
    EXPECT_EQ(Raise(), CTrigger::kCalled);
    EXPECT_EQ(m_Target->m_Heard, 5);
    const int expected[] = {4, 4, 3, 4, 4};
    for (size_t i = 0; i < targets.size(); ++i)
        EXPECT_EQ(targets[i]->m_Heard, expected[i]) << i;
}

} // namespace
} // namespace Kelvo::Test

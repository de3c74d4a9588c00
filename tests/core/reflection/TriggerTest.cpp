#include "core/engine/creation/Mesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/RttiClass.h"
#include "core/reflection/Trigger.h"
#include "core/base/Log.h"

#include <gtest/gtest.h>

#include <map>

namespace Kelvo::Test {

// What the published functions of the classes below saw.
struct SCalls
{
    std::vector<std::string> m_Names;
    std::shared_ptr<CRttiClass> m_LastSender;
    void* m_LastData = nullptr;
    vec2 m_LastPosition;
    std::function<void(CRttiClass&)> m_OnHit;
};
SCalls g_Calls;

class CEventSource : public CRttiClass
{
    KELVO_DECLARE_CLASS(CEventSource, CRttiClass)

public:
    virtual void Show() { g_Calls.m_Names.push_back("Source.Show"); }
    void Move(vec2 position)
    {
        g_Calls.m_Names.push_back("Move");
        g_Calls.m_LastPosition = position;
    }
    void Hit(const SEventCallInfo& info)
    {
        g_Calls.m_Names.push_back("Hit");
        g_Calls.m_LastSender = info.m_Sender;
        g_Calls.m_LastData = info.m_Data;
        if (g_Calls.m_OnHit)
            g_Calls.m_OnHit(*this);
    }
    void Toggle(bool on) { g_Calls.m_Names.push_back(on ? "Toggle.on" : "Toggle.off"); }
    void Play() { g_Calls.m_Names.push_back("Source.Play"); }
    bool Check() { return true; }
    void TooMany(bool, bool, bool, bool, bool, bool, bool, bool, bool, bool, bool) {}
};

class CEventTarget : public CEventSource
{
    KELVO_DECLARE_CLASS(CEventTarget, CEventSource)

public:
    void Show() override { g_Calls.m_Names.push_back("Target.Show"); }
    void PlayWith(bool) { g_Calls.m_Names.push_back("Target.Play"); }
};

class CUnrelated : public CRttiClass
{
    KELVO_DECLARE_CLASS(CUnrelated, CRttiClass)
};

KELVO_REGISTER_CLASS(CEventSource, 0)
KELVO_REGISTER_CLASS(CEventTarget, 0)
KELVO_REGISTER_CLASS(CUnrelated, 0)

bool g_TooManyAdded = true;

bool CEventSource::DeclareClass(CClassDeclaration<CEventSource>& c)
{
    using C = CEventSource;
    c.Function("Show", &C::Show);
    c.Function("Move", &C::Move);
    c.Function("Hit", &C::Hit);
    c.Function("Toggle", &C::Toggle);
    c.Function("Play", &C::Play);
    c.Function("Check", &C::Check);
    g_TooManyAdded = c.Function("TooMany", &C::TooMany);
    c.Trigger("OnShow");
    c.Trigger("OnHide");
    c.Trigger<void(vec2)>("OnMove");
    c.Trigger<void(bool)>("OnToggle");
    return true;
}

bool CEventTarget::DeclareClass(CClassDeclaration<CEventTarget>& c)
{
    c.Function("Play", &CEventTarget::PlayWith);
    return true;
}

bool CUnrelated::DeclareClass(CClassDeclaration<CUnrelated>& c)
{
    c.Trigger("OnShow");
    return true;
}

namespace {

// A core whose registry the test fills by hand.
class CRegistryCore : public CMesk
{
public:
    std::shared_ptr<CRttiClass> FindObjectByGuid(const MESK_GUID& id) override
    {
        auto found = m_Objects.find(id);
        return found == m_Objects.end() ? nullptr : found->second.lock();
    }
    std::map<MESK_GUID, std::weak_ptr<CRttiClass>> m_Objects;
};

class TriggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CollectTypes();
        g_Calls = SCalls();
        SetMeskInstance(&m_Core);
    }
    void TearDown() override
    {
        SetMeskInstance(nullptr);
        g_Calls = SCalls();
    }

    template <typename C>
    std::shared_ptr<CRttiClass> Make(uint32_t number, bool registered = true)
    {
        MESK_GUID id;
        id.Data1 = number;
        std::shared_ptr<CRttiClass> object = C::GetStaticTypeInfo()->CreateInstance(&id, nullptr);
        if (registered)
            m_Core.m_Objects[id] = object;
        return object;
    }

    CRegistryCore m_Core;
};

TEST_F(TriggerTest, SignatureTexts)
{
    auto source = Make<CEventSource>(1);
    EXPECT_EQ(source->FindFunction("Show")->GetSignature(), "0.void Show()");
    EXPECT_EQ(source->FindFunction("Move")->GetSignature(), "0.void Move(0.vec2)");
    EXPECT_EQ(source->FindFunction("Hit")->GetSignature(), "0.void Hit()");
    EXPECT_EQ(source->FindFunction("Check")->GetSignature(), "0.bool Check()");
    EXPECT_EQ(source->FindFunction("Move")->GetArgumentCount(), 1);
    EXPECT_EQ(source->FindFunction("Move")->GetArgument(1), nullptr);
    EXPECT_EQ(CEventSource::GetStaticTypeInfo()->FindFunctionBySignature("0.void Toggle(0.bool)"),
              source->FindFunction("Toggle"));
}

TEST_F(TriggerTest, CoreFindsClassesByName)
{
    EXPECT_EQ(m_Core.FindClass("CEventTarget"), CEventTarget::GetStaticTypeInfo());
    EXPECT_FALSE(m_Core.FindClass("ceventtarget"));
    EXPECT_FALSE(m_Core.FindClass("int32"));
}

TEST_F(TriggerTest, ElevenArgumentsAreNotAdded)
{
    EXPECT_FALSE(g_TooManyAdded);
    EXPECT_FALSE(Make<CEventSource>(1)->FindFunction("TooMany"));
}

TEST_F(TriggerTest, DerivedDefinitionIsFoundFirstAndChainsToTheBase)
{
    auto target = Make<CEventTarget>(1);
    std::shared_ptr<CFunctionDef> newest = target->FindFunction("Play");
    EXPECT_EQ(newest->GetSignature(), "0.void Play(0.bool)");
    std::shared_ptr<CFunctionDef> byVoid = target->FindFunctionOfType("Play", GetVoidFunctionType());
    ASSERT_TRUE(byVoid);
    EXPECT_EQ(byVoid->GetSignature(), "0.void Play()");
    EXPECT_EQ(newest->GetNextOverload(), byVoid);
}

TEST_F(TriggerTest, RaisingResults)
{
    auto source = Make<CEventSource>(1);
    auto target = Make<CEventSource>(2);
    EXPECT_EQ(source->FireTrigger("OnShow"), 3);  // nobody connected it
    EXPECT_EQ(source->GetTriggerCount(), 0);      // and raising made no instance
    EXPECT_EQ(source->FireTrigger("OnNothing"), 3);
    ASSERT_TRUE(source->ConnectTrigger("OnShow", target, "Show"));
    EXPECT_EQ(source->FireTrigger("OnShow"), 1);
    EXPECT_EQ(g_Calls.m_Names, std::vector<std::string>{"Source.Show"});
    EXPECT_EQ(g_Calls.m_LastSender, nullptr);
    std::shared_ptr<CTrigger> empty = source->GetOrCreateTrigger("OnHide");
    EXPECT_EQ(source->FireTrigger("OnHide"), 2);
    SEventCallInfo* none = nullptr;
    EXPECT_EQ(empty->Fire(0, reinterpret_cast<void* const*>(&none)), 4);
}

TEST_F(TriggerTest, UnregisteredTargetIsSkippedUntilRegistered)
{
    auto source = Make<CEventSource>(1);
    auto target = Make<CEventSource>(2, false);
    ASSERT_TRUE(source->ConnectTrigger("OnShow", target, "Show"));
    EXPECT_EQ(source->FireTrigger("OnShow"), 2);
    m_Core.m_Objects[target->GetGUID()] = target;
    EXPECT_EQ(source->FireTrigger("OnShow"), 1);
    EXPECT_EQ(g_Calls.m_Names.size(), 1u);
    // A destroyed target is not called again.
    target.reset();
    EXPECT_EQ(source->FireTrigger("OnShow"), 2);
}

TEST_F(TriggerTest, ConnectOnceKeepsOneConnectionConnectKeepsTwo)
{
    auto source = Make<CEventSource>(1);
    auto target = Make<CEventSource>(2);
    EXPECT_TRUE(source->ConnectTriggerOnce("OnShow", target, "Show"));
    EXPECT_TRUE(source->ConnectTriggerOnce("OnShow", target, "Show"));
    EXPECT_EQ(source->FindTrigger("OnShow")->GetConnectionCount(), 1);
    EXPECT_TRUE(source->ConnectTrigger("OnHide", target, "Show"));
    EXPECT_TRUE(source->ConnectTrigger("OnHide", target, "Show"));
    EXPECT_EQ(source->FindTrigger("OnHide")->GetConnectionCount(), 2);
    source->FireTrigger("OnHide");
    EXPECT_EQ(g_Calls.m_Names.size(), 2u);
}

TEST_F(TriggerTest, DisconnectingTheLastConnectionDropsTheInstance)
{
    auto source = Make<CEventSource>(1);
    auto target = Make<CEventSource>(2);
    ASSERT_TRUE(source->ConnectTrigger("OnShow", target, "Show"));
    ASSERT_TRUE(source->ConnectTrigger("OnShow", target, "Show"));
    EXPECT_EQ(source->GetTriggerCount(), 1);
    EXPECT_TRUE(source->DisconnectTrigger("OnShow", target, "Show"));
    EXPECT_EQ(source->GetTriggerCount(), 1);  // one connection left
    EXPECT_TRUE(source->DisconnectTrigger("OnShow", target, "Show"));
    EXPECT_EQ(source->GetTriggerCount(), 0);
    EXPECT_EQ(source->FireTrigger("OnShow"), 3);
    EXPECT_FALSE(source->DisconnectTrigger("OnShow", target, "Show"));
}

TEST_F(TriggerTest, RefusedConnectionsCreateNothing)
{
    auto source = Make<CEventSource>(1);
    auto target = Make<CEventSource>(2);
    struct Case { const char* event; std::shared_ptr<CRttiClass> target; const char* function; };
    const Case cases[] = {
        {"OnShow", nullptr, "Show"},
        {"OnShow", target, "NoSuchFunction"},
        {"OnNoSuchEvent", target, "Show"},
        {"OnShow", target, "Toggle"},  // takes a bool the event does not pass
    };
    for (const Case& c : cases)
        EXPECT_FALSE(source->ConnectTrigger(c.event, c.target, c.function)) << c.event << " " << c.function;
    EXPECT_EQ(source->GetTriggerCount(), 0);
}

TEST_F(TriggerTest, VirtualFunctionReachesTheOverride)
{
    auto source = Make<CEventSource>(1);
    auto target = Make<CEventTarget>(2);
    ASSERT_TRUE(source->ConnectTrigger("OnShow", target, "Show"));
    source->FireTrigger("OnShow");
    EXPECT_EQ(g_Calls.m_Names, std::vector<std::string>{"Target.Show"});
}

TEST_F(TriggerTest, Vec2EventReachesAFunctionTakingOnlyTheCallRecord)
{
    auto source = Make<CEventSource>(1);
    auto target = Make<CEventSource>(2);
    ASSERT_TRUE(source->ConnectTrigger("OnMove", target, "Hit"));
    ASSERT_TRUE(source->ConnectTrigger("OnMove", target, "Move"));
    vec2 position{3.0f, 4.0f};
    EXPECT_EQ(source->FindTrigger("OnMove")->RaiseWithArgument(source, &position), 1);
    EXPECT_EQ(g_Calls.m_Names, (std::vector<std::string>{"Hit", "Move"}));
    EXPECT_EQ(g_Calls.m_LastSender, source);
    EXPECT_EQ(g_Calls.m_LastData, &position);
    EXPECT_EQ(g_Calls.m_LastPosition, position);
}

TEST_F(TriggerTest, BoolEventDrivesFunctionsTakingNothingOrTheBool)
{
    auto source = Make<CEventSource>(1);
    auto target = Make<CEventSource>(2);
    ASSERT_TRUE(source->ConnectTrigger("OnToggle", target, "Show"));
    ASSERT_TRUE(source->ConnectTrigger("OnToggle", target, "Toggle"));
    bool on = true;
    source->FindTrigger("OnToggle")->RaiseWithArgument(source, &on);
    EXPECT_EQ(g_Calls.m_Names, (std::vector<std::string>{"Source.Show", "Toggle.on"}));
}

TEST_F(TriggerTest, TriggerListRunsNewestFirstAndTypesAreExact)
{
    auto source = Make<CEventSource>(1);
    std::shared_ptr<CTrigger> show = source->GetOrCreateTrigger("OnShow");
    std::shared_ptr<CTrigger> hide = source->GetOrCreateTrigger("OnHide");
    EXPECT_EQ(source->GetTrigger(0), hide);
    EXPECT_EQ(source->GetTrigger(1), show);
    EXPECT_EQ(source->GetTrigger(2), nullptr);
    EXPECT_EQ(source->GetOrCreateTrigger("OnShow"), show);
    EXPECT_EQ(source->FindTypedTrigger("OnShow", GetVoidFunctionType()), show);
    EXPECT_EQ(source->FindTypedTrigger("OnShow", SignatureType<void(bool)>::Get()), nullptr);
    EXPECT_TRUE(source->RemoveTrigger("OnShow"));
    EXPECT_EQ(source->GetTriggerCount(), 1);
}

TEST_F(TriggerTest, DefinitionsOfAnotherClassAreRefused)
{
    auto source = Make<CEventSource>(1);
    auto target = Make<CEventSource>(2);
    std::shared_ptr<CTriggerDef> foreign = CUnrelated::GetStaticTypeInfo()->FindTriggerDef("OnShow");
    ASSERT_TRUE(foreign);
    EXPECT_FALSE(source->ConnectTriggerByDef(foreign, target, "Show"));
    EXPECT_EQ(source->FireTriggerByDef(foreign), 3);
    std::shared_ptr<CTriggerDef> own = CEventSource::GetStaticTypeInfo()->FindTriggerDef("OnShow");
    EXPECT_TRUE(source->ConnectTriggerByDef(own, target, "Show"));
    EXPECT_EQ(source->FireTriggerByDef(own), 1);
}

TEST_F(TriggerTest, CollectingFunctionsAndEventsByType)
{
    auto source = Make<CEventSource>(1);
    std::vector<std::string> names;
    EXPECT_TRUE(source->CollectFunctionsOfType(GetVoidFunctionType(), names));
    // Hit takes only the call record, so it counts as taking nothing.
    EXPECT_EQ(names, (std::vector<std::string>{"Show", "Hit", "Play"}));
    names.clear();
    EXPECT_TRUE(source->CollectTriggerDefsOfType(source->FindFunction("Show"), names));
    EXPECT_EQ(names, (std::vector<std::string>{"OnShow", "OnHide"}));
}

TEST_F(TriggerTest, HandlersMayChangeConnectionsAndDestroyObjectsDuringARaise)
{
    auto source = Make<CEventSource>(1);
    auto target = Make<CEventSource>(2);
    auto late = Make<CEventSource>(3);
    ASSERT_TRUE(source->ConnectTrigger("OnShow", target, "Hit"));
    ASSERT_TRUE(source->ConnectTrigger("OnShow", target, "Show"));
    const std::weak_ptr<CRttiClass> sourceWatch = source;
    const std::weak_ptr<CRttiClass> targetWatch = target;
    int hits = 0;
    bool sentBySource = false;
    g_Calls.m_OnHit = [&](CRttiClass&) {
        if (++hits > 1)
            return;
        // Remove its own connection, add one that runs in this raise, and
        // drop every outside reference to the raising object and the target.
        sentBySource = g_Calls.m_LastSender == source;
        g_Calls.m_LastSender.reset();
        source->DisconnectTrigger("OnShow", target, "Hit");
        source->ConnectTrigger("OnShow", late, "Play");
        source.reset();
        target.reset();
        m_Core.m_Objects.clear();
        m_Core.m_Objects[late->GetGUID()] = late;
    };
    // Raised through a plain pointer: only the raise itself keeps the source alive.
    CRttiClass* raiser = source.get();
    EXPECT_EQ(raiser->FireTrigger("OnShow"), 1);
    EXPECT_TRUE(sentBySource);
    EXPECT_EQ(g_Calls.m_Names, (std::vector<std::string>{"Hit", "Source.Play"}));
    EXPECT_TRUE(sourceWatch.expired()) << "freed when the raise let it go";
    EXPECT_TRUE(targetWatch.expired());
}

// What a handler does to the connections of the trigger that is being raised.
struct SChangeDuringRaise
{
    const char* m_Name;
    // Connections of "OnShow", in order: "Hit" on the first object, "Show" on
    // the second (a target, so "Target.Show"), "Play" on the third.
    std::vector<int> m_Order;
    // hit counts the calls of "Hit" in this raise, from 1.
    std::function<void(CRttiClass& source, const std::vector<std::shared_ptr<CRttiClass>>& objects, int hit)> m_Change;
    std::vector<std::string> m_Expected;
};

TEST_F(TriggerTest, ARaiseCallsEveryConnectionStillConnectedWhenItsTurnComes)
{
    using Objects = std::vector<std::shared_ptr<CRttiClass>>;
    const char* functions[] = {"Hit", "Show", "Play"};
    const SChangeDuringRaise cases[] = {
        {"its own removal",
         {0, 1, 2},
         [](CRttiClass& source, const Objects& o, int) { source.DisconnectTrigger("OnShow", o[0], "Hit"); },
         {"Hit", "Target.Show", "Source.Play"}},
        {"removal of the next",
         {0, 1, 2},
         [](CRttiClass& source, const Objects& o, int) { source.DisconnectTrigger("OnShow", o[1], "Show"); },
         {"Hit", "Source.Play"}},
        {"removal of an earlier one",
         {1, 0, 2},
         [](CRttiClass& source, const Objects& o, int) { source.DisconnectTrigger("OnShow", o[1], "Show"); },
         {"Target.Show", "Hit", "Source.Play"}},
        {"removal of itself and the next",
         {0, 1, 2},
         [](CRttiClass& source, const Objects& o, int) {
             source.DisconnectTrigger("OnShow", o[0], "Hit");
             source.DisconnectTrigger("OnShow", o[1], "Show");
         },
         {"Hit", "Source.Play"}},
        {"an add, which runs in this raise",
         {0, 1},
         [](CRttiClass& source, const Objects& o, int) { source.ConnectTrigger("OnShow", o[2], "Play"); },
         {"Hit", "Target.Show", "Source.Play"}},
        {"its own removal and an add",
         {0, 1},
         [](CRttiClass& source, const Objects& o, int) {
             source.DisconnectTrigger("OnShow", o[0], "Hit");
             source.ConnectTrigger("OnShow", o[2], "Play");
         },
         {"Hit", "Target.Show", "Source.Play"}},
        {"its own removal, then a nested raise",
         {0, 1, 2},
         [](CRttiClass& source, const Objects& o, int) {
             source.DisconnectTrigger("OnShow", o[0], "Hit");
             source.FireTrigger("OnShow");
         },
         {"Hit", "Target.Show", "Source.Play", "Target.Show", "Source.Play"}},
        {"a nested raise whose handler removes itself",
         {0, 1, 2},
         [](CRttiClass& source, const Objects& o, int hit) {
             if (hit == 1)
                 source.FireTrigger("OnShow");
             else
                 source.DisconnectTrigger("OnShow", o[0], "Hit");
         },
         {"Hit", "Hit", "Target.Show", "Source.Play", "Target.Show", "Source.Play"}},
    };
    for (const SChangeDuringRaise& c : cases) {
        SCOPED_TRACE(c.m_Name);
        g_Calls = SCalls();
        auto source = Make<CEventSource>(1);
        const Objects objects = {Make<CEventSource>(2), Make<CEventTarget>(3), Make<CEventSource>(4)};
        for (int which : c.m_Order)
            ASSERT_TRUE(source->ConnectTrigger("OnShow", objects[which], functions[which]));
        int hits = 0;
        g_Calls.m_OnHit = [&](CRttiClass&) { c.m_Change(*source, objects, ++hits); };
        EXPECT_EQ(source->FireTrigger("OnShow"), 1);
        EXPECT_EQ(g_Calls.m_Names, c.m_Expected);
    }
}

TEST_F(TriggerTest, EndlessRecursionStopsWithALogLine)
{
    auto source = Make<CEventSource>(1);
    ASSERT_TRUE(source->ConnectTrigger("OnShow", source, "Hit"));
    int depth = 0;
    g_Calls.m_OnHit = [&](CRttiClass& self) {
        ++depth;
        self.FireTrigger("OnShow");
    };
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(source->FireTrigger("OnShow"), 1);
    SetLogSink({});
    EXPECT_GT(depth, 10);
    EXPECT_LT(depth, 1000);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(TriggerTest, CopyAndAddConnectionsCheckTheSignature)
{
    auto source = Make<CEventSource>(1);
    auto target = Make<CEventSource>(2);
    ASSERT_TRUE(source->ConnectTrigger("OnShow", target, "Show"));
    std::shared_ptr<CTrigger> show = source->FindTrigger("OnShow");
    std::shared_ptr<CTrigger> hide = source->GetOrCreateTrigger("OnHide");
    std::shared_ptr<CTrigger> toggle = source->GetOrCreateTrigger("OnToggle");
    EXPECT_FALSE(toggle->CopyConnections(show, true));  // another signature
    EXPECT_TRUE(hide->CopyConnections(show, false));
    EXPECT_EQ(hide->GetConnectionCount(), 1);
    EXPECT_EQ(hide->FindConnection(target, "Show"), 0);
    EXPECT_TRUE(toggle->AddConnection(*show->GetConnection(0)));  // taking nothing fits a bool event
    Function<void()> empty;
    EXPECT_FALSE(hide->AddConnection(empty));
    EXPECT_EQ(show->CreateConnection()->GetFunctionName(), "");
    EXPECT_EQ(source->FireTrigger("OnHide"), 1);
}

} // namespace
} // namespace Kelvo::Test

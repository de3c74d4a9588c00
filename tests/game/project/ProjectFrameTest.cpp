// The project's frame: input into the current map, the two project events,
// the frame capture after a switch, the cursor outside the game area,
// automatic play and the objects maps hand over for removal.
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "game/hidden_object/HintSystem.h"
#include "game/items2/ItemV2Def.h"
#include "game/items2/ItemV2Pickup.h"
#include "game/map/GameMap.h"
#include "game/objects/GameObject.h"
#include "game/objects/GameObjectServices.h"
#include "game/objects/HUD.h"
#include "logic/actions/AnimationActions.h"
#include "sound/music/MusicManager.h"
#include "tests/game/project/ProjectFlowTestSupport.h"
#include "tests/support/CursorStub.h"
#include "tests/support/HOTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {

// Counts the project events it is connected to.
class CFlowEventProbe : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CFlowEventProbe, CHierarchyObject)

public:
    void OnWorking() { ++m_Working; }
    void OnSwitchMap() { ++m_SwitchMap; }

    int m_Working = 0;
    int m_SwitchMap = 0;
};

KELVO_REGISTER_CLASS(CFlowEventProbe, 0)

bool CFlowEventProbe::DeclareClass(CClassDeclaration<CFlowEventProbe>& c)
{
    c.Function("OnWorking", &CFlowEventProbe::OnWorking);
    c.Function("OnSwitchMap", &CFlowEventProbe::OnSwitchMap);
    return true;
}

// Hands itself to the project at its first update.
class CFlowForwardProbe : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CFlowForwardProbe, CHierarchyObject)

public:
    void Update(float seconds) override
    {
        CHierarchyObject::Update(seconds);
        if (std::exchange(m_Forward, false))
            if (std::shared_ptr<IHierarchy> map = GetHierarchy())
                map->ForwardToProject(GetSelf());
    }

    bool m_Forward = true;
};

KELVO_REGISTER_CLASS(CFlowForwardProbe, 0)

bool CFlowForwardProbe::DeclareClass(CClassDeclaration<CFlowForwardProbe>&)
{
    return true;
}

// Counts activations, the step a hint of kind 4 performs.
class CFlowHintTarget : public CGameObject
{
    KELVO_DECLARE_CLASS(CFlowHintTarget, CGameObject)

public:
    void Activate() override { ++m_Activations; }

    int m_Activations = 0;
};

KELVO_REGISTER_CLASS(CFlowHintTarget, 0)

bool CFlowHintTarget::DeclareClass(CClassDeclaration<CFlowHintTarget>&)
{
    return true;
}

namespace {

// Journals the cursor requests as "priority:preset".
class CFlowCursor : public test::CCursorStub
{
public:
    bool SetCursor(int32_t priority, const std::string& name) override
    {
        m_Requests.push_back(std::to_string(priority) + ":" + name);
        return true;
    }

    std::vector<std::string> m_Requests;
};

// Proposes one hint on the target, every time it is asked.
class CFlowHintSearch : public IHintSearch
{
public:
    std::vector<SHintCandidate> SearchHint(bool) override
    {
        ++m_Searches;
        SHintCandidate hint;
        hint.m_Kind = m_Kind;
        hint.m_Object = m_Target;
        hint.m_GameMap = m_GameMap;
        return {hint};
    }

    int32_t m_Kind = SHintCandidate::KIND_ACTIVATE;
    std::weak_ptr<CHierarchyObject> m_Target;
    std::weak_ptr<CHierarchyObject> m_GameMap;
    int m_Searches = 0;
};

class ProjectFrame : public ProjectFlowTest
{
protected:
    void SetUp() override
    {
        ProjectFlowTest::SetUp();
        m_Hall = Node<CProject_Hierarchy>("Hall", "CProject_Hierarchy", m_Project, "hall.meskmap");
        m_Intro = Node<CProject_Hierarchy>("Intro", "CProject_StartupMap", m_Project, "intro.meskmap");
        WriteFlowMap("intro.meskmap", {{"ToHall", m_Hall, true}});
        SetStart(m_Intro);
    }
    // A game content entered at its kitchen, whose map holds a HUD.
    std::shared_ptr<IHierarchy> StartInContentWithHUD()
    {
        auto kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "kitchen.meskmap");
        SetStart(kitchen);
        std::shared_ptr<IHierarchy> map = Start();
        EXPECT_TRUE(map);
        m_Hud = std::dynamic_pointer_cast<CHUD>(map->CreateObjectEx("Hud", "CHUD", map->GetRoot()));
        m_Hud->OnLoad();
        EXPECT_EQ(CHUD::GetInstance(), m_Hud);
        return map;
    }

    std::shared_ptr<CProject_Hierarchy> m_Hall;
    std::shared_ptr<CProject_Hierarchy> m_Intro;
    std::shared_ptr<CHUD> m_Hud;
};

TEST_F(ProjectFrame, AFrameOfNoTimeHandlesInputRaisesBothEventsAndCarriesOutAPendingSwitch)
{
    std::shared_ptr<IHierarchy> intro = Start();
    ASSERT_TRUE(intro);
    auto probe = std::dynamic_pointer_cast<CFlowEventProbe>(
        intro->CreateObjectEx("Probe", "CFlowEventProbe", intro->GetRoot()));
    ASSERT_TRUE(m_Project->ConnectTrigger("UpdateWorkingThread", probe, "OnWorking"));
    ASSERT_TRUE(m_Project->ConnectTrigger("SwitchMap", probe, "OnSwitchMap"));
    Frame(0.0);
    Frame(0.0);
    EXPECT_EQ(probe->m_Working, 2);
    EXPECT_EQ(probe->m_SwitchMap, 1) << "\"SwitchMap\" drops what was connected once it is raised";
    ASSERT_EQ(m_Input->processed.size(), 2u);
    EXPECT_EQ(m_Input->processed.back().lock(), intro);

    // While a job is polled no switch is taken; then a frame of no time switches.
    Activate("ToHall");
    Frame(0.0);
    EXPECT_EQ(CurrentName(), "Intro");
    m_Project->DisconnectTrigger("UpdateWorkingThread", probe, "OnWorking");
    Frame(0.0);
    EXPECT_EQ(CurrentName(), "Hall");
    EXPECT_EQ(m_Input->processed.back().lock(), intro) << "this frame's input went to the map left";
    Frame(0.0);
    EXPECT_EQ(m_Input->processed.back().lock(), m_Project->GetCurrentHierarchy());
}

TEST_F(ProjectFrame, OneFrameCaptureIsAskedForTwoSecondsAfterASwitch)
{
    Start();
    for (int frame = 0; frame < 3; ++frame)
        Frame(0.5);
    EXPECT_EQ(m_Renderer->m_Captures, 0);
    Frame(0.5);
    EXPECT_EQ(m_Renderer->m_Captures, 1);
    Activate("ToHall");
    Frame(0.5);
    ASSERT_EQ(CurrentName(), "Hall");
    for (int frame = 0; frame < 20; ++frame)
        Frame(0.5);
    EXPECT_EQ(m_Renderer->m_Captures, 2);
}

TEST_F(ProjectFrame, TheOutsideCursorChangesOnlyWhenThePointerCrossesTheGameAreasBorder)
{
    auto cursor = std::make_shared<CFlowCursor>();
    MeskServices().m_Cursor = cursor;
    Start();
    m_Project->OnFullScreenToggled(true);
    ASSERT_TRUE(m_Project->IsFullScreen());
    CInputPositionsTransformer& area = m_Input->transformer;
    area.SetValidRect(vec2(0.0f, 0.0f), vec2(100.0f, 100.0f));
    cursor->m_Requests.clear();

    struct SStep
    {
        vec2 pointer;
        std::vector<std::string> requests;
    };
    const SStep steps[] = {
        {vec2(50.0f, 50.0f), {"18:"}},         {vec2(60.0f, 60.0f), {}},
        {vec2(500.0f, 50.0f), {"18:Default"}}, {vec2(600.0f, 50.0f), {}},
        {vec2(10.0f, 10.0f), {"18:"}},
    };
    for (const SStep& step : steps) {
        area.Transform(step.pointer);
        Frame();
        EXPECT_EQ(std::exchange(cursor->m_Requests, {}), step.requests) << step.pointer.x;
    }
}

TEST_F(ProjectFrame, ObjectsHandedOverLeaveTheirMapAtTheEndOfTheUpdate)
{
    std::shared_ptr<IHierarchy> intro = Start();
    auto during = intro->CreateObjectEx("During", "CFlowForwardProbe", intro->GetRoot());
    auto gone = intro->CreateObjectEx("Gone", "CHierarchyObject", intro->GetRoot());
    auto before = intro->CreateObjectEx("Before", "CHierarchyObject", intro->GetRoot());
    intro->StartObjects();
    m_Project->AddForwardedObject(gone);
    m_Project->AddForwardedObject(before);
    intro->RemoveObject(gone);
    gone.reset();

    Frame();
    EXPECT_EQ(intro->FindObjectByPath("During"), nullptr);
    EXPECT_EQ(intro->FindObjectByPath("Before"), nullptr);
    EXPECT_TRUE(m_Project->GetForwardedObjects().empty());
    // Handed over outside the update: it waits for the next one.
    auto later = intro->CreateObjectEx("Later", "CHierarchyObject", intro->GetRoot());
    intro->ForwardToProject(later);
    m_Project->Render();
    EXPECT_EQ(intro->FindObjectByPath("Later"), later);
    Frame();
    EXPECT_EQ(intro->FindObjectByPath("Later"), nullptr);
}

TEST_F(ProjectFrame, AutomaticPlayWithoutAHintForElevenFramesEndsItself)
{
    StartInContentWithHUD();
    m_Project->PauseGame();
    for (int frame = 0; frame < 10; ++frame) {
        Frame();
        ASSERT_TRUE(m_Project->IsGamePaused()) << frame;
    }
    Frame();
    EXPECT_FALSE(m_Project->IsGamePaused());
    EXPECT_EQ(m_Project->GetFrameCounter(), 11);
}

TEST_F(ProjectFrame, AutomaticPlayFollowsAHintAndAPauseStopsAfterTheFirst)
{
    std::shared_ptr<IHierarchy> map = StartInContentWithHUD();
    auto target = std::dynamic_pointer_cast<CFlowHintTarget>(map->CreateObjectEx("Box", "CFlowHintTarget", map->GetRoot()));
    auto search = std::make_shared<CFlowHintSearch>();
    search->m_Target = target;
    SetHintSearch(search);
    m_Hud->Activate();

    m_Project->PauseGame();
    Frame();
    EXPECT_EQ(target->m_Activations, 1);
    EXPECT_FALSE(m_Project->IsGamePaused());
    EXPECT_FALSE(m_Project->IsPauseRequested());

    // A fast-forward runs until its stop conditions hold; an empty list holds at once.
    auto action = std::make_shared<CFastForwardAction>();
    EXPECT_TRUE(m_Project->StartFastForward(action, false));
    EXPECT_TRUE(m_Project->IsGamePaused());
    EXPECT_FALSE(m_Project->IsKeepObjectsRunning());
    Frame();
    EXPECT_FALSE(m_Project->IsGamePaused());
    EXPECT_EQ(target->m_Activations, 1);
    SetHintSearch({});
}

TEST_F(ProjectFrame, AutomaticPlayShowsTheGameMapAMapHintNames)
{
    std::shared_ptr<IHierarchy> map = StartInContentWithHUD();
    auto gameMap = std::dynamic_pointer_cast<CGameMap>(map->CreateObjectEx("Travel", "CGameMap", map->GetRoot()));
    ASSERT_NE(gameMap, nullptr);
    auto search = std::make_shared<CFlowHintSearch>();
    search->m_Kind = SHintCandidate::KIND_GAME_MAP;
    search->m_GameMap = gameMap;
    SetHintSearch(search);
    m_Hud->Activate();

    m_Project->PauseGame();
    Frame();
    EXPECT_TRUE(gameMap->IsShown());
    SetHintSearch({});
}

// The hint system names a pick-up of the second item system; automatic play
// lets the pick-up pick its item.
TEST_F(ProjectFrame, AutomaticPlayPicksTheItemOfTheSecondSystemTheHintNames)
{
    // The kitchen's stored map holds the hint system, the coin's definition
    // and its pick-up, which notes its pick.
    {
        std::shared_ptr<CHierarchy> source = CHierarchy::Create(false);
        std::shared_ptr<CHierarchyObject> root = source->GetRoot();
        ASSERT_TRUE(source->CreateObjectEx("Hints", "CHintSystem", root));
        std::shared_ptr<CHierarchyObject> coin = source->CreateObjectEx("CoinDef", "CItemV2Def", root);
        std::shared_ptr<CHierarchyObject> pickup = source->CreateObjectEx("Coin", "CItemV2Pickup", root);
        ASSERT_TRUE(coin && pickup);
        pickup->FindProperty("Definition", "")->SetId(coin->GetGUID());
        std::shared_ptr<CHierarchyObject> onPick = source->CreateObjectEx("OnPick", "CHierarchyObject", pickup);
        ASSERT_TRUE(source->CreateObject("Picked", test::CHONote::GetStaticTypeInfo(), onPick));
        const std::vector<uint8_t> bytes = WriteMapForm(*source, EMapForm::Source);
        source->Clear();
        Data("kitchen.meskmap", std::string(bytes.begin(), bytes.end()));
        m_FileSystem->RebuildFileMap(nullptr);
    }
    std::shared_ptr<IHierarchy> map = StartInContentWithHUD();
    auto pickup = std::dynamic_pointer_cast<CItemV2Pickup>(map->FindObjectByPath("Coin"));
    ASSERT_TRUE(pickup);
    ASSERT_TRUE(pickup->HasInstance()) << "entering the map readied the pick-up";
    m_Hud->Activate();
    test::HOJournal().clear();

    m_Project->PauseGame();
    Frame();
    EXPECT_EQ(test::HOJournal(), std::vector<std::string>{"Picked"}) << "the pick-up picked";
    EXPECT_FALSE(m_Project->IsGamePaused());
    test::HOJournal().clear();
}

TEST_F(ProjectFrame, EachUpdateStepsTheMusicByTheFramesTime)
{
    CMusicManager::Create();
    std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance();
    Frame(0.25);
    EXPECT_FLOAT_EQ(music->GetPendingFadeOut(), -0.25f);
    EXPECT_FALSE(m_Project->IsSwitchingMap()) << "no dialog holds the game";
    CMusicManager::Shutdown();
}

} // namespace
} // namespace Kelvo::Test

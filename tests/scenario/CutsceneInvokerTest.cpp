#include "core/engine/Config.h"
#include "core/engine/creation/EngineClasses.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/Trigger.h"
#include "scenario/CutsceneElement.h"
#include "scenario/CutscenesInstall.h"
#include "scenario/ZoomingRectangle.h"
#include "tests/scenario/CutsceneTestSupport.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

void ExpectNear(const vec2& actual, const vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

int Count(const std::string& text, const std::string& entry)
{
    int count = 0;
    for (size_t at = text.find(entry); at != std::string::npos; at = text.find(entry, at + entry.size()))
        ++count;
    return count;
}

// Whole entries only: "hud:hide" is not counted in "hud:hide-then".
int CountEntries(const std::string& journal, const std::string& entry)
{
    std::istringstream entries(journal);
    return static_cast<int>(std::count(std::istream_iterator<std::string>(entries), {}, entry));
}

TEST_F(CutsceneTest, BothInvokerClassesJoinTheStartUpListOnceUnderTheirBases)
{
    InstallCutscenes();
    InstallCutscenes();
    const std::vector<TypeRecordAccessor>& list = GetEngineClassList();
    for (const auto& [name, base] : {std::pair<const char*, const char*>{"CCutsceneInvoker", "CWidget"},
                                     {"CCutsceneInvokerLooped", "CCutsceneInvoker"}}) {
        std::shared_ptr<CClassTypeInfo> type = FindClassByName(name);
        ASSERT_TRUE(type) << name;
        EXPECT_EQ(type->GetBaseType()->GetName(), base);
        EXPECT_TRUE(m_Map->CreateObjectEx("Made", name, nullptr)) << name;
        EXPECT_EQ(std::count_if(list.begin(), list.end(),
                                [&](TypeRecordAccessor accessor) { return accessor()->GetName() == name; }),
                  1)
            << name;
    }
}

TEST_F(CutsceneTest, PreparingCoversTheNativeScreenFromTheScenesOrigin)
{
    m_Scene->SetViewportOffset({256, 192});
    m_Scene->SetViewportSize({512, 384});
    MakeInvoker();
    m_Invoker->Prepare();
    EXPECT_FLOAT_EQ(m_Invoker->GetWidth(), 1366.0f);
    EXPECT_FLOAT_EQ(m_Invoker->GetHeight(), 768.0f);
    ExpectNear(m_Invoker->GetPivot(), {0, 0});
    ExpectNear(m_Invoker->GetGlobalPosition(), m_Scene->SceneToScreen({0, 0}));
}

TEST_F(CutsceneTest, WithoutACutsceneProjectTheConfigurationsDesignSizeIsCovered)
{
    auto config = std::make_shared<CConfig>("/nonexistent/kelvo-cutscene-test");
    MeskServices().m_Config = config;
    m_Map->SetProject(nullptr);
    MakeInvoker();
    m_Invoker->Prepare();
    EXPECT_FLOAT_EQ(m_Invoker->GetWidth(), static_cast<float>(config->GetDesignWidth()));
    EXPECT_FLOAT_EQ(m_Invoker->GetHeight(), static_cast<float>(config->GetDesignHeight()));
    MeskServices().m_Config.reset();
}

TEST_F(CutsceneTest, OnlyListedCutsceneActionsBecomeStepsInListOrder)
{
    MakeInvoker();
    auto grouped = Make<CHierarchyObject>("Scenarios", m_Invoker);
    auto first = MakeTimedScenario(*m_Map, "First");
    auto second = MakeTimedScenario(*m_Map, "Second");
    Make<CInvokeCutsceneAction>("A", grouped)->m_Target = TargetRef(first);
    Make<CForeignStep>("Scenarios_Foreign", m_Invoker)->m_Scenario = second;
    AddStep(second);
    Make<CInvokeCutsceneAction>("Unlisted", m_Invoker)->m_Target = TargetRef(first);
    m_Invoker->Prepare();
    ASSERT_EQ(m_Invoker->GetStepListLength(), 2u);
    EXPECT_EQ(m_Invoker->GetElement(0)->GetScenario(), first);
    EXPECT_EQ(m_Invoker->GetElement(1)->GetScenario(), second);
    EXPECT_FALSE(m_Invoker->GetElement(2));
}

TEST_F(CutsceneTest, AStepNamingNothingOrAnActionGoneGivesNoElement)
{
    MakeInvoker();
    auto empty = Make<CInvokeCutsceneAction>("Scenarios_Empty", m_Invoker);
    auto plain = Make<CHierarchyObject>("Plain");
    auto wrongKind = AddStep(plain);
    auto gone = AddStep(MakeTimedScenario(*m_Map, "Gone"));
    m_Invoker->Prepare();
    ASSERT_EQ(m_Invoker->GetStepListLength(), 3u);
    EXPECT_FALSE(m_Invoker->GetElement(0)) << "no target";
    EXPECT_FALSE(m_Invoker->GetElement(1)) << "a target of neither kind";
    EXPECT_TRUE(m_Invoker->GetElement(2));
    m_Map->RemoveObject(gone);
    gone.reset();
    EXPECT_FALSE(m_Invoker->GetElement(2));
}

TEST_F(CutsceneTest, AStepsCountBelowTheListIsRaisedAndEveryStepPlays)
{
    MakeInvoker();
    AddScenarioSteps(3);
    m_Invoker->Play();
    EXPECT_EQ(m_Invoker->GetStepsCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(m_Invoker->IsPlaying()) << i;
        EXPECT_EQ(m_Invoker->GetCurrentStep(), static_cast<uint32_t>(i));
        EXPECT_TRUE(m_Steps[i]->IsPlaying()) << i;
        End(m_Steps[i]);
    }
    EXPECT_FALSE(m_Invoker->IsPlaying());
    EXPECT_EQ(Count(TakeCutsceneJournal(), "Invoker.OnFinished"), 1);
}

TEST_F(CutsceneTest, StepsBeyondTheListPlayNothingAndWaitForAClickOrASkip)
{
    for (bool skip : {false, true}) {
        MakeInvoker();
        m_Invoker->m_StepsCount = 5;
        AddScenarioSteps(2);
        m_Invoker->Play();
        End(m_Steps[0]);
        End(m_Steps[1]);
        ASSERT_TRUE(m_Invoker->IsPlaying());
        EXPECT_EQ(m_Invoker->GetCurrentStep(), 2u);
        EXPECT_FALSE(m_Invoker->GetCurrentElement());
        m_Invoker->Update(100.0f);
        EXPECT_TRUE(m_Invoker->IsPlaying()) << "an empty step never ends by itself";
        if (skip) {
            m_Invoker->SkipCutscene();
        } else {
            for (uint32_t step = 3; step <= 5; ++step) {
                ASSERT_TRUE(m_Invoker->IsPlaying()) << step;
                m_Invoker->OnClick(kLeft, {10, 10});
            }
        }
        EXPECT_FALSE(m_Invoker->IsPlaying()) << skip;
        StartOver();
    }
}

// A stored steps count is bounded where a run takes it (logged), so a skip
// through the empty steps ends at once; the list's own steps always play.
TEST_F(CutsceneTest, AStoredStepsCountIsBoundedWhereARunTakesIt)
{
    struct SCase
    {
        uint32_t stored;
        uint32_t taken;
        bool logged;
    };
    for (const SCase& c : {SCase{5, 5, false}, SCase{4096, 4096, false}, SCase{4097, 4096, true},
                           SCase{4294967295u, 4096, true}}) {
        SCOPED_TRACE(c.stored);
        MakeInvoker();
        m_Invoker->m_StepsCount = c.stored;
        AddScenarioSteps(2);
        Kelvo::Test::CLogCapture log;
        m_Invoker->Play();
        ASSERT_EQ(m_Invoker->GetStepsCount(), c.taken);
        const std::vector<std::string> lines = log.Lines();
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(),
                              [](const std::string& line) {
                                  return line.find("Invoker: ") != std::string::npos &&
                                         line.find("at most 4096 are played") != std::string::npos;
                              }),
                  c.logged);
        End(m_Steps[0]);
        m_Invoker->SkipCutscene();
        EXPECT_FALSE(m_Invoker->IsPlaying());
        EXPECT_EQ(Count(TakeCutsceneJournal(), "Invoker.OnFinished"), 1);
        StartOver();
    }
}

TEST_F(CutsceneTest, PlayingHoldsTheGameAndAnnouncesTheStart)
{
    MakeInvoker();
    AddScenarioSteps(1);
    m_Invoker->Hide();
    m_Invoker->SetNoInput(true);
    EXPECT_TRUE(OthersTakeInput());
    m_Invoker->Play();
    EXPECT_EQ(TakeCutsceneJournal(), "hints:glimmer-off hints:refresh hud:show Invoker.OnScenarioPlay S1.OnPlay "
                                     "Invoker.OnCutscenePlay project:start");
    EXPECT_TRUE(m_Invoker->IsVisibleFlagSet());
    EXPECT_FALSE(m_Invoker->IsNoInput());
    EXPECT_TRUE(m_Invoker->IsAlreadyPlayed());
    float key = 0.0f;
    EXPECT_TRUE(m_Invoker->IsBusy(key));
    EXPECT_FALSE(OthersTakeInput());
    EXPECT_TRUE(Allowed(m_Invoker));
}

TEST_F(CutsceneTest, WithoutBlackBarsTheHintsAreNotRefreshedNorTheBarsShown)
{
    MakeInvoker();
    m_Invoker->m_ShowBlackbars = false;
    AddScenarioSteps(1);
    m_Invoker->Play();
    End(m_Steps[0]);
    const std::string journal = TakeCutsceneJournal();
    EXPECT_EQ(Count(journal, "hints:refresh"), 0);
    EXPECT_EQ(Count(journal, "hud:"), 0) << journal;
    EXPECT_EQ(Count(journal, "Invoker.OnFinished"), 1);
}

TEST_F(CutsceneTest, TheEndGivesEverythingBackAndAsksForASave)
{
    MakeInvoker();
    AddScenarioSteps(1);
    m_Invoker->Play();
    TakeCutsceneJournal();
    End(m_Steps[0]);
    EXPECT_EQ(TakeCutsceneJournal(), "hud:hide-then Invoker.OnFinished hints:glimmer-on project:autosave project:end "
                                     "Invoker.OnScenarioEnd S1.OnEnd");
    EXPECT_FALSE(m_Invoker->IsVisibleFlagSet());
    EXPECT_TRUE(m_Invoker->IsNoInput());
    EXPECT_TRUE(OthersTakeInput());
    float key = 0.0f;
    EXPECT_FALSE(m_Invoker->IsBusy(key));
    EXPECT_TRUE(m_Invoker->IsAlreadyPlayed());
}

TEST_F(CutsceneTest, SkippingWindsEveryRemainingStepToItsEndAndRaisesOnSkipLast)
{
    MakeInvoker();
    AddScenarioSteps(3);
    m_Invoker->Play();
    TakeCutsceneJournal();
    m_Invoker->SkipCutscene();
    EXPECT_EQ(TakeCutsceneJournal(),
              "comments:forbid "
              "S1.OnEnd comments:stop Invoker.OnStepForward Invoker.OnScenarioPlay S2.OnPlay "
              "S2.OnEnd comments:stop Invoker.OnStepForward Invoker.OnScenarioPlay S3.OnPlay "
              "S3.OnEnd comments:stop hud:hide-then Invoker.OnFinished hints:glimmer-on project:autosave project:end "
              "comments:allow Invoker.OnSkip");
    for (const auto& step : m_Steps)
        EXPECT_FALSE(step->IsPlaying());
    EXPECT_FALSE(m_Invoker->IsPlaying());
}

TEST_F(CutsceneTest, ASkipEndsTheRunEvenWhenItsEndStartsTheCutsceneAgain)
{
    MakeInvoker();
    auto again = Make<CInvokeCutsceneAction>("OnFinished_Again", m_Invoker);
    again->m_Target = TargetRef(m_Invoker);
    AddScenarioSteps(2);
    m_Invoker->Play();
    TakeCutsceneJournal();
    m_Invoker->SkipCutscene();
    const std::string journal = TakeCutsceneJournal();
    EXPECT_EQ(Count(journal, "Invoker.OnFinished"), 1) << journal;
    EXPECT_EQ(Count(journal, "Invoker.OnSkip"), 1);
    EXPECT_TRUE(m_Invoker->IsPlaying()) << "the new run plays on";
    EXPECT_EQ(m_Invoker->GetCurrentStep(), 0u);
    EXPECT_TRUE(m_Steps[0]->IsPlaying());
    again->m_Target = TargetRef(nullptr);
}

TEST_F(CutsceneTest, AnEmptyCutsceneOfNoStepsEndsAtASkip)
{
    MakeInvoker();
    m_Invoker->m_StepsCount = 0;
    m_Invoker->Prepare();
    m_Invoker->Play();
    EXPECT_TRUE(m_Invoker->IsPlaying());
    m_Invoker->SkipCutscene();
    EXPECT_FALSE(m_Invoker->IsPlaying());
}

TEST_F(CutsceneTest, FinishingTheInvokersAnimationsSkipsAPlayingCutscene)
{
    MakeInvoker();
    AddScenarioSteps(2);
    m_Invoker->FinishAnimations();
    EXPECT_EQ(TakeCutsceneJournal(), "") << "an idle invoker has nothing to finish";
    m_Invoker->Play();
    m_Invoker->FinishAnimations();
    EXPECT_FALSE(m_Invoker->IsPlaying());
    EXPECT_EQ(Count(TakeCutsceneJournal(), "Invoker.OnSkip"), 1);
}

TEST_F(CutsceneTest, LeftClicksAndTapsStepForwardRightAndMiddleClicksDoNot)
{
    const struct
    {
        int32_t kind;
        bool stepOnClick;
        bool steps;
    } cases[] = {{kLeft, true, true},   {kTouch, true, true},  {kRight, true, false},
                 {kMiddle, true, false}, {kLeft, false, false}, {kTouch, false, false}};
    for (const auto& c : cases) {
        MakeInvoker();
        m_Invoker->m_StepForwardOnClick = c.stepOnClick;
        AddScenarioSteps(2);
        m_Invoker->Play();
        m_Invoker->OnClick(c.kind, {5, 5});
        EXPECT_EQ(m_Invoker->GetCurrentStep(), c.steps ? 1u : 0u) << c.kind << " " << c.stepOnClick;
        EXPECT_EQ(m_Steps[1]->IsPlaying(), c.steps) << c.kind << " " << c.stepOnClick;
        m_Invoker->SkipCutscene();
        StartOver();
    }
}

TEST_F(CutsceneTest, AClickedStepsEndDoesNotStepASecondTime)
{
    MakeInvoker();
    AddScenarioSteps(3);
    m_Invoker->Play();
    m_Invoker->OnClick(kLeft, {5, 5});
    EXPECT_FALSE(m_Steps[0]->IsPlaying()) << "the clicked step is wound to its end";
    EXPECT_EQ(m_Invoker->GetCurrentStep(), 1u);
    EXPECT_TRUE(m_Steps[1]->IsPlaying());
    EXPECT_FALSE(m_Steps[2]->IsPlaying());
    std::shared_ptr<CTrigger> end = m_Steps[0]->FindTrigger("OnEnd");
    EXPECT_TRUE(!end || end->GetConnectionCount() == 0);
    // Its end coming again is not heard either.
    m_Steps[0]->Play();
    End(m_Steps[0]);
    EXPECT_EQ(m_Invoker->GetCurrentStep(), 1u);
}

TEST_F(CutsceneTest, TwoStepsInARowOnOneScenarioBothPlayAndTheEndsOtherConnectionsRun)
{
    MakeInvoker();
    auto scenario = MakeTimedScenario(*m_Map, "Shared");
    AddStep(scenario);
    AddStep(scenario);
    m_Invoker->Prepare();
    m_Invoker->Play();
    // Wired after the step began, as a cut-scene action wires the bars' hide: after the invoker's connection.
    ASSERT_TRUE(scenario->ConnectTrigger("OnEnd", m_Hud->m_Blackbars, "HideBlackbars"));
    TakeCutsceneJournal();
    End(scenario);
    EXPECT_EQ(m_Invoker->GetCurrentStep(), 1u);
    EXPECT_TRUE(m_Invoker->IsPlaying());
    EXPECT_TRUE(scenario->IsPlaying()) << "the second step plays";
    EXPECT_EQ(CountEntries(TakeCutsceneJournal(), "hud:hide"), 1) << "the end's next connection ran";
    End(scenario);
    EXPECT_FALSE(m_Invoker->IsPlaying());
    const std::string ending = TakeCutsceneJournal();
    EXPECT_EQ(CountEntries(ending, "hud:hide"), 1) << ending;
    EXPECT_EQ(Count(ending, "Invoker.OnFinished"), 1) << ending;
    // Once the raise is over, the scenario's end keeps only its own wiring.
    m_Map->Update(0.01f);
    std::shared_ptr<CTrigger> end = scenario->FindTrigger("OnEnd");
    ASSERT_TRUE(end);
    EXPECT_EQ(end->GetConnectionCount(), 1);
}

TEST_F(CutsceneTest, WithoutStepForwardOnScenarioEndAnEndedStepWaitsForAClick)
{
    MakeInvoker();
    m_Invoker->m_StepForwardOnScenarioEnd = false;
    AddScenarioSteps(2);
    m_Invoker->Play();
    TakeCutsceneJournal();
    End(m_Steps[0]);
    EXPECT_EQ(TakeCutsceneJournal(), "Invoker.OnScenarioEnd S1.OnEnd");
    EXPECT_EQ(m_Invoker->GetCurrentStep(), 0u);
    m_Invoker->OnClick(kTouch, {0, 0});
    EXPECT_TRUE(m_Steps[1]->IsPlaying());
}

TEST_F(CutsceneTest, AHiddenSkipButtonLosesEveryClickConnectionEditorOnesIncluded)
{
    auto button = Make<CWidget>("Skip");
    m_Hud->m_SkipButton = button;
    auto editorTarget = Make<CBlackbarsDouble>("EditorTarget");
    ASSERT_TRUE(button->ConnectTrigger("OnClick", editorTarget, "HideBlackbars"));
    MakeInvoker();
    m_Invoker->m_ShowSkip = false;
    AddScenarioSteps(2);
    m_Invoker->Play();
    EXPECT_FALSE(button->IsVisibleFlagSet());
    EXPECT_FALSE(button->FindTrigger("OnClick"));
    TakeCutsceneJournal();
    button->OnClick(kLeft, {0, 0});
    EXPECT_TRUE(m_Invoker->IsPlaying());
    EXPECT_EQ(TakeCutsceneJournal(), "");
}

TEST_F(CutsceneTest, AShownSkipButtonSkipsAndTakesInputWithTheInvoker)
{
    auto hudButton = Make<CWidget>("HudSkip");
    auto custom = Make<CWidget>("CustomSkip");
    for (bool useCustom : {false, true}) {
        m_Hud->m_SkipButton = hudButton;
        hudButton->Hide();
        custom->Hide();
        MakeInvoker();
        if (useCustom)
            m_Invoker->m_CustomSkipButton = reference_ptr<CWidget>(custom);
        const std::shared_ptr<CWidget> button = useCustom ? custom : hudButton;
        const std::shared_ptr<CWidget> other = useCustom ? hudButton : custom;
        AddScenarioSteps(2);
        m_Invoker->Play();
        EXPECT_EQ(m_Invoker->GetSkipButton(), button);
        EXPECT_TRUE(button->IsVisibleFlagSet()) << useCustom;
        EXPECT_FALSE(other->IsVisibleFlagSet()) << useCustom;
        EXPECT_TRUE(Allowed(button)) << useCustom;
        EXPECT_FALSE(Allowed(other)) << useCustom;
        button->OnClick(kTouch, {0, 0});
        EXPECT_FALSE(m_Invoker->IsPlaying()) << useCustom;
        EXPECT_FALSE(button->IsVisibleFlagSet()) << "hidden again at the end";
        EXPECT_FALSE(button->FindTrigger("OnClick"));
        StartOver();
    }
}

TEST_F(CutsceneTest, PerformUnzoomResetsThePinchZoomAtTheStartAndLeavesItSo)
{
    for (bool unzoom : {true, false}) {
        m_Scene->SetViewportOffset({256, 192});
        m_Scene->SetViewportSize({512, 384});
        MakeInvoker();
        m_Invoker->m_PerformUnzoom = unzoom;
        AddScenarioSteps(1);
        m_Invoker->Play();
        const vec2 zoom = unzoom ? vec2{1, 1} : vec2{2, 2};
        ExpectNear(m_Scene->GetZoomScale(), zoom);
        m_Invoker->SkipCutscene();
        ExpectNear(m_Scene->GetZoomScale(), zoom);
        StartOver();
    }
}

TEST_F(CutsceneTest, ACutsceneZoomRectangleHoldsWhileItPlays)
{
    auto rectangle = Make<CZoomingRectangle>("Rectangle", m_Scene);
    MakeInvoker();
    m_Invoker->m_ZoomRectangle = reference_ptr<CZoomingRectangle>(rectangle);
    AddScenarioSteps(2);
    const SZoomRectangle* own = &m_Scene->GetDefaultZoomRect();
    EXPECT_EQ(&m_Scene->GetZoomRect(), own);
    m_Invoker->Play();
    EXPECT_NE(&m_Scene->GetZoomRect(), own);
    End(m_Steps[0]);
    EXPECT_EQ(&m_Scene->GetZoomRect(), own) << "a step's end returns to the scene's own";
}

TEST_F(CutsceneTest, TheInvokerSitsUnderTheHudsParentWhilePlayingAndGoesBackAfter)
{
    auto hudParent = Make<CWidget>("CutsceneParent");
    m_Hud->m_Parent = hudParent;
    MakeInvoker();
    AddScenarioSteps(1);
    m_Invoker->SetGlobalPosition({40, 30});
    m_Invoker->Play();
    EXPECT_EQ(m_Invoker->GetParent(), hudParent);
    ExpectNear(m_Invoker->GetGlobalPosition(), {0, 0});
    End(m_Steps[0]);
    EXPECT_EQ(m_Invoker->GetParent(), m_Scene);
}

TEST_F(CutsceneTest, PlayingAgainRestartsAtTheFirstStepAndKeepsTheInvokerUnderTheHudsParent)
{
    auto hudParent = Make<CWidget>("CutsceneParent");
    m_Hud->m_Parent = hudParent;
    MakeInvoker();
    AddScenarioSteps(2);
    m_Invoker->Play();
    m_Invoker->OnClick(kLeft, {0, 0});
    ASSERT_EQ(m_Invoker->GetCurrentStep(), 1u);
    m_Invoker->Play();
    EXPECT_EQ(m_Invoker->GetCurrentStep(), 0u);
    EXPECT_TRUE(m_Steps[1]->IsPlaying()) << "the running step is not finished";
    m_Invoker->SkipCutscene();
    EXPECT_FALSE(m_Invoker->IsPlaying());
    EXPECT_EQ(m_Invoker->GetParent(), hudParent) << "the second start recorded the HUD's parent as the original";
}

TEST_F(CutsceneTest, AnInvokerAtTheTopOfItsMapGoesBackThereToo)
{
    auto hudParent = Make<CWidget>("CutsceneParent");
    m_Hud->m_Parent = hudParent;
    m_Invoker = Make<CCutsceneInvoker>("TopInvoker");
    const std::shared_ptr<CHierarchyObject> top = m_Invoker->GetParent();
    AddScenarioSteps(1);
    m_Invoker->Play();
    EXPECT_EQ(m_Invoker->GetParent(), hudParent);
    End(m_Steps[0]);
    EXPECT_EQ(m_Invoker->GetParent(), top);
}

TEST_F(CutsceneTest, AHudParentInAnotherMapOnlyMovesTheInvokerToTheOrigin)
{
    std::shared_ptr<CHierarchy> hudMap = CHierarchy::Create(false);
    m_Hud->m_Parent = hudMap->CreateObject("CutsceneParent", CWidget::GetStaticTypeInfo(), nullptr);
    MakeInvoker();
    AddScenarioSteps(1);
    m_Invoker->SetGlobalPosition({40, 30});
    m_Invoker->Play();
    EXPECT_EQ(m_Invoker->GetParent(), m_Scene);
    ExpectNear(m_Invoker->GetGlobalPosition(), {0, 0});
    End(m_Steps[0]);
    EXPECT_EQ(m_Invoker->GetParent(), m_Scene);
    m_Hud->m_Parent.reset();
    hudMap->Clear();
}

TEST_F(CutsceneTest, BlackBarsKeepTheInvokerUntilTheHudHasHiddenThem)
{
    m_Hud->m_HideScenario = MakeTimedScenario(*m_Map, "HideBars");
    MakeInvoker();
    AddScenarioSteps(2);
    m_Invoker->Play();
    m_Invoker->SkipCutscene();
    EXPECT_FALSE(m_Invoker->IsPlaying());
    const std::string ending = TakeCutsceneJournal();
    EXPECT_EQ(Count(ending, "Invoker.OnFinished"), 0) << ending;
    EXPECT_EQ(Count(ending, "project:end"), 1);
    EXPECT_TRUE(m_Invoker->IsVisibleFlagSet());
    EXPECT_FALSE(OthersTakeInput());
    End(m_Hud->m_HideScenario);
    EXPECT_EQ(TakeCutsceneJournal(), "Invoker.OnFinished hints:glimmer-on project:autosave");
    EXPECT_FALSE(m_Invoker->IsVisibleFlagSet());
    EXPECT_TRUE(OthersTakeInput());
}

TEST_F(CutsceneTest, AnInvokerRemovedOrUnloadedWhilePlayingGivesTheGameBackSilently)
{
    // The HUD lives in a map of its own, as it does in the game.
    std::shared_ptr<CHierarchy> hudMap = CHierarchy::Create(false);
    auto skip = std::dynamic_pointer_cast<CWidget>(hudMap->CreateObject("Skip", CWidget::GetStaticTypeInfo(), nullptr));
    auto menu = hudMap->CreateObject("Menu", CWidget::GetStaticTypeInfo(), nullptr);
    m_Hud->m_SkipButton = skip;
    m_Hud->m_Blackbars = std::dynamic_pointer_cast<CBlackbarsDouble>(
        hudMap->CreateObject("Blackbars", CBlackbarsDouble::GetStaticTypeInfo(), nullptr));
    struct SCase
    {
        const char* name;
        // Skipped first, so that the invoker waits for the bars to hide.
        bool waitingForTheBars;
        bool unload;
        // No event of the invoker's and no save: only the HUD, the hints and the host hear of it.
        const char* heard;
    };
    // The unloading case comes last: it closes the fixture's map.
    const SCase cases[] = {
        {"invoker removed", false, false, "hud:hide hints:glimmer-on project:end"},
        {"invoker removed while the bars hide", true, false, "hints:glimmer-on"},
        {"map unloaded", false, true, "hud:hide hints:glimmer-on project:end"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeInvoker();
        AddScenarioSteps(2);
        m_Invoker->Play();
        if (c.waitingForTheBars) {
            m_Hud->m_HideScenario = MakeTimedScenario(*m_Map, "HideBars");
            m_Invoker->SkipCutscene();
            ASSERT_FALSE(m_Invoker->IsPlaying());
        }
        ASSERT_FALSE(Allowed(menu));
        TakeCutsceneJournal();
        if (c.unload)
            m_Map->Clear();
        else
            m_Map->RemoveObject(m_Invoker);
        EXPECT_TRUE(Allowed(menu));
        EXPECT_FALSE(skip->IsVisibleFlagSet());
        EXPECT_FALSE(skip->FindTrigger("OnClick"));
        EXPECT_EQ(TakeCutsceneJournal(), c.heard);
        m_Hud->m_HideScenario.reset();
        if (!c.unload)
            StartOver();
    }
    m_Hud->m_SkipButton.reset();
    m_Hud->m_Blackbars.reset();
    hudMap->Clear();
}

TEST_F(CutsceneTest, TheAutomaticSaveIsAskedUnlessSkipped)
{
    for (bool skipSave : {false, true}) {
        MakeInvoker();
        m_Invoker->m_SkipAutoSave = skipSave;
        AddScenarioSteps(1);
        m_Invoker->Play();
        End(m_Steps[0]);
        EXPECT_EQ(Count(TakeCutsceneJournal(), "project:autosave"), skipSave ? 0 : 1) << skipSave;
        StartOver();
    }
}

TEST_F(CutsceneTest, TheHostHearsOfEachCutsceneOnceAtItsStartAndOnceAtItsEnd)
{
    MakeInvoker();
    AddScenarioSteps(3);
    for (int run = 0; run < 2; ++run) {
        m_Invoker->Play();
        End(m_Steps[0]);
        m_Invoker->OnClick(kLeft, {0, 0});
        m_Invoker->SkipCutscene();
        const std::string journal = TakeCutsceneJournal();
        EXPECT_EQ(Count(journal, "project:start"), 1) << run;
        EXPECT_EQ(Count(journal, "project:end"), 1) << run;
    }
}

TEST_F(CutsceneTest, WithoutAnyServiceTheCutsceneStillPlaysItsSteps)
{
    SetCutsceneHud({});
    SetHintGlimmering({});
    SetCommentVoices({});
    m_Map->SetProject(nullptr);
    MakeInvoker();
    AddScenarioSteps(2);
    m_Invoker->Play();
    m_Invoker->SkipCutscene();
    EXPECT_EQ(TakeCutsceneJournal(),
              "Invoker.OnScenarioPlay S1.OnPlay Invoker.OnCutscenePlay S1.OnEnd Invoker.OnStepForward "
              "Invoker.OnScenarioPlay S2.OnPlay S2.OnEnd Invoker.OnFinished Invoker.OnSkip");
}

TEST_F(CutsceneTest, APanelStepPlaysAndEndsThroughThePanel)
{
    MakeInvoker();
    auto panel = Make<CCutscenePanelDouble>("Movie", m_Scene);
    auto scenario = AddScenarioStep("S1");
    // The panel, when given, is the step's end.
    auto step = AddStep(scenario, panel);
    m_Invoker->Prepare();
    m_Invoker->Play();
    End(scenario);
    EXPECT_EQ(m_Invoker->GetCurrentStep(), 1u);
    EXPECT_TRUE(panel->IsPlaying());
    EXPECT_TRUE(scenario->IsPlaying()) << "both the panel and the scenario of a step play";
    End(scenario);
    EXPECT_TRUE(m_Invoker->IsPlaying());
    panel->End();
    EXPECT_FALSE(m_Invoker->IsPlaying());
}

// Records the render keys the invoker asks to be the cover.
class CCoverRenderer : public CSceneRendererDouble
{
public:
    bool UpdateMaxRenderKey(std::int32_t layer, std::int32_t index) override
    {
        m_Keys.emplace_back(layer, index);
        return true;
    }
    std::vector<std::pair<int32_t, int32_t>> m_Keys;
};

TEST_F(CutsceneTest, AFullScreenPanelStepCoversWhatIsDrawnBehindIt)
{
    auto renderer = std::make_shared<CCoverRenderer>();
    MeskServices().m_Renderer = renderer;
    MakeInvoker();
    auto panel = Make<CCutscenePanelDouble>("Movie", m_Scene);
    panel->SetRenderIndex(12);
    AddStep(panel, nullptr, true);
    AddStep(panel, nullptr, false);
    m_Invoker->Prepare();
    m_Invoker->RenumberGfxObjects(true);
    EXPECT_TRUE(renderer->m_Keys.empty()) << "an idle invoker covers nothing";
    m_Invoker->Play();
    m_Invoker->RenumberGfxObjects(true);
    ASSERT_EQ(renderer->m_Keys.size(), 1u);
    EXPECT_EQ(renderer->m_Keys[0], std::make_pair(panel->GetLayer(), 12));
    m_Invoker->OnClick(kLeft, {0, 0});
    m_Invoker->RenumberGfxObjects(true);
    EXPECT_EQ(renderer->m_Keys.size(), 1u) << "a step not marked full screen covers nothing";
    MeskServices().m_Renderer = m_Renderer;
}

} // namespace
} // namespace Kelvo::test

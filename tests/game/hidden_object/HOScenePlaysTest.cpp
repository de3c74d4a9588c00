// Every kind of hidden-object scene played as a player meets it, from one
// table: the items clicked through the input queue with the map's real
// frames, the flights and fades waited out. Each play runs straight, with a
// save and a load (settled, then the compiled form read into a new map of
// the same project, with a new input service) after every step and every
// few frames of a wait, and with the scene's item parent and its parent
// pivoted in their centres away from where they were; the variants must
// agree with the straight play after every step where both are settled, and
// at the end.
#include "tests/game/hidden_object/HOEffectsTestSupport.h"

#include "core/base/Random.h"
#include "game/hidden_object/HOFrog.h"
#include "game/hidden_object/HOReliefMinigame.h"
#include "game/hidden_object/HintCompass.h"
#include "game/hidden_object/HintSystem.h"
#include "game/objects/GameObjectServices.h"
#include "game/objects/HUD.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/zoom/CloseUpsInstall.h"
#include "game/zoom/HOSwitcher.h"
#include "game/zoom/ZoomContent.h"
#include "game/zoom/ZoomScene.h"
#include "platform/input/InputEvent.h"
#include "scenario/SceneGameHooks.h"
#include "scenario/Track.h"
#include "scenario/ValueKeys.h"
#include "widgets/Button.h"
#include "tests/support/DrawnFramePlay.h"
#include "tests/support/MapForms.h"
#include "tests/support/PlayScript.h"
#include "tests/support/QueuedPointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Kelvo::test {
namespace {

using Kelvo::Test::EPlayRun;
using Kelvo::Test::SPlayTrace;
using Kelvo::Test::SPlayStep;

class HOScenePlay;

struct SHOScenePlay
{
    std::string name;
    // The list and the scene in the fixture's map, not started.
    std::function<void(HOScenePlay&)> build;
    // What the pivoted run centres besides the scene and its root.
    std::vector<std::string> morePivots;
    std::function<std::vector<SPlayStep>(HOScenePlay&)> steps;
    // Checks of the end of the play, after every run.
    std::function<void(HOScenePlay&)> won;
    int stepsPerSave = 1;
};

constexpr const char* kPlayedScene = "Scene2D.SceneRoot.Scene";

// What the runs of the table's plays may differ in at their end, each with
// its judgement: the object's path (or the start of it), the item of its state.
// A placement is left out only where the boards are drawn elsewhere (the
// pivoted run): it follows where they are drawn.
const std::vector<Kelvo::Test::SLeftOutItem>& SceneLeftOut()
{
    static const std::vector<Kelvo::Test::SLeftOutItem> rows = {
        {"Scene2D.SceneRoot.Scene", "\"CallOnFinishedEvents\"", "a won scene raises its finished events when its location is left, which a save and an entry do"},
        {"HUD", "\"Enabled\"", "the HUD comes back when a won scene raises its finished events, at the leave of a save or an entry"},
        {"HUD", "\"No Input\"", "the HUD comes back when a won scene raises its finished events, at the leave of a save or an entry"},
        {"HUD", "no input", "the HUD comes back when a won scene raises its finished events, at the leave of a save or an entry"},
        {"Scene2D.SceneRoot.Scene.", "\"No Input\"", "an item takes no input when it loads until its scene starts, and a won scene starts no more; found, it is hidden"},
        {"Scene2D.SceneRoot.Scene.", "no input", "an item takes no input when it loads until its scene starts, and a won scene starts no more; found, it is hidden"},
        {"Zoom.MiniLayer.Minis.Drawer.SceneRoot.Scene.", "\"No Input\"", "an item takes no input when it loads until its scene starts, and a won scene starts no more; found, it is hidden"},
        {"Zoom.MiniLayer.Minis.Drawer.SceneRoot.Scene.", "no input", "an item takes no input when it loads until its scene starts, and a won scene starts no more; found, it is hidden"},
        {"Scene2D.SceneRoot.Scene.Relief", "drawn order", "a won relief board makes no pieces when it loads"},
        {"Scene2D.SceneRoot.Scene.Relief", "drawables shown", "a won relief board makes no pieces when it loads"},
        {"Compass.Arrow", "\"Transformation.Rotation\"", "the compass points at the hinted item, which a moved scene draws elsewhere", true},
        {"Compass.Arrow", "drawn across", "the compass points at the hinted item, which a moved scene draws elsewhere", true},
        {"Compass", "\"TurnAngle\"", "the compass turns to the hinted item, which a moved scene draws elsewhere", true},
        {"Compass", "\"TurnDuration\"", "the compass turns to the hinted item, which a moved scene draws elsewhere", true},
        {"Compass", "\"TurnElapsed\"", "the compass turns to the hinted item, which a moved scene draws elsewhere", true},
        {"List.TempObjectsParent.", "\"Object\"", "copies of a label scenario are named in the order they are made: the found item's first in play, the list's order when a load or an entry starts the list again; the labels they play on are compared"},
        {"Silhouette", "\"Visible\"", "a save or an entry ends the pointer's hover on a label and starts the list again, which hides the silhouette; the next frame's input finds the pointer on the label and shows it before that frame is drawn, and one lingering after the pointer left ends with the break"},
        {"Silhouette", "shown", "a save or an entry ends the pointer's hover on a label and starts the list again, which hides the silhouette; the next frame's input finds the pointer on the label and shows it before that frame is drawn, and one lingering after the pointer left ends with the break"},
        {"Silhouette", "drawables shown", "a save or an entry ends the pointer's hover on a label and starts the list again, which hides the silhouette; the next frame's input finds the pointer on the label and shows it before that frame is drawn, and one lingering after the pointer left ends with the break"},
    };
    return rows;
}

void LeaveOutOfScene(Kelvo::Test::SWholeState& state)
{
    Kelvo::Test::LeaveOut(SceneLeftOut(), state);
}
const vec2 kScenePivotOffset{37.0f, 23.0f};
constexpr float kScenePlayFrame = 0.1f;

std::deque<SHOScenePlay>& ScenePlayTable()
{
    static std::deque<SHOScenePlay> table;
    return table;
}

bool AddScenePlay(SHOScenePlay play)
{
    ScenePlayTable().push_back(std::move(play));
    return true;
}

std::vector<const SHOScenePlay*> ScenePlays()
{
    std::vector<const SHOScenePlay*> plays;
    for (const SHOScenePlay& play : ScenePlayTable())
        plays.push_back(&play);
    return plays;
}

using ScenePlayParam = std::tuple<const SHOScenePlay*, EPlayRun>;

class HOScenePlay : public HOEffectsTest, public Kelvo::Test::IPlayHost, public ::testing::WithParamInterface<ScenePlayParam>
{
public:
    // Mini scenes run in the close-ups of a zoom scene.
    void SetUp() override
    {
        HOEffectsTest::SetUp();
        InstallCloseUps();
    }
    void TearDown() override
    {
        SceneGameHook<ISceneCloseUps>().reset();
        SetOpenZoomSource({});
        if (m_Loaded) {
            m_Loaded->Deactivate();
            m_Loaded->Clear();
        }
        HOEffectsTest::TearDown();
    }

    // The queued input, then the map's frame; the HUD's frame starts the
    // scenes that wait.
    void PlayFrame() override
    {
        m_Input->ProcessInput(MapPtr());
        CHOInstance::AutoStartAll();
        MapPtr()->Update(kScenePlayFrame);
        m_Frames.Played();
    }
    Kelvo::Test::CPlayedFrames* PlayedFrames() override { return &m_Frames; }
    void SaveAndResume() override
    {
        ++m_Breaks;
        CHierarchy& saved = *MapPtr();
        // A game saved where the player stands outside the scene's map (left
        // for the gallery) loads there: the map waits to be entered.
        const bool entered = saved.IsActive();
        saved.FinishAnimations(2);
        saved.Deactivate();
        saved.FinishAnimations(4);
        saved.StopObjects();
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(saved, Kelvo::Test::EMapForm::Compiled);
        ASSERT_FALSE(bytes.empty());
        saved.Clear();
        m_Lists.clear();
        m_List.reset();
        m_Scene.reset();
        m_Area.reset();
        m_Items.clear();
        // A loaded game starts with a new input service: nothing the old one
        // remembered of the pointer carries over.
        m_Input->SetLowLevelInputSource(nullptr);
        m_Input = InstallQueuedInput(m_Source);
        m_Loaded = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled, false, m_Project);
        ASSERT_TRUE(m_Loaded);
        m_List = Find<CHOInventory>("List");
        ASSERT_TRUE(m_List);
        m_Lists.push_back(m_List);
        if (entered)
            m_Loaded->Activate();
    }
    CHierarchy& PlayMap() override { return *MapPtr(); }
    bool CanReenter() const override { return true; }
    // Only the location the player is in is left and entered.
    void LeaveAndEnter() override
    {
        if (!MapPtr()->IsActive())
            return;
        ++m_Breaks;
        Kelvo::Test::LeaveForSwitchAndStart(*MapPtr());
        MapPtr()->Activate();
    }

    std::shared_ptr<CHierarchy> MapPtr() const { return m_Loaded ? m_Loaded : m_Map; }
    template <class T = CHierarchyObject>
    std::shared_ptr<T> Find(const std::string& path) const
    {
        return std::dynamic_pointer_cast<T>(MapPtr()->FindObjectByPath(path));
    }
    std::shared_ptr<CHOInstance> Scene() const { return Find<CHOInstance>(m_ScenePath); }
    std::string InScene(const std::string& name) const { return m_ScenePath + "." + name; }
    // Where the play's scene lies, when a build puts it elsewhere.
    void SetScenePath(std::string path) { m_ScenePath = std::move(path); }

    // Steps: a click on what the path names, then a frame.
    SPlayStep ClickStep(const std::string& path)
    {
        return {"click " + path, [this, path] {
                    auto object = Find(path);
                    ASSERT_TRUE(object) << path;
                    Click(Kelvo::Test::DrawnCentre(*object), MOUSE_LEFT);
                    PlayFrame();
                }};
    }
    SPlayStep ClickAt(const std::string& what, std::function<vec2()> where)
    {
        return {what, [this, where] {
                    Click(where(), MOUSE_LEFT);
                    PlayFrame();
                }};
    }

    // The build of the table's plays.
    using HOEffectsTest::Make;
    using HOEffectsTest::m_Map;
    using HOEffectsTest::MakeEffectScenario;
    using HOEffectsTest::MakeItem;
    using HOEffectsTest::PrepareScene;
    using HOEffectsTest::Refer;
    using HOEffectsTest::SetField;
    using HOEffectsTest::m_Input;
    using HOEffectsTest::m_Items;
    using HOEffectsTest::m_List;
    using HOEffectsTest::m_Project;
    using HOEffectsTest::m_Scene;
    using HOEffectsTest::m_SceneRoot;
    using HOEffectsTest::Click;
    using HOEffectsTest::SetDifficulty;

    void RunPlay()
    {
        const auto& [play, run] = GetParam();
        Kelvo::Test::ExpectSameTraceAsStraight(
            run, [this, play](EPlayRun each) { return Run(*play, each); }, [this] { Restart(); });
    }

private:
    // The play's scene built and sized, the random numbers seeded.
    void Build(const SHOScenePlay& play)
    {
        SeedRandom(1);
        play.build(*this);
        if (HasFatalFailure())
            return;
        // Sizes, so that a pivot in the centre moves what they draw.
        m_SceneRoot->SetWidth(1000.0f);
        m_SceneRoot->SetHeight(700.0f);
        m_Scene->SetWidth(900.0f);
        m_Scene->SetHeight(600.0f);
    }

    SPlayTrace Run(const SHOScenePlay& play, EPlayRun run)
    {
        SCOPED_TRACE(std::string(Kelvo::Test::PlayRunName(run)) + " run of " + play.name);
        Build(play);
        if (HasFatalFailure())
            return {};
        if (run == EPlayRun::Pivoted) {
            std::vector<std::string> pivots{m_ScenePath.substr(0, m_ScenePath.rfind('.')), m_ScenePath};
            pivots.insert(pivots.end(), play.morePivots.begin(), play.morePivots.end());
            Kelvo::Test::PivotInCentres(*m_Map, pivots, kScenePivotOffset);
            if (HasFatalFailure())
                return {};
        }
        StartScene();
        SPlayTrace trace;
        Kelvo::Test::RunPlaySteps(*this, play.steps(*this), run, play.stepsPerSave, &trace);
        for (auto& each : trace.states)
            LeaveOutOfScene(each);
        if (HasFatalFailure())
            return {};
        for (int frame = 0; frame < 30; ++frame)
            PlayFrame();
        play.won(*this);
        // Every run ends settled, as a save settles it.
        MapPtr()->FinishAnimations(2);
        Kelvo::Test::SWholeState state = Kelvo::Test::TakeWholeState(*MapPtr());
        LeaveOutOfScene(state);
        AddSceneFacts(state);
        trace.Add("at the end", std::move(state));
        return trace;
    }
    // What the map's flags do not tell: the scene's count and the labels' texts.
    void AddSceneFacts(Kelvo::Test::SWholeState& state) const
    {
        Kelvo::Test::SObjectState facts{"the scene's facts", {{"class", "none"}}};
        if (auto scene = Scene())
            facts.items.push_back({"found", std::to_string(scene->GetFoundItems()) + " of " +
                                                std::to_string(scene->GetRealItemsToFind())});
        std::vector<std::shared_ptr<CBaseLabel>> labels;
        MapPtr()->GetRoot()->CollectDescendants(labels);
        // Labels of one name are told apart by their order.
        for (size_t i = 0; i < labels.size(); ++i)
            facts.items.push_back(
                {"label " + std::to_string(i) + " " + labels[i]->GetFullName(), "\"" + labels[i]->GetText() + "\""});
        // What each counted item is linked to, which its hints aim at.
        std::vector<std::shared_ptr<CHOItemBase>> items;
        MapPtr()->GetRoot()->CollectDescendants(items);
        size_t counted = 0;
        for (const auto& item : items) {
            if (!item->GetHOInstance())
                continue;
            std::shared_ptr<CHierarchyObject> linked = item->GetLinkedObject();
            facts.items.push_back({"item " + std::to_string(counted++) + " " + item->GetFullName() + " linked to",
                                   linked ? linked->GetFullName() : std::string("nothing")});
        }
        state.objects.push_back(std::move(facts));
    }
    // A fresh map for the next run, as the set-up makes it.
    void Restart()
    {
        TearDown();
        m_Map = CHierarchy::Create(false);
        m_ProjectMap = CHierarchy::Create(false);
        m_Loaded.reset();
        m_Items.clear();
        m_ScenePath = kPlayedScene;
        SetUp();
    }

    std::shared_ptr<CHierarchy> m_Loaded;
    std::string m_ScenePath = kPlayedScene;
    Kelvo::Test::CPlayedFrames m_Frames;
    int m_Breaks = 0;

public:
    // The saves and leaves so far.
    int Breaks() const { return m_Breaks; }

    // The play broken off at a drawn frame: from a fresh start, its steps and
    // a second's frames after them (what the win starts), the scene's count
    // and finish after each.
    Kelvo::Test::SDrawnFramePlay DrawnFramePlay(const SHOScenePlay& play)
    {
        Kelvo::Test::SDrawnFramePlay drawn;
        drawn.name = "the hidden-object play " + play.name;
        drawn.host = this;
        drawn.restart = [this, &play] {
            Restart();
            Build(play);
            if (!HasFatalFailure())
                StartScene();
        };
        drawn.steps = [this, &play] {
            std::vector<SPlayStep> steps = play.steps(*this);
            steps.push_back(Kelvo::Test::Wait(10, "what the end starts"));
            return steps;
        };
        drawn.probe = [this] {
            auto scene = Scene();
            return scene ? std::to_string(scene->GetFoundItems()) + " found, " +
                               (scene->IsSceneFinished() ? "finished" : "playing")
                         : std::string("no scene");
        };
        drawn.leftOut = SceneLeftOut();
        return drawn;
    }
};

TEST_P(HOScenePlay, EndsAsTheStraightPlayDoes)
{
    RunPlay();
}

// Each play saved and loaded, or left and entered again, at a drawn frame,
// in a flight, a fade or a label's scenario as often as between them.
class HOScenePlayDrawnFrame : public HOScenePlay
{
};

TEST_P(HOScenePlayDrawnFrame, BrokenOffAtADrawnFrameEndsAsPlayedStraight)
{
    const SHOScenePlay& play = *std::get<0>(GetParam());
    Kelvo::Test::ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(DrawnFramePlay(play));
}

// ---- the plays ----

// What every won scene shows: every item found, the scene over, the list
// gone.
void ExpectSceneWon(HOScenePlay& play, int found)
{
    auto scene = play.Scene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->GetFoundItems(), found);
    EXPECT_TRUE(scene->IsSceneFinished());
    EXPECT_FALSE(scene->IsActive());
    EXPECT_EQ(CHOInventory::GetActive(), nullptr);
}

// Every item's click, then the frames of its flight.
std::vector<SPlayStep> ClickEachItem(HOScenePlay& play, const std::vector<std::string>& names, int frames)
{
    std::vector<SPlayStep> steps;
    for (const std::string& name : names) {
        steps.push_back(play.ClickStep(play.InScene(name)));
        steps.push_back(Kelvo::Test::Wait(frames, "the flight of " + name));
    }
    return steps;
}

// Found items fly to the list.
void WithItemFlights(HOScenePlay& play)
{
    play.Refer(play.m_List, "Item found scenario", play.MakeEffectScenario("Found"));
    play.SetField(play.m_List, "Item fly to inventory", "1");
}

const bool kPlainListPlay = AddScenePlay({
    "PlainList",
    [](HOScenePlay& play) {
        play.PrepareScene({"Key", "Cup", "Cup", "Vase"});
        WithItemFlights(play);
    },
    {},
    [](HOScenePlay& play) { return ClickEachItem(play, {"Key0", "Cup1", "Cup2", "Vase3"}, 20); },
    [](HOScenePlay& play) { ExpectSceneWon(play, 4); },
});

// The same with every scenario the list plays: the found item's, the
// label's, and a curved flight of its own.
const bool kPlainListScenariosPlay = AddScenePlay({
    "PlainListScenarios",
    [](HOScenePlay& play) {
        play.PrepareScene({"Key", "Cup", "Cup", "Vase"});
        WithItemFlights(play);
        play.Refer(play.m_List, "Inv Item found scenario", play.MakeEffectScenario("Label"));
        play.Refer(play.m_List, "Item to inventory flight scenario", play.MakeEffectScenario("Flight"));
        play.SetField(play.m_List, "Use Curved HoItem Flight", "1");
    },
    {},
    [](HOScenePlay& play) { return ClickEachItem(play, {"Cup2", "Key0", "Vase3", "Cup1"}, 20); },
    [](HOScenePlay& play) { ExpectSceneWon(play, 4); },
});

// A hint asked for by its button in the middle of the scene: its effect
// plays on an item left, the compass turns and the button recharges.
// The HUD's hint system, its button at the place given and its compass.
void WithHints(HOScenePlay& play, const vec2& buttonAt)
{
    play.SetDifficulty(1);
    auto hud = play.Make<CHUD>("HUD", "CHUD");
    auto hints = play.Make<CHintSystem>("Hints", "CHintSystem");
    auto button = play.Make<CWidget>("HintButton", "CWidget");
    auto compass = play.Make<CHintCompass>("Compass", "CHintCompass");
    ASSERT_TRUE(hud && hints && button && compass);
    auto arrow = play.Make<CPanel>("Arrow", "CPanel", compass);
    hud->OnLoad();
    button->SetPosition(buttonAt);
    button->SetWidth(80.0f);
    button->SetHeight(40.0f);
    compass->SetPosition({100.0f, 300.0f});
    play.Refer(compass, "Arrow panel", arrow);
    play.Refer(hints, "Hint button", button);
    play.Refer(hints, "Recharge hint scenario", play.MakeEffectScenario("Recharge"));
    play.Refer(hints, "HO hint scenario", play.MakeEffectScenario("Sparkle"));
    play.Refer(hints, "Hint compass", compass);
    // The effects' stand-ins take no clicks from the scene.
    for (const char* name : {"SparkleStandIn", "RechargeStandIn", "FoundStandIn"})
        play.Find<CWidget>(name)->SetNoInput(true);
    hints->OnLoad();
}

// The button's click, the hint on one of the items named, and the recharge
// waited out. The scene draws the hinted item at random.
std::vector<SPlayStep> AskForHint(HOScenePlay& play, const std::vector<std::string>& hintable)
{
    SPlayStep hint = play.ClickStep("HintButton");
    hint.act = [&play, hintable, click = hint.act] {
        const int breaks = play.Breaks();
        click();
        // A break at the click's frame settles the hint it asked for; the
        // hint system keeps no record of it.
        if (play.Breaks() != breaks)
            return;
        auto hints = play.Find<CHintSystem>("Hints");
        ASSERT_TRUE(hints);
        ASSERT_FALSE(hints->GetLastHint().empty()) << "the button's click asks for a hint";
        ASSERT_TRUE(hints->GetLastHint().back()->m_HOItem);
        const std::string hinted = hints->GetLastHint().back()->m_HOItem->GetName();
        EXPECT_NE(std::find(hintable.begin(), hintable.end(), hinted), hintable.end()) << hinted;
        EXPECT_TRUE(play.Find<CWidget>("HintButton")->IsNoInput()) << "the button recharges";
    };
    return {std::move(hint), Kelvo::Test::Wait(30, "the hint's effect and the recharge")};
}

void ExpectHintedWon(HOScenePlay& play)
{
    auto button = play.Find<CWidget>("HintButton");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->IsNoInput()) << "recharged";
}

const bool kHintedPlay = AddScenePlay({
    "Hinted",
    [](HOScenePlay& play) {
        play.PrepareScene({"Key", "Cup", "Vase"});
        WithItemFlights(play);
        WithHints(play, {850.0f, 600.0f});
    },
    {},
    [](HOScenePlay& play) {
        std::vector<SPlayStep> steps = ClickEachItem(play, {"Cup1"}, 20);
        for (SPlayStep& step : AskForHint(play, {"Key0"}))
            steps.push_back(std::move(step));
        for (SPlayStep& step : ClickEachItem(play, {"Vase2", "Key0"}, 20))
            steps.push_back(std::move(step));
        return steps;
    },
    [](HOScenePlay& play) {
        ExpectSceneWon(play, 3);
        ExpectHintedWon(play);
    },
});

// Pieces of frog elements: one element of two pieces, two of one, the last
// two sharing a short name under different groups.
void BuildFrogs(HOScenePlay& play)
{
    play.PrepareScene({}, true);
    play.SetField(play.m_Scene, "HO Required Items count", "4");
    WithItemFlights(play);
    auto shelf = play.Make<CWidget>("Shelf", "CWidget");
    const std::vector<std::pair<std::string, int>> elements{{"Bird", 2}, {"Fish", 1}, {"Fish", 1}};
    std::vector<std::shared_ptr<CHierarchyObject>> loaded;
    int made = 0;
    for (size_t k = 0; k < elements.size(); ++k) {
        auto group = play.Make<CWidget>(std::string(1, static_cast<char>('A' + k)), "CWidget", shelf);
        auto element = play.Make<CFrogElement>(elements[k].first, "CFrogElement", group);
        element->SetWidth(100.0f);
        element->SetHeight(50.0f);
        auto completed = play.Make<CPanel>("Done", "CPanel", element);
        completed->SetPosition({50.0f, 20.0f});
        play.Refer(element, "Completed image", completed);
        loaded.push_back(element);
        for (int j = 0; j < elements[k].second; ++j, ++made) {
            auto image = play.Make<CPanel>("Image" + std::to_string(j), "CPanel", element);
            image->SetPosition({10.0f * static_cast<float>(j), 5.0f});
            auto frog = play.Make<CFrogItem>("P" + std::to_string(made), "CFrogItem", play.m_Scene);
            frog->SetPosition({150.0f * static_cast<float>(made), 400.0f});
            frog->SetWidth(100.0f);
            frog->SetHeight(100.0f);
            play.Refer(frog, "Frog element image", image);
            play.m_Items.push_back(frog);
        }
    }
    for (const auto& element : loaded)
        element->OnLoad();
    for (const auto& frog : play.m_Items)
        frog->OnLoad();
}

std::vector<SPlayStep> FindFrogs(HOScenePlay& play)
{
    return ClickEachItem(play, {"P0", "P2", "P1", "P3"}, 30);
}

void ExpectFrogsWon(HOScenePlay& play)
{
    ExpectSceneWon(play, 4);
    std::vector<std::shared_ptr<CFrogElement>> elements;
    play.PlayMap().GetRoot()->CollectDescendants(elements);
    for (const auto& element : elements) {
        EXPECT_EQ(element->GetItems().size(), element->GetName() == "Bird" ? 2u : 1u) << element->GetFullName();
        ASSERT_TRUE(element->GetCompletedImage());
        EXPECT_TRUE(element->GetCompletedImage()->IsVisibleFlagSet()) << "completed, and loaded so";
    }
}

// Completed by the picture's fade.
const bool kFrogPlay = AddScenePlay({"Frog", BuildFrogs, {}, FindFrogs, ExpectFrogsWon});

// Completed by the list's scenario, the pieces flying into the picture.
const bool kFrogScenariosPlay = AddScenePlay({
    "FrogScenarios",
    [](HOScenePlay& play) {
        BuildFrogs(play);
        play.Refer(play.m_List, "Frog element completed scenario", play.MakeEffectScenario("Completed"));
        play.Refer(play.m_List, "Frog item fly scenario on frog completed", play.MakeEffectScenario("Fly"));
    },
    {},
    FindFrogs,
    ExpectFrogsWon,
});

// The pointer resting on a name's label shows the item's silhouette, which
// goes a while after the pointer leaves.
SPlayStep PointerOnLabel(HOScenePlay& play, size_t label)
{
    return {"pointer on label " + std::to_string(label), [&play, label] {
                auto area = play.Find("List.Area");
                ASSERT_TRUE(area);
                std::vector<std::shared_ptr<CLabel>> labels;
                area->CollectDescendants(labels);
                ASSERT_GT(labels.size(), label);
                CQueuedPointer(play.m_Input).Move(Kelvo::Test::DrawnCentre(*labels[label]));
                const int breaks = play.Breaks();
                play.PlayFrame();
                auto panel = play.Find<CPanel>("Silhouette");
                ASSERT_TRUE(panel);
                // A break at the move's frame ends the hover (SceneLeftOut).
                if (play.Breaks() == breaks) {
                    EXPECT_TRUE(panel->IsVisibleFlagSet()) << "the silhouette shows";
                }
            }};
}

SPlayStep PointerAway(HOScenePlay& play)
{
    return {"pointer away", [&play] {
                CQueuedPointer(play.m_Input).Move({990.0f, 10.0f});
                play.PlayFrame();
            }};
}

const bool kSilhouettesPlay = AddScenePlay({
    "Silhouettes",
    [](HOScenePlay& play) {
        play.PrepareScene({"Key", "Cup"});
        WithItemFlights(play);
        auto panel = play.Make<CPanel>("Silhouette", "CPanel");
        panel->SetPosition({800.0f, 100.0f});
        play.Refer(play.m_List, "Image Hint Panel", panel);
        play.m_List->FindProperty("Image Hint Panel Size", "")->SetVec2({80.0f, 60.0f});
        play.SetField(play.m_Items[0], "Hint image", "key_hint.png");
    },
    {"List.Area"},
    [](HOScenePlay& play) {
        std::vector<SPlayStep> steps{PointerOnLabel(play, 0), Kelvo::Test::Wait(4, "the silhouette shows"),
                                     PointerAway(play), Kelvo::Test::Wait(15, "the silhouette goes"),
                                     PointerOnLabel(play, 1), Kelvo::Test::Wait(4, "the silhouette shows")};
        for (SPlayStep& step : ClickEachItem(play, {"Key0", "Cup1"}, 20))
            steps.push_back(std::move(step));
        steps.push_back(Kelvo::Test::Wait(15, "the silhouette goes"));
        return steps;
    },
    [](HOScenePlay& play) {
        ExpectSceneWon(play, 2);
        auto panel = play.Find<CPanel>("Silhouette");
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->IsVisibleFlagSet());
    },
});

// The relief puzzle the scene plays: a cut picture of 2 x 2 whose pieces lie
// crosswise; one swap by two taps, one by a drag; then the scene's key.
constexpr const char* kReliefPath = "Scene2D.SceneRoot.Scene.Relief";

vec2 ReliefCell(HOScenePlay& play, int column, int row)
{
    auto relief = play.Find(kReliefPath);
    EXPECT_TRUE(relief);
    if (!relief)
        return {};
    return Kelvo::Test::DrawnPoint(*relief, {0.25f + 0.5f * static_cast<float>(column),
                                             0.25f + 0.5f * static_cast<float>(row)});
}

SPlayStep TapReliefCell(HOScenePlay& play, int column, int row)
{
    return {"tap the piece of cell " + std::to_string(column) + "," + std::to_string(row), [&play, column, row] {
                play.Click(ReliefCell(play, column, row), MOUSE_LEFT);
                play.PlayFrame();
            }};
}

const bool kReliefPlay = AddScenePlay({
    "Relief",
    [](HOScenePlay& play) {
        play.PrepareScene({"Key"});
        auto config = play.Make<CHOReliefMinigameConfig>("Config", "CHOReliefMinigameConfig");
        auto relief = play.Make<CHOReliefMinigame>("Relief", "CHOReliefMinigame", play.m_Scene);
        ASSERT_TRUE(config && relief);
        play.SetField(config, "Select Image", "frame.png");
        // Clear of the list's labels and of the key.
        relief->SetPosition({400.0f, 320.0f});
        relief->SetWidth(200.0f);
        relief->SetHeight(200.0f);
        for (const char* field : {"Horizontal Pieces", "Vertical Pieces"})
            play.SetField(relief, field, "2");
        play.SetField(relief, "Randomize On Create", "1");
        play.SetField(relief, "Save String", "257:256:1:0");
        play.Refer(relief, "Config Object", config);
        play.Refer(relief, "HO Instance", play.m_Scene);
        relief->OnLoad();
    },
    {kReliefPath},
    [](HOScenePlay& play) {
        std::vector<SPlayStep> steps{
            {"the scene opens its puzzle",
             [&play] {
                 auto relief = play.Find<CHOReliefMinigame>(kReliefPath);
                 ASSERT_TRUE(relief);
                 relief->Start();
             }},
            Kelvo::Test::Wait(20, "the pieces settle"),
            // Two taps, one swap: a save may come between them.
            TapReliefCell(play, 0, 0),
            TapReliefCell(play, 1, 1),
            Kelvo::Test::Wait(20, "the pieces swap"),
            {"drag a piece onto another",
             [&play] {
                 CQueuedPointer(play.m_Input, [&play] { play.PlayFrame(); })
                     .Drag(CQueuedPointer::Line(ReliefCell(play, 1, 0), ReliefCell(play, 0, 1), 8));
             }},
            Kelvo::Test::Wait(20, "the pieces swap"),
        };
        for (SPlayStep& step : ClickEachItem(play, {"Key0"}, 20))
            steps.push_back(std::move(step));
        return steps;
    },
    [](HOScenePlay& play) {
        auto relief = play.Find<CHOReliefMinigame>(kReliefPath);
        ASSERT_TRUE(relief);
        EXPECT_TRUE(relief->IsReliefFinished());
        ExpectSceneWon(play, 1);
    },
});

// A mini scene: its items inside a mini close-up of the room, which the
// room's scene switcher opens as the player clicks it. The close-up flies in
// from the switcher and back over a second and a half each, the flights'
// scenarios calling the zoom scene back as a map connects them; the scene's
// win closes it.
constexpr const char* kMiniContent = "Zoom.MiniLayer.Minis.Drawer";
constexpr const char* kMiniSwitcher = "Room.DrawerSwitch";

// A flight of the close-up's layer between two keys of the zoom scene's,
// which it writes as the close-up opens or closes; the flight calls the
// scene back as it lands.
void Place(CWidget& widget, const vec2& position, const vec2& size)
{
    widget.SetPosition(position);
    widget.SetWidth(size.x);
    widget.SetHeight(size.y);
}

void ZoomFlight(HOScenePlay& play, const std::shared_ptr<CZoomScene>& zoom, const std::shared_ptr<CWidget>& layer,
                const std::string& event, const std::string& callback, const std::array<const char*, 2>& keyFields)
{
    auto flight = play.Make<CScenario>(event + "Flight", "CScenario");
    auto track = play.Make<CTrack>("Track", "CTrack", flight);
    ASSERT_TRUE(flight && track);
    track->SetTargetObject(layer->GetGUID());
    play.SetField(track, "Property", "Transformation.Position");
    for (size_t k = 0; k < keyFields.size(); ++k) {
        auto key = play.Make<CKeyVec2>("Key" + std::to_string(k), "CKeyVec2", track);
        ASSERT_TRUE(key);
        key->SetTimeOffset(1.5f * static_cast<float>(k));
        zoom->FindProperty(keyFields[k], "MiniZooms")->SetId(key->GetGUID());
    }
    ASSERT_TRUE(zoom->ConnectTrigger(event, flight, "Play"));
    ASSERT_TRUE(flight->ConnectTrigger("OnEnd", zoom, callback));
}

void BuildMini(HOScenePlay& play)
{
    play.PrepareScene({"Key", "Cup", "Vase"});
    WithItemFlights(play);
    play.SetField(play.m_List, "Mini Inventory", "1");
    play.m_List->CreateMechanics();
    play.SetField(play.m_Scene, "Mini HO Instance", "1");

    auto zoom = play.Make<CZoomScene>("Zoom", "CZoomScene");
    ASSERT_TRUE(zoom);
    Place(*zoom, {0.0f, 0.0f}, {1000.0f, 700.0f});
    auto layer = play.Make<CWidget>("MiniLayer", "CWidget", zoom);
    auto minis = play.Make<CWidget>("Minis", "CWidget", layer);
    ASSERT_TRUE(layer && minis);
    Place(*layer, {0.0f, 0.0f}, {900.0f, 600.0f});
    layer->SetVisible(false);
    play.Refer(zoom, "MiniZoom Node", minis);
    // From the opener to its place within the limits, and back.
    ZoomFlight(play, zoom, layer, "OnShowMiniZoom", "AfterShow", {"Position First Key", "Position Last Key Show"});
    ZoomFlight(play, zoom, layer, "OnHideMiniZoom", "AfterHide", {"Position First Key Hide", "Position Last Key"});
    zoom->SetVisible(false);
    zoom->OnLoad();

    auto room = play.Make<CWidget>("Room", "CWidget");
    auto drawer = play.Make<CZoomContent>("Drawer", "CMiniZoomContent", room);
    auto opener = play.Make<CHOSwitcher>("DrawerSwitch", "CHOSwitcher", room);
    ASSERT_TRUE(room && drawer && opener);
    Place(*drawer, {0.0f, 0.0f}, {900.0f, 600.0f});
    Place(*opener, {850.0f, 600.0f}, {100.0f, 60.0f});
    play.Refer(opener, "Mini Ho Zoom", drawer);
    // The scene's root goes into the close-up, which the zoom scene takes.
    ASSERT_TRUE(play.m_Map->MoveObject(play.m_SceneRoot, drawer, false));
    drawer->AttachToZoomNode(zoom);
    play.SetScenePath(std::string(kMiniContent) + ".SceneRoot.Scene");
    for (const auto& item : play.m_Items)
        item->OnLoad();
}

std::vector<SPlayStep> PlayMini(HOScenePlay& play)
{
    std::vector<SPlayStep> steps{play.ClickStep(kMiniSwitcher), Kelvo::Test::Wait(20, "the close-up flies in")};
    for (SPlayStep& step : ClickEachItem(play, {"Cup1", "Key0", "Vase2"}, 20))
        steps.push_back(std::move(step));
    steps.push_back(Kelvo::Test::Wait(20, "the close-up flies out"));
    return steps;
}

void ExpectMiniWon(HOScenePlay& play)
{
    ExpectSceneWon(play, 3);
    auto drawer = play.Find<CZoomContent>(kMiniContent);
    auto zoom = play.Find<CZoomScene>("Zoom");
    ASSERT_TRUE(drawer && zoom);
    EXPECT_FALSE(drawer->IsVisibleFlagSet()) << "the won scene closed its close-up";
    EXPECT_FALSE(zoom->IsVisibleFlagSet());
    EXPECT_FALSE(zoom->GetShownContent());
    // The closing flight took it back to where its switcher is placed.
    auto layer = play.Find<CWidget>("Zoom.MiniLayer");
    auto opener = play.Find<CWidget>(kMiniSwitcher);
    ASSERT_TRUE(layer && opener);
    EXPECT_NEAR(layer->GetGlobalPosition().x, opener->GetGlobalPosition().x, 0.01f);
    EXPECT_NEAR(layer->GetGlobalPosition().y, opener->GetGlobalPosition().y, 0.01f);
}

const bool kMiniPlay = AddScenePlay({"Mini", BuildMini, {kMiniContent, "Zoom.MiniLayer", "Zoom"}, PlayMini, ExpectMiniWon});

// The same, the player closing the close-up by its button as the first
// find flies and opening it again by the switcher: the scene waits while it
// is shut, and a save may come then too.
constexpr const char* kMiniClose = "Zoom.MiniLayer.Close";

const bool kMiniClosedMidwayPlay = AddScenePlay({
    "MiniClosedMidway",
    [](HOScenePlay& play) {
        BuildMini(play);
        auto zoom = play.Find<CZoomScene>("Zoom");
        ASSERT_TRUE(zoom);
        auto close = play.Make<CButton>("Close", "CButton", play.Find("Zoom.MiniLayer"));
        ASSERT_TRUE(close);
        Place(*close, {-50.0f, 0.0f}, {40.0f, 40.0f});
        ASSERT_TRUE(close->ConnectTrigger("OnClick", zoom, "Hide"));
    },
    {kMiniContent},
    [](HOScenePlay& play) {
        std::vector<SPlayStep> steps{play.ClickStep(kMiniSwitcher), Kelvo::Test::Wait(20, "the close-up flies in")};
        // Shut while the found key still flies to the list.
        for (SPlayStep& step : ClickEachItem(play, {"Key0"}, 3))
            steps.push_back(std::move(step));
        steps.push_back(play.ClickStep(kMiniClose));
        steps.push_back(Kelvo::Test::Wait(20, "the close-up flies out"));
        SPlayStep reopen = play.ClickStep(kMiniSwitcher);
        reopen.act = [&play, click = reopen.act] {
            auto scene = play.Scene();
            ASSERT_TRUE(scene);
            EXPECT_FALSE(scene->IsActive()) << "the scene waits while its close-up is shut";
            EXPECT_EQ(scene->GetFoundItems(), 1);
            click();
        };
        steps.push_back(std::move(reopen));
        steps.push_back(Kelvo::Test::Wait(20, "the close-up flies in"));
        for (SPlayStep& step : ClickEachItem(play, {"Vase2", "Cup1"}, 20))
            steps.push_back(std::move(step));
        steps.push_back(Kelvo::Test::Wait(20, "the close-up flies out"));
        return steps;
    },
    ExpectMiniWon,
});

// The mini scene with the HUD's hints: asked for while the close-up is open,
// the hint shows an item inside it.
const bool kMiniHintedPlay = AddScenePlay({
    "MiniHinted",
    [](HOScenePlay& play) {
        BuildMini(play);
        WithHints(play, {600.0f, 650.0f});
    },
    {kMiniContent, "Zoom.MiniLayer", "Zoom"},
    [](HOScenePlay& play) {
        std::vector<SPlayStep> steps{play.ClickStep(kMiniSwitcher), Kelvo::Test::Wait(20, "the close-up flies in")};
        for (SPlayStep& step : ClickEachItem(play, {"Cup1"}, 20))
            steps.push_back(std::move(step));
        for (SPlayStep& step : AskForHint(play, {"Key0", "Vase2"}))
            steps.push_back(std::move(step));
        for (SPlayStep& step : ClickEachItem(play, {"Vase2", "Key0"}, 20))
            steps.push_back(std::move(step));
        steps.push_back(Kelvo::Test::Wait(20, "the close-up flies out"));
        return steps;
    },
    [](HOScenePlay& play) {
        ExpectMiniWon(play);
        ExpectHintedWon(play);
    },
});

// A scene of the extras, played while the game plays its extras.
const bool kExtrasPlay = AddScenePlay({
    "Extras",
    [](HOScenePlay& play) {
        play.PrepareScene({"Key", "Cup"});
        WithItemFlights(play);
        play.SetField(play.m_Scene, "Extras Instance", "1");
        play.m_Project->m_ContentType = 2;
    },
    {},
    [](HOScenePlay& play) { return ClickEachItem(play, {"Key0", "Cup1"}, 20); },
    [](HOScenePlay& play) { ExpectSceneWon(play, 2); },
});

// A scene whose win resets it: it starts again and is played a second time.
void BuildReplay(HOScenePlay& play)
{
    play.PrepareScene({"Cup", "Key"});
    WithItemFlights(play);
    play.SetField(play.m_Scene, "Built in location", "1");
    ASSERT_TRUE(play.Make<CHierarchyObject>("OnFinished_Replay", "CResetHoInstancesAction", play.m_Scene));
}

std::vector<SPlayStep> PlayTwice(HOScenePlay& play)
{
    std::vector<SPlayStep> steps = ClickEachItem(play, {"Cup0", "Key1"}, 20);
    steps.push_back(Kelvo::Test::Wait(10, "the scene starts again"));
    for (SPlayStep& step : ClickEachItem(play, {"Cup0", "Key1"}, 20))
        steps.push_back(std::move(step));
    return steps;
}

void ExpectStartedAgain(HOScenePlay& play)
{
    auto scene = play.Scene();
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->IsActive()) << "won twice, it starts a third time";
    EXPECT_EQ(scene->GetFoundItems(), 0);
    for (const char* item : {"Cup0", "Key1"}) {
        auto found = play.Find<CHOItemBase>(play.InScene(item));
        ASSERT_TRUE(found) << item;
        EXPECT_TRUE(found->IsVisibleFlagSet()) << item;
        EXPECT_FALSE(found->IsItemFound()) << item;
    }
}

const bool kReplayPlay = AddScenePlay({"Replay", BuildReplay, {}, PlayTwice, ExpectStartedAgain});

// The same scene of the extras, replayed while the game plays its extras.
void BuildExtrasReplay(HOScenePlay& play)
{
    BuildReplay(play);
    play.SetField(play.m_Scene, "Extras Instance", "1");
    play.m_Project->m_ContentType = 2;
}

const bool kExtrasReplayPlay = AddScenePlay({
    "ExtrasReplay",
    BuildExtrasReplay,
    {},
    PlayTwice,
    ExpectStartedAgain,
});

// The replay of the extras entered from the gallery while a save is asked
// for: the player leaves the half-played scene for the gallery, takes its
// switch back into the scene as the save comes, and the save plays that
// switch out (the scene's map entered and left with the finish reasons the
// project settles with). The list finds itself replayed and backs out
// through its back switcher, so the save keeps the player in the gallery;
// the player then enters the scene and plays it on, twice.
constexpr const char* kReplayBack = "List.Back";

// Left for the gallery, where the save plays out the switch due into the
// scene: the map is entered and left with the finish reasons the project
// settles with. The map stays left; a save may follow.
SPlayStep SaveInTheGallery(HOScenePlay& play)
{
    return {"a save in the gallery plays out the switch into the replay", [&play] {
                CHierarchy& map = play.PlayMap();
                map.FinishAnimations(2);
                map.Deactivate();
                map.FinishAnimations(4);
                map.Activate();
                map.FinishAnimations(3);
                map.Deactivate();
                map.FinishAnimations(5);
                auto back = play.Find<CHierarchySwitcher>(kReplayBack);
                ASSERT_TRUE(back);
                EXPECT_TRUE(back->IsSwitchActive()) << "the replay backs out to the gallery";
                // The project takes that switch.
                back->ClearSwitchActive();
            }};
}

SPlayStep EnterTheReplay(HOScenePlay& play)
{
    return {"the player enters the replay", [&play] {
                play.PlayMap().Activate();
                play.PlayFrame();
                auto scene = play.Scene();
                ASSERT_TRUE(scene);
                EXPECT_TRUE(scene->IsActive()) << "the entered replay goes on";
            }};
}

const bool kExtrasReplaySettledPlay = AddScenePlay({
    "ExtrasReplaySettled",
    [](HOScenePlay& play) {
        BuildExtrasReplay(play);
        ASSERT_TRUE(play.Make<CHierarchySwitcher>("Back", "CBackSwitcher", play.m_List));
    },
    {},
    [](HOScenePlay& play) {
        std::vector<SPlayStep> steps = ClickEachItem(play, {"Cup0"}, 20);
        steps.push_back(SaveInTheGallery(play));
        steps.push_back(EnterTheReplay(play));
        for (SPlayStep& step : ClickEachItem(play, {"Key1"}, 20))
            steps.push_back(std::move(step));
        steps.push_back(Kelvo::Test::Wait(10, "the scene starts again"));
        steps.push_back(SaveInTheGallery(play));
        steps.push_back(EnterTheReplay(play));
        for (SPlayStep& step : ClickEachItem(play, {"Key1", "Cup0"}, 20))
            steps.push_back(std::move(step));
        return steps;
    },
    ExpectStartedAgain,
});

// The run is the straight play's; the property draws the breaks.
INSTANTIATE_TEST_SUITE_P(HiddenObjects, HOScenePlayDrawnFrame,
                         ::testing::Combine(::testing::ValuesIn(ScenePlays()), ::testing::Values(EPlayRun::Straight)),
                         [](const ::testing::TestParamInfo<ScenePlayParam>& info) {
                             return std::get<0>(info.param)->name;
                         });

INSTANTIATE_TEST_SUITE_P(HiddenObjects, HOScenePlay,
                         ::testing::Combine(::testing::ValuesIn(ScenePlays()),
                                            ::testing::Values(EPlayRun::Straight, EPlayRun::Saved, EPlayRun::Pivoted,
                                                              EPlayRun::Reentered)),
                         [](const ::testing::TestParamInfo<ScenePlayParam>& info) {
                             return std::get<0>(info.param)->name + "_" +
                                    Kelvo::Test::PlayRunName(std::get<1>(info.param));
                         });

} // namespace
} // namespace Kelvo::test

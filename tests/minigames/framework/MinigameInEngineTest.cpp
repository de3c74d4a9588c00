// Minigames played in the engine as the program starts it (headless, on the
// demo's configuration): maps from their stored form, whose room starts the
// minigame through a start action when the map is entered, and pieces whose
// clicks call the minigames' reflected functions (their "Activate" and
// "Deactivate" among them).
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/StageMinigame.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/Property.h"
#include "platform/input/IInput.h"
#include "logic/actions/CallActions.h"
#include "logic/actions/MinigameActions.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/DemoEngine.h"
#include "tests/support/MapForms.h"
#include "tests/support/QueuedPointer.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kelvo::test {
namespace {

template <class T>
std::shared_ptr<T> FirstOf(CHierarchy& map)
{
    std::shared_ptr<IHierarchyObjectCollection> found = map.FindObjectsByType(T::GetStaticTypeInfo());
    return found && found->GetCount() > 0 ? std::dynamic_pointer_cast<T>(found->GetAt(0)) : nullptr;
}

// The game events the project was handed, in order.
Log GameEvents(const CMinigameProject& project)
{
    Log events;
    for (const SGameEvent& message : project.m_Messages)
        events.push_back(GameEventText(message));
    return events;
}

// A widget of 50 x 50 at the point, so that the pointer finds it.
void Place(const std::shared_ptr<CHierarchyObject>& object, const vec2& at)
{
    auto widget = std::dynamic_pointer_cast<CWidget>(object);
    ASSERT_TRUE(widget);
    widget->SetPosition(at);
    widget->SetWidth(50.0f);
    widget->SetHeight(50.0f);
}

class MinigameInEngine : public Kelvo::Test::CDemoEngineTest
{
protected:
    void StartEngine()
    {
        IMesk* core = CreateDemoEngine();
        ASSERT_NE(core, nullptr) << GetStartupFailureText();
        m_Input = core->GetInput();
        MinigameLog().clear();
    }
    // A frame: the queued input, then the map's update.
    void Frame(const std::shared_ptr<CHierarchy>& map)
    {
        m_Input->ProcessInput(map);
        map->Update(1.0f / 60.0f);
    }
    // A left click through the engine's input queue at the widget's middle,
    // a frame after each event.
    void ClickOn(const std::shared_ptr<CHierarchy>& map, const std::shared_ptr<CWidget>& widget)
    {
        const vec2 middle = widget->LocalToGlobal({widget->GetWidth() * 0.5f, widget->GetHeight() * 0.5f}, true);
        CQueuedPointer(m_Input, [&] { Frame(map); }).Click(middle);
    }

    std::shared_ptr<IInput> m_Input;

    // The room, the minigame with its piece and its "OnFinished" list, in
    // their stored form.
    static std::vector<uint8_t> StoredMap()
    {
        auto map = CHierarchy::Create(false);
        auto project = map->CreateObject("Project", CMinigameProject::GetStaticTypeInfo(), nullptr);
        auto room = map->CreateObject("Room", CLogicObject::GetStaticTypeInfo(), nullptr);
        auto game = map->CreateObject("Game", CTestMinigame::GetStaticTypeInfo(), room);
        map->CreateObject("OnFinished_Log", CLoggingAction::GetStaticTypeInfo(), game);
        auto piece = map->CreateObject("Piece", CWidget::GetStaticTypeInfo(), game);
        auto start = map->CreateObject("OnEnter_Start", CStartMGAction::GetStaticTypeInfo(), room);
        EXPECT_TRUE(project && room && game && piece && start);
        Place(piece, {100.0f, 100.0f});
        start->FindProperty("Minigame", "")->SetId(game->GetGUID());
        piece->ConnectTrigger("OnClick", game, "Move");
        std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*map, Kelvo::Test::EMapForm::Source);
        map->Clear();
        return bytes;
    }
};

TEST_F(MinigameInEngine, AMinigameStartedByItsActionAndWonByTwoMovesPostsItsGameEventsOnce)
{
    StartEngine();
    auto map = Kelvo::Test::ReadMapForm(StoredMap(), Kelvo::Test::EMapForm::Source);
    auto project = FirstOf<CMinigameProject>(*map);
    auto game = FirstOf<CTestMinigame>(*map);
    auto piece = game ? std::dynamic_pointer_cast<CWidget>(game->FindChild("Piece")) : nullptr;
    ASSERT_TRUE(project && game && piece);
    map->SetProject(project);

    map->Activate();
    EXPECT_TRUE(game->IsActive());
    Frame(map);
    for (int click = 0; click < 3; ++click)
        ClickOn(map, piece);
    Frame(map);

    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(MinigameLogOf("On"), Log{"OnFinished"});
    EXPECT_EQ(MinigameLogOf("move"), (Log{"move", "move", "move"}));
    EXPECT_EQ(GameEvents(*project), (Log{"Enter", "Start", "Finish", "Leave"}));
    map->Clear();
}

// A staged minigame of three stages, with its "OnFinished" list, each stage
// solved by a click on its own piece; in their stored form.
std::vector<uint8_t> StoredStagedMap()
{
    auto map = CHierarchy::Create(false);
    auto project = map->CreateObject("Project", CMinigameProject::GetStaticTypeInfo(), nullptr);
    auto room = map->CreateObject("Room", CLogicObject::GetStaticTypeInfo(), nullptr);
    auto staged = map->CreateObject("Staged", CStageMinigame::GetStaticTypeInfo(), room);
    map->CreateObject("OnFinished_Log", CLoggingAction::GetStaticTypeInfo(), staged);
    auto start = map->CreateObject("OnEnter_Start", CStartMGAction::GetStaticTypeInfo(), room);
    EXPECT_TRUE(project && room && staged && start);
    start->FindProperty("Minigame", "")->SetId(staged->GetGUID());
    std::shared_ptr<IProperty> stages = staged->FindProperty("Minigames", "");
    for (int i = 1; i <= 3; ++i) {
        auto stage = map->CreateObject("Stage" + std::to_string(i), CTestMinigame::GetStaticTypeInfo(), room);
        auto piece = map->CreateObject("Piece" + std::to_string(i), CWidget::GetStaticTypeInfo(), stage);
        Place(piece, {100.0f * static_cast<float>(i), 100.0f});
        piece->ConnectTrigger("OnClick", stage, "Solve");
        stages->InsertElementId(i - 1, stage->GetGUID());
    }
    std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*map, Kelvo::Test::EMapForm::Source);
    map->Clear();
    return bytes;
}

TEST_F(MinigameInEngine, AStagedMinigameOfThreeStagesFinishesOnceAfterEachStageIsSolvedInTurn)
{
    StartEngine();
    auto map = Kelvo::Test::ReadMapForm(StoredStagedMap(), Kelvo::Test::EMapForm::Source);
    auto project = FirstOf<CMinigameProject>(*map);
    auto staged = FirstOf<CStageMinigame>(*map);
    ASSERT_TRUE(project && staged);
    map->SetProject(project);

    map->Activate();
    EXPECT_TRUE(staged->IsActive());
    for (int i = 1; i <= 3; ++i) {
        Frame(map);
        auto stage = std::dynamic_pointer_cast<CTestMinigame>(staged->GetActiveStage());
        ASSERT_TRUE(stage) << i;
        EXPECT_EQ(stage->GetName(), "Stage" + std::to_string(i));
        auto piece = std::dynamic_pointer_cast<CWidget>(stage->FindChild("Piece" + std::to_string(i)));
        ASSERT_TRUE(piece);
        ClickOn(map, piece);
    }
    Frame(map);

    EXPECT_TRUE(staged->IsFinished());
    EXPECT_EQ(MinigameLogOf("solve"), (Log{"solve Stage1", "solve Stage2", "solve Stage3"}));
    EXPECT_EQ(MinigameLogOf("On"), Log{"OnFinished"});
    Log events;
    for (const SGameEvent& message : project->m_Messages)
        if (message.Subject == staged)
            events.push_back(GameEventText(message));
    EXPECT_EQ(events, (Log{"Enter", "Start", "Finish", "Leave"}));
    map->Clear();
}

// A room whose entry calls the minigame's "Activate" through a call action,
// and a button whose click calls its "Deactivate"; in their stored form.
std::vector<uint8_t> StoredSwitchedMap()
{
    auto map = CHierarchy::Create(false);
    auto project = map->CreateObject("Project", CMinigameProject::GetStaticTypeInfo(), nullptr);
    auto room = map->CreateObject("Room", CLogicObject::GetStaticTypeInfo(), nullptr);
    auto game = map->CreateObject("Game", CTestMinigame::GetStaticTypeInfo(), room);
    map->CreateObject("OnStart_Log", CLoggingAction::GetStaticTypeInfo(), game);
    map->CreateObject("OnPaused_Log", CLoggingAction::GetStaticTypeInfo(), game);
    auto call = map->CreateObject("OnEnter_Call", CCallFunctionAction::GetStaticTypeInfo(), room);
    auto button = map->CreateObject("Stop", CWidget::GetStaticTypeInfo(), room);
    EXPECT_TRUE(project && room && game && call && button);
    Place(button, {100.0f, 100.0f});
    call->FindProperty("Object", "")->SetId(game->GetGUID());
    call->FindProperty("Function", "")->SetString("Activate");
    EXPECT_TRUE(button->ConnectTrigger("OnClick", game, "Deactivate"));
    std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*map, Kelvo::Test::EMapForm::Source);
    map->Clear();
    return bytes;
}

TEST_F(MinigameInEngine, AnotherObjectStartsTheMinigameThroughActivateAndStopsItThroughDeactivate)
{
    StartEngine();
    auto map = Kelvo::Test::ReadMapForm(StoredSwitchedMap(), Kelvo::Test::EMapForm::Source);
    auto project = FirstOf<CMinigameProject>(*map);
    auto game = FirstOf<CTestMinigame>(*map);
    auto button = std::dynamic_pointer_cast<CWidget>(map->FindObjectByPath("Room.Stop"));
    ASSERT_TRUE(project && game && button);
    map->SetProject(project);

    map->Activate();
    Frame(map);
    EXPECT_TRUE(game->IsActive()) << "the room's entry called the minigame's \"Activate\"";
    EXPECT_EQ(MinigameLogOf("On"), Log{"OnStart"});

    ClickOn(map, button);
    Frame(map);
    EXPECT_FALSE(game->IsActive());
    EXPECT_FALSE(game->IsFinished()) << "stopped, not finished";
    EXPECT_EQ(MinigameLogOf("On"), (Log{"OnStart", "OnPaused"}));
    EXPECT_EQ(GameEvents(*project), (Log{"Enter", "Start", "Finish Cancel", "Leave"}));
    map->Clear();
}

} // namespace
} // namespace Kelvo::test

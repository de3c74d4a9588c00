#include "core/base/Log.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Property.h"
#include "logic/actions/AnimationActions.h"
#include "logic/actions/MinigameActions.h"
#include "minigames/framework/MultiMinigame.h"
#include "minigames/framework/StageMinigame.h"
#include "minigames/library/collection_a/PadlockMinigame.h"
#include "minigames/library/collection_a/SequenceMinigame.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"
#include "tests/support/MapForms.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

// The composites' steps: the log without what every test minigame logs of
// its own hooks, sounds and game events.
Log CompositeSteps()
{
    static const std::set<std::string> kHooks = {"init first", "init again", "start", "drop", "extras content asked"};
    Log steps;
    for (const std::string& entry : TakeMinigameLog())
        if (!kHooks.count(entry) && !entry.starts_with("sound ") && !entry.starts_with("event "))
            steps.push_back(entry);
    return steps;
}

class CompositeMinigameTest : public MinigameTest
{
protected:
    // Minigames of the tests' own whose "Minigame started" logs "<name>
    // started"; with a name "Stage" they are Stage1, Stage2 ...
    std::vector<std::shared_ptr<CTestMinigame>> MakeParts(const std::string& name, int count)
    {
        std::vector<std::shared_ptr<CTestMinigame>> parts;
        for (int i = 1; i <= count; ++i) {
            const std::string partName = name + std::to_string(i);
            parts.push_back(Make<CTestMinigame>(partName, m_Scene));
            parts.back()->ConnectTrigger("Minigame started", Make<CLoggingAction>(partName + " started"), "Note");
        }
        return parts;
    }
    // An action in the numbered list that logs the name.
    void Numbered(const std::shared_ptr<CHierarchyObject>& owner, const std::string& list, const std::string& name)
    {
        std::shared_ptr<CHierarchyObject> group = owner->FindChild(list);
        if (!group)
            group = Make<CHierarchyObject>(list, owner);
        Make<CLoggingAction>(name, group);
    }
    // The game events the object posted, as "Enter", "Finish Skip" ...
    Log EventsOf(const std::shared_ptr<CHierarchyObject>& object) const
    {
        Log events;
        for (const SGameEvent& message : m_Project->m_Messages)
            if (message.Subject == object)
                events.push_back(GameEventText(message));
        return events;
    }
    static void SetFlag(const std::shared_ptr<CHierarchyObject>& object, const std::string& field, bool value)
    {
        object->FindProperty(field, "")->SetBool(value);
    }
};

class StagedMinigame : public CompositeMinigameTest
{
protected:
    void SetUp() override
    {
        CompositeMinigameTest::SetUp();
        m_Staged = Make<CStageMinigame>("Staged", m_Scene);
        MakeStages(3);
        WatchTriggers(m_Staged);
        ListActions(m_Staged, {"OnStart", "OnSkipped", "OnFinished", "OnShowHint", "OnShowHintWhenMGIsntActive"});
        TakeMinigameLog();
    }
    void MakeStages(int count)
    {
        m_Stages = MakeParts("Stage", count);
        for (int i = 0; i < count; ++i) {
            AddStage(m_Stages[i]);
            if (i < 5) {
                Numbered(m_Staged, "OnStageStarted_" + std::to_string(i + 1), "Started" + std::to_string(i + 1));
                Numbered(m_Staged, "OnStageFinished_" + std::to_string(i + 1), "Finished" + std::to_string(i + 1));
            }
        }
    }
    void AddStage(const std::shared_ptr<CHierarchyObject>& stage)
    {
        std::shared_ptr<IProperty> list = m_Staged->FindProperty("Minigames", "");
        list->InsertElementId(list->GetElementCount(), stage->GetGUID());
    }
    void StartStaged()
    {
        m_Staged->StartMinigame();
        TakeMinigameLog();
    }

    std::shared_ptr<CStageMinigame> m_Staged;
    std::vector<std::shared_ptr<CTestMinigame>> m_Stages;
};

// ---- playing the stages in turn ----

TEST_F(StagedMinigame, TheFirstStageStartsBeforeTheStagedMinigameAndMarksItsStages)
{
    m_Staged->StartMinigame();
    EXPECT_EQ(CompositeSteps(), (Log{"Started1", "Stage1 started", "Minigame started", "OnStart"}));
    EXPECT_TRUE(m_Stages[0]->IsActive());
    EXPECT_EQ(m_Staged->GetActiveStage(), m_Stages[0]);
    for (const auto& stage : m_Stages)
        EXPECT_TRUE(stage->IsDontTouchHud()) << stage->GetName();
    EXPECT_EQ(EventsOf(m_Staged), (Log{"Enter", "Start"}));
}

TEST_F(StagedMinigame, EachFinishedStageStartsTheNextInsideItsFinishAndTheLastFinishesTheWhole)
{
    StartStaged();
    m_Stages[0]->FinishMinigame();
    EXPECT_EQ(CompositeSteps(), (Log{"Finished1", "Started2", "Stage2 started"}));
    EXPECT_TRUE(m_Stages[1]->IsActive());
    m_Stages[1]->FinishMinigame();
    EXPECT_EQ(CompositeSteps(), (Log{"Finished2", "Started3", "Stage3 started"}));
    m_Stages[2]->FinishMinigame();
    EXPECT_EQ(CompositeSteps(), (Log{"Finished3", "Minigame finished", "OnFinished"}));
    EXPECT_TRUE(m_Staged->IsFinished());
    EXPECT_EQ(EventsOf(m_Staged), (Log{"Enter", "Start", "Finish", "Leave"}));
    // The stage that ended the whole still posts its own events after it.
    EXPECT_EQ(EventsOf(m_Stages[2]), (Log{"Enter", "Start", "Finish", "Leave"}));
}

TEST_F(StagedMinigame, FinishedStagesArePassedOverWithTheEventOfTheirPosition)
{
    SetFlag(m_Stages[0], "Finished", true);
    SetFlag(m_Stages[1], "Finished", true);
    m_Staged->StartMinigame();
    EXPECT_EQ(CompositeSteps(), (Log{"Started3", "Stage3 started", "Minigame started", "OnStart"}));
}

TEST_F(StagedMinigame, AStageFinishingWhileAnotherRunsStartsNoFurtherStage)
{
    StartStaged();
    m_Stages[2]->StartMinigame();
    TakeMinigameLog();
    m_Stages[0]->FinishMinigame();
    EXPECT_EQ(CompositeSteps(), Log{"Finished1"});
    EXPECT_FALSE(m_Stages[1]->IsActive());
    EXPECT_FALSE(m_Staged->StartNextStage());
}

TEST_F(StagedMinigame, WithoutAutostartTheNextStageWaitsForAStartRequest)
{
    SetFlag(m_Staged, "Autostart next stage", false);
    StartStaged();
    m_Stages[0]->FinishMinigame();
    EXPECT_EQ(CompositeSteps(), Log{"Finished1"});
    EXPECT_FALSE(m_Staged->GetActiveStage());
    size_t index = 0;
    EXPECT_EQ(m_Staged->GetNextStage(index), m_Stages[1]);
    EXPECT_EQ(index, 1u);

    // The hint between stages is the staged minigame's own.
    m_Staged->ShowOwnHint();
    EXPECT_EQ(CompositeSteps(), Log{"OnShowHintWhenMGIsntActive"});

    EXPECT_TRUE(m_Staged->StartNextStage());
    EXPECT_EQ(CompositeSteps(), (Log{"Started2", "Stage2 started"}));
    m_Staged->ShowOwnHint();
    EXPECT_EQ(CompositeSteps(), Log{"OnShowHint"});
}

TEST_F(StagedMinigame, WithoutAutostartALaterStartLeavesTheStagesAsTheyAre)
{
    SetFlag(m_Staged, "Autostart next stage", false);
    StartStaged();
    m_Stages[0]->FinishMinigame();
    // The room left and entered again.
    m_Staged->StopMinigame();
    TakeMinigameLog();
    m_Staged->StartMinigame();
    EXPECT_EQ(CompositeSteps(), (Log{"Minigame started", "OnStart"}));
    EXPECT_FALSE(m_Staged->GetActiveStage());
    EXPECT_TRUE(m_Staged->StartNextStage());
    EXPECT_EQ(CompositeSteps(), (Log{"Started2", "Stage2 started"}));
}

TEST_F(StagedMinigame, WithAutostartALaterStartStartsTheWaitingStage)
{
    StartStaged();
    m_Staged->StopMinigame();
    // Finished elsewhere while the staged minigame was stopped, and started
    // again by hand.
    SetFlag(m_Stages[0], "Active", false);
    SetFlag(m_Stages[0], "Finished", true);
    TakeMinigameLog();
    m_Staged->StartMinigame();
    EXPECT_EQ(CompositeSteps(), (Log{"Started2", "Stage2 started", "Minigame started", "OnStart"}));
}

TEST_F(StagedMinigame, StagesPastTheFifthPlayOnWithoutEvents)
{
    StartOver();
    m_Staged = Make<CStageMinigame>("Staged", m_Scene);
    MakeStages(6);
    WatchTriggers(m_Staged);
    StartStaged();
    for (int i = 0; i < 5; ++i)
        m_Stages[i]->FinishMinigame();
    EXPECT_EQ(m_Staged->GetActiveStage(), m_Stages[5]);
    TakeMinigameLog();
    m_Stages[5]->FinishMinigame();
    EXPECT_EQ(CompositeSteps(), Log{"Minigame finished"});
    EXPECT_TRUE(m_Staged->IsFinished());
}

// ---- skips ----

TEST_F(StagedMinigame, ASkipSkipsTheActiveStageAndTheFirstFinishEndsTheWhole)
{
    StartStaged();
    m_Stages[0]->FinishMinigame();
    TakeMinigameLog();
    m_Staged->SkipMinigame();
    EXPECT_EQ(CompositeSteps(), (Log{"Minigame skipped", "OnSkipped", "perform skip", "Finished2",
                                     "Minigame finished", "OnFinished"}));
    EXPECT_TRUE(m_Staged->IsFinished());
    EXPECT_FALSE(m_Stages[2]->IsActive() || m_Stages[2]->IsFinished()) << "never started";
    EXPECT_EQ(EventsOf(m_Staged), (Log{"Enter", "Start", "Finish Skip", "Leave"}));
}

TEST_F(StagedMinigame, StartAndFinishAllOnSkipPlaysEveryWaitingStageThroughItsSkip)
{
    SetFlag(m_Staged, "Start and Finish all MG on Skip", true);
    StartStaged();
    m_Staged->SkipMinigame();
    EXPECT_EQ(CompositeSteps(),
              (Log{"Minigame skipped", "OnSkipped", "perform skip", "Finished1", "Stage2 started", "perform skip",
                   "Finished2", "Stage3 started", "perform skip", "Finished3", "Minigame finished", "OnFinished"}));
    for (const auto& stage : m_Stages)
        EXPECT_TRUE(stage->IsFinished()) << stage->GetName();
}

TEST_F(StagedMinigame, NoSkipInActiveStageFinishesTheStagePlainly)
{
    SetFlag(m_Staged, "No Skip in Active Stage", true);
    StartStaged();
    m_Staged->SkipMinigame();
    EXPECT_EQ(CompositeSteps(), (Log{"Minigame skipped", "OnSkipped", "Finished1", "Minigame finished", "OnFinished"}));
    EXPECT_EQ(EventsOf(m_Stages[0]), (Log{"Enter", "Start", "Finish", "Leave"}));
    EXPECT_EQ(EventsOf(m_Staged), (Log{"Enter", "Start", "Finish Skip", "Leave"}));
}

TEST_F(StagedMinigame, ASkipWithNoStageRunningFinishesTheStagedMinigameDirectly)
{
    SetFlag(m_Staged, "Autostart next stage", false);
    StartStaged();
    m_Stages[0]->FinishMinigame();
    TakeMinigameLog();
    m_Staged->SkipMinigame();
    EXPECT_EQ(CompositeSteps(), (Log{"Minigame skipped", "OnSkipped", "Minigame finished", "OnFinished"}));
}

TEST_F(StagedMinigame, WithNoStagesItStartsIntoNothingAndASkipFinishesIt)
{
    StartOver();
    m_Staged = Make<CStageMinigame>("Staged", m_Scene);
    WatchTriggers(m_Staged);
    m_Staged->StartMinigame();
    EXPECT_EQ(CompositeSteps(), Log{"Minigame started"});
    EXPECT_TRUE(m_Staged->IsActive());
    m_Staged->SkipMinigame();
    EXPECT_EQ(CompositeSteps(), (Log{"Minigame skipped", "Minigame finished"}));
}

// ---- obsolete property names ----

TEST_F(StagedMinigame, OnlyTheOldNumberedNamesMapToTheStageList)
{
    const std::shared_ptr<CClassField> stages = CStageMinigame::GetStaticTypeInfo()->FindField("Minigames");
    struct SCase
    {
        const char* name;
        const char* group;
        bool mapped;
    };
    const SCase cases[] = {
        {"Minigame 1", "", true},   {"Minigame 8", "", true},   {"Minigame 9", "", false},
        {"Minigame 0", "", false},  {"Minigame 12", "", false}, {"Minigame 1", "Events", false},
        {"Minigames", "", false},   {"Minigame", "", false},
    };
    for (const SCase& entry : cases) {
        bool whole = true;
        const std::shared_ptr<CClassField> field = m_Staged->GetLegacyField(entry.name, entry.group, whole);
        EXPECT_EQ(field == stages && field, entry.mapped) << entry.group << "." << entry.name;
        if (entry.mapped) {
            EXPECT_FALSE(whole) << entry.name;
        }
    }
}

TEST_F(StagedMinigame, AnOldMapsNumberedStagesLoadAsAListInFileOrder)
{
    // A map whose staged minigame lists its stages the old way: "Minigame 2"
    // (the second stage) before "Minigame 1", then a "Minigame 9" no field takes.
    auto old = CHierarchy::Create(false);
    m_OtherMaps.push_back(old);
    auto staged = old->CreateObject("OldStaged", CStageMinigame::GetStaticTypeInfo(), nullptr);
    auto first = old->CreateObject("OldFirst", CTestMinigame::GetStaticTypeInfo(), nullptr);
    auto second = old->CreateObject("OldSecond", CTestMinigame::GetStaticTypeInfo(), nullptr);
    ASSERT_TRUE(staged && first && second);
    SetFlag(staged, "Start and Finish all MG on Skip", true);
    std::shared_ptr<IProperty> list = staged->FindProperty("Minigames", "");
    std::string firstId;
    std::string secondId;
    list->InsertElementId(0, first->GetGUID());
    list->InsertElementId(1, second->GetGUID());
    ASSERT_TRUE(list->GetElementText(0, firstId) && list->GetElementText(1, secondId));
    list->ResizeElements(0);
    std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*old, Kelvo::Test::EMapForm::Source);
    old->Clear();

    std::string text(bytes.begin(), bytes.end());
    const std::string anchor = "NAME=\"Start and Finish all MG on Skip\">1</PROPERTY>";
    const size_t at = text.find(anchor);
    ASSERT_NE(at, std::string::npos) << text;
    text.insert(at + anchor.size(), "<PROPERTY NAME=\"Minigame 2\">" + secondId + "</PROPERTY>" +
                                        "<PROPERTY NAME=\"Minigame 1\">" + firstId + "</PROPERTY>" +
                                        "<PROPERTY NAME=\"Minigame 9\">" + firstId + "</PROPERTY>");
    auto loaded = Kelvo::Test::ReadMapForm(std::vector<uint8_t>(text.begin(), text.end()), Kelvo::Test::EMapForm::Source);
    m_OtherMaps.push_back(loaded);
    std::shared_ptr<IHierarchyObjectCollection> found = loaded->FindObjectsByType(CStageMinigame::GetStaticTypeInfo());
    ASSERT_TRUE(found && found->GetCount() == 1);
    auto loadedStaged = std::dynamic_pointer_cast<CStageMinigame>(found->GetAt(0));
    ASSERT_TRUE(loadedStaged);
    std::vector<std::string> names;
    for (const auto& stage : loadedStaged->GetStages())
        names.push_back(stage ? stage->GetName() : "unresolved");
    EXPECT_EQ(names, (std::vector<std::string>{"OldSecond", "OldFirst"}));
}

// ---- composites that list themselves ----

// Log lines about parts that would run their composite inside itself.
class CompositeLoops : public CompositeMinigameTest
{
protected:
    void SetUp() override
    {
        CompositeMinigameTest::SetUp();
        SetLogSink([this](const std::string& line) {
            if (line.find("would run it inside itself") != std::string::npos)
                m_Lines.push_back(line);
        });
    }
    void TearDown() override
    {
        SetLogSink({});
        CompositeMinigameTest::TearDown();
    }
    // A map saved by hand whose composite lists itself, loaded as a source map.
    template <class Composite>
    std::shared_ptr<Composite> LoadComposite(const std::string& file)
    {
        auto map = Kelvo::Test::ReadMapForm(Kelvo::Test::TestDataBytes("outside-bytes/" + file),
                                            Kelvo::Test::EMapForm::Source);
        m_OtherMaps.push_back(map);
        std::shared_ptr<IHierarchyObjectCollection> found = map->FindObjectsByType(Composite::GetStaticTypeInfo());
        EXPECT_TRUE(found && found->GetCount() == 1);
        return found && found->GetCount() == 1 ? std::dynamic_pointer_cast<Composite>(found->GetAt(0)) : nullptr;
    }

    std::vector<std::string> m_Lines;
};

TEST_F(CompositeLoops, ACompositeListingItselfPlaysWithoutItAndASkipFinishesIt)
{
    const std::shared_ptr<CBaseMinigame> composites[] = {
        LoadComposite<CStageMinigame>("stage-minigame-lists-itself.meskmap"),
        LoadComposite<CMultiMinigame>("multi-minigame-lists-itself.meskmap"),
    };
    for (const std::shared_ptr<CBaseMinigame>& composite : composites) {
        ASSERT_TRUE(composite);
        SCOPED_TRACE(composite->GetClassName());
        m_Lines.clear();
        composite->StartMinigame();
        EXPECT_TRUE(composite->IsActive());
        EXPECT_FALSE(composite->IsDontTouchHud()) << "it is not its own part";
        composite->SkipMinigame();
        EXPECT_TRUE(composite->IsFinished());
        ASSERT_FALSE(m_Lines.empty());
        EXPECT_NE(m_Lines[0].find("Minigame Stages: its part Stages would run it inside itself"), std::string::npos)
            << m_Lines[0];
        // Told once, not at every look at the parts.
        EXPECT_EQ(m_Lines.size(), 1u) << m_Lines.back();
    }
}

// A staged minigame listing a multi minigame that lists the staged one:
// each leaves the other out, and the other stages play through the skip as
// before.
TEST_F(StagedMinigame, AStageThatRunsTheStagedMinigameInsideItselfIsLeftOut)
{
    std::vector<std::string> lines;
    SetLogSink([&lines](const std::string& line) { lines.push_back(line); });
    auto loop = Make<CMultiMinigame>("Loop", m_Scene);
    Refer(loop, "Minigame 1", m_Staged);
    AddStage(loop);
    SetFlag(m_Staged, "Start and Finish all MG on Skip", true);
    StartStaged();
    m_Staged->SkipMinigame();
    SetLogSink({});
    EXPECT_EQ(CompositeSteps(),
              (Log{"Minigame skipped", "OnSkipped", "perform skip", "Finished1", "Stage2 started", "perform skip",
                   "Finished2", "Stage3 started", "perform skip", "Finished3", "Minigame finished", "OnFinished"}));
    EXPECT_TRUE(m_Staged->IsFinished());
    EXPECT_FALSE(loop->IsActive() || loop->IsFinished()) << "never started as a stage";
    const std::string expected = "Minigame Staged: its part Loop would run it inside itself; the part is skipped";
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
}

// ---- the multi minigame ----

class MultiMinigame : public CompositeMinigameTest
{
protected:
    void SetUp() override
    {
        CompositeMinigameTest::SetUp();
        m_Multi = Make<CMultiMinigame>("Multi", m_Scene);
        m_Parts = MakeParts("Part", 4);
        // Only the second and the fourth place are filled.
        Refer(m_Multi, "Minigame 2", m_Parts[1]);
        Refer(m_Multi, "Minigame 4", m_Parts[3]);
        for (int i = 1; i <= 5; ++i)
            Numbered(m_Multi, "OnMGFinished_" + std::to_string(i), "MGFinished" + std::to_string(i));
        WatchTriggers(m_Multi);
        TakeMinigameLog();
    }

    std::shared_ptr<CMultiMinigame> m_Multi;
    std::vector<std::shared_ptr<CTestMinigame>> m_Parts;
};

TEST_F(MultiMinigame, StartsItsPartsFirstAndFinishesWhenAllHaveFinished)
{
    m_Multi->StartMinigame();
    EXPECT_EQ(CompositeSteps(), (Log{"Part2 started", "Part4 started", "Minigame started"}));
    EXPECT_TRUE(m_Parts[1]->IsDontTouchHud() && m_Parts[3]->IsDontTouchHud());
    EXPECT_FALSE(m_Parts[0]->IsActive() || m_Parts[0]->IsDontTouchHud()) << "not one of its parts";

    m_Parts[3]->FinishMinigame();
    EXPECT_EQ(CompositeSteps(), Log{"MGFinished4"});
    EXPECT_FALSE(m_Multi->AreAllFinished());
    m_Parts[0]->FinishMinigame();
    m_Parts[1]->FinishMinigame();
    EXPECT_EQ(CompositeSteps(), (Log{"MGFinished2", "Minigame finished"}));
    EXPECT_TRUE(m_Multi->IsFinished());
    EXPECT_EQ(EventsOf(m_Multi), (Log{"Enter", "Start", "Finish", "Leave"}));
}

TEST_F(MultiMinigame, ASkipStartsAndSkipsEveryUnfinishedPartAndFinishesOnTheLast)
{
    m_Multi->StartMinigame();
    m_Parts[3]->StopMinigame();
    TakeMinigameLog();
    m_Multi->SkipMinigame();
    EXPECT_EQ(CompositeSteps(), (Log{"Minigame skipped", "perform skip", "MGFinished2", "Part4 started",
                                     "perform skip", "MGFinished4", "Minigame finished"}));
    EXPECT_EQ(EventsOf(m_Multi), (Log{"Enter", "Start", "Finish Skip", "Leave"}));
}

TEST_F(MultiMinigame, ASkipWithNothingLeftToSkipFinishesItself)
{
    m_Multi->StartMinigame();
    m_Parts[1]->FinishMinigame();
    // Finished without its trigger reaching the multi minigame.
    SetFlag(m_Parts[3], "Active", false);
    SetFlag(m_Parts[3], "Finished", true);
    TakeMinigameLog();
    m_Multi->SkipMinigame();
    EXPECT_EQ(CompositeSteps(), (Log{"Minigame skipped", "Minigame finished"}));
    EXPECT_TRUE(m_Multi->IsFinished());
}

TEST_F(MultiMinigame, FinishesFromOtherObjectsAreNotItsParts)
{
    std::shared_ptr<CBaseMinigame> found;
    size_t index = 9;
    EXPECT_FALSE(m_Multi->FindSubMinigame(SEventCallInfo{m_Parts[0], nullptr}, found, index));
    EXPECT_FALSE(m_Multi->FindSubMinigame(SEventCallInfo{m_Scene, nullptr}, found, index));
    EXPECT_EQ(index, 9u);
    EXPECT_TRUE(m_Multi->FindSubMinigame(SEventCallInfo{m_Parts[3], nullptr}, found, index));
    EXPECT_EQ(found, m_Parts[3]);
    EXPECT_EQ(index, 3u);
}

// ---- played as a player meets them ----

// One board of two real minigames: a padlock of two pieces, won by two turns
// of its left button, and the order of three widgets shown and clicked back,
// where a wrong click rewinds. Both sit on one board, each on a frame of its
// own; the composite is made by the play.
void BuildTwoPartBoard(BoardPlayTest& t)
{
    auto board = t.Placed<CWidget>("Board", t.Scene(), {40.0f, 30.0f}, {700.0f, 500.0f});
    auto padlock = t.Make<CPadlockMinigame>("Padlock", t.Scene());
    auto frame = t.Placed<CWidget>("Frame", board, {260.0f, 170.0f}, {300.0f, 300.0f});
    auto dial = t.Make<CPadlockObject>("Dial", frame);
    dial->SetPosition({40.0f, 40.0f});
    SetLibraryField(dial, "Pieces count", "2");
    for (int i = 0; i < 2; ++i) {
        auto piece = t.Make<CPadlockPiece>("Piece" + std::to_string(i), dial);
        SetLibraryField(piece, "Piece number", std::to_string(i));
        SetLibraryField(piece, "Texture - state 0", "off.png");
        SetLibraryField(piece, "Texture - state 1", "on.png");
        piece->OnLoad();
    }
    dial->OnLoad();
    auto left = t.Placed<CPadlockButton>("Left", frame, {200.0f, 200.0f}, {50.0f, 50.0f});
    SetLibraryField(left, "Left rotation", "1");
    SetLibraryField(left, "Element count", "1");
    t.Make<CLoggingAction>("PadlockDone", t.Make<CHierarchyObject>("OnFinished", padlock));

    auto sequence = t.Make<CSequenceMinigame>("Sequence", t.Scene());
    for (const char* list : {"OnGoodMove", "OnWrongMove"})
        t.ListActions(sequence, {list});
    t.Make<CLoggingAction>("SequenceDone", t.Make<CHierarchyObject>("OnFinished", sequence));
    auto order = t.Make<CSequenceList>("Sequences_A", sequence);
    auto row = t.Placed<CWidget>("Row", board, {60.0f, 20.0f}, {300.0f, 100.0f});
    for (int i = 0; i < 3; ++i) {
        auto widget = t.Placed<CPanel>("W" + std::to_string(i), row, {30.0f + 100.0f * static_cast<float>(i), 30.0f},
                                       {40.0f, 40.0f});
        t.MakeTimedScenario("Anim" + std::to_string(i), 0.1f, widget);
        AppendLibraryReference(order, "Sequence", widget);
    }
    SetLibraryField(order, "Used Count", "3");
}

// The actions of the composite's list log the name.
void LoggedList(BoardPlayTest& t, const std::shared_ptr<CHierarchyObject>& owner, const std::string& list,
                const std::string& name)
{
    t.Make<CLoggingAction>(name, t.Make<CHierarchyObject>(list, owner));
}

const std::vector<std::string> kTwoPartPivots = {"Scene.Board", "Scene.Board.Frame", "Scene.Board.Frame.Dial",
                                                 "Scene.Board.Row", "Scene.Board.Row.W1"};

// The order's widgets clicked once its showing is over (a load starts it again).
Kelvo::Test::SPlayStep ClickAfterShowing(BoardPlayTest& t, std::vector<std::string> paths)
{
    return {"click " + paths.front() + " ... after the showing", [&t, paths] {
                auto sequence = t.At<CSequenceMinigame>("Scene.Sequence");
                for (int frame = 0; frame < 600 && sequence->IsShowRunning(); ++frame)
                    t.Frame();
                for (const std::string& path : paths)
                    t.ClickOn(path);
            }};
}

// The padlock's two turns, the second one winning it.
std::vector<Kelvo::Test::SPlayStep> PadlockTurns(BoardPlayTest& t, const std::string& afterWin)
{
    return {
        BoardPlayTest::ClickStep(t, "Scene.Board.Frame.Left"),
        Kelvo::Test::Wait(20, "the first turn"),
        {"the first piece flipped",
         [&t] {
             EXPECT_EQ(t.At<CPadlockPiece>("Scene.Board.Frame.Dial.Piece1")->GetCurrentState(), 1);
             EXPECT_FALSE(t.At<CPadlockMinigame>("Scene.Padlock")->IsFinished());
         }},
        BoardPlayTest::ClickStep(t, "Scene.Board.Frame.Left"),
        Kelvo::Test::Wait(3, "the second turn under way"),
        Kelvo::Test::Wait(40, afterWin),
    };
}

// The order: one wrong click, then the whole order.
std::vector<Kelvo::Test::SPlayStep> SequenceClicks(BoardPlayTest& t)
{
    return {
        ClickAfterShowing(t, {"Scene.Board.Row.W2"}),
        {"a wrong move", [] { EXPECT_EQ(MinigameLogOf("OnWrongMove"), Log{"OnWrongMove"}); }},
        Kelvo::Test::Wait(30, "the showing again"),
        ClickAfterShowing(t, {"Scene.Board.Row.W0", "Scene.Board.Row.W1", "Scene.Board.Row.W2"}),
        Kelvo::Test::Wait(20, "the last widget's animation"),
    };
}

void ExpectPartsWonOnce(BoardPlayTest& t)
{
    EXPECT_TRUE(t.At<CPadlockMinigame>("Scene.Padlock")->IsFinished());
    EXPECT_TRUE(t.At<CSequenceMinigame>("Scene.Sequence")->IsFinished());
    EXPECT_EQ(MinigameLogOf("PadlockDone"), Log{"PadlockDone"});
    EXPECT_EQ(MinigameLogOf("SequenceDone"), Log{"SequenceDone"});
    EXPECT_EQ(MinigameLogOf("OnWrongMove"), Log{"OnWrongMove"}) << "one wrong move";
    EXPECT_EQ(MinigameLogOf("OnGoodMove"), (Log{"OnGoodMove", "OnGoodMove", "OnGoodMove"}));
}

// How the second stage starts: at the first one's finish, at the end of a
// fade the finish plays, or when the player asks for it.
enum class ENextStage
{
    Autostart,
    AfterFade,
    OnRequest,
};

void BuildStaged(BoardPlayTest& t, ENextStage next)
{
    BuildTwoPartBoard(t);
    auto staged = t.Make<CStageMinigame>("Staged", t.Scene());
    std::shared_ptr<IProperty> list = staged->FindProperty("Minigames", "");
    for (const char* stage : {"Scene.Padlock", "Scene.Sequence"})
        list->InsertElementId(list->GetElementCount(), t.At(stage)->GetGUID());
    for (int i = 1; i <= 2; ++i) {
        LoggedList(t, staged, "OnStageStarted_" + std::to_string(i), "Started" + std::to_string(i));
        LoggedList(t, staged, "OnStageFinished_" + std::to_string(i), "Finished" + std::to_string(i));
    }
    LoggedList(t, staged, "OnFinished", "StagedDone");
    staged->FindProperty("Autostart next stage", "")->SetBool(next == ENextStage::Autostart);
    if (next == ENextStage::AfterFade) {
        auto scenario = t.MakeTimedScenario("FadeOut", 0.5f, t.At("Scene.Board.Frame"));
        t.Refer(t.Make<CStartNextMgStageAction>("OnEnd_Next", scenario), "Stage minigame", staged);
        auto play = t.Make<CPlayAnimationAction>("Fade", t.At("Scene.Staged.OnStageFinished_1"));
        t.Refer(play, "Target", scenario);
    }
    if (next == ENextStage::OnRequest) {
        auto button = t.Placed<CPanel>("Next", t.At("Scene.Board"), {500.0f, 40.0f}, {80.0f, 40.0f});
        t.Refer(t.Make<CStartNextMgStageAction>("OnClick_Next", button), "Stage minigame", staged);
    }
    t.WireRoom(staged);
}

std::vector<Kelvo::Test::SPlayStep> StagedSteps(BoardPlayTest& t, bool onRequest)
{
    std::vector<Kelvo::Test::SPlayStep> steps{
        BoardPlayTest::ClickStep(t, "Scene.Board.Row.W0"),
        {"the waiting stage takes no clicks",
         [&t] {
             EXPECT_TRUE(MinigameLogOf("OnGoodMove").empty());
             EXPECT_TRUE(MinigameLogOf("OnWrongMove").empty());
             EXPECT_FALSE(t.At<CSequenceMinigame>("Scene.Sequence")->IsActive());
             EXPECT_EQ(t.At<CStageMinigame>("Scene.Staged")->GetActiveStage(), t.At("Scene.Padlock"));
         }},
    };
    if (onRequest)
        steps.push_back(BoardPlayTest::ClickStep(t, "Scene.Board.Next"));
    for (auto& step : PadlockTurns(t, "the stage change and the showing"))
        steps.push_back(std::move(step));
    if (onRequest) {
        steps.push_back({"the second stage waits for the request", [&t] {
                             EXPECT_TRUE(t.At<CPadlockMinigame>("Scene.Padlock")->IsFinished());
                             EXPECT_FALSE(t.At<CStageMinigame>("Scene.Staged")->GetActiveStage());
                             EXPECT_FALSE(t.At<CSequenceMinigame>("Scene.Sequence")->IsActive());
                             EXPECT_EQ(MinigameLogOf("Started"), Log{"Started1"});
                         }});
        steps.push_back(BoardPlayTest::ClickStep(t, "Scene.Board.Next"));
    }
    steps.push_back({"the second stage runs", [&t] {
                         EXPECT_TRUE(t.At<CPadlockMinigame>("Scene.Padlock")->IsFinished());
                         EXPECT_EQ(t.At<CStageMinigame>("Scene.Staged")->GetActiveStage(),
                                   t.At("Scene.Sequence"));
                         EXPECT_EQ(MinigameLogOf("Started"), (Log{"Started1", "Started2"}));
                         EXPECT_EQ(MinigameLogOf("Finished"), Log{"Finished1"});
                     }});
    for (auto& step : SequenceClicks(t))
        steps.push_back(std::move(step));
    return steps;
}

void ExpectStagedWonOnce(BoardPlayTest& t)
{
    ExpectPartsWonOnce(t);
    EXPECT_TRUE(t.At<CStageMinigame>("Scene.Staged")->IsFinished());
    EXPECT_EQ(MinigameLogOf("Started"), (Log{"Started1", "Started2"})) << "each stage started once";
    EXPECT_EQ(MinigameLogOf("Finished"), (Log{"Finished1", "Finished2"}));
    EXPECT_EQ(MinigameLogOf("StagedDone"), Log{"StagedDone"}) << "finished once";
}

// The padlock, then the order: the second stage starts when the first is
// won (at once, at the end of a fade its finish plays, or when the player
// asks for it, which starts nothing while the first runs), and the order's
// widgets take no clicks before.
const bool kStagedPlayed = [] {
    const std::pair<const char*, ENextStage> kWays[] = {
        {"Stage", ENextStage::Autostart},
        {"StageAfterFade", ENextStage::AfterFade},
        {"StageOnRequest", ENextStage::OnRequest},
    };
    for (const auto& [name, next] : kWays)
        AddBoardPlay({
            name,
            [next](BoardPlayTest& t) { BuildStaged(t, next); },
            kTwoPartPivots,
            [next](BoardPlayTest& t) { return StagedSteps(t, next == ENextStage::OnRequest); },
            ExpectStagedWonOnce,
        });
    return true;
}();

// The padlock and the order side by side, both running from the start: the
// whole finishes once, when the second of them is won.
const bool kMultiPlayed = AddBoardPlay({
    "Multi",
    [](BoardPlayTest& t) {
        BuildTwoPartBoard(t);
        auto multi = t.Make<CMultiMinigame>("Multi", t.Scene());
        t.Refer(multi, "Minigame 1", t.At("Scene.Padlock"));
        t.Refer(multi, "Minigame 2", t.At("Scene.Sequence"));
        LoggedList(t, multi, "OnMGFinished_1", "PartDone1");
        LoggedList(t, multi, "OnMGFinished_2", "PartDone2");
        LoggedList(t, multi, "OnFinished", "MultiDone");
        t.WireRoom(multi);
    },
    kTwoPartPivots,
    [](BoardPlayTest& t) {
        std::vector<Kelvo::Test::SPlayStep> steps = SequenceClicks(t);
        steps.push_back({"the order won, the whole still running", [&t] {
                             EXPECT_TRUE(t.At<CSequenceMinigame>("Scene.Sequence")->IsFinished());
                             EXPECT_FALSE(t.At<CMultiMinigame>("Scene.Multi")->IsFinished());
                             EXPECT_EQ(MinigameLogOf("PartDone"), Log{"PartDone2"});
                         }});
        for (auto& step : PadlockTurns(t, "the padlock won"))
            steps.push_back(std::move(step));
        return steps;
    },
    [](BoardPlayTest& t) {
        ExpectPartsWonOnce(t);
        EXPECT_TRUE(t.At<CMultiMinigame>("Scene.Multi")->IsFinished());
        EXPECT_EQ(MinigameLogOf("PartDone"), (Log{"PartDone2", "PartDone1"}));
        EXPECT_EQ(MinigameLogOf("MultiDone"), Log{"MultiDone"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
